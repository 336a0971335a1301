#include "krerror.h"

#include <cstdio>
#include <exception>

int main()
{
    try {
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
