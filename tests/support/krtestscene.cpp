#include "krtestscene.h"

#include "krgamelogic.h"
#include "krlibraries.h"
#include "krmainmenuwidget3d.h"
#include "krrightpanelwidget3d.h"
#include "krupperpanelwidget3d.h"

#include <fstream>

KRTestSceneHome::KRTestSceneHome() : previous_(std::filesystem::current_path())
{
    krBindFreeType();
    krBindFreeImage();
    std::filesystem::remove_all(farm.path() / "savegame");
    std::filesystem::current_path(farm.path());
}

KRTestSceneHome::~KRTestSceneHome()
{
    std::filesystem::current_path(previous_);
}

void KRTestSceneHome::writeTriple(const std::string& file, std::int32_t a, std::int32_t b, std::int32_t c)
{
    std::filesystem::create_directories(farm.path() / "savegame");
    std::ofstream out(farm.path() / "savegame" / file, std::ios::binary | std::ios::trunc);
    for (const std::int32_t value : {a, b, c}) {
        unsigned char bytes[4];
        const auto u = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<unsigned char>(u >> (8 * i));
        }
        out.write(reinterpret_cast<const char*>(bytes), 4);
    }
}

void KRTestSceneHome::writeSave(std::int32_t score, std::int32_t level, std::int32_t attempts)
{
    writeTriple("save.skr", score, level, attempts);
}

void KRTestSceneHome::writeOptions(std::int32_t speed, std::int32_t columns, std::int32_t language)
{
    writeTriple("saveOptions.skr", speed, columns, language);
}

float krTestGlslVersion(const std::string& folder)
{
    return folder == "3.1" ? 1.3f : 3.3f;
}

void krFillField(KRScene& scene)
{
    scene.gameLogic->columns = 9;
    scene.objects.clear();
    scene.sceneTree->clear();
    scene.createArc();
    krPutLetter(scene, {0.0f, -10.0f, -3.0f});
    const char16_t letters[] = u"ZIRCONWORD";
    for (int column = 0; column < 9; ++column) {
        for (int row = 0; row < 14; ++row) {
            auto t = scene.createTransform();
            t->setScaling(1.0f, 1.0f, 1.0f);
            t->changeTranslation(static_cast<float>(column - 4) * 1.5f, 7.0f - static_cast<float>(row), -3.0f);
            auto cube = std::make_shared<KRCube>("KRModel_Cube", std::u16string(1, letters[(column + row) % 10]),
                                                 *scene.font3D, scene.sceneLight.get(), *scene.camera);
            cube->setSize(1.0f, 1.0f, 1.0f);
            cube->setFontSize(20.0f);
            cube->setTransform(t);
            cube->shader = scene.shaders[KRScene::shaderLight].get();
            cube->setTextShader(scene.shaders[KRScene::shaderLine].get());
            cube->initLabel();
            cube->addLight(scene.sceneLight.get());
            cube->setColumnIndex(column);
            cube->setRowIndex(row);
            cube->isFreeTop = row == 13;
            cube->updateAABBbox();
            scene.objects.push_back(cube);
        }
    }
    scene.mainMenu->removeFromScreen();
    scene.rightPanel->addToScreen();
    scene.upperPanel->addToScreen();
    scene.inGame = true;
    krLetterToBottom(scene);
}

void krLetterToBottom(KRScene& scene)
{
    scene.flyingCube->transform->changeTranslation(0.0f, -10.0f, -3.0f);
    scene.flyingCube->updateAABBbox();
}
