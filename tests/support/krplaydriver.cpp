#include "krplaydriver.h"

#include "krcube.h"
#include "kredit.h"
#include "krgamelogic.h"
#include "krlibraries.h"
#include "krrightpanelwidget3d.h"
#include "krscene.h"
#include "krwordset.h"
#include "krworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

KRPlayDriver::KRPlayDriver(const std::string& shaderFolder, std::optional<std::array<std::int32_t, 3>> save)
{
    // The libraries the program binds once its window exists.
    krBindFreeImage();
    krBindFreeType();
    if (save) {
        home_.writeSave((*save)[0], (*save)[1], (*save)[2]);
    }
    world_ = std::make_unique<KRWorld>(width, height, krTestGlslVersion(shaderFolder));
}

KRPlayDriver::~KRPlayDriver() = default;

KRScene& KRPlayDriver::scene()
{
    return *world_->activeScene;
}

void KRPlayDriver::frame(double step)
{
    time_ += step;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    world_->drawRequest(time_);
    glfwSwapBuffers(home_.context.window());
}

void KRPlayDriver::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        frame();
    }
}

glm::ivec2 KRPlayDriver::pixelOf(const KRMaterialObject& component) const
{
    return krPixelOf(component, width, height);
}

glm::ivec2 krPixelOf(const KRMaterialObject& component, int width, int height)
{
    glm::vec4 centre{0.0f};
    int corners = 0;
    for (const Triangle& t : component.aabb->getBoxTriangles()) {
        centre += t.p0 + t.p1 + t.p2;
        corners += 3;
    }
    centre /= static_cast<float>(corners);
    centre.w = 1.0f;
    const glm::vec4 clip =
        component.mcp.projection * component.mcp.cameraMatrix * component.transform->getMatrix() * centre;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x + 1.0f) / 2.0f * width), static_cast<int>((1.0f - ndc.y) / 2.0f * height)};
}

void KRPlayDriver::click(const KRMaterialObject& component)
{
    const glm::ivec2 p = pixelOf(component);
    KRCursorEventArgs move;
    move.x = p.x;
    move.y = p.y;
    world_->onCursorMove(world_.get(), &move);
    KRMouseEventArgs button;
    button.x = p.x;
    button.y = p.y;
    button.button = 0;
    button.action = 1;
    world_->onMouseButtonPress(world_.get(), &button);
    button.action = 0;
    world_->onMouseButtonRelease(world_.get(), &button);
}

void KRPlayDriver::keyEvent(int key, int action)
{
    KRKeyboardEventArgs args;
    args.key = key;
    args.action = action;
    world_->onKeyPress(world_.get(), &args);
    if (action == 1) {
        world_->onKeyDown(world_.get(), &args);
    }
}

void KRPlayDriver::tap(int key)
{
    keyEvent(key, 1);
    keyEvent(key, 0);
}

void KRPlayDriver::close()
{
    KREventArgs args;
    world_->onQuit(world_.get(), &args);
}

void KRPlayDriver::announce(char16_t letter)
{
    scene().rightPanel->nextValue->setLabel(std::u16string(1, letter));
}

KRPlayDriver::Drop KRPlayDriver::dropInto(std::int32_t column, int frameLimit)
{
    KRScene& s = scene();
    if (!s.flyingCube) {
        throw std::logic_error("no rising letter");
    }
    const KRGameLogic& rules = *s.gameLogic;
    const float half = static_cast<float>(rules.columns) * rules.cellWidth / 2.0f;
    const float target = rules.cellWidth / 2.0f + rules.cellWidth * static_cast<float>(column) - half;
    const auto strings = rules.columnStrings.find(column);
    const double seconds =
        strings == rules.columnStrings.end() || strings->second.empty() ? frameStep : underCubeStep;
    if (shortRise) {
        s.flyingCube->getTransform()->changeTranslation(target, belowDockingPlace(column), -3.0f);
    }
    // Sideways while the letter is still below every cube.
    for (int i = 0; i < 20; ++i) {
        const float x = s.flyingCube->getTransform()->getTranslationVector().x;
        const float stride = 2.0f * s.flyingCube->movement->speed;
        if (std::abs(x - target) <= stride / 2.0f + 0.01f) {
            break;
        }
        const int key = x > target ? KRScene::keyA : KRScene::keyD;
        keyEvent(key, 1);
        frame(seconds);
        keyEvent(key, 0);
    }
    const KRFlyingCube* letter = s.flyingCube.get();
    float lastY = letter->getTransform()->getTranslationVector().y;
    for (int i = 0; i < frameLimit; ++i) {
        frame(seconds);
        if (!s.flyingCube) {
            return Drop::gameOver;
        }
        // A docking sends the letter back to the bottom, or a new level
        // makes a new one.
        const float y = s.flyingCube->getTransform()->getTranslationVector().y;
        if (s.flyingCube.get() != letter || y < lastY) {
            return Drop::docked;
        }
        lastY = y;
    }
    throw std::runtime_error("the letter did not dock within the frame limit");
}

float KRPlayDriver::belowDockingPlace(std::int32_t column)
{
    KRScene& s = scene();
    float top = s.roof->getTransform()->getTranslationVector().y;
    for (const auto& object : s.objects) {
        const auto* cube = dynamic_cast<const KRCube*>(object.get());
        if (cube != nullptr && object->name == "KRModel_Cube" && cube->getColumnIndex() == column) {
            top = std::min(top, object->getTransform()->getTranslationVector().y);
        }
    }
    // Both boxes are 1 high (and 3 % larger): a quarter of a unit between them.
    return top - 1.25f;
}

std::vector<unsigned char> KRPlayDriver::fileBytes(const std::string& relative) const
{
    std::ifstream in(relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> KRPlayDriver::record(std::int32_t a, std::int32_t b, std::int32_t c)
{
    std::vector<unsigned char> bytes;
    for (std::int32_t v : {a, b, c}) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<unsigned char>(u >> (8 * i)));
        }
    }
    return bytes;
}

char16_t krUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool krIsWord(KRScene& scene, const std::u16string& text)
{
    return scene.gameLogic->dictionaries[scene.gameLogic->language]->contains(text);
}

char16_t krFillerLetter(KRScene& scene)
{
    for (char16_t c = u'b'; c <= u'z'; ++c) {
        bool any = false;
        for (std::size_t n = 2; n <= 15 && !any; ++n) {
            any = krIsWord(scene, std::u16string(n, c));
        }
        if (!any) {
            return c;
        }
    }
    throw std::runtime_error("no filler letter");
}

std::u16string krOtherWord(KRScene& scene)
{
    for (char16_t a = u'a'; a <= u'z'; ++a) {
        for (char16_t b = u'a'; b <= u'z'; ++b) {
            const std::u16string w{a, b};
            if (krIsWord(scene, w) && w != scene.gameLogic->zirconWord && w != scene.gameLogic->bonusWord) {
                return w;
            }
        }
    }
    throw std::runtime_error("no two-letter word");
}

void krSpell(KRPlayDriver& game, const std::u16string& word, std::int32_t column, char16_t following)
{
    for (std::size_t i = 0; i < word.size(); ++i) {
        game.announce(i + 1 < word.size() ? krUpper(word[i + 1]) : following);
        ASSERT_EQ(game.dropInto(column), KRPlayDriver::Drop::docked)
            << std::string(word.begin(), word.end()) << " letter " << i;
    }
}
