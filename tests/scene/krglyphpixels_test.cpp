// The 3D letters draw from their glyph's shared buffers exactly what letters
// with their own copy of the mesh drew: the pixels of the menu, of a full
// field and of the About text on the roof are the same either way.

#include "krtestframebuffer.h"
#include "krtestscene.h"

#include "krcamera.h"
#include "krcaption.h"
#include "kredit.h"
#include "krrandom.h"
#include "krscene.h"
#include "krshader.h"
#include "krtext3d.h"
#include "krwidget3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A letter as every letter was drawn before the glyphs shared their buffers:
// it uploads its own copy of the mesh's front face and draws it from a
// vertex array of its own.
class CopyingLetter : public KRCharacter3D {
public:
    using KRCharacter3D::KRCharacter3D;

    ~CopyingLetter() override
    {
        glDeleteVertexArrays(1, &frontVao_);
        glDeleteBuffers(static_cast<GLsizei>(std::size(frontBuffers_)), frontBuffers_);
    }

    void initBuffers() override
    {
        const Character3D& mesh = *glyph;
        glGenVertexArrays(1, &frontVao_);
        glGenBuffers(static_cast<GLsizei>(std::size(frontBuffers_)), frontBuffers_);
        glBindVertexArray(frontVao_);
        glBindBuffer(GL_ARRAY_BUFFER, frontBuffers_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.frontVertices.size() * 12),
                     mesh.frontVertices.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, frontBuffers_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.stripIndices.size() * 4),
                     mesh.stripIndices.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, frontBuffers_[2]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.frontNormals.size() * 12),
                     mesh.frontNormals.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, frontBuffers_[3]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.frontUV.size() * 8), mesh.frontUV.data(),
                     GL_STATIC_DRAW);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
        for (GLuint index = 0; index < 3; ++index) {
            glEnableVertexAttribArray(index);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindVertexArray(0);
    }

    void draw(KRShader& program, bool, Camera& camera, const glm::vec4&) override
    {
        KRMaterialObject::draw(camera);
        program.useProgram();
        mcp.projection = camera.getProjectionMatrix();
        mcp.cameraMatrix = camera.getCameraMatrix();
        mcp.cameraPosition = camera.getPosition();
        krUploadMatrix(program, "model", transform->getMatrix());
        glBindVertexArray(frontVao_);
        glEnable(GL_PRIMITIVE_RESTART);
        glPrimitiveRestartIndex(0xFFFF);
        glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(glyph->stripIndices.size()), GL_UNSIGNED_INT,
                       nullptr);
        glBindVertexArray(0);
    }

private:
    GLuint frontVao_ = 0;
    GLuint frontBuffers_[4] = {}; // vertices, strip indices, normals, texture coordinates
};

// The letter becomes a copying one in its place: same transform, programs
// and light.
void copying(std::shared_ptr<KRCharacter3D>& letter)
{
    auto copy = std::make_shared<CopyingLetter>(letter->name, *letter->glyph);
    copy->setTransform(letter->getTransform());
    copy->shader = letter->shader;
    copy->secondShader = letter->secondShader;
    copy->light = letter->light;
    copy->layoutPosition = letter->layoutPosition;
    copy->initBuffers();
    letter = std::move(copy);
}

template <class Letters>
std::size_t copyingAll(Letters& letters)
{
    for (auto& [key, letter] : letters) {
        copying(letter);
    }
    return letters.size();
}

// Every 3D letter of the field and of the screens becomes a copying one;
// returns how many.
std::size_t copyingLetters(KRScene& scene)
{
    std::vector<KRMaterialObject*> holders;
    for (const auto& object : scene.objects) {
        holders.push_back(object.get());
    }
    for (const auto& screen : scene.widgets) {
        for (const auto& component : screen->components) {
            holders.push_back(component.get());
        }
    }
    std::size_t count = 0;
    for (KRMaterialObject* holder : holders) {
        if (auto* caption = dynamic_cast<KRCaptionComponent*>(holder)) {
            count += copyingAll(caption->chars3D);
        }
        if (auto* edit = dynamic_cast<KREdit*>(holder)) {
            count += copyingAll(edit->glyphs);
            if (edit->bar) {
                copying(edit->bar);
                ++count;
            }
        }
    }
    return count;
}

// The About text as the roof shows it once it has scrolled: moved left by
// most of the roof's width, as the ticker moves it frame by frame.
void aboutScrolled(KRScene& scene)
{
    scene.showAbout();
    for (auto& [key, letter] : scene.roof->glyphs) {
        letter->transform->setRelativeTranslation(-12.0f, 0.0f, 0.0f);
    }
}

struct Picture {
    const char* name;
    std::function<void(KRScene&)> setUp;
    std::size_t fewestLetters;
};

constexpr int width = 1024;
constexpr int height = 768;

struct Frame {
    std::vector<unsigned char> pixels; // RGBA, rows from the bottom
    std::size_t letters = 0;           // the 3D letters made copying
};

// The picture's scene built afresh (the same random draws every time), set
// up, its letters made copying when asked, then drawn for a few frames of a
// clock that steps 1/40 s; the last frame's pixels.
Frame draw(const Picture& picture, bool copyingPath)
{
    KRTestSceneHome home;
    krSeedRandomGenerator(2024);
    KRScene scene(width, height, krTestGlslVersion("3.3"));
    picture.setUp(scene);
    Frame frame;
    if (copyingPath) {
        frame.letters = copyingLetters(scene);
    }
    KRTestFramebuffer target(width, height);
    for (int i = 1; i <= 12; ++i) {
        target.clear();
        scene.camera->time = 1.0 + i / 40.0;
        scene.renderScene();
    }
    frame.pixels.resize(static_cast<size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
    return frame;
}

class GlyphPixels : public testing::TestWithParam<Picture> {};

TEST_P(GlyphPixels, SharedBuffersDrawWhatOwnCopiesDrew)
{
    const Picture& picture = GetParam();
    const Frame shared = draw(picture, false);
    const Frame copies = draw(picture, true);
    ASSERT_GE(copies.letters, picture.fewestLetters);
    ASSERT_EQ(shared.pixels.size(), copies.pixels.size());
    std::size_t differing = 0;
    int left = width, right = -1, bottom = height, top = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<size_t>((y * width + x) * 4);
            if (!std::equal(&shared.pixels[at], &shared.pixels[at] + 4, &copies.pixels[at])) {
                ++differing;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    EXPECT_EQ(differing, 0u) << "pixels differ within x " << left << ".." << right << ", y " << bottom << ".."
                             << top << " (from the bottom left)";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GlyphPixels,
    testing::Values(Picture{"Menu", [](KRScene&) {}, 30},
                    Picture{"FullField", [](KRScene& scene) { krFillField(scene); }, 127},
                    Picture{"AboutOnTheRoof", aboutScrolled, 500},
                    Picture{"AboutOnTheRoofInRussian",
                            [](KRScene& scene) {
                                scene.upLang();
                                aboutScrolled(scene);
                            },
                            500}),
    [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

} // namespace
