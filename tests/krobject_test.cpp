#include "krcamera.h"
#include "krobject.h"
#include "krshader.h"
#include "krtestglcontext.h"

#include <glm/gtc/matrix_transform.hpp>
#include "krtestcamera.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

void expectVecNear(const glm::vec3& a, const glm::vec3& b, const char* what)
{
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " [" << i << "]";
}

void expectMatNear(const glm::mat4& a, const glm::mat4& b)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-5f) << c << "," << r;
}

// A unit square at z = 0 seen twice, as the front and back faces of a box
// look on the screen, so a point inside lies in several triangles.
std::unique_ptr<KRAABB> overlappingFaces()
{
    const glm::vec4 a(-0.5f, -0.5f, 0.0f, 1.0f), b(0.5f, -0.5f, 0.0f, 1.0f);
    const glm::vec4 c(0.5f, 0.5f, 0.0f, 1.0f), d(-0.5f, 0.5f, 0.0f, 1.0f);
    const glm::vec4 shift(0.0f, 0.0f, 1.0f, 0.0f);
    return std::make_unique<KRAABB>(std::vector<Triangle>{
        {a, b, c}, {c, d, a}, {a + shift, b + shift, c + shift}, {c + shift, d + shift, a + shift}});
}

// An object as a drawn frame leaves it: camera copies set to the identity.
struct DrawnObject {
    KRMaterialObject object{"KRModel_Test"};
    int presses = 0;
    int moves = 0;
    DrawnObject()
    {
        object.aabb = overlappingFaces();
        object.mcp.projection = glm::mat4(1.0f);
        object.mcp.cameraMatrix = glm::mat4(1.0f);
        object.onMouseButtonPress += [this] { ++presses; };
        object.onCursorMove += [this] { ++moves; };
    }
};

} // namespace

TEST(KRMaterialObject, StartsWithItsDocumentedState)
{
    KRMaterialObject object("KRModel_Cube");
    EXPECT_EQ(object.name, "KRModel_Cube");
    EXPECT_EQ(object.currentColor, glm::vec4(0.1058f, 0.7607f, 0.9803f, 1.0f));
    EXPECT_EQ(object.light, nullptr);
    EXPECT_EQ(object.aabb, nullptr);
    EXPECT_FALSE(object.pickable);
    ASSERT_NE(object.transform, nullptr);
    EXPECT_EQ(object.transform->getParent(), nullptr);
    ASSERT_NE(object.objectTree, nullptr);
    EXPECT_EQ(object.onMouseButtonPress.handlerCount(), 1u);
    EXPECT_EQ(object.onMouseButtonRelease.handlerCount(), 1u);
    EXPECT_EQ(object.onCursorMove.handlerCount(), 1u);
    EXPECT_EQ(object.onCameraPosition.handlerCount(), 1u);
}

TEST(KRMaterialObject, FeedbackHandlersRunBeforeLaterOnes)
{
    auto parent = std::make_shared<KRTransform>();
    KRMaterialObject object("KRModel_Button");
    object.setTransform(std::make_shared<KRTransform>(parent));
    object.transform->setScaling(1.0f, 1.0f, 1.0f);
    glm::vec4 seenOnPress{0.0f}, seenOnMove{0.0f}, seenOnRelease{0.0f};
    object.onMouseButtonPress += [&] { seenOnPress = object.currentColor; };
    object.onMouseButtonRelease += [&] { seenOnRelease = object.currentColor; };
    object.onCursorMove += [&] { seenOnMove = object.currentColor; };
    KRMouseEventArgs mouse;
    KRCursorEventArgs cursor;
    object.onCursorMove(&object, &cursor);
    EXPECT_EQ(seenOnMove, object.hoverColor);
    object.onMouseButtonPress(&object, &mouse);
    EXPECT_EQ(seenOnPress, object.pressedColor);
    object.onMouseButtonRelease(&object, &mouse);
    EXPECT_EQ(seenOnRelease, object.color);
}

