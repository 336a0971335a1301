#include "krgamewindow.h"

#include <thread>

KRXClient::Window krWaitForGameWindow(KRXClient& x, KRChildProcess& game, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && game.running()) {
        for (KRXClient::Window window : x.windowsOf(game.pid())) {
            const KRXClient::Geometry g = x.geometry(window);
            if (g.viewable && g.width == 1024 && g.height == 768) {
                return window;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}
