#pragma once

#include <functional>

// The floor of the game's start-up and memory figures: a GLFW program with
// the game's libraries and window hints, one 1024 x 768 window with 8
// samples, one clear and one swap. `afterFirstSwap` runs right after the
// swap. Returns the exit status (1 when GLFW or the window fails).
int krRunMinimalWindowProgram(const std::function<void()>& afterFirstSwap);
