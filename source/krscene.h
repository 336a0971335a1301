#pragma once

// The game scene: builds and owns everything that is drawn (camera, fonts,
// shader programs, sky, lights, transform trees, the eight screens, the roof,
// the walls, the letters and the danger line), runs one frame of the game and
// carries the game flow, the settings and the game keys.
//
// Construction and the frame live in krscene.cpp, the play operations (the
// rising letter, docking, game flow, settings, keys) in krsceneplay.cpp.
//
// Lifetime: the world keeps the one scene for the whole run. Objects that
// lists, trees and handlers share are held by std::shared_ptr, so a handler
// that clears `objects` while a loop is walking a copy of it frees nothing in
// use. Things only the scene owns (rules, fonts, programs, camera, lights,
// sky, danger line) are held by std::unique_ptr and lent to the components as
// plain pointers or references. Members are declared so that what others
// borrow is destroyed last.

#include "krcamera.h"
#include "krcontainer.h"
#include "krevents.h"
#include "krobject.h"
#include "krtransform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KRWindow;
class KRGameLogic;
class KRDictionary;
class KRFont3D;
class KRFont2D;
class KRShader;
class KRSkybox;
class KRFlyingCube;
class KRCube;
class KREdit;
class KRWidget3D;
class KRMainMenuWidget3D;
class KRConfirmNewGameWidget3D;
class KRRightPanelWidget3D;
class KRBackToMenuWidget3D;
class KRUpperPanelWidget3D;
class KRFPSWidget3D;
class KRAboutWidget3D;
class KRInfoBlockWidget3D;

class KRScene {
public:
    // Builds the whole scene; needs a current GL context. The sizes are the
    // window's in pixels at start-up, glslVersion the shading-language version.
    KRScene(std::int32_t width, std::int32_t height, float glslVersion);
    virtual ~KRScene();
    KRScene(const KRScene&) = delete;
    KRScene& operator=(const KRScene&) = delete;

    // Key codes of the windowing library the scene looks at.
    static constexpr int keyA = 65;
    static constexpr int keyD = 68;
    static constexpr int keyF = 70;
    static constexpr int keyH = 72;
    static constexpr int keyR = 82;
    static constexpr int keyU = 85;
    static constexpr int keyW = 87;
    static constexpr int keyRight = 262;
    static constexpr int keyLeft = 263;
    static constexpr int keyUp = 265;
    static constexpr int keyHome = 268;
    static constexpr int keyCount = 1024;

    // Indices into `shaders`.
    enum ShaderIndex : std::size_t {
        shaderDefault = 0,
        shaderLine = 1,  // a second default program: danger line, roof/wall/cube texts
        shaderLight = 2,
        shaderTexture = 3,
        shaderSkybox = 4,
        shaderText2D = 5,
        shaderText2DStatic = 6,
        shaderImage = 7,
    };

    // ---- Owned outright, lent to the others (destroyed last) ----

    // The rules and the game state.
    std::unique_ptr<KRGameLogic> gameLogic;
    // The interface text table.
    std::unique_ptr<KRDictionary> uiTexts;
    // 3D letters of the roof, walls and cubes; 2D text of the screens.
    std::unique_ptr<KRFont3D> font3D;
    std::unique_ptr<KRFont2D> font2D;
    // The eight programs, see ShaderIndex.
    std::vector<std::unique_ptr<KRShader>> shaders;
    // The one camera; the world writes its time every frame.
    std::unique_ptr<Camera> camera;
    // The camera's start data; Home re-applies it.
    CameraData cameraData;
    // Light of the game objects, and of the screens (fixed to the camera).
    std::unique_ptr<KRLight> sceneLight;
    std::unique_ptr<KRLight> hudLight;
    std::unique_ptr<KRSkybox> skybox;

    // ---- Shared with trees, screens and handlers ----

    // Root of both scene trees and of every screen's tree (id 0).
    std::shared_ptr<KRTransform> rootTransform;
    // Follows the camera (id 1): parent of the screen light and the screens.
    std::shared_ptr<KRTransform> cameraTransform;
    // The game objects' transforms with their glyphs below them.
    std::shared_ptr<KRTransformTree> sceneTree;
    // The camera-fixed transforms (the screen light).
    std::shared_ptr<KRTransformTree> hudTree;

