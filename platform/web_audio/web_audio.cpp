/*
 * Gets Emscripten's OpenAL sound past the browser's rule that audio waits for a gesture. Each
 * function looks up the AudioContext behind the current OpenAL context anew and does nothing to it
 * when there is none yet.
 */
#include "platform/web_audio/web_audio.hpp"

#include <emscripten.h>

// AL is Emscripten's OpenAL state, in scope for every function of the module.
EM_JS(int, lanecode_resume_audio_context, (), {
  if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return 0;
  var ctx = AL.currentCtx.audioCtx;
  if (ctx.state !== 'running' && ctx.state !== 'closed') {
    // Older browsers return no promise from resume, hence the test; the empty handler keeps a
    // refused resume from being logged as an unhandled rejection.
    var pending = ctx.resume();
    if (pending && pending.catch) pending.catch(function() {});
  }
  return 1;
});

EM_JS(void, lanecode_resume_on_user_gestures, (), {
  if (typeof document === 'undefined' || Module.lanecodeAudioGestures) return;
  Module.lanecodeAudioGestures = function() {
    if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return;
    var ctx = AL.currentCtx.audioCtx;
    if (ctx.state === 'running' || ctx.state === 'closed') return;
    var pending = ctx.resume();
    if (pending && pending.catch) pending.catch(function() {});
  };
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function(type) {
    // Listens in the capture phase, so a handler on the canvas that stops the event cannot keep it
    // from arriving here.
    document.addEventListener(type, Module.lanecodeAudioGestures, true);
  });
});

EM_JS(int, lanecode_audio_context_running, (), {
  if (typeof AL === 'undefined' || !AL.currentCtx || !AL.currentCtx.audioCtx) return 0;
  return AL.currentCtx.audioCtx.state === 'running' ? 1 : 0;
});

namespace platform::web_audio {

bool ResumeAudioContext() { return lanecode_resume_audio_context() != 0; }
void ResumeOnUserGestures() { lanecode_resume_on_user_gestures(); }
bool IsAudioContextRunning() { return lanecode_audio_context_running() != 0; }

}  // namespace platform::web_audio
