#pragma once

// Ends the program when its connection to the X display is lost: a message
// naming the display goes to standard error and the process leaves at once
// with status 1, also when the lost display is first met by a write (SIGPIPE
// is ignored for it). Xlib's own handler would call exit(), whose static
// destructors run while the start-up workers may still be reading. Does
// nothing when GLFW has no X display (libX11 not loaded). Needs GLFW
// initialised.
void krEndOnLostDisplay();
