/*
 * Holds the global default ease; g_defaultEase never contains Ease::Default, since the setter
 * swaps in kLibraryDefault.
 */
#include "engine/tween/easing.hpp"

namespace engine {
namespace {
constexpr Ease kLibraryDefault = Ease::OutQuad;
Ease g_defaultEase = kLibraryDefault;
}  // namespace

Ease DefaultEase() { return g_defaultEase; }
void SetDefaultEase(Ease ease) { g_defaultEase = ease == Ease::Default ? kLibraryDefault : ease; }

}  // namespace engine
