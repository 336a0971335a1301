#pragma once

#include "krcamera.h"
#include "krfont.h"
#include "krgl.h"
#include "krlibraries.h"
#include "krobject.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestfont.h"
#include "krtestframebuffer.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// What component tests share: a context, both fonts of the game (the
// fixture's own instances, so a test may change their records), a camera at
// (0, 0, 5) looking down -z over a square window, and a light that shows
// the plain box colour (ambient 1, nothing else).
class KRComponentTest : public testing::Test {
protected:
    static constexpr int windowSize = 128;

    static void SetUpTestSuite()
    {
        context = std::make_unique<KRTestGLContext>(windowSize, windowSize);
        krBindFreeType();
        font2D = std::make_unique<KRFont2D>(krTestFontFile);
        font3D = std::make_unique<KRFont3D>(krTestFontFile);
        camera = std::make_unique<Camera>(krTestCameraData(windowSize, glm::vec3(0.0f, 0.0f, 5.0f)));
        camera->lookAt();
        light = std::make_unique<KRLight>();
        light->lightSpecs.ambient = glm::vec3(1.0f);
    }
    static void TearDownTestSuite()
    {
        light.reset();
        camera.reset();
        font3D.reset();
        font2D.reset();
        context.reset();
    }

    // A program of the given shader folder ("3.1" or "3.3").
    static std::unique_ptr<KRShader> program(const std::string& folder, const std::string& name)
    {
        const std::string base = "shaders/" + folder + "/" + name;
        return std::make_unique<KRShader>(base + ".vert", base + ".frag");
    }

    // Window pixel of a world point.
    static glm::ivec2 pixelOf(const glm::vec3& world)
    {
        return glm::ivec2(krWindowPoint(*camera, world, glm::vec2(static_cast<float>(windowSize))));
    }

    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<KRFont2D> font2D;
    static inline std::unique_ptr<KRFont3D> font3D;
    static inline std::unique_ptr<Camera> camera;
    static inline std::unique_ptr<KRLight> light;
};

// The same with the shader folder as parameter.
class KRComponentDrawTest : public KRComponentTest, public testing::WithParamInterface<const char*> {};

inline std::string krShaderFolderName(const testing::TestParamInfo<const char*>& info)
{
    return std::string(info.param) == "3.1" ? "GLSL130" : "GLSL330";
}
