#include "krcube.h"
#include "krtestcomponents.h"
#include "krtext3d.h"

namespace {

class Cube : public KRComponentTest {
protected:
    void SetUp() override
    {
        boxProgram = program("3.3", "light");
        textProgram = program("3.3", "default");
    }

    // Set up as the scene does: size 1, font size 20, scale 1, programs.
    template <class C>
    std::unique_ptr<C> make(const std::u16string& letter)
    {
        auto cube = std::make_unique<C>("KRModel_Cube", letter, *font3D, light.get(), *camera);
        cube->setSize(1.0f, 1.0f, 1.0f);
        cube->setFontSize(20.0f);
        cube->transform->setScaling(1.0f, 1.0f, 1.0f);
        cube->setShader(boxProgram.get());
        cube->setTextShader(textProgram.get());
        cube->initLabel();
        cube->addLight(light.get());
        return cube;
    }

    std::unique_ptr<KRShader> boxProgram;
    std::unique_ptr<KRShader> textProgram;
};

TEST_F(Cube, NewCubeIsFreeOnTopAtRowAndColumnZero)
{
    auto cube = make<KRCube>(u"ж");
    EXPECT_TRUE(cube->isFreeTop);
    EXPECT_EQ(cube->getRowIndex(), 0);
    EXPECT_EQ(cube->getColumnIndex(), 0);
    cube->setRowIndex(14);
    cube->setColumnIndex(3);
    EXPECT_EQ(cube->rowIndex, 14);
    EXPECT_EQ(cube->columnIndex, 3);
    EXPECT_EQ(cube->getRowIndex(), 14);
    EXPECT_EQ(cube->getColumnIndex(), 3);
    EXPECT_TRUE(cube->is3D);
    EXPECT_EQ(cube->getLabel(), u"ж");
    ASSERT_EQ(cube->chars3D.size(), 1u);
    EXPECT_TRUE(cube->chars2D.empty());
    EXPECT_EQ(cube->chars3D.at(0)->glyph, &font3D->getChar3D(u'ж'));
    EXPECT_FLOAT_EQ(cube->glyphScale, 0.0002f);
    // The scene enters the letter's transform into its own tree: the cube's
    // tree holds no glyph.
    std::int64_t count = 0;
    EXPECT_TRUE(cube->objectTree->getSubTree(cube->transform, count).empty());
    EXPECT_EQ(cube->chars3D.at(0)->transform->getParent(), cube->transform);
}

struct MoveCase {
    const char* name;
    float speed;
    int draws;
    int rightMoves;
    int leftMoves;
    glm::vec2 moved; // x, y
};

class FlyingCubeMoves : public Cube, public testing::WithParamInterface<MoveCase> {};

TEST_P(FlyingCubeMoves, RisesWhenDrawnAndStepsSideways)
{
    const MoveCase& c = GetParam();
    auto cube = make<KRFlyingCube>(u"a");
    cube->transform->setTranslation(0.0f, -10.0f, -3.0f);
    cube->movement->speed = c.speed;
    for (int i = 0; i < c.draws; ++i) {
        cube->draw(*camera);
    }
    if (c.draws > 0) {
        // Each draw shows the cube where it stood, then raises it.
        glm::mat4 drawn(0.0f);
        glGetUniformfv(boxProgram->program, glGetUniformLocation(boxProgram->program, "model"), &drawn[0][0]);
        EXPECT_NEAR(drawn[3].y, -10.0f + c.speed * static_cast<float>(c.draws - 1), 1e-5f);
    }
    for (int i = 0; i < c.rightMoves; ++i) {
        cube->moveToStraightRight();
    }
    for (int i = 0; i < c.leftMoves; ++i) {
        cube->moveToStraightLeft();
    }
    const glm::vec3 p = cube->transform->getTranslationVector();
    EXPECT_NEAR(p.x, c.moved.x, 1e-6f);
    EXPECT_NEAR(p.y, -10.0f + c.moved.y, 1e-6f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
    // The matrix carries the cube there too.
    const glm::vec3 column(cube->transform->getMatrix()[3]);
    EXPECT_NEAR(column.x, c.moved.x, 1e-5f);
    EXPECT_NEAR(column.y, -10.0f + c.moved.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlyingCubeMoves,
                         testing::Values(MoveCase{"ThreeDrawsAndOneStepRight", 0.1f, 3, 1, 0, {0.2f, 0.3f}},
                                         MoveCase{"StandingStill", 0.0f, 2, 0, 1, {0.0f, 0.0f}},
                                         MoveCase{"LeftAndBack", 0.25f, 0, 1, 2, {-0.5f, 0.0f}}),
                         [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(Cube, FlyingCubeCarriesItsMovementAndHitEvent)
{
    auto cube = make<KRFlyingCube>(u"b");
    ASSERT_NE(cube->movement, nullptr);
    EXPECT_EQ(cube->movement->speed, 0.0f);
    EXPECT_EQ(cube->movement->velocity, glm::vec3(0.0f, 0.005f, 0.0f));
    EXPECT_TRUE(cube->isFreeTop);
    KRMaterialObject wall("KRModel_LeftWall");
    KRMaterialObject* seen = nullptr;
    cube->onHit += [&](KRMaterialObject* sender, KREventArgs*) { seen = sender; };
    KREventArgs args;
    cube->onHit(&wall, &args);
    EXPECT_EQ(seen, &wall);
}

// The cube frees what it made; its letter's buffers are the font's.
TEST_F(Cube, DestroyingFreesItsOwnGLNamesAndNotTheGlyphs)
{
    auto cube = make<KRFlyingCube>(u"W");
    const KRGlyphBuffers& g = *cube->chars3D.at(0)->buffers();
    const std::vector<GLuint> arrays = {cube->boxVao, cube->vao};
    const std::vector<GLuint> buffers = {cube->boxVbo, cube->vbo};
    for (GLuint name : arrays) {
        ASSERT_TRUE(glIsVertexArray(name)) << name;
    }
    cube.reset();
    for (GLuint name : arrays) {
        EXPECT_FALSE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : buffers) {
        EXPECT_FALSE(glIsBuffer(name)) << name;
    }
    for (GLuint name : {g.frontVao, g.boxVao, g.sideVao}) {
        EXPECT_TRUE(glIsVertexArray(name)) << name;
    }
    for (GLuint name : {g.frontVbo, g.frontEbo, g.boxVbo}) {
        EXPECT_TRUE(glIsBuffer(name)) << name;
    }
}

class DrawnCube : public KRComponentDrawTest {};

// The roof's full upload of the text program comes before the cubes in a
// frame; the cube itself sets only the letter colour and the model matrix.
TEST_P(DrawnCube, RedCubeShowsADarkGreyLetter)
{
    KRTestFramebuffer target(windowSize, windowSize);
    auto boxProgram = program(GetParam(), "light");
    auto textProgram = program(GetParam(), "default");
    textProgram->useProgram();
    krUploadMatrix(*textProgram, "camera", camera->getCameraMatrix());
    krUploadMatrix(*textProgram, "projection", camera->getProjectionMatrix());

    KRCube cube("KRModel_Cube", u"H", *font3D, light.get(), *camera);
    cube.setSize(1.0f, 1.0f, 1.0f);
    cube.setFontSize(20.0f);
    cube.transform->setScaling(1.0f, 1.0f, 1.0f);
    cube.setShader(boxProgram.get());
    cube.setTextShader(textProgram.get());
    cube.initLabel();
    cube.addLight(light.get());
    cube.setColor(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

    target.clear(glm::vec4(1.0f));
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    cube.draw(*camera);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);

    const glm::ivec2 low = pixelOf({-0.5f, -0.5f, 0.5f});
    const glm::ivec2 high = pixelOf({0.5f, 0.5f, 0.5f});
    int grey = 0;
    int red = 0;
    glm::ivec2 inkLow(windowSize), inkHigh(0);
    for (int y = low.y + 1; y < high.y; ++y) {
        for (int x = low.x + 1; x < high.x; ++x) {
            const glm::ivec4 c = target.colour(x, y);
            if (c == glm::ivec4(255, 0, 0, 255)) {
                ++red;
            } else if (glm::all(glm::lessThanEqual(glm::abs(c - glm::ivec4(26, 26, 26, 255)), glm::ivec4(1)))) {
                ++grey;
                inkLow = glm::min(inkLow, glm::ivec2(x, y));
                inkHigh = glm::max(inkHigh, glm::ivec2(x, y));
            } else {
                ADD_FAILURE() << "at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
            }
        }
    }
    EXPECT_GT(grey, 15);
    EXPECT_GT(red, grey);
    // The letter sits in the middle of the face.
    const glm::vec2 centre = glm::vec2(low + high) / 2.0f;
    const glm::vec2 ink = glm::vec2(inkLow + inkHigh) / 2.0f;
    EXPECT_NEAR(ink.x, centre.x, 3.0f);
    EXPECT_NEAR(ink.y, centre.y, 3.0f);
    EXPECT_EQ(target.stencil(static_cast<int>(centre.x), static_cast<int>(centre.y)), 1);
    EXPECT_EQ(target.colour(2, 2), glm::ivec4(255));
}

INSTANTIATE_TEST_SUITE_P(ShaderFolders, DrawnCube, testing::Values("3.1", "3.3"), krShaderFolderName);

} // namespace
