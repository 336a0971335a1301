#pragma once

#include <string>

// The folder that holds the program's resources and libs/: the working
// directory on Linux; on macOS the executable's path less its last 19
// characters.
std::string krProgramDirectory();
