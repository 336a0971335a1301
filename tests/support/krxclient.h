#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// A connection to an X server (that of DISPLAY unless one is named), with
// libX11 loaded at run time, for looking at another process's windows and
// sending what a window manager would send.
class KRXClient {
public:
    using Window = unsigned long; // an X window id

    explicit KRXClient(const std::string& display = {});
    ~KRXClient();
    KRXClient(const KRXClient&) = delete;
    KRXClient& operator=(const KRXClient&) = delete;

    // Top-level windows whose _NET_WM_PID is `pid`.
    std::vector<Window> windowsOf(pid_t pid);
    std::string name(Window window);
    struct Geometry {
        int x, y, width, height;
        bool viewable;
    };
    Geometry geometry(Window window);
    // The CARDINAL values of a property (empty when it is missing).
    std::vector<unsigned long> cardinals(Window window, const char* property);
    // The colour (0xRRGGBB) shown at (x, y) of the window.
    unsigned long pixel(Window window, int x, int y);
    // A WM_PROTOCOLS client message with WM_DELETE_WINDOW, as a window
    // manager sends it when the user closes the window.
    void sendDeleteRequest(Window window);

private:
    struct Api;
    std::unique_ptr<Api> api_;
    struct _XDisplay* display_ = nullptr; // Xlib's Display
};