    // The eight screens in creation order: the order of clicks and drawing.
    std::vector<std::shared_ptr<KRWidget3D>> widgets;
    std::shared_ptr<KRMainMenuWidget3D> mainMenu;
    std::shared_ptr<KRConfirmNewGameWidget3D> confirmNewGameDialog;
    std::shared_ptr<KRRightPanelWidget3D> rightPanel;
    std::shared_ptr<KRBackToMenuWidget3D> backToMenuScreen;
    std::shared_ptr<KRUpperPanelWidget3D> upperPanel;
    std::shared_ptr<KRFPSWidget3D> fpsDisplay;
    std::shared_ptr<KRAboutWidget3D> aboutDialog;
    std::shared_ptr<KRInfoBlockWidget3D> keyHelp;

    // Drawn each frame and tested against the rising letter: roof, left wall,
    // right wall, the rising letter, the docked cubes, in the order added.
    KRObjectList objects;
    // Objects whose captions follow the language: every roof made and the
    // screen components with a text id.
    KRObjectList textObjects;

    // The rising letter; null while no game runs and after a lost game. When
    // set it is also an element of `objects`.
    std::shared_ptr<KRFlyingCube> flyingCube;
    // Top bar of the field, also the scrolling message line.
    std::shared_ptr<KREdit> roof;
    std::shared_ptr<KREdit> leftWall;
    std::shared_ptr<KREdit> rightWall;
    // Between the walls at y -7; its colour shows the tallest column.
    std::unique_ptr<Line> dangerLine;

    // ---- Plain state ----

    // Written by the world right after the scene is built; not owned.
    KRWindow* window = nullptr;
    // Pick ids of the screens' components: a screen adds 1, then uses it.
    std::int32_t objectCounter = 0;
    float glslVersion = 0.0f;
    // Window size at start-up (never updated).
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Next id handed out by createTransform.
    std::int64_t nextTransformId = 0;
    // Camera time of the previous frame, seconds.
    double lastFrameTime = 0.00001;
    // Seconds since the message line last got a text from the scene.
    double tickerTimer = 0.0;
    // The letter overlapped an object in the last frame in which it moved.
    bool colliding = true;
    // The last sideways key handled was a left key.
    bool lastMoveLeft = false;
    // A docked cube was made during the current collision loop.
    bool cubeCreated = false;
    // Frame rate of the last frame, and 60 / fps (0 below 10 fps).
    float fps = 1000.001f;
    float frameFactor = 0.1f;
    // Held keys by key code.
    std::array<bool, keyCount> keyStates{};
    // Frames since the frame-rate label was last written; after the largest
    // 32-bit value it goes on from 0.
    std::int32_t frameCounter = 0;
    // The screens' transforms still need their first propagation.
    bool transformsDirty = true;
    // The frame-rate display is on screen (F).
    bool fpsShown = false;
    // A game runs; the panel keys work only then.
    bool inGame = false;
    bool upperPanelShown = false;
    bool rightPanelShown = false;

    // ---- Settings and flow (krsceneplay.cpp) ----

    // VSync switch: toggles the window's swap interval and its vsync flag.
    virtual void switchVSync();
    // About: the About text on the message line.
    virtual void showAbout();
    // Back of the About dialog.
    virtual void closeAboutDialog();
    // New: the confirm dialog when a save exists, else the key help.
    virtual void checkSavedGame();
    // No of the confirm dialog: back to the menu.
    virtual void closeConfirmNewGameDialog();
    // Back after a lost game.
    virtual void backToMainMenu();
    // Yes / Ok: a new game from score 0, level 1.
    virtual void startNewGame();
    // Continue: the saved game.
    virtual void resumeGame();
    // The zircon word was found: a new, empty field.
    virtual void startNewLevel();
    // Score, level and attempts into both panels.
    virtual void updateScoreboard();
    // Arrows of the menu's value fields.
    virtual void upSpeed();
    virtual void downSpeed();
    virtual void upField();
    virtual void downField();
    virtual void upLang();
    virtual void downLang();

    // ---- Construction and frame (krscene.cpp) ----

    // A new transform with the next id, without or with a parent.
    virtual std::shared_ptr<KRTransform> createTransform();
    virtual std::shared_ptr<KRTransform> createTransform(std::shared_ptr<KRTransform> parent);

