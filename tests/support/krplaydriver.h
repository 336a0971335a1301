#pragma once

#include "krtestscene.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KRWorld;
class KRScene;
class KRMaterialObject;
class KRCube;

// Where a component's box centre lies on a window of the given size, in
// pixels from the top left (as the cursor reports it), by the camera of its
// last draw.
glm::ivec2 krPixelOf(const KRMaterialObject& component, int width, int height);

// The game as the program builds it, in this process: a real GL context of
// the game window's size, the world with its scene, and input fed through
// the world's handlers as the window would feed it. Runs in a temporary
// runnable folder, the current directory (the savegame/ the game writes goes
// there). Frames are drawn with a clock the test controls.
class KRPlayDriver {
public:
    static constexpr int width = 1024;
    static constexpr int height = 768;

    // The shader folder ("3.1" or "3.3"); a save file (score, level,
    // attempts) is written before the scene is built when given.
    explicit KRPlayDriver(const std::string& shaderFolder = "3.1",
                          std::optional<std::array<std::int32_t, 3>> save = std::nullopt);
    ~KRPlayDriver();
    KRPlayDriver(const KRPlayDriver&) = delete;
    KRPlayDriver& operator=(const KRPlayDriver&) = delete;

    KRWorld& world() { return *world_; }
    KRScene& scene();

    // One frame: the clock moves on by `step` seconds, then the world draws.
    void frame(double step = frameStep);
    void frames(int count);
    // Where a component's box centre lies on the window, in pixels from the
    // top left (as the cursor reports it), by the camera of its last draw.
    glm::ivec2 pixelOf(const KRMaterialObject& component) const;
    // A left click at the component's centre: cursor move, press, release.
    void click(const KRMaterialObject& component);
    // Key events as GLFW reports them: press (1), release (0), repeat (2).
    void keyEvent(int key, int action);
    void tap(int key);
    // Closes the window: the world's quit event.
    void close();

    // The next letter that will rise (the announced next letter).
    void announce(char16_t letter);
    // Steers the rising letter into the column (held side keys while it is
    // low, below every cube), then draws frames until it docks.
    enum class Drop { docked, gameOver };
    Drop dropInto(std::int32_t column, int frameLimit = 400);
    // When set, dropInto puts the letter just below the place where it docks
    // in the column (under the roof or under the lowest cube) instead of
    // steering it from the bottom: a few frames a letter, for long runs.
    bool shortRise = false;

    // The bytes of a file below the current folder, empty when missing.
    std::vector<unsigned char> fileBytes(const std::string& relative) const;
    static std::vector<unsigned char> record(std::int32_t a, std::int32_t b, std::int32_t c);

    // Seconds between two frames: at 40 frames a second the frame factor is
    // 1.5 and a letter at speed 9 rises about 0.2 a frame, less than the gap
    // between the roof and the height where a letter counts as escaped, so it
    // docks at the roof. Under a cube a step below the cube's height will do:
    // at 12 frames a second a letter at speed 9 rises 0.675 a frame.
    static constexpr double frameStep = 1.0 / 40.0;
    static constexpr double underCubeStep = 1.0 / 12.0;

private:
    // The y just below the letter's docking place in the column.
    float belowDockingPlace(std::int32_t column);

    KRTestSceneHome home_;
    std::unique_ptr<KRWorld> world_;
    double time_ = 1.0;
};

// Spelling on the field, in the scene's current language.
char16_t krUpper(char16_t c);
bool krIsWord(KRScene& scene, const std::u16string& text);
// A letter whose runs (two to fifteen of it) are no word: a column of it
// never lights.
char16_t krFillerLetter(KRScene& scene);
// A two-letter word that is neither the zircon word nor the bonus word.
std::u16string krOtherWord(KRScene& scene);
// Drops the letters of the word one after the other into the column. The
// letter rising now must be the word's first (the caller announced it); the
// letter after the word is `following`. Fails the test when a letter does
// not dock.
void krSpell(KRPlayDriver& game, const std::u16string& word, std::int32_t column, char16_t following);
