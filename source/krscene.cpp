/*
 * Builds the whole scene at construction and runs one frame of it per renderScene call. The
 * constructor creates the rules, fonts, the eight programs, the GL blend, depth and stencil state,
 * the sky, the root and camera transforms with the two trees and their lights, the screens, and
 * then the roof, walls and danger line. Moves travel down through change handlers: a game object's
 * transform calls transformed, which recomputes its subtree in sceneTree, and cameraTransform
 * calls followingCamera, which recomputes hudTree and every shown screen's tree. Each frame
 * propagates the screens once if still dirty, measures the frame rate, steps the rising letter
 * against a snapshot of objects, then draws.
 */
#include "krscene.h"

#include "krdictionary.h"
#include "krfont.h"
#include "krgamelogic.h"
#include "krgl.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtransformtree.h"

#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krbutton.h"
#include "krconfirmnewgamewidget3d.h"
#include "krcube.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krfpswidget3d.h"
#include "krinfoblockwidget3d.h"
#include "krmainmenuwidget3d.h"
#include "krrightpanelwidget3d.h"
#include "krupperpanelwidget3d.h"
#include "krwidget3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// In the order of KRScene::ShaderIndex.
constexpr std::array<const char*, 8> programNames{"default", "default",  "light",        "texture",
                                                   "skybox",  "text2D", "text2DStatic", "image"};

// Colour of the roof and both walls, applied in makeField.
const glm::vec4 fieldColor{0.549f, 0.99f, 1.0f, 1.0f};

} // namespace

// The order matters: createArc reads the rules' column count and cell width and needs sceneTree,
// sceneLight and the programs from initializeAll; the danger line needs the line program;
// loadSettings moves walls that must already exist.
KRScene::KRScene(std::int32_t width, std::int32_t height, float glslVersion)
    : glslVersion(glslVersion), width(width), height(height)
{
    gameLogic = std::make_unique<KRGameLogic>();
    gameLogic->loadDictionary();
    uiTexts = std::make_unique<KRDictionary>();
    initializeAll();
    createArc();
    // With no saved game the main menu shows no Continue button.
    if (gameLogic->noSavedGame) {
        mainMenu->hideComponent(mainMenu->buttonResume.get());
    }
    mainMenu->addToScreen();
    dangerLine = std::make_unique<Line>(*camera, *shaders[shaderLine]);
    placeDangerLine();
    loadSettings();
    lastFrameTime = 0.00001;
    tickerTimer = 0.0;
    fps = 1000.001f;
    frameFactor = 0.1f;
    frameCounter = 0;
}

// Every pointer member stays null here, so a subclass must build whatever the methods it calls
// dereference.
KRScene::KRScene(Unbuilt, std::int32_t width, std::int32_t height, float glslVersion)
    : glslVersion(glslVersion), width(width), height(height)
{
}

KRScene::~KRScene() = default;

// The float is widened before the test: 1.3f becomes 1.2999999523..., which is at most 1.3 and
// gives "3.1"; 4.5 gives "3.3".
std::string KRScene::shaderFolder(float version)
{
    // A version that is not a number fails the test and takes "3.3".
    return static_cast<double>(version) <= 1.3 ? "3.1" : "3.3";
}