    // ---- Keys and settings (krsceneplay.cpp) ----

    // Every key action: keeps keyStates.
    virtual void handlerKeyPress(KRKeyboardEventArgs* args);
    // Key presses only: the one-shot game keys.
    virtual void handlerKeyDown(KRKeyboardEventArgs* args);

    // ---- Frame (krscene.cpp) ----

    // The letter a collides with b: different names and boxes that overlap
    // with strict comparisons (touching boxes do not collide).
    virtual bool isObjectHit(const KRMaterialObject& a, const KRMaterialObject& b) const;

    // ---- Settings (krsceneplay.cpp) ----

    // Stored speed and columns into the menu; walls and danger line placed.
    virtual void loadSettings();
    // The window is closed: the options are saved.
    virtual void destroy();

    // ---- Frame (krscene.cpp) ----

    // One frame: timing, the rising letter, collisions, drawing.
    virtual void renderScene();
    // Cursor pixel position to normalised device coordinates on the near plane.
    virtual glm::vec4 getWorldCoords(std::int32_t x, std::int32_t y, float width, float height) const;

    // ---- Construction (krscene.cpp) ----

    void initializeAll();
    void initializeCamera();
    void initializeCenterScene();
    void initializeHUD();
    void initializeObjects();
    // Makes the roof and the two walls for the rules' current column count.
    void createArc();

    // ---- Rising letter and docking (krsceneplay.cpp) ----

    // Makes the rising letter at the bottom of the field.
    void createFlyingCube();
    // Makes a docked cube with the letter; sets cubeCreated.
    std::shared_ptr<KRCube> createCube(char16_t letter);
    // The rising letter hit hitObject.
    void handlerOnHit(KRMaterialObject* hitObject, KREventArgs* args);
    // The letter back to the bottom with the announced next letter.
    void nextGameIteration();

    // ---- Change propagation (krscene.cpp) ----

    // Change handler of every game object's transform: its subtree in sceneTree.
    void transformed(KRTransform* sender, KREventArgs* args);
    // Change handler of cameraTransform: hudTree, then the shown screens.
    void followingCamera(KRTransform* sender, KREventArgs* args);
    // Recompute the transforms below parent in sceneTree, hudTree, or the
    // screen's own tree.
    void getChildrenOfParent(const KRTransform& parent);
    void getChildrenOfParentHUD(const KRTransform& parent);
    void getChildrenOfWidget(KRWidget3D& widget, const KRTransform& parent);

    // ---- Helpers shared by construction, frame and play ----

    // Folder of the shader files for a shading-language version: "3.1" up to
    // 1.3, "3.3" above (and for a version that is not a number).
    static std::string shaderFolder(float version);
    // x of the left and right wall for `columns` columns of `cellWidth`.
    static float leftWallX(std::int32_t columns, float cellWidth);
    static float rightWallX(std::int32_t columns, float cellWidth);
    // The danger line between the walls' current x, at y -7, z -3.
    void placeDangerLine();
    // Appends `transformed` to the transform's change event, so its subtree in
    // sceneTree follows it.
    void watchTransform(KRTransform& t);
    // The frame-rate label text: general form, six significant digits.
    static std::u16string frameRateText(std::int64_t framesPerSecond);

protected:
    struct Unbuilt {};
    // Stores the sizes and builds nothing: for subclasses that set up only
    // what they need (tests).
    KRScene(Unbuilt, std::int32_t width, std::int32_t height, float glslVersion);

    // Frame steps.
    void propagateFirstFrame();
    // Frame rate, frame-rate label, reminder, timers and frame factor.
    void updateFrameRate();
    // Escape guard, speed, sideways keys, collision loop.
    void stepRisingLetter();

private:
    // The roof's and the walls' common set-up.
    std::shared_ptr<KREdit> makeField(const std::string& name, const glm::vec3& size, float fontSize,
                                      const std::shared_ptr<KRTransform>& t, bool withTicker);

    // Elements of `objects` present when the collision loop starts; reused
    // every frame so a steady frame allocates nothing.
    KRObjectList collisionSnapshot_;
    // Passed with the rising letter's hit event.
    KREventArgs hitArgs_;
};
