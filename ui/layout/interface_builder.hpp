#pragma once
// Builds the whole interface into a scene: one canvas scaled from the
// 1080 x 1920 reference, a safe area for everything that must stay clear of
// notches, and every screen of the game loop, hidden until the screen flow
// shows it. The objects are built inactive and woken together, so every
// reference is in place before any creation hook runs.
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_focus.hpp"

class PolicyPanel;
class HomePanel;
class LevelPanel;
class LevelTransitionPanel;
class SettingsPanel;
class RatePanel;
class TutorialOverlay;
class DeveloperPanel;
class AdDiagnosticsView;
class ProgressBackupPanel;
class ProgressRestorePanel;

struct InterfaceObjects {
  engine::Canvas* canvas = nullptr;
  PolicyPanel* policy = nullptr;
  HomePanel* home = nullptr;
  LevelPanel* level = nullptr;
  LevelTransitionPanel* transition = nullptr;
  SettingsPanel* settings = nullptr;
  RatePanel* rate = nullptr;
  TutorialOverlay* tutorial = nullptr;
  // The buttons a player (and the built-in one) presses.
  engine::Button* acceptButton = nullptr;
  engine::Button* playButton = nullptr;
  engine::Button* collectionButton = nullptr;
  engine::Button* settingsButton = nullptr;
  engine::Button* levelBackButton = nullptr;
  engine::Button* settingsBackButton = nullptr;
  engine::Button* rateSubmitButton = nullptr;
  engine::Button* rateDeclineButton = nullptr;
  // The settings' colour scheme choice and "Less motion" switch.
  engine::Button* colorSchemeButton = nullptr;
  engine::Toggle* reducedMotionSwitch = nullptr;
  // Developer mode: the secret spot (the settings title) and the strip it reveals.
  engine::Button* developerModeSpot = nullptr;
  engine::GameObject* developerTools = nullptr;
  engine::Toggle* fakeAdsSwitch = nullptr;
  engine::Button* developerButton = nullptr;
  engine::Button* saveReplayButton = nullptr;
  DeveloperPanel* developer = nullptr;
  engine::Button* developerBackButton = nullptr;
  engine::Button* clearDataButton = nullptr;
  engine::Button* adDebuggerButton = nullptr;
  engine::Slider* levelSelectSlider = nullptr;
  // Backing up and restoring progress from the settings screen.
  engine::Button* backupButton = nullptr;
  engine::Button* restoreButton = nullptr;
  ProgressBackupPanel* progressBackup = nullptr;
  engine::Button* backupCopyButton = nullptr;
  engine::Button* backupDoneButton = nullptr;
  ProgressRestorePanel* progressRestore = nullptr;
  engine::Button* restorePasteButton = nullptr;
  engine::Button* restoreConfirmButton = nullptr;
  engine::Button* restoreCancelButton = nullptr;
  // The ad network's diagnostic screen; the app attaches it to the ad service.
  AdDiagnosticsView* adDiagnostics = nullptr;
  engine::Text* fpsCounter = nullptr;
  // How the keyboard focus ring looks (the theme's FocusRing entries).
  engine::FocusRingLook focusRing;
};

InterfaceObjects BuildInterface(engine::Scene& scene);
