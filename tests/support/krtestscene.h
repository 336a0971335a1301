#pragma once

#include "krgamefarm.h"
#include "krtestglcontext.h"

#include "krcube.h"
#include "krscene.h"
#include "krshader.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// A current 1024 x 768 GL context and a temporary runnable folder, made the
// current directory, without a save or options file unless the test writes
// one (writeSave, writeOptions) before building the scene.
class KRTestSceneHome {
public:
    KRTestSceneHome();
    ~KRTestSceneHome();
    KRTestSceneHome(const KRTestSceneHome&) = delete;
    KRTestSceneHome& operator=(const KRTestSceneHome&) = delete;

    // savegame/save.skr with score, level, attempts.
    void writeSave(std::int32_t score, std::int32_t level, std::int32_t attempts);
    // savegame/saveOptions.skr with speed, columns, language.
    void writeOptions(std::int32_t speed, std::int32_t columns, std::int32_t language);

    // The scene's tests read pixels from framebuffers of their own, never
    // from the window: one sample a pixel.
    KRTestGLContext context{1024, 768, false, 0};
    KRGameFarm farm;

private:
    void writeTriple(const std::string& file, std::int32_t a, std::int32_t b, std::int32_t c);
    std::filesystem::path previous_;
};

// The shading-language version that selects a shader folder ("3.1", "3.3").
float krTestGlslVersion(const std::string& folder);

// A rising letter made as the game makes one, standing at `at`, put into the
// scene's list and field, without the game's hit handler; Letter may be a
// subclass that logs.
template <class Letter = KRFlyingCube>
std::shared_ptr<Letter> krPutLetter(KRScene& scene, const glm::vec3& at)
{
    auto t = scene.createTransform();
    t->setScaling(1.0f, 1.0f, 1.0f);
    t->setTranslation(at);
    auto letter = std::make_shared<Letter>("KRModel_FlyingCube", u"A", *scene.font3D, scene.sceneLight.get(),
                                           *scene.camera);
    letter->setSize(1.0f, 1.0f, 1.0f);
    letter->setFontSize(15.0f);
    letter->setPadding(5);
    letter->setTransform(t);
    letter->shader = scene.shaders[KRScene::shaderLight].get();
    letter->setTextShader(scene.shaders[KRScene::shaderLine].get());
    letter->initLabel();
    letter->addLight(scene.sceneLight.get());
    scene.objects.push_back(letter);
    scene.flyingCube = letter;
    return letter;
}

// A full field for frame measurements, set up directly (not played): a new
// field of 9 columns with the letter at the bottom and 14 cubes in every
// column, both panels on screen, the menu off.
void krFillField(KRScene& scene);
// The rising letter back at the bottom, so a long run never docks it.
void krLetterToBottom(KRScene& scene);
