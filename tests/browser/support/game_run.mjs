// In the page: the stored game state (when given) and the program's
// arguments. The page assigns window.Module after init scripts run; this
// catches that assignment to add the arguments and to take the event lines
// (--event-log -, printed on standard output) out of the printed output into
// window.lanecodeEvents (and, as printed, into window.lanecodeEventLines), and
// to window.lanecodeOnEvent where a script set one.
export function prepareRun({ state, args }) {
  if (state) localStorage.setItem('lanecode:DefaultGameState', JSON.stringify({ type: 'string', value: state }));
  let module;
  window.lanecodeEvents = [];
  window.lanecodeEventLines = [];
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      module.arguments = args;
      const print = module.print;
      module.print = (line) => {
        if (!line.startsWith('{"frame":')) {
          print?.(line);
          return;
        }
        const entry = JSON.parse(line);
        window.lanecodeEvents.push(entry);
        window.lanecodeEventLines.push(line);
        window.lanecodeOnEvent?.(entry);
      };
    },
  });
}

// Runs the game in a page with command-line arguments and collects the
// lines of its event log into window.lanecodeEvents.
export async function runWithArguments(page, args) {
  await page.addInitScript(prepareRun, { args });
}

// Waits until the game has delivered an event named `name` whose fields
// include `fields`; resolves with that entry.
export async function waitForEvent(page, name, fields = {}, timeout = 240000) {
  const handle = await page.waitForFunction(([wanted, want]) => window.lanecodeEvents?.find((entry) =>
    entry.event === wanted && Object.entries(want).every(([k, v]) => entry.fields[k] === v)),
  [name, fields], { timeout, polling: 250 });
  return handle.jsonValue();
}

