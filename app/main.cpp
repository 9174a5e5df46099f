/*
 * Parses the command line, starts the preparation, the host and the game in that order, and hands
 * control to the host's loop. A faulty command line or a help request returns before anything is
 * loaded or opened.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/startup_clock.hpp"
#include "app/startup_preparation.hpp"
#include "platform/host.hpp"

int main(int argc, char** argv) {
  app::MarkProgramStart();
  // Progress lines reach a pipe as they happen, not when the buffer fills.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lanecode: %s\n\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  platform::HostOptions hostOptions;
  hostOptions.headless = parsed.options.headless;
  // The content and the interface's assets load while the window opens.
  std::unique_ptr<app::StartupPreparation> preparation = app::StartupPreparation::Start(!hostOptions.headless);
  std::unique_ptr<platform::Host> host = platform::CreateHost(hostOptions);
  auto game = std::make_unique<app::GameApp>(parsed.options, *host);
  game->SetPreparation(std::move(preparation));
  game->SetHostReadySeconds(app::SecondsSinceProgramStart());
  // Here main returns while frames still run, so both objects are released from their pointers;
  // otherwise the end of main would destroy them under the loop.
  if (platform::FramesOutliveMain(*host)) return host.release()->Run(*game.release());
  int status = host->Run(*game);
  // The game's own exit code counts only when the host ended with 0.
  return status != 0 ? status : game->ExitCode();
}
