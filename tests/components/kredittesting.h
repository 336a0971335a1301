#pragma once

// Set-up shared by the edit-field tests: one hidden GL context with both
// fonts, a camera and the text table, made once per test program.

#include "krcamera.h"
#include "krdictionary.h"
#include "kredit.h"
#include "kredit2d.h"
#include "krfont.h"
#include "krlibraries.h"
#include "krshader.h"
#include "krtestcamera.h"
#include "krtestfont.h"
#include "krtestglcontext.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

class EditFieldGL : public testing::Test {
public:
    static constexpr int windowSize = 512;

    static void SetUpTestSuite()
    {
        if (context) {
            return;
        }
        context = std::make_unique<KRTestGLContext>(windowSize, windowSize);
        krBindFreeType();
        font3D = std::make_unique<KRFont3D>(krTestFontFile);
        font2D = std::make_unique<KRFont2D>(krTestFontFile);
        texts = std::make_unique<KRDictionary>();
        camera = std::make_unique<Camera>(krTestCameraData(windowSize, glm::vec3(0.0f, 0.0f, 22.0f)));
        camera->lookAt();
    }

    // A program of the given folder ("3.1" or "3.3"), made once.
    static KRShader& program(const std::string& folder, const std::string& name)
    {
        auto& slot = programs[folder + "/" + name];
        if (!slot) {
            slot = std::make_unique<KRShader>("shaders/" + folder + "/" + name + ".vert",
                                              "shaders/" + folder + "/" + name + ".frag");
        }
        return *slot;
    }

    // The characters a field shows, in key order.
    template <class Field>
    static std::string shown(const Field& field)
    {
        std::string text;
        for (const auto& [key, glyph] : field.glyphs) {
            text += glyph->name;
        }
        return text;
    }

    static inline std::unique_ptr<KRTestGLContext> context;
    static inline std::unique_ptr<KRFont3D> font3D;
    static inline std::unique_ptr<KRFont2D> font2D;
    static inline std::unique_ptr<KRDictionary> texts;
    static inline std::unique_ptr<Camera> camera;
    static inline std::map<std::string, std::unique_ptr<KRShader>> programs;
};

// A field as the scene and the menu make one: shaders, then `configure`
// (font size, padding, colour), box, transform with scale (1, 1, 1) and the
// given id. The default program draws the box and the 3D text, text2D the 2D
// text and text2DStatic the batched 2D text. The 3D field gets font size 20.
template <class Field>
std::unique_ptr<Field> makeField(glm::vec3 size, std::int64_t transformId = 500, const std::string& folder = "3.3",
                                 const std::function<void(Field&)>& configure = {})
{
    std::unique_ptr<Field> field;
    KRShader& flat = EditFieldGL::program(folder, "default");
    KRShader* text = &flat;
    if constexpr (std::is_same_v<Field, KREdit2D>) {
        field = std::make_unique<KREdit2D>("KRModel_EditTest", *EditFieldGL::font2D, nullptr, *EditFieldGL::camera);
        text = &EditFieldGL::program(folder, "text2D");
        KRShader& batch = EditFieldGL::program(folder, "text2DStatic");
        field->setOptimizeBarShader(&batch);
        field->setOptimizeTextShader(&batch);
        field->setOptimizePickingTextShader(&batch);
    } else {
        field = std::make_unique<KREdit>("KRModel_Roof", *EditFieldGL::font3D, nullptr, *EditFieldGL::camera);
        field->setFontSize(20.0f);
    }
    field->setBarShader(text);
    field->setTextShader(text);
    field->setPickingTextShader(text);
    if (configure) {
        configure(*field);
    }
    field->setSize(size.x, size.y, size.z);
    auto t = std::make_shared<KRTransform>();
    t->setScaling(1.0f, 1.0f, 1.0f);
    t->setId(transformId);
    field->setTransform(t);
    field->shader = &flat;
    field->secondShader = &flat;
    return field;
}
