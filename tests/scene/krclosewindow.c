/* Asks an X window to close, as a window manager's close button does: a
 * WM_DELETE_WINDOW client message. Usage: krclosewindow WINDOW-ID. Loads
 * libX11 at run time, so it builds without the X11 headers. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef unsigned long XID;
typedef struct {
    int type;
    unsigned long serial;
    int send_event;
    void* display;
    XID window;
    XID message_type;
    int format;
    long l[5];
} ClientMessage;
typedef union {
    ClientMessage client;
    long pad[24];
} Event;

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW-ID\n", argv[0]);
        return 2;
    }
    void* x = dlopen("libX11.so.6", RTLD_NOW);
    if (x == NULL) {
        fprintf(stderr, "can't load libX11.so.6\n");
        return 1;
    }
    void* (*openDisplay)(const char*) = (void* (*)(const char*))dlsym(x, "XOpenDisplay");
    XID (*internAtom)(void*, const char*, int) = (XID (*)(void*, const char*, int))dlsym(x, "XInternAtom");
    int (*sendEvent)(void*, XID, int, long, Event*) = (int (*)(void*, XID, int, long, Event*))dlsym(x, "XSendEvent");
    int (*sync)(void*, int) = (int (*)(void*, int))dlsym(x, "XSync");
    int (*closeDisplay)(void*) = (int (*)(void*))dlsym(x, "XCloseDisplay");
    void* display = openDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "can't open the display\n");
        return 1;
    }
    Event event = {0};
    event.client.type = 33; /* ClientMessage */
    event.client.window = strtoul(argv[1], NULL, 0);
    event.client.message_type = internAtom(display, "WM_PROTOCOLS", 0);
    event.client.format = 32;
    event.client.l[0] = (long)internAtom(display, "WM_DELETE_WINDOW", 0);
    event.client.l[1] = 0; /* CurrentTime */
    sendEvent(display, event.client.window, 0, 0, &event);
    sync(display, 0);
    closeDisplay(display);
    return 0;
}
