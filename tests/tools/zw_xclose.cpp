// Asks a window to close as a window manager does (WM_DELETE_WINDOW), for
// the scripts that drive the built program on a display without one.
// Usage: zw_xclose WINDOW   (the X window id, decimal or 0x-hexadecimal)
#include "krxclient.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zw_xclose WINDOW\n");
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    if (errno != 0 || end == argv[1] || *end != '\0' || window == 0) {
        std::fprintf(stderr, "zw_xclose: \"%s\" is not a window id\n", argv[1]);
        return 2;
    }
    try {
        KRXClient x;
        x.sendDeleteRequest(window);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zw_xclose: %s\n", e.what());
        return 1;
    }
    return 0;
}
