#pragma once

#include "krgamefarm.h"
#include "krxclient.h"

#include <chrono>

// The program's top-level window once it has become the 1024 x 768 game
// window (it starts at 512 x 256), or 0 if the program ended or did not get
// there within the timeout.
KRXClient::Window krWaitForGameWindow(KRXClient& x, KRChildProcess& game,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(60));
