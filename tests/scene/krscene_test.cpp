#include "krscene.h"

#include "krbutton.h"
#include "krcube.h"
#include "krfont.h"
#include "krfpswidget3d.h"
#include "krrightpanelwidget3d.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krgamelogic.h"
#include "kraboutwidget3d.h"
#include "krbacktomenuwidget3d.h"
#include "krconfirmnewgamewidget3d.h"
#include "krinfoblockwidget3d.h"
#include "krmainmenuwidget3d.h"
#include "krupperpanelwidget3d.h"
#include "krshader.h"
#include "krskybox.h"
#include "krtestscene.h"
#include "krwidget3d.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The scene built for real in a temporary game folder, under both shader
// folders: what construction leaves, the change propagation and a new field.

namespace {

using Log = std::vector<std::string>;

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
    }
}

class SceneBuilt : public ::testing::TestWithParam<const char*> {
protected:
    std::unique_ptr<KRScene> build() { return std::make_unique<KRScene>(1024, 768, krTestGlslVersion(GetParam())); }

    KRTestSceneHome home;
};

TEST_P(SceneBuilt, ConstructionLeavesTheFieldTheMenuAndTheStartValues)
{
    const auto scene = build();

    EXPECT_EQ(scene->rootTransform->getId(), 0);
    EXPECT_EQ(scene->cameraTransform->getId(), 1);
    ASSERT_EQ(scene->objects.size(), 3u);
    EXPECT_EQ(scene->objects[0], scene->roof);
    EXPECT_EQ(scene->objects[1], scene->leftWall);
    EXPECT_EQ(scene->objects[2], scene->rightWall);
    EXPECT_EQ(scene->roof->name, "KRModel_Roof");
    EXPECT_EQ(scene->leftWall->name, "KRModel_LeftWall");
    EXPECT_EQ(scene->rightWall->name, "KRModel_RightWall");
    // The roof follows the language; the walls carry no text.
    EXPECT_EQ(scene->textObjects.back(), scene->roof);
    EXPECT_EQ(std::count(scene->textObjects.begin(), scene->textObjects.end(), scene->leftWall), 0);
    EXPECT_EQ(scene->flyingCube, nullptr);
    EXPECT_FALSE(scene->inGame);

    ASSERT_EQ(scene->shaders.size(), 8u);
    for (const auto& program : scene->shaders) {
        EXPECT_NE(program->program, 0u);
    }
    EXPECT_NE(scene->shaders[KRScene::shaderDefault]->program, scene->shaders[KRScene::shaderLine]->program);

    const std::vector<std::shared_ptr<KRWidget3D>> order{
        scene->mainMenu, scene->confirmNewGameDialog, scene->rightPanel, scene->backToMenuScreen,
        scene->upperPanel, scene->fpsDisplay, scene->aboutDialog, scene->keyHelp};
    EXPECT_EQ(scene->widgets, order);
    for (const auto& screen : scene->widgets) {
        EXPECT_EQ(screen->onScreen, screen == order[0]);
    }

    expectNear(scene->camera->getPosition(), {0.0f, 1.0f, 20.0f});
    EXPECT_EQ(scene->cameraData.lastX, 512.0f);
    EXPECT_EQ(scene->cameraData.lastY, 384.0f);
    EXPECT_EQ(scene->fps, 1000.001f);
    EXPECT_EQ(scene->frameFactor, 0.1f);
    EXPECT_EQ(scene->lastFrameTime, 0.00001);
    EXPECT_TRUE(scene->colliding);
    EXPECT_FALSE(scene->lastMoveLeft);
    EXPECT_TRUE(scene->transformsDirty);

    // Default five columns: walls at -4.5 and 4.5, the line between them.
    expectNear(scene->leftWall->transform->getTranslationVector(), {-4.5f, -1.0f, -3.0f});
    expectNear(scene->rightWall->transform->getTranslationVector(), {4.5f, -1.0f, -3.0f});
    expectNear(scene->dangerLine->start, {-4.5f, -7.0f, -3.0f});
    expectNear(scene->dangerLine->end, {4.5f, -7.0f, -3.0f});
    EXPECT_EQ(scene->dangerLine->color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST_P(SceneBuilt, StoredColumnsPlaceTheWallsAndTheDangerLine)
{
    home.writeOptions(5, 9, 0);
    const auto scene = build();
    expectNear(scene->leftWall->transform->getTranslationVector(), {-7.5f, -1.0f, -3.0f});
    expectNear(scene->rightWall->transform->getTranslationVector(), {7.5f, -1.0f, -3.0f});
    expectNear(scene->dangerLine->start, {-7.5f, -7.0f, -3.0f});
    expectNear(scene->dangerLine->end, {7.5f, -7.0f, -3.0f});
}

TEST_P(SceneBuilt, CameraMovesReachTheScreenLightAndTheShownScreensOnly)
{
    const auto scene = build();
    // A transform below the camera in a shown and in a hidden screen.
    auto shownChild = std::make_shared<KRTransform>(scene->cameraTransform);
    shownChild->setRelativeTranslation(0.0f, 0.0f, -1.0f);
    scene->mainMenu->tree->insert(scene->cameraTransform, shownChild);
    auto hiddenChild = std::make_shared<KRTransform>(scene->cameraTransform);
    hiddenChild->setRelativeTranslation(0.0f, 0.0f, -1.0f);
    scene->keyHelp->tree->insert(scene->cameraTransform, hiddenChild);
    const glm::vec3 hiddenBefore = hiddenChild->getTranslationVectorFromMatrix();

    scene->camera->moveToDeep(1.0);  // 2.2 towards -z
    expectNear(scene->camera->getPosition(), {0.0f, 1.0f, 17.8f});
    expectNear(scene->hudLight->getPosition(), scene->camera->getPosition() + glm::vec3(0, 0, 10));
    expectNear(shownChild->getTranslationVectorFromMatrix(), scene->camera->getPosition() + glm::vec3(0, 0, -1));
    expectNear(hiddenChild->getTranslationVectorFromMatrix(), hiddenBefore);

    scene->keyHelp->addToScreen();  // brought up to date when shown
    expectNear(hiddenChild->getTranslationVectorFromMatrix(), scene->camera->getPosition() + glm::vec3(0, 0, -1));
}

TEST_P(SceneBuilt, AGameObjectsTransformCarriesItsSubtree)
{
    const auto scene = build();
    const auto& roof = scene->roof->transform;
    auto glyph = std::make_shared<KRTransform>(roof);
    glyph->setRelativeTranslation(1.0f, 0.5f, 0.0f);
    scene->sceneTree->insert(roof, glyph);
    const glm::mat4 local = glm::inverse(roof->getMatrix()) * glyph->getMatrix();

    roof->setRelativeTranslation(0.0f, 2.0f, 0.0f);  // raises its change event
    const glm::mat4 expected = roof->getMatrix() * local;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(glyph->getMatrix()[c][r], expected[c][r], 1e-4f);
        }
    }
}

