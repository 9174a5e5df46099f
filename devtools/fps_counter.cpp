/*
 * Keeps the latest frame rates in a ring buffer and shows their average. Awake sizes the buffer
 * and reads the format, then Update feeds AddFrame one frame at a time. The label is touched only
 * when the whole number changes.
 */
#include "devtools/fps_counter.hpp"

#include <cmath>
#include <limits>

#include "engine/app_info.hpp"
#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "localization/localization_manager.hpp"
#include "ui/counters/composite_format.hpp"

void FPSCounter::Awake() {
  engine::Application::Info().targetFrameRate = kTargetFrameRate;
  buffer.assign(static_cast<size_t>(bufferLength), 0.0f);
  engine::Text* label = GetComponent<engine::Text>();
  text = label;
  // Read before any frame is added, since AddFrame overwrites the label's text.
  if (label) formatString = LocalizationManager::Localize(label->GetText());
}

void FPSCounter::Update() { AddFrame(engine::Time::UnscaledDeltaTime()); }

void FPSCounter::AddFrame(float unscaledSeconds) {
  // Written as a negation so that NaN is skipped along with zero and negative times; the buffer is
  // empty until Awake has run.
  if (buffer.empty() || !(unscaledSeconds > 0)) return;
  bufferIndex = (bufferIndex + 1) % bufferLength;
  buffer[static_cast<size_t>(bufferIndex)] = 1.0f / unscaledSeconds;
  double sum = 0;
  for (float rate : buffer) sum += rate;
  // Frame times are floats: a 60 Hz frame reads 59.99999 Hz, which must not
  // truncate to 59.
  constexpr double kRoundingSlack = 1e-3;
  // Divides by the full length even while zeros remain: one 60 Hz frame in ten slots gives 60 / 10
  // = 6.
  const double average = std::trunc(sum / bufferLength + kRoundingSlack);
  // A denormal frame time would overflow int: the label saturates instead.
  const int figure = average < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(average)
                                                                                   : std::numeric_limits<int>::max();
  if (figure == shown) return;
  shown = figure;
  if (engine::Text* label = text.Get()) {
    FormatCompositeInto(shownText, formatString, static_cast<long long>(figure));
    label->SetText(shownText);
  }
}
