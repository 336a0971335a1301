// The built program played from outside, as a player would: clicks and held
// keys sent with xdotool to its window on the test display.

#include "krgamefarm.h"
#include "krgamewindow.h"
#include "krxclient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Window pixels of the buttons, from the top left, as the game's start camera
// shows them (tools/zwgame.sh projects the same buttons).
constexpr int newX = 57, newY = 111;
constexpr int okX = 512, okY = 437;
// A value of the right panel, and the middle of the field between the walls
// and below the roof.
constexpr int panelX = 963, panelY = 145;
constexpr int fieldLeft = 360, fieldRight = 660, fieldTop = 125, fieldBottom = 690;

// What a shell command writes on standard output.
std::string output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        pclose(pipe);
    }
    return text;
}

void xdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::vector<unsigned char> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> record(std::int32_t a, std::int32_t b, std::int32_t c)
{
    std::vector<unsigned char> bytes;
    for (std::int32_t v : {a, b, c}) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(v) >> (8 * i)));
        }
    }
    return bytes;
}

// Waits until the pixel differs from `from` and then holds still for a
// moment (the screen it belongs to is drawn).
unsigned long waitForChange(KRXClient& x, KRXClient::Window window, int px, int py, unsigned long from)
{
    unsigned long now = from;
    for (int i = 0; i < 600 && (now = x.pixel(window, px, py)) == from; ++i) {
        std::this_thread::sleep_for(50ms);
    }
    return now;
}

} // namespace

TEST(PlayRoad, NewOkSteerAndCloseOnTheBuiltProgram)
{
    KRGameFarm farm;
    std::error_code ignored;
    fs::remove_all(farm.path() / "savegame", ignored);
    KRXClient x;
    KRChildProcess game(farm.path(), "./zirconword");
    const KRXClient::Window window = krWaitForGameWindow(x, game);
    ASSERT_NE(window, 0u) << game.standardError();
    const std::string id = std::to_string(window);

    // The main menu: its New button over the white of a cleared frame. The
    // start-up logo can stand there first, so a click may find no menu yet:
    // New and Ok are clicked again until Ok has started a game, which writes
    // the save file.
    const fs::path saveFile = farm.path() / "savegame/save.skr";
    waitForChange(x, window, newX, newY, 0xFFFFFFu);
    for (int attempt = 0; attempt < 5 && !fs::exists(saveFile); ++attempt) {
        std::this_thread::sleep_for(1s);
        const unsigned long underOk = x.pixel(window, okX, okY);
        xdotool("mousemove --window " + id + " " + std::to_string(newX) + " " + std::to_string(newY) + " click 1");
        // The key help with its Ok button.
        waitForChange(x, window, okX, okY, underOk);
        std::this_thread::sleep_for(500ms);
        xdotool("mousemove --window " + id + " " + std::to_string(okX) + " " + std::to_string(okY) + " click 1");
        for (auto deadline = std::chrono::steady_clock::now() + 20s;
             !fs::exists(saveFile) && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(200ms);
        }
    }
    ASSERT_TRUE(fs::exists(saveFile)) << "New and Ok started no game";
    EXPECT_EQ(bytesOf(saveFile), record(0, 1, 1)) << "a new game starts at level 1";
    ASSERT_TRUE(game.running()) << game.standardError();

    xdotool("windowfocus " + id);
    xdotool("keydown a sleep 1 keyup a keydown d sleep 2 keyup d");

    // The letters: pixels of the cubes' pale colour on the field (the walls
    // and the sky are darker). A cube covers about 1500 pixels: more than
    // 3000 is the rising letter and at least one docked letter. The letter
    // rises a step per frame, so on a busy machine it docks later: look
    // again until it has, for at most two minutes.
    const fs::path shot = farm.path() / "game.png";
    const std::string grab = "xwd -silent -id " + id + " | /usr/bin/convert xwd:- PNG24:" + shot.string();
    const std::string count = "/usr/bin/convert " + shot.string() + " -crop " +
                              std::to_string(fieldRight - fieldLeft) + "x" + std::to_string(fieldBottom - fieldTop) +
                              "+" + std::to_string(fieldLeft) + "+" + std::to_string(fieldTop) +
                              " -fx \"r > 0.6 && g > 0.95 && b > 0.95\" -format \"%[fx:mean*w*h]\" info:";
    double cubePixels = 0;
    for (auto deadline = std::chrono::steady_clock::now() + 120s;
         cubePixels <= 3000.0 && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(2s);
        ASSERT_TRUE(game.running()) << game.standardError();
        ASSERT_EQ(std::system(grab.c_str()), 0);
        cubePixels = std::stod("0" + output(count));
    }
    EXPECT_GT(cubePixels, 3000.0) << "the field shows no docked letter: " << cubePixels;
    // The right panel's value buttons: bright blue.
    const unsigned long panel = x.pixel(window, panelX, panelY);
    EXPECT_LT((panel >> 16) & 0xFF, 120u) << std::hex << panel;
    EXPECT_GT(panel & 0xFF, 180u) << std::hex << panel;

    x.sendDeleteRequest(window);
    EXPECT_EQ(game.wait(30s), 0);
    EXPECT_EQ(game.standardError(), "");
    // The save file holds the last level started, and closing adds nothing
    // to it: the first level, or a later one when docked letters happened to
    // spell the level's zircon word.
    const std::vector<unsigned char> saved = bytesOf(saveFile);
    ASSERT_EQ(saved.size(), 12u);
    const auto field = [&](size_t i) {
        std::uint32_t value = 0;
        for (size_t k = 0; k < 4; ++k) {
            value |= std::uint32_t{saved[4 * i + k]} << (8 * k);
        }
        return static_cast<std::int32_t>(value);
    };
    if (field(1) == 1) {
        EXPECT_EQ(saved, record(0, 1, 1));
    } else {
        EXPECT_GT(field(1), 1);
        EXPECT_GE(field(0), 0);
        EXPECT_EQ(field(2), 1);
    }
    EXPECT_EQ(bytesOf(farm.path() / "savegame/saveOptions.skr"), record(5, 5, 0));
}
