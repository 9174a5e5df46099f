// The browser store on a stand-in localStorage (local_storage_harness.js):
// write-through, reload, quota failures, unreadable entries, clearing, and
// the game's sets on top. Prints each failed check; exits 1 if any failed.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "platform/store/create_store.hpp"
#include "platform/store/local_storage_store.hpp"
#include "save/game_state.hpp"
#include "save/game_state_savables.hpp"
#include "save/persistence.hpp"
#include "save/prefs.hpp"

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s\n", what);
}

bool Js(const std::string& expression) {
  return emscripten_run_script_int(("(" + expression + ") ? 1 : 0").c_str()) == 1;
}

}  // namespace

int main() {
  using platform::LocalStorageStore;
  {
    LocalStorageStore store(LocalStorageStore::kPrefix);
    Check(store.GetInt("Rated", 0) == 1, "a stored entry loads");
    Check(store.Notice().find("\"Bad\" is unreadable") != std::string::npos, "an unreadable entry is reported");
    Check(Js("Aside('Bad').length === 1 && localStorage.getItem(Aside('Bad')[0]) === 'garbage'"),
          "an unreadable entry is kept aside under a time-stamped name");
    Check(Js("/^lanecode-unreadable:Bad-\\d{8}T\\d{6}Z$/.test(Aside('Bad')[0])"),
          "named lanecode-unreadable:<key>-<UTC time>");
    Check(Js("localStorage.getItem('lanecode:Bad') === null"), "and leaves its key");
    store.SetString("Doc", "[1, 2]");
    Check(Js("JSON.parse(localStorage.getItem('lanecode:Doc')).value === '[1, 2]'"), "a change is written through");
    store.SetFloat("Volume", 0.25f);
    Check(Js("localStorage.getItem('lanecode:Volume') === '{\"type\":\"float\",\"value\":0.25}'"),
          "floats keep their type");

    emscripten_run_script("globalThis.lanecodeQuota = 200");
    store.SetString("Big", std::string(500, 'x'));
    engine::SaveResult full = store.Save();
    Check(!full.Ok() && full.Error().find("quota") != std::string::npos, "a refused write is reported by Save");
    Check(store.GetString("Big", "").size() == 500, "and the value stays in memory");
    emscripten_run_script("globalThis.lanecodeQuota = Infinity");
    Check(store.Save().Ok(), "Save retries the refused write");
    Check(Js("localStorage.getItem('lanecode:Big') !== null"), "which then lands");
  }
  {
    LocalStorageStore reloaded(LocalStorageStore::kPrefix);
    Check(reloaded.GetString("Doc", "") == "[1, 2]" && reloaded.GetFloat("Volume", 0) == 0.25f,
          "a reload reads all back");
    Check(reloaded.Notice().empty(), "a clean reload has no notice");
    reloaded.DeleteAll();
    Check(Js("localStorage.getItem('lanecode:Doc') === null && localStorage.getItem('lanecode:Rated') === null"),
          "DeleteAll removes the store's keys");
    Check(Js("localStorage.getItem('other:key') === 'x' && Aside('Bad').length === 1"), "and nothing else");
  }
  {
    // A second damaged copy of the same key, in the same second, gets a name of its own.
    emscripten_run_script("localStorage.setItem('lanecode:Bad', 'garbage two')");
    LocalStorageStore again(LocalStorageStore::kPrefix);
    Check(Js("Aside('Bad').length === 2 && Aside('Bad').some(k => localStorage.getItem(k) === 'garbage')"),
          "a second unreadable copy never replaces the first");
  }
  {
    // A full storage cannot take the copy: the damaged item stays, and the
    // game's writes of that key are refused until it can be kept aside.
    emscripten_run_script("localStorage.setItem('lanecode:Rated', 'damaged'); globalThis.lanecodeQuota = Used()");
    LocalStorageStore full(LocalStorageStore::kPrefix);
    Check(full.Notice().find("could not be kept aside") != std::string::npos, "a copy that cannot be made is reported");
    full.SetInt("Rated", 1);
    Check(Js("localStorage.getItem('lanecode:Rated') === 'damaged'"), "and the damaged item is never written over");
    engine::SaveResult refused = full.Save();
    Check(!refused.Ok() && refused.Error().find("could not be kept aside") != std::string::npos,
          "Save says why it does not save that key");
    emscripten_run_script("globalThis.lanecodeQuota = Infinity");
    Check(full.Save().Ok(), "once there is room, Save keeps the item aside and writes the value");
    Check(Js("Aside('Rated').some(k => localStorage.getItem(k) === 'damaged')"), "the damaged item is kept");
    Check(Js("JSON.parse(localStorage.getItem('lanecode:Rated')).value === 1"), "and the value lands");
  }
  // A damaged progress document on a full storage: the game plays on from
  // its defaults, but the stored document is not written over until its copy
  // aside has landed.
  emscripten_run_script(
      "localStorage.setItem('lanecode:DefaultGameState', '{\"type\":\"string\",\"value\":\"[{]\"}');"
      "globalThis.lanecodeQuota = Used()");
  save::InitPersistence(platform::CreateStore(""));
  GameState::Default().Get<CurrencySavable>().SetValue(5);
  Check(Js("JSON.parse(localStorage.getItem('lanecode:DefaultGameState')).value === '[{]'"),
        "a damaged document whose copy cannot be kept is not written over");
  Check(!save::FlushPersistence().Ok(), "and the flush says the save failed");
  emscripten_run_script("globalThis.lanecodeQuota = Infinity");
  Check(save::FlushPersistence().Ok(), "with room again, the flush writes the copy and the document");
  Check(Js("JSON.parse(localStorage.getItem('lanecode:DefaultGameState.unreadable')).value === '[{]'"),
        "the damaged document is kept");
  Check(Js("JSON.parse(localStorage.getItem('lanecode:DefaultGameState')).value.indexOf('\"Value\": 5') > 0"),
        "and the progress since is saved");

  // A damaged settings document: the serializer's exceptions must be caught in wasm too.
  emscripten_run_script("localStorage.setItem('lanecode:DefaultSettings', '{\"type\":\"string\",\"value\":\"[{]\"}')");
  save::InitPersistence(platform::CreateStore(""));
  Check(Js("JSON.parse(localStorage.getItem('lanecode:DefaultSettings.unreadable')).value === '[{]'"),
        "a damaged document is kept aside in the browser");
  GameState::Default().Get<CurrencySavable>().SetValue(70);
  GameState::Default().Get<CurrencySavable>().SetValue(71);
  Check(Js("JSON.parse(localStorage.getItem('lanecode:DefaultGameState')).value.indexOf('\"Value\": 71') > 0"),
        "the game state document is in localStorage after a change");
  std::printf("%s\n", failures == 0 ? "local storage checks passed" : "local storage checks failed");
  return failures == 0 ? 0 : 1;
}
