#pragma once

// The basic interface component: a box with a one-line caption on its front
// face. Screens attach their actions to its mouse-release event (mouse-press
// for the menu's arrows).

#include "krcaption.h"

#include <cstdint>
#include <string>

class Camera;
class KRDictionary;
class KRFont2D;
class KRFont3D;
class KRLight;

class KRButton : public KRCaptionComponent {
public:
    // The caption is the table's text for (language, text id), in 2D glyphs;
    // updateText re-reads it.
    KRButton(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage,
             std::int32_t id, const KRFont2D& font, KRLight* light, Camera& camera);
    // A literal caption in 2D glyphs.
    KRButton(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight* light,
             Camera& camera);
    // A literal caption in 3D glyphs (the letter cubes).
    KRButton(const std::string& objectName, const std::u16string& text, const KRFont3D& font, KRLight* light,
             Camera& camera);

    // hoverHit cleared, camera matrix copied, caption = text, handlerKeyPress
    // appended to onKeyPress.
    virtual void initialization(const std::u16string& text, Camera& camera);
    // Wireframe when asked, the box with its stencil mark, then the caption
    // in white.
    void draw(Camera& camera) override;

    // Nothing subscribes to it or raises it.
    KREvent<KRButton, KREventArgs> onClick;
};
