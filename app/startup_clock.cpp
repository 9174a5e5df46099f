/*
 * Measures seconds from one resettable start point, unaffected by changes to the system time.
 */
#include "app/startup_clock.hpp"

#include <chrono>

namespace app {
namespace {
std::chrono::steady_clock::time_point& Start() {
  // Without an earlier mark, the first query sets this itself and reads about zero.
  static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}
}  // namespace

void MarkProgramStart() { Start() = std::chrono::steady_clock::now(); }

double SecondsSinceProgramStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start()).count();
}

}  // namespace app