TEST_P(SceneBuilt, ANewFieldReleasesTheOldOneOnceTheListAndTreeAreCleared)
{
    const auto scene = build();
    const std::weak_ptr<KRMaterialObject> oldRoof = scene->roof;
    const std::weak_ptr<KRMaterialObject> oldLeft = scene->leftWall;
    const std::weak_ptr<KRMaterialObject> oldRight = scene->rightWall;
    const std::weak_ptr<KRTransform> oldRoofPlace = scene->roof->transform;
    const std::size_t captions = scene->textObjects.size();

    for (int field = 0; field < 3; ++field) {
        scene->objects.clear();
        scene->sceneTree->clear();
        scene->createArc();
    }
    EXPECT_TRUE(oldRoof.expired());
    EXPECT_TRUE(oldLeft.expired());
    EXPECT_TRUE(oldRight.expired());
    EXPECT_TRUE(oldRoofPlace.expired());
    // One roof among the captions: the current one.
    EXPECT_EQ(scene->textObjects.size(), captions);
    EXPECT_EQ(scene->textObjects.back(), scene->roof);
    ASSERT_EQ(scene->objects.size(), 3u);
    EXPECT_EQ(scene->objects[0], scene->roof);
}

INSTANTIATE_TEST_SUITE_P(Folders, SceneBuilt, ::testing::Values("3.1", "3.3"));

} // namespace
