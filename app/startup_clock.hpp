#pragma once
// Seconds since the program began (main marks the start), for the report's
// start-up figures: the window, the game built, the first frame on screen.
namespace app {

void MarkProgramStart();
double SecondsSinceProgramStart();

}  // namespace app
