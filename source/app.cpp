#include "krapplication.h"
#include "krerror.h"
#include "krwindow.h"

#include <cstdio>
#include <exception>

namespace {
constexpr const char* APPTITLE = "Zircon Word Demo";
}

int main()
{
    try {
        KRGLWindow window(APPTITLE);
        KRApplication application(window);
        application.start();
        application.stop();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
