#pragma once
// The notice that progress cannot be saved, on a canvas of its own over the
// screens and the end-of-level panels (under a full-screen ad), so it shows
// on every screen. Its place, look and how long it stays ("showSeconds") are
// in assets/ui/layouts/save_notice.json.
#include "engine/scene.hpp"

class SaveFailedNotice;

SaveFailedNotice& BuildSaveNotice(engine::Scene& scene);
