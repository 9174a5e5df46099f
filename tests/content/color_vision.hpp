#pragma once
// How a colour looks to people with the three common dichromacies, and the
// contrast of two colours, for checking palettes.
//
// The simulation is Machado, Oliveira and Fernandes (2009), "A
// physiologically-based model for simulation of color vision deficiency", at
// full severity: a 3 x 3 matrix applied to linear sRGB. Contrast is the
// WCAG 2.x contrast ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05)
// with L1 the lighter, from 1 (none) to 21 (black on white).
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/math.hpp"

namespace color_vision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr Vision kAllVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                         Vision::Tritanopia};

inline std::string_view Name(Vision v) {
  switch (v) {
    case Vision::Normal: return "Normal";
    case Vision::Protanopia: return "Protanopia";
    case Vision::Deuteranopia: return "Deuteranopia";
    case Vision::Tritanopia: return "Tritanopia";
  }
  return "Normal";
}

using Rgb = std::array<double, 3>;  // linear, 0 to 1

inline double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

inline Rgb Linear(engine::Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)}; }

inline Rgb Simulate(Vision v, Rgb rgb) {
  using M = std::array<std::array<double, 3>, 3>;
  static constexpr M kProtanopia{{{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}}};
  static constexpr M kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                    {0.280085, 0.672501, 0.047413},
                                    {-0.011820, 0.042940, 0.968881}}};
  static constexpr M kTritanopia{{{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}}};
  const M* m = v == Vision::Protanopia     ? &kProtanopia
               : v == Vision::Deuteranopia ? &kDeuteranopia
               : v == Vision::Tritanopia   ? &kTritanopia
                                           : nullptr;
  if (!m) return rgb;
  Rgb out{};
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int j = 0; j < 3; ++j) sum += (*m)[i][j] * rgb[j];
    out[i] = std::clamp(sum, 0.0, 1.0);
  }
  return out;
}

inline double Luminance(Rgb rgb) { return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]; }

// The contrast of two sRGB colours as seen with vision v.
inline double Contrast(Vision v, engine::Color a, engine::Color b) {
  const double la = Luminance(Simulate(v, Linear(a)));
  const double lb = Luminance(Simulate(v, Linear(b)));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace color_vision
