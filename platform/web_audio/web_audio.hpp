#pragma once
// The Web Audio context behind Emscripten's OpenAL. Browsers create it
// suspended and let it run only after a user gesture, and the events that
// count as one are pointer up / touch end, mouse down and key down (a touch
// start does not), so resuming must happen inside such an event's handler.
namespace platform::web_audio {

// Resumes the AudioContext of the current OpenAL context unless it is
// running. False when there is no such context.
bool ResumeAudioContext();
// Keeps the context resumable: listens on the document for every gesture
// event and resumes a context that is not running (first use, and again
// after an interruption such as a call). The context is looked up at each
// gesture, so this may run before the audio device is opened. Calling it
// again adds nothing.
void ResumeOnUserGestures();
// True when the current OpenAL context's AudioContext is running.
bool IsAudioContextRunning();

}  // namespace platform::web_audio
