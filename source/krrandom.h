#pragma once

#include <cstdint>
#include <random>

// The one random generator of the process. It is seeded from the system's
// entropy source on first use, so every run draws differently.
std::mt19937& krRandomGenerator();

// Restarts the generator from a fixed seed so that the draws that follow
// repeat from run to run (for tests; the game never calls it).
void krSeedRandomGenerator(std::uint32_t seed);