TEST(KRMaterialObject, PressThenReleaseRestoresScaleColourAndRelativeMatrix)
{
    auto parent = std::make_shared<KRTransform>();
    parent->setTranslation(5.0f, 0.0f, 0.0f);
    KRMaterialObject object("KRModel_Button");
    object.setTransform(std::make_shared<KRTransform>(parent));
    object.transform->setDimension(glm::vec3(1.0f));
    object.transform->setScaling(2.0f, 3.0f, 4.0f);
    object.transform->updateRelativeTransformation(*parent);
    const glm::mat4 before = object.transform->getMatrix();

    KRMouseEventArgs args;
    object.onMouseButtonPress(&object, &args);
    EXPECT_EQ(object.currentColor, object.pressedColor);
    expectVecNear(object.transform->getScalingVector(), glm::vec3(2.0f, 3.0f, 4.0f) / 1.2f, "pressed scale");
    // Back in the parent-relative form: the parent's translation is kept.
    EXPECT_NEAR(object.transform->getMatrix()[3][0], 5.0f, 1e-5f);

    object.onMouseButtonRelease(&object, &args);
    EXPECT_EQ(object.currentColor, object.color);
    expectVecNear(object.transform->getScalingVector(), glm::vec3(2.0f, 3.0f, 4.0f), "released scale");
    expectMatNear(object.transform->getMatrix(), before);
}

TEST(KRMaterialObject, PressOnATransformWithoutParentKeepsTheAbsoluteForm)
{
    KRMaterialObject object("KRModel_Free");
    object.transform->setScaling(1.2f, 1.2f, 1.2f);
    KRMouseEventArgs args;
    object.onMouseButtonPress(&object, &args);
    expectVecNear(object.transform->getScalingVector(), glm::vec3(1.0f), "scale");
    expectMatNear(object.transform->getMatrix(), glm::mat4(1.0f));
}

