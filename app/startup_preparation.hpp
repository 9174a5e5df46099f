#pragma once
// The part of the game's start that asks nothing of the window or of the
// game's state: the content bundle read and its templates built, and the
// interface's icons baked and fonts read. main starts it before the host
// opens its window (which GLFW wants done on the main thread), so the two
// overlap; the game's first build takes what it made, and a later build
// (a scene reload) loads its content itself.
#include <future>
#include <memory>
#include <string>

#include "engine/audio/audio_service.hpp"

namespace content {
class GameContent;
}
namespace render {
struct InterfaceAssets;
}

namespace app {

class StartupPreparation {
 public:
  // Starts the work on a thread of its own (where the platform has threads;
  // elsewhere it runs in Wait). withWindow: the host will draw and play, so
  // the icons and fonts are wanted too, and the audio device is opened.
  static std::unique_ptr<StartupPreparation> Start(bool withWindow);
  ~StartupPreparation();
  StartupPreparation(const StartupPreparation&) = delete;
  StartupPreparation& operator=(const StartupPreparation&) = delete;

  // Waits until the work is done. Call it before the game touches the
  // resources (engine::Resources is not shared between threads).
  void Wait();
  // What was made, each once (null afterwards, and when not asked for);
  // problems receives what the content's loading found.
  std::unique_ptr<content::GameContent> TakeContent(std::string& problems);
  // Whether the content is still to be taken; its objects live in the
  // resources' cache, which must not be emptied until then.
  bool HoldsContent() const { return content_ != nullptr; }
  std::unique_ptr<render::InterfaceAssets> TakeInterfaceAssets();
  // The audio device opened with default settings (none when not asked for).
  engine::AudioService::Device TakeAudioDevice();

 private:
  StartupPreparation() = default;

  std::future<void> work_;
  std::unique_ptr<content::GameContent> content_;
  std::string problems_;
  std::unique_ptr<render::InterfaceAssets> interface_;
  bool openAudio_ = false;
  engine::AudioService::Device audio_;
};

}  // namespace app
