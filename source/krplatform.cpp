#include "krplatform.h"

#include <unistd.h>

#include <vector>

std::string krProgramDirectory()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}
