#pragma once

#include <functional>

// The floors of the game's start-up and memory figures. `afterFirstSwap`
// runs right after the swap. Each returns the exit status (1 when GLFW or
// the window fails).

// A GLFW program with the game's libraries and window hints: one 1024 x 768
// window with 8 samples, one clear and one swap.
int krRunMinimalWindowProgram(const std::function<void()>& afterFirstSwap);

// The bare floor: the same 8-sample window, opened and swapped once.
int krRunBareWindowProgram(const std::function<void()>& afterFirstSwap);
