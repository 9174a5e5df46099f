/*
 * Compile-time colours, as red, green, blue and alpha in 0..1, and sizes for the interface.
 */
#pragma once
// The look of the interface: colours and sizes in canvas units of the
// 1080 x 1920 reference screen.
#include "engine/math.hpp"

namespace UiStyle {
// UiTheme holds its own 1080 x 1920 default rather than reading this one, so a change here has to
// be made there too.
inline constexpr engine::Vec2 ReferenceResolution{1080, 1920};

inline constexpr engine::Color Dim{0.05f, 0.07f, 0.12f, 0.62f};
inline constexpr engine::Color Card{1, 1, 1, 1};
inline constexpr engine::Color CardText{0.16f, 0.18f, 0.26f, 1};
inline constexpr engine::Color SoftText{0.42f, 0.45f, 0.55f, 1};
inline constexpr engine::Color Light{1, 1, 1, 1};
// Black at alpha 0.22: in ordinary alpha blending, 78% of what lies beneath still shows through.
inline constexpr engine::Color Shadow{0, 0, 0, 0.22f};
inline constexpr engine::Color Play{0.18f, 0.78f, 0.38f, 1};
inline constexpr engine::Color Accent{0.22f, 0.56f, 0.98f, 1};
inline constexpr engine::Color Warm{1.0f, 0.66f, 0.16f, 1};
inline constexpr engine::Color Muted{0.80f, 0.83f, 0.89f, 1};
inline constexpr engine::Color Chip{0.10f, 0.13f, 0.22f, 0.55f};
inline constexpr engine::Color Cover{0.20f, 0.56f, 0.98f, 1};
inline constexpr engine::Color Gold{1.0f, 0.80f, 0.12f, 1};

inline constexpr float TitleSize = 84;
inline constexpr float ButtonTextSize = 60;
inline constexpr float BodySize = 42;
// Equal to UiTheme::MissingSize, but the two are separate constants.
inline constexpr float HudSize = 48;
inline constexpr float Corner = 40;
}  // namespace UiStyle
