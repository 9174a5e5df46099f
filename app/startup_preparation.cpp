#include "app/startup_preparation.hpp"

#include "content/game_content.hpp"
#include "engine/resources.hpp"
#include "platform/asset_root.hpp"
#include "render/interface_assets.hpp"

namespace app {

std::unique_ptr<StartupPreparation> StartupPreparation::Start(bool withWindow) {
  std::unique_ptr<StartupPreparation> p(new StartupPreparation());
  p->content_ = std::make_unique<content::GameContent>();
  if (withWindow) p->interface_ = std::make_unique<render::InterfaceAssets>();
  p->openAudio_ = withWindow;
#if defined(__EMSCRIPTEN__)
  // The page's program has no threads, and no window to wait for.
  constexpr auto kPolicy = std::launch::deferred;
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  StartupPreparation* self = p.get();
  p->work_ = std::async(kPolicy, [self] {
    const std::string root = platform::AssetRoot();
    engine::Resources::SetRoot(root);
    self->problems_ = self->content_->Load();
    if (self->interface_) self->interface_->Load(root + "/fonts");
    if (self->openAudio_) self->audio_ = engine::AudioService::OpenDevice({});
  });
  return p;
}

// The thread may still be reading when the program gives up early (a
// refused replay, a store that cannot be opened): it is waited for, and an
// error it met goes with what it made.
StartupPreparation::~StartupPreparation() {
  if (work_.valid()) work_.wait();
}

void StartupPreparation::Wait() {
  if (work_.valid()) work_.get();
}

std::unique_ptr<content::GameContent> StartupPreparation::TakeContent(std::string& problems) {
  Wait();
  problems = std::move(problems_);
  problems_.clear();
  return std::move(content_);
}

std::unique_ptr<render::InterfaceAssets> StartupPreparation::TakeInterfaceAssets() {
  Wait();
  return std::move(interface_);
}

engine::AudioService::Device StartupPreparation::TakeAudioDevice() {
  Wait();
  return std::move(audio_);
}

}  // namespace app
