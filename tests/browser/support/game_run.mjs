// Runs the game in a page with command-line arguments and collects the
// lines of its event log (--event-log -, printed on standard output).
//
// The page assigns window.Module after init scripts run; the script below
// catches that assignment to add the arguments and to take the event lines
// out of the printed output into window.lanecodeEvents.
export async function runWithArguments(page, args) {
  await page.addInitScript((gameArguments) => {
    let module;
    window.lanecodeEvents = [];
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.arguments = gameArguments;
        const print = module.print;
        module.print = (line) => {
          if (line.startsWith('{"frame":')) window.lanecodeEvents.push(JSON.parse(line));
          else print?.(line);
        };
      },
    });
  }, args);
}

// Waits until the game has delivered an event named `name` whose fields
// include `fields`; resolves with that entry.
export async function waitForEvent(page, name, fields = {}, timeout = 240000) {
  const handle = await page.waitForFunction(([wanted, want]) => window.lanecodeEvents?.find((entry) =>
    entry.event === wanted && Object.entries(want).every(([k, v]) => entry.fields[k] === v)),
  [name, fields], { timeout, polling: 250 });
  return handle.jsonValue();
}