TEST(KRMaterialObject, SetColorChangesBothColours)
{
    KRMaterialObject object("KRModel_Test");
    object.currentColor = object.hoverColor;
    object.setColor({0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(object.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(object.currentColor, object.color);
}

TEST(KRMaterialObjectPicking, PressRaisesOneEventEvenWhenFacesOverlap)
{
    DrawnObject d;
    KRMouseEventArgs args;
    const glm::vec4 point(0.1f, 0.1f, 0.7f, 1.0f);
    EXPECT_TRUE(d.object.findIntersectsWithAABB(point, &args));
    EXPECT_TRUE(d.object.hit);
    EXPECT_FALSE(d.object.hoverHit);
    EXPECT_EQ(d.presses, 1);
    EXPECT_EQ(d.object.hitPoint, point);
    EXPECT_EQ(d.object.currentColor, d.object.pressedColor) << "own press feedback ran";
}

TEST(KRMaterialObjectPicking, EdgesAndCornersOfTheBoxHit)
{
    for (const glm::vec4 point : {glm::vec4(0.5f, 0.5f, 0, 1), glm::vec4(-0.5f, 0.0f, 0, 1),
                                  glm::vec4(0.0f, -0.5f, 0, 1), glm::vec4(-0.5f, -0.5f, 0, 1)}) {
        DrawnObject d;
        KRMouseEventArgs args;
        EXPECT_TRUE(d.object.findIntersectsWithAABB(point, &args)) << point.x << "," << point.y;
        EXPECT_EQ(d.presses, 1);
    }
}

TEST(KRMaterialObjectPicking, MissLeavesTheHitFlagAsItWas)
{
    DrawnObject d;
    KRMouseEventArgs args;
    d.object.hit = true;
    const glm::vec4 point(0.6f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(d.object.findIntersectsWithAABB(point, &args));
    EXPECT_TRUE(d.object.hit);
    EXPECT_EQ(d.presses, 0);
    EXPECT_EQ(d.object.hitPoint, point);
}

TEST(KRMaterialObjectPicking, HoverSetsHoverHitAndRaisesCursorMoveOnce)
{
    DrawnObject d;
    KRCursorEventArgs args;
    EXPECT_TRUE(d.object.findIntersectsWithAABBMouseMove({0.0f, 0.0f, 0.0f, 1.0f}, &args));
    EXPECT_TRUE(d.object.hoverHit);
    EXPECT_FALSE(d.object.hit);
    EXPECT_EQ(d.moves, 1);
    EXPECT_EQ(d.presses, 0);
    EXPECT_EQ(d.object.currentColor, d.object.hoverColor);
}

TEST(KRMaterialObjectPicking, EmptyTriangleListNeverHitsButStoresThePoint)
{
    DrawnObject d;
    d.object.aabb = std::make_unique<KRAABB>(std::vector<Triangle>{});
    KRMouseEventArgs args;
    const glm::vec4 point(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(d.object.findIntersectsWithAABB(point, &args));
    EXPECT_EQ(d.object.hitPoint, point);
    EXPECT_EQ(d.presses, 0);
}

TEST(KRMaterialObjectPicking, NeverDrawnObjectIsNeverHit)
{
    KRMaterialObject object("KRModel_Test");
    object.aabb = overlappingFaces();
    KRMouseEventArgs mouse;
    KRCursorEventArgs cursor;
    EXPECT_FALSE(object.findIntersectsWithAABB({0.0f, 0.0f, 0.0f, 1.0f}, &mouse));
    EXPECT_FALSE(object.findIntersectsWithAABBMouseMove({0.0f, 0.0f, 0.0f, 1.0f}, &cursor));
    EXPECT_FALSE(object.hit);
    EXPECT_FALSE(object.hoverHit);
}

TEST(KRMaterialObjectPicking, UsesTheModelMatrixAndTheCopiedCamera)
{
    DrawnObject d;
    d.object.transform->setTranslation(2.0f, 0.0f, 0.0f);
    d.object.mcp.cameraMatrix = glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    KRMouseEventArgs args;
    EXPECT_FALSE(d.object.findIntersectsWithAABB({0.0f, 0.0f, 0.0f, 1.0f}, &args));
    // The square now spans x 0.75..1.25 and y -0.25..0.25 on the screen.
    EXPECT_TRUE(d.object.findIntersectsWithAABB({1.2f, 0.2f, 0.0f, 1.0f}, &args));
}

TEST(KRMaterialObject, UpdateAABBboxGivesWorldBoundsAndKeepsTheLocalVertices)
{
    KRMaterialObject object("KRModel_Test");
    object.aabb = std::make_unique<KRAABB>(std::vector<Triangle>{});
    object.aabb->addBoxVertices({1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f});
    object.transform->setTranslation(10.0f, 0.0f, -1.0f);
    object.transform->setScaling(2.0f, 2.0f, 2.0f);
    object.updateAABBbox();
    EXPECT_FLOAT_EQ(object.aabb->minX, 12.0f);
    EXPECT_FLOAT_EQ(object.aabb->maxX, 14.0f);
    EXPECT_FLOAT_EQ(object.aabb->minY, 2.0f);
    EXPECT_FLOAT_EQ(object.aabb->maxY, 4.0f);
    EXPECT_FLOAT_EQ(object.aabb->minZ, 1.0f);
    EXPECT_FLOAT_EQ(object.aabb->maxZ, 3.0f);
    EXPECT_EQ(object.aabb->getBoxVertices(), (std::vector<float>{1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f}));
}

TEST(KRLight, PositionFollowsTheTransformMatrixNotTheStoredPosition)
{
    KRLight light;
    auto t = std::make_shared<KRTransform>();
    t->setTranslation(1.0f, 2.0f, 3.0f);
    t->setTranslation(1.0f, 0.0f, 0.0f); // position (1, 0, 0), matrix moved by (2, 2, 3)
    light.setTransform(t);
    expectVecNear(light.lightSpecs.position, glm::vec3(1.0f, 0.0f, 0.0f), "stored");
    expectVecNear(light.getPosition(), glm::vec3(2.0f, 2.0f, 3.0f), "reported");
    expectVecNear(light.lightSpecs.position, glm::vec3(2.0f, 2.0f, 3.0f), "kept");
}

// ---- with a real context ----

namespace {

// Records the names of the uniforms uploaded, in order, and passes every call
// on to the driver. A location is named from the current program's active
// uniforms ("?" for -1 or a location the program does not have), so the record
// does not depend on when the drawing code looked the location up.
struct UniformRecorder {
    static inline std::map<GLint, std::string> names;
    static inline std::vector<std::string> uploads;
    static inline decltype(krgl_glUniformMatrix4fv) matrix4 = nullptr;
    static inline decltype(krgl_glUniform3fv) vec3 = nullptr;
    static inline decltype(krgl_glUniform4fv) vec4 = nullptr;

    static std::string nameOf(GLint location)
    {
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        GLint count = 0;
        glGetProgramiv(static_cast<GLuint>(program), GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(static_cast<GLuint>(program), static_cast<GLuint>(i), sizeof name, nullptr, &size,
                               &type, name);
            if (location != -1 && glGetUniformLocation(static_cast<GLuint>(program), name) == location) {
                names[location] = name;
                return name;
            }
        }
        names[location] = "?";
        return "?";
    }

    UniformRecorder()
    {
        names.clear();
        uploads.clear();
        matrix4 = krgl_glUniformMatrix4fv;
        vec3 = krgl_glUniform3fv;
        vec4 = krgl_glUniform4fv;
        krgl_glUniformMatrix4fv = [](GLint l, GLsizei n, GLboolean t, const GLfloat* v) {
            uploads.push_back(nameOf(l));
            matrix4(l, n, t, v);
        };
        krgl_glUniform3fv = [](GLint l, GLsizei n, const GLfloat* v) {
            uploads.push_back(nameOf(l));
            vec3(l, n, v);
        };
        krgl_glUniform4fv = [](GLint l, GLsizei n, const GLfloat* v) {
            uploads.push_back(nameOf(l));
            vec4(l, n, v);
        };
    }
    ~UniformRecorder()
    {
        krgl_glUniformMatrix4fv = matrix4;
        krgl_glUniform3fv = vec3;
        krgl_glUniform4fv = vec4;
    }
};

glm::vec4 uniform4(GLuint program, const char* name)
{
    glm::vec4 v(-1.0f);
    glGetUniformfv(program, glGetUniformLocation(program, name), &v[0]);
    return v;
}

class GLObjectTest : public ::testing::Test {
protected:
    CameraData cameraData() { return krTestCameraData(64, glm::vec3(0.0f, 0.0f, 5.0f)); }

    KRTestGLContext gl_{64, 64};
};

} // namespace

TEST_F(GLObjectTest, UniformsGoUpInOrderWithAndWithoutALight)
{
    KRShader program("shaders/3.3/light.vert", "shaders/3.3/light.frag");
    Camera camera(cameraData());
    camera.lookAt();
    KRMaterialObject object("KRModel_Test");
    object.setShader(&program);

    {
        UniformRecorder recorder;
        object.onCameraPosition(&camera, nullptr);
        EXPECT_EQ(UniformRecorder::uploads,
                  (std::vector<std::string>{"model", "camera", "projection", "diffuseColor"}));
    }

    KRLight light;
    auto t = std::make_shared<KRTransform>();
    t->setTranslation(1.0f, 2.0f, 3.0f);
    light.setTransform(t);
    light.lightSpecs.ambient = glm::vec3(0.1f);
    light.lightSpecs.diffuse = glm::vec3(0.2f);
    light.lightSpecs.specular = glm::vec3(0.3f);
    object.addLight(&light);
    object.setColor({0.25f, 0.5f, 0.75f, 1.0f});
    object.currentColor = object.hoverColor; // the camera handler goes back to the normal colour
    {
        UniformRecorder recorder;
        object.onCameraPosition(&camera, nullptr);
        EXPECT_EQ(UniformRecorder::uploads,
                  (std::vector<std::string>{"model", "camera", "projection", "light.position",
                                            "light.ambient", "light.diffuse", "light.specular",
                                            "cameraPosition", "diffuseColor"}));
        for (const auto& [location, name] : UniformRecorder::names) {
            EXPECT_NE(location, -1) << "the light program has no uniform " << name;
        }
    }
    // The values reached the program.
    EXPECT_EQ(uniform4(program.program, "diffuseColor"), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(glm::vec3(uniform4(program.program, "light.position")), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(glm::vec3(uniform4(program.program, "cameraPosition")), glm::vec3(0.0f, 0.0f, 5.0f));
    glm::mat4 view(0.0f);
    glGetUniformfv(program.program, glGetUniformLocation(program.program, "camera"), &view[0][0]);
    expectMatNear(view, camera.getCameraMatrix());
}

TEST_F(GLObjectTest, BaseDrawDrawsOnlyTheRequestedWireframe)
{
    KRShader program("shaders/3.3/default.vert", "shaders/3.3/default.frag");
    Camera camera(cameraData());
    camera.lookAt();
    KRMaterialObject object("KRModel_Test");
    object.setShader(&program);
    object.aabb = std::make_unique<KRAABB>(std::vector<Triangle>{});
    std::vector<float> box;
    for (int i = 0; i < 36; ++i) box.insert(box.end(), {float(i % 2), float(i % 3 == 0), 0.0f});
    object.aabb->addBoxVertices(box);
    object.initBuffers();
    EXPECT_NE(object.vao, 0u);
    EXPECT_NE(object.vbo, 0u);

    {
        UniformRecorder recorder;
        object.draw(camera);
        EXPECT_TRUE(UniformRecorder::uploads.empty());
        EXPECT_EQ(object.currentColor, object.color);
    }
    object.showBoundingBox = true;
    {
        UniformRecorder recorder;
        object.draw(camera);
        EXPECT_EQ(UniformRecorder::uploads.size(), 4u);
    }
    EXPECT_EQ(object.currentColor, glm::vec4(0.5f, 0.5f, 0.7f, 1.0f));
    GLint mode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLObjectTest, LineDrawsGreenAndLeavesItsStateBehind)
{
    KRShader program("shaders/3.3/default.vert", "shaders/3.3/default.frag");
    Camera camera(cameraData());
    camera.lookAt();
    Line line(camera, program);
    EXPECT_EQ(line.color, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    line.setPosition({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    // Stored only: the buffer still holds nothing that was set.
    float stored[6] = {1, 1, 1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, line.vbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof stored, stored);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_NE(stored[0], -10.0f);

    glDepthFunc(GL_ALWAYS);
    glLineWidth(2.0f);
    {
        UniformRecorder recorder;
        line.draw();
        EXPECT_EQ(UniformRecorder::uploads,
                  (std::vector<std::string>{"projection", "camera", "model", "diffuseColor"}));
    }
    const auto p = gl_.readPixel(32, 32);
    EXPECT_LT(p.r, 100);
    EXPECT_GT(p.g, 150);
    EXPECT_LT(p.b, 100);
    const auto off = gl_.readPixel(32, 50);
    EXPECT_EQ(off.g, 255);
    EXPECT_EQ(off.r, 255);

    GLint depthFunc = 0, stencilFunc = 0, stencilRef = 0, pass = 0;
    GLfloat width = 0.0f;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_STENCIL_FUNC, &stencilFunc);
    glGetIntegerv(GL_STENCIL_REF, &stencilRef);
    glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &pass);
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(depthFunc, GL_LEQUAL);
    EXPECT_EQ(stencilFunc, GL_ALWAYS);
    EXPECT_EQ(stencilRef, 1);
    EXPECT_EQ(pass, GL_REPLACE);
    EXPECT_EQ(width, 1.0f);
}
