// The built program, run for real in a temporary copy of its folder.
#include "krgamefarm.h"
#include "krgamewindow.h"
#include "krxclient.h"
#include "krxserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr auto startTimeout = 60s;

KRXClient::Window waitForGameWindow(KRXClient& x, KRChildProcess& game)
{
    return krWaitForGameWindow(x, game, startTimeout);
}

std::vector<unsigned char> builtIcon()
{
    std::ifstream in(krBuiltGameDir() / "icons/icon.bmp", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Program, OpensTheGameWindowAndExitsZeroOnACloseRequest)
{
    KRGameFarm farm;
    KRXClient x;
    KRChildProcess game(farm.path(), "./zirconword");
    const KRXClient::Window window = waitForGameWindow(x, game);
    ASSERT_NE(window, 0u) << game.standardError();

    EXPECT_EQ(x.name(window), "Zircon Word Demo");
    // Centred on the 1024 x 768 screen of the test display.
    const KRXClient::Geometry g = x.geometry(window);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);

    // The icon reaches the window as 32 x 32 ARGB values, rows from the top,
    // each row mirrored: the file's top-right pixel comes first.
    std::vector<unsigned long> icon;
    for (int i = 0; i < 100 && icon.empty(); ++i) {
        icon = x.cardinals(window, "_NET_WM_ICON");
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(icon.size(), 2u + 32u * 32u);
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    const std::vector<unsigned char> bmp = builtIcon();
    ASSERT_EQ(bmp.size(), 138u + 4096u);
    for (int row : {0, 6, 20}) {
        for (int col : {0, 12, 19, 31}) {
            // File pixel of picture row `row` (the file stores the bottom row first).
            const size_t at = 138 + 4 * static_cast<size_t>((31 - row) * 32 + (31 - col));
            const unsigned long argb = (static_cast<unsigned long>(bmp[at + 3]) << 24) |
                                       (static_cast<unsigned long>(bmp[at + 2]) << 16) |
                                       (static_cast<unsigned long>(bmp[at + 1]) << 8) | bmp[at];
            EXPECT_EQ(icon[2 + row * 32 + col] & 0xFFFFFFFFu, argb) << "row " << row << " col " << col;
        }
    }

    // The main loop draws the scene every frame: the sky covers the white
    // the frame is cleared to (the first frames of the game window may still
    // be on their way).
    auto sky = [&] {
        for (auto [px, py] : {std::pair{0, 0}, {1023, 767}, {512, 384}}) {
            if (x.pixel(window, px, py) == 0xFFFFFFu) {
                return false;
            }
        }
        return true;
    };
    bool shown = false;
    for (int i = 0; i < 500 && !(shown = sky()); ++i) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_TRUE(shown);

    x.sendDeleteRequest(window);
    EXPECT_EQ(game.wait(30s), 0);
    EXPECT_EQ(game.standardError(), "");
}

struct FatalCase {
    const char* name;
    const char* removed; // file taken out of the folder, or null
    std::map<std::string, std::optional<std::string>> environment;
    const char* message; // what standard error must name
};

void PrintTo(const FatalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgramFatal : public testing::TestWithParam<FatalCase> {};

TEST_P(ProgramFatal, ExitsOneNamingTheCause)
{
    const FatalCase& c = GetParam();
    KRGameFarm farm;
    if (c.removed != nullptr) {
        farm.remove(c.removed);
    }
    KRChildProcess game(farm.path(), "./zirconword", c.environment);
    EXPECT_EQ(game.wait(startTimeout), 1);
    EXPECT_NE(game.standardError().find(c.message), std::string::npos) << game.standardError();
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ProgramFatal,
    testing::Values(
        FatalCase{"GLFWMissing", "libs/linux/libglfw.so.3.3", {}, "libs/linux/libglfw.so.3.3"},
        FatalCase{"FreeImageMissing", "libs/linux/libfreeimage-3.17.0.so", {}, "libs/linux/libfreeimage-3.17.0.so"},
        FatalCase{"AssimpMissing", "libs/linux/libassimp.so.3.3.1", {}, "libs/linux/libassimp.so.3.3.1"},
        FatalCase{"IconMissing", "icons/icon.bmp", {}, "\"icons/icon.bmp\""},
        // Both while the start-up images are still being decoded ahead.
        FatalCase{"SplashShaderMissing", "shaders/3.3/texture.vert", {}, "shaders/3.3/texture.vert"},
        FatalCase{"SkyFaceMissing", "skybox/art/top.jpg", {}, "\"skybox/art/top.jpg\""},
        // No 3.1 context can be had when the driver offers 3.0 at most.
        FatalCase{"NoContext", nullptr, {{"MESA_GL_VERSION_OVERRIDE", "3.0"}}, "Error! Window didn't created!"},
        FatalCase{"NoDisplay", nullptr, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                  "Error! Library GLFW didn't initialized!"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return std::string(info.param.name); });

// The display goes away while the program starts: when its first window is
// shown (the word lists are still being read) or a little later (pictures,
// font, scene). The program ends with status 1 and a message naming the
// display, without running the static destructors under its start-up
// workers: a sanitizer build reports nothing. (The window is awaited shown:
// while GLFW still makes its context, the driver may crash on a lost display
// before Xlib notices.)
TEST(Program, LostDisplayDuringStartUpExitsOneNamingIt)
{
    for (const auto delay : {0ms, 300ms, 900ms}) {
        SCOPED_TRACE("display lost " + std::to_string(delay.count()) + " ms after the first window");
        KRXServer server;
        KRGameFarm farm;
        KRChildProcess game(farm.path(), "./zirconword",
                            {{"DISPLAY", server.display()}, {"WAYLAND_DISPLAY", std::nullopt}});
        {
            // Closed before the server goes: a lost display would end this process too.
            KRXClient x(server.display());
            const auto shown = [&] {
                for (const KRXClient::Window window : x.windowsOf(game.pid())) {
                    if (x.geometry(window).viewable) {
                        return true;
                    }
                }
                return false;
            };
            const auto deadline = std::chrono::steady_clock::now() + startTimeout;
            while (!shown() && game.running() && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(5ms);
            }
            ASSERT_TRUE(shown()) << game.standardError();
        }
        std::this_thread::sleep_for(delay);
        server.stop();
        EXPECT_EQ(game.wait(30s), 1);
        const std::string error = game.standardError();
        EXPECT_NE(error.find("Error! Lost the connection to display \"" + server.display() + "\""),
                  std::string::npos)
            << error;
        EXPECT_EQ(error.find("Sanitizer"), std::string::npos) << error;
        EXPECT_EQ(error.find("runtime error"), std::string::npos) << error;
    }
}

TEST(Program, IconTooShortIsSkippedWithAWarning)
{
    KRGameFarm farm;
    std::vector<unsigned char> shortIcon = builtIcon();
    shortIcon.pop_back(); // one byte short of the last pixel
    farm.write("icons/icon.bmp", shortIcon);
    KRXClient x;
    KRChildProcess game(farm.path(), "./zirconword");
    const KRXClient::Window window = waitForGameWindow(x, game);
    ASSERT_NE(window, 0u) << game.standardError();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(x.cardinals(window, "_NET_WM_ICON").empty());
    x.sendDeleteRequest(window);
    EXPECT_EQ(game.wait(30s), 0);
    EXPECT_NE(game.standardError().find("Warning! Icon file \"icons/icon.bmp\""), std::string::npos)
        << game.standardError();
}

} // namespace