// The camera comes first because initializeCenterScene reads its position, and the centre scene
// comes before HUD and objects because both trees are rooted at rootTransform.
void KRScene::initializeAll()
{
    initializeCamera();
    font3D = krMakeFont3D(krFontFile);
    font2D = std::make_unique<KRFont2D>(krFontFile);
    const std::string folder = "shaders/" + shaderFolder(glslVersion) + "/";
    // Pushed in programNames order, so each index matches ShaderIndex; shaderDefault and
    // shaderLine load the same files as two separate programs.
    for (const char* program : programNames) {
        shaders.push_back(std::make_unique<KRShader>(folder + program + ".vert", folder + program + ".frag"));
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    // With every stencil outcome set to keep, these operations never write the stencil buffer.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    skybox = std::make_unique<KRSkybox>("Skybox", *shaders[shaderSkybox]);
    initializeCenterScene();
    initializeHUD();
    initializeObjects();
    // Adds a screen to widgets and hands the same pointer back, so widgets keeps creation order,
    // which is the order of clicks and drawing.
    auto add = [this](auto screen) {
        widgets.push_back(screen);
        return screen;
    };
    mainMenu = add(std::make_shared<KRMainMenuWidget3D>(*this));
    confirmNewGameDialog = add(std::make_shared<KRConfirmNewGameWidget3D>(*this));
    rightPanel = add(std::make_shared<KRRightPanelWidget3D>(*this));
    backToMenuScreen = add(std::make_shared<KRBackToMenuWidget3D>(*this));
    upperPanel = add(std::make_shared<KRUpperPanelWidget3D>(*this));
    fpsDisplay = add(std::make_shared<KRFPSWidget3D>(*this));
    aboutDialog = add(std::make_shared<KRAboutWidget3D>(*this));
    keyHelp = add(std::make_shared<KRInfoBlockWidget3D>(*this));
    camera->lookAt();
}

// lastX and lastY are integer halves before the float cast: a width of 1023 gives 511, not 511.5.
void KRScene::initializeCamera()
{
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    cameraData.width = w;
    cameraData.height = h;
    cameraData.fov = 45.0f;
    cameraData.position = glm::vec3(0.0f, 1.0f, 20.0f);
    cameraData.target = glm::vec3(0.0f, 0.0f, -1.0f);
    cameraData.up = glm::vec3(0.0f, 1.0f, 0.0f);
    cameraData.lastX = static_cast<float>(w / 2);
    cameraData.lastY = static_cast<float>(h / 2);
    camera = std::make_unique<Camera>(cameraData);
}

// As the first two calls of createTransform, rootTransform gets id 0 and cameraTransform id 1;
// from here on every change of cameraTransform runs followingCamera.
void KRScene::initializeCenterScene()
{
    rootTransform = createTransform();
    cameraTransform = createTransform();
    cameraTransform->setScaling(1.0f, 1.0f, 1.0f);
    cameraTransform->setTranslation(camera->getPosition());
    camera->setTransform(cameraTransform);
    cameraTransform->onChange.addEventHandler(
        [this](KRTransform* sender, KREventArgs* args) { followingCamera(sender, args); });
}

void KRScene::initializeHUD()
{
    hudTree = std::make_shared<KRTransformTree>(rootTransform);
    hudTree->insert(rootTransform, cameraTransform);
    // Made directly rather than through createTransform, so this transform gets no id; as a child
    // of cameraTransform it carries the screen light along with the camera, 10 units ahead in z.
    auto t = std::make_shared<KRTransform>(cameraTransform);
    t->setTranslation(0.0f, 0.0f, 10.0f);
    hudTree->insert(cameraTransform, t);
    hudLight = std::make_unique<KRLight>();
    hudLight->setTransform(t);
    hudLight->lightSpecs.ambient = glm::vec3(0.1f);
    hudLight->lightSpecs.diffuse = glm::vec3(0.9f);
    hudLight->lightSpecs.specular = glm::vec3(1.0f);
}

void KRScene::initializeObjects()
{
    sceneTree = std::make_shared<KRTransformTree>(rootTransform);
    sceneTree->insert(rootTransform, cameraTransform);
    // The scene light's transform has no parent and enters no tree, so it stays fixed at z 15.
    auto t = std::make_shared<KRTransform>();
    t->setTranslation(0.0f, 0.0f, 15.0f);
    sceneLight = std::make_unique<KRLight>();
    sceneLight->setTransform(t);
    sceneLight->lightSpecs.ambient = glm::vec3(0.2f);
    sceneLight->lightSpecs.diffuse = glm::vec3(0.6f, 1.0f, 1.0f);
    sceneLight->lightSpecs.specular = glm::vec3(1.0f);
}

std::shared_ptr<KRTransform> KRScene::createTransform()
{
    return createTransform(nullptr);
}

// Ids rise by one per call and are never reused.
std::shared_ptr<KRTransform> KRScene::createTransform(std::shared_ptr<KRTransform> parent)
{
    auto transform = std::make_shared<KRTransform>(std::move(parent));
    transform->setId(nextTransformId);
    ++nextTransformId;
    return transform;
}

// Simplifies to -(n·cellWidth + cellWidth)/2; rightWallX gives the same value positive. For 10
// columns of 1.5: 0.75 + (-7.5 - 1.5) = -8.25 and 0.75 + (15 - 7.5) = 8.25, half a cell beyond the
// columns on each side.
float KRScene::leftWallX(std::int32_t columns, float cellWidth)
{
    const float n = static_cast<float>(columns);
    return cellWidth / 2.0f + (-(n * cellWidth / 2.0f) - cellWidth);
}

float KRScene::rightWallX(std::int32_t columns, float cellWidth)
{
    const float n = static_cast<float>(columns);
    return cellWidth / 2.0f + (n * cellWidth - n * cellWidth / 2.0f);
}

void KRScene::watchTransform(KRTransform& t)
{
    // Each call adds another handler, so watching one transform twice recomputes its subtree twice
    // per change.
    t.onChange.addEventHandler([this](KRTransform* sender, KREventArgs* args) { transformed(sender, args); });
}


void KRScene::placeDangerLine()
{
    // Returns at once while any of the three is missing, as in an unbuilt scene or before
    // createArc.
    if (!dangerLine || !leftWall || !rightWall) {
        return;
    }
    const float left = leftWall->transform->getTranslationVector().x;
    const float right = rightWall->transform->getTranslationVector().x;
    dangerLine->setPosition(glm::vec3(left, -7.0f, -3.0f), glm::vec3(right, -7.0f, -3.0f));
}

// The steps the roof and the walls share: text programs, colour, transform,
// drawing programs, box, change handler, light.
std::shared_ptr<KREdit> KRScene::makeField(const std::string& name, const glm::vec3& size, float fontSize,
                                           const std::shared_ptr<KRTransform>& t, bool withTicker)
{
    auto field = std::make_shared<KREdit>(name, *font3D, sceneLight.get(), *camera);
    field->setBarShader(shaders[shaderLine].get());
    field->setTextShader(shaders[shaderLine].get());
    field->setPickingTextShader(shaders[shaderLine].get());
    field->setSize(size.x, size.y, size.z);
    // A size of 0 or less, as the walls pass, leaves the font size unset here.
    if (fontSize > 0.0f) {
        field->setFontSize(fontSize);
    }
    field->setColor(fieldColor);
    field->setTransform(t);
    // Only the roof gets the message line, with its text table, the current language and 8.
    if (withTicker) {
        field->setTicker(uiTexts.get(), gameLogic->language, 8);
    }
    field->shader = shaders[shaderLight].get();
    field->secondShader = shaders[shaderLight].get();
    // Computed after size and transform are set, so the first box already matches the placed
    // field.
    field->updateAABBbox();
    watchTransform(*t);
    field->addLight(sceneLight.get());
    return field;
}

// Appends to objects without clearing it; callers that make a new field clear the list and the
// tree first.
void KRScene::createArc()
{
    const float cell = gameLogic->cellWidth;
    const std::int32_t columns = gameLogic->columns;

    auto roofTransform = std::make_shared<KRTransform>();
    roofTransform->setScaling(1.0f, 1.0f, 1.0f);
    roofTransform->setRelativeTranslation(0.0f, 8.0f, -3.0f);
    sceneTree->insert(roofTransform->getParent(), roofTransform);
    // A roof that left the field is never shown again: it leaves the list of
    // captions too, so a new field does not keep the old one alive.
    if (roof && std::find(objects.begin(), objects.end(), roof) == objects.end()) {
        textObjects.erase(std::remove(textObjects.begin(), textObjects.end(), roof), textObjects.end());
    }
    roof = makeField("KRModel_Roof", glm::vec3(16.0f, 1.0f, 1.0f), 20.0f, roofTransform, true);
    textObjects.push_back(roof);
    objects.push_back(roof);

    auto wall = [this](const std::string& name, float x) {
        auto t = std::make_shared<KRTransform>();
        t->setScaling(1.0f, 1.0f, 1.0f);
        // A quarter turn, in radians, about z stands the long wall fields upright.
        t->setRotation(0.0f, 0.0f, 1.570796f);
        t->setRelativeTranslation(x, -1.0f, -3.0f);
        sceneTree->insert(t->getParent(), t);
        auto field = makeField(name, glm::vec3(17.0f, 1.0f, 1.0f), 0.0f, t, false);
        objects.push_back(field);
        return field;
    };
    leftWall = wall("KRModel_LeftWall", leftWallX(columns, cell));
    rightWall = wall("KRModel_RightWall", rightWallX(columns, cell));
}


void KRScene::transformed(KRTransform* sender, KREventArgs*)
{
    krUpdateSubtree(*sceneTree, *sender);
}

// hudTree first, then each screen currently on screen; hidden screens are caught up by
// propagateFirstFrame or the next camera move while they are shown.
void KRScene::followingCamera(KRTransform* sender, KREventArgs*)
{
    krUpdateSubtree(*hudTree, *sender);
    for (const auto& screen : widgets) {
        if (screen->onScreen) {
            getChildrenOfWidget(*screen, *sender);
        }
    }
}

void KRScene::getChildrenOfParent(const KRTransform& parent)
{
    krUpdateSubtree(*sceneTree, parent);
}

void KRScene::getChildrenOfParentHUD(const KRTransform& parent)
{
    krUpdateSubtree(*hudTree, parent);
}

void KRScene::getChildrenOfWidget(KRWidget3D& widget, const KRTransform& parent)
{
    krUpdateSubtree(*widget.tree, parent);
}

bool KRScene::isObjectHit(const KRMaterialObject& a, const KRMaterialObject& b) const
{
    // Objects sharing a's name never count as hit, which keeps the letter from colliding with
    // itself.
    if (a.name == b.name || !a.aabb || !b.aabb) {
        return false;
    }
    const KRAABB& A = *a.aabb;
    const KRAABB& B = *b.aabb;
    // Strict: boxes that only touch do not collide; a NaN bound fails.
    return B.maxX > A.minX && B.minX < A.maxX && B.maxY > A.minY && B.minY < A.maxY && B.maxZ > A.minZ &&
           B.minZ < A.maxZ;
}

// The parameters hide the members of the same name. For an 800 by 600 window, pixel (400, 300)
// maps to (0, 0) and (0, 0) to (-1, 1); z -1 is the near plane, w 1.
glm::vec4 KRScene::getWorldCoords(std::int32_t x, std::int32_t y, float width, float height) const
{
    const float nx = static_cast<float>(x) * 2.0f / width - 1.0f;
    const float ny = 1.0f - static_cast<float>(y) * 2.0f / height;
    return glm::vec4(nx, ny, -1.0f, 1.0f);
}

// Runs from the root through each shown screen and hudTree, not sceneTree, then clears the flag so
// renderScene calls it only once.
void KRScene::propagateFirstFrame()
{
    for (const auto& screen : widgets) {
        if (screen->onScreen) {
            getChildrenOfWidget(*screen, *rootTransform);
        }
    }
    getChildrenOfParentHUD(*rootTransform);
    transformsDirty = false;
}

// At 0.02 s per frame fps is 50 and period 50: the label is written when the counter is a multiple
// of 50, reset to 0 and then stepped to 1, so it shows again 50 frames later; frameFactor becomes
// 1.2, and 1.0 at 60 fps.
void KRScene::updateFrameRate()
{
    const double elapsed = camera->time - lastFrameTime;
    fps = static_cast<float>(1.0 / elapsed);
    // Whole frames per second; only a positive finite rate names a period.
    const long double whole = std::trunc(static_cast<long double>(fps));
    [[maybe_unused]] const std::int64_t period =
        std::isfinite(fps) && whole >= 1.0L && whole < 9.0e18L ? static_cast<std::int64_t>(whole) : 0;
    if (fpsShown && period > 0 && frameCounter % period == 0) {
        fpsDisplay->buttonFPS->setLabel(frameRateText(period));
        frameCounter = 0;
    }
    // During a game, once the previous message has scrolled through and five seconds have passed,
    // the roof repeats the zircon and bonus words.
    if (flyingCube && roof && roof->wrapped && tickerTimer >= 5.0) {
        roof->setTicker(u"Zircon:  " + rightPanel->zirconWordValue->getLabel() + u"  Bonus:  " +
                        rightPanel->bonusWordValue->getLabel());
        tickerTimer = 0.0;
    }
    tickerTimer += elapsed;
    // The counter runs on while the display is off: past the largest value
    // it starts again from 0.
    frameCounter = frameCounter == std::numeric_limits<std::int32_t>::max() ? 0 : frameCounter + 1;
    frameFactor = 60.0f / fps;
    // Below 10 frames per second (or no rate at all) nothing moves.
    if (!(fps >= 10.0f)) {
        frameFactor = 0.0f;
    }
    lastFrameTime = camera->time;
}

// Each ASCII character is widened on its own: 59 gives "59", 1234567 gives "1.23457e+06".
std::u16string KRScene::frameRateText(std::int64_t framesPerSecond)
{
    // General form with six significant digits: plain digits below 1000000.
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.6g", static_cast<double>(framesPerSecond));
    std::u16string result;
    for (const char* c = text.data(); *c != '\0'; ++c) {
        result.push_back(static_cast<char16_t>(*c));
    }
    return result;
}


// Requires a rising letter; renderScene only calls this when flyingCube is set.
void KRScene::stepRisingLetter()
{
    // Held for the frame: the hit handler may drop the scene's own reference.
    const std::shared_ptr<KRFlyingCube> letter = flyingCube;
    auto& t = *letter->transform;
    // Past the roof without a hit: back to the start, replacing the position
    // (the accumulating form would land it behind the field).
    if (t.getTranslationVector().y > 7.2f) {
        t.changeTranslation(0.0f, -10.0f, -3.0f);
    }
    // Speed setting × 0.015 × frameFactor: setting 5 at 60 fps moves 0.075 per frame.
    letter->movement->speed = static_cast<float>(mainMenu->editSpeed->getValue()) * 0.015f * frameFactor;
    // While colliding, a second move in the last direction is skipped, so a letter against a wall
    // cannot push into it, yet the opposite key still works; with both sides held, right is
    // handled last.
    if (keyStates[keyA] || keyStates[keyLeft]) {
        if (!(colliding && lastMoveLeft)) {
            letter->moveToStraightLeft();
        }
        lastMoveLeft = true;
    }
    if (keyStates[keyD] || keyStates[keyRight]) {
        if (!(colliding && !lastMoveLeft)) {
            letter->moveToStraightRight();
        }
        lastMoveLeft = false;
    }
    letter->updateAABBbox();

    bool hit = false;
    // The objects present now; a handler may append to or clear `objects`.
    collisionSnapshot_.assign(objects.begin(), objects.end());
    for (const auto& object : collisionSnapshot_) {
        // Re-checked each pass because a hit can end the game and reset flyingCube; once a hit
        // docks a cube the loop stops, while wall hits make none and let it go on.
        if (flyingCube && isObjectHit(*flyingCube, *object)) {
            const std::shared_ptr<KRFlyingCube> current = flyingCube;
            current->onHit(object.get(), &hitArgs_);
            hit = true;
            if (cubeCreated) {
                cubeCreated = false;
                break;
            }
        }
    }
    collisionSnapshot_.clear();
    colliding = hit;
}

// The frame rate is measured before the letter moves, so its speed and the roof's scroll speed use
// this frame's factor.
void KRScene::renderScene()
{
    if (transformsDirty) {
        propagateFirstFrame();
    }
    updateFrameRate();
    skybox->draw(*camera);
    if (roof) {
        roof->tickerSpeed = frameFactor * 0.05f;
    }
    if (flyingCube) {
        stepRisingLetter();
    }
    // The size is re-read each pass and drawing goes through the list itself, not a snapshot.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        objects[i]->draw(*camera);
    }
    for (const auto& screen : widgets) {
        if (screen->onScreen) {
            screen->draw();
        }
    }
    // Drawn after the objects and the screens.
    dangerLine->draw();
}

