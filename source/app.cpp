#include "krapplication.h"
#include "krwindow.h"

namespace {
constexpr const char* APPTITLE = "Zircon Word Demo";
}

int main()
{
    return krRunProgram<KRGLWindow>(APPTITLE);
}
