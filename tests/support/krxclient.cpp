#include "krxclient.h"

#include "krlibrary.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

#define KR_X_FUNCTIONS(X) \
    X(XOpenDisplay)       \
    X(XCloseDisplay)      \
    X(XInternAtom)        \
    X(XQueryTree)         \
    X(XGetWindowProperty) \
    X(XGetWindowAttributes) \
    X(XTranslateCoordinates) \
    X(XFetchName)         \
    X(XFree)              \
    X(XSendEvent)         \
    X(XSync)              \
    X(XGetImage)          \
    X(XSetErrorHandler)

struct KRXClient::Api {
    KRSharedLibrary library;
#define KR_X_MEMBER(name) decltype(&::name) name = nullptr;
    KR_X_FUNCTIONS(KR_X_MEMBER)
#undef KR_X_MEMBER
};

KRXClient::KRXClient(const std::string& display) : api_(std::make_unique<Api>())
{
    Api* api = api_.get();
    api->library = KRSharedLibrary::loadFirst("libX11.so.6,libX11.so");
#define KR_X_BIND(name) api->name = reinterpret_cast<decltype(&::name)>(api->library.require(#name));
    KR_X_FUNCTIONS(KR_X_BIND)
#undef KR_X_BIND
    // Windows of other clients may vanish while we look at them: their
    // errors are ignored instead of ending the test (Xlib's default).
    api->XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    display_ = api->XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (display_ == nullptr) {
        throw std::runtime_error("can't open the X display");
    }
}

KRXClient::~KRXClient()
{
    api_->XCloseDisplay(display_);
}

std::vector<unsigned long> KRXClient::cardinals(Window window, const char* property)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = api_->XInternAtom(display_, property, False);
    std::vector<unsigned long> values;
    if (api_->XGetWindowProperty(display_, window, atom, 0, 1 << 20, False, XA_CARDINAL, &type,
                                 &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands 32-bit items as longs.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        api_->XFree(data);
    }
    return values;
}

std::vector<Window> KRXClient::windowsOf(pid_t pid)
{
    api_->XSync(display_, False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> found;
    if (api_->XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const std::vector<unsigned long> owner = cardinals(children[i], "_NET_WM_PID");
        if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid)) {
            found.push_back(children[i]);
        }
    }
    if (children != nullptr) {
        api_->XFree(children);
    }
    return found;
}

std::string KRXClient::name(Window window)
{
    char* text = nullptr;
    std::string result;
    if (api_->XFetchName(display_, window, &text) != 0 && text != nullptr) {
        result = text;
        api_->XFree(text);
    }
    return result;
}

KRXClient::Geometry KRXClient::geometry(Window window)
{
    XWindowAttributes attributes{};
    api_->XGetWindowAttributes(display_, window, &attributes);
    int x = 0;
    int y = 0;
    Window child = 0;
    api_->XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height, attributes.map_state == IsViewable};
}

void KRXClient::sendDeleteRequest(Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = api_->XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(api_->XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    api_->XSendEvent(display_, window, False, NoEventMask, &event);
    api_->XSync(display_, False);
}

unsigned long KRXClient::pixel(Window window, int x, int y)
{
    XImage* image = api_->XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        throw std::runtime_error("can't read the window's pixels");
    }
    const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return value;
}
