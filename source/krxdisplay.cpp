#include "krxdisplay.h"

#include "krlibraries.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Xlib's types, libX11 being loaded at run time: a display is only passed on.
struct XDisplay;
using IOErrorHandler = int (*)(XDisplay*);
using IOErrorExitHandler = void (*)(XDisplay*, void*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
using SetIOErrorExitHandler = void (*)(XDisplay*, IOErrorExitHandler, void*);
using DisplayString = char* (*)(XDisplay*);
using GetX11Display = XDisplay* (*)();

// Written when the handlers are set; a plain buffer, as a handler may run
// on any thread, during exit too.
char lostMessage[512];
std::size_t lostLength = 0;

[[noreturn]] void leave()
{
    // Only write and _exit: the handler runs inside an X call.
    const char* text = lostMessage;
    std::size_t left = lostLength;
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, text, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        text += n;
        left -= static_cast<std::size_t>(n);
    }
    ::_exit(1);
}

int onIOError(XDisplay*)
{
    leave();
}

void onIOErrorExit(XDisplay*, void*)
{
    leave();
}

struct LibraryCloser {
    void operator()(void* handle) const { ::dlclose(handle); }
};

} // namespace

void krEndOnLostDisplay()
{
    // GLFW has loaded libX11 if it runs on X.
    const std::unique_ptr<void, LibraryCloser> x11(::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD));
    if (!x11) {
        return;
    }
    const auto setHandler = reinterpret_cast<SetIOErrorHandler>(::dlsym(x11.get(), "XSetIOErrorHandler"));
    if (setHandler == nullptr) {
        return;
    }
    // A write to a display that has gone raises SIGPIPE, whose default
    // ends the program unnamed (status 141); ignored, the write fails and
    // Xlib calls the handler below.
    std::signal(SIGPIPE, SIG_IGN);
    const auto getDisplay = reinterpret_cast<GetX11Display>(krFindGLFWEntry("glfwGetX11Display"));
    XDisplay* display = getDisplay != nullptr ? getDisplay() : nullptr;
    const auto displayString = reinterpret_cast<DisplayString>(::dlsym(x11.get(), "XDisplayString"));
    const char* name = display != nullptr && displayString != nullptr ? displayString(display) : std::getenv("DISPLAY");
    const int length = std::snprintf(lostMessage, sizeof lostMessage, "Error! Lost the connection to display \"%s\"\n",
                                     name != nullptr ? name : "");
    lostLength = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), sizeof lostMessage - 1);
    setHandler(&onIOError);
    // libX11 1.8 and later call an exit handler of the display after the
    // handler above; it leaves the same way should another handler return.
    const auto setExitHandler = reinterpret_cast<SetIOErrorExitHandler>(::dlsym(x11.get(), "XSetIOErrorExitHandler"));
    if (display != nullptr && setExitHandler != nullptr) {
        setExitHandler(display, &onIOErrorExit, nullptr);
    }
}
