#pragma once

// A two-state button: one caption and box colour when off, another when on.
// A mouse press toggles it (after the base press feedback); the owner's
// action goes on the release. The box colour is chosen from the state at
// every draw, so the hover and pressed colours never show.

#include "krcaption.h"

#include <cstdint>
#include <string>

class Camera;
class KRDictionary;
class KRFont2D;
class KRFont3D;
class KRLight;

class KRSwitch : public KRCaptionComponent {
public:
    // Off text from the table (2D glyphs).
    KRSwitch(const std::string& objectName, const KRDictionary& table, std::int32_t tableLanguage, std::int32_t id,
             const KRFont2D& font, KRLight* light, Camera& camera);
    // Literal off text in 3D glyphs.
    KRSwitch(const std::string& objectName, const std::u16string& text, const KRFont3D& font, KRLight* light,
             Camera& camera);
    // Literal off text in 2D glyphs.
    KRSwitch(const std::string& objectName, const std::u16string& text, const KRFont2D& font, KRLight* light,
             Camera& camera);

    // hoverHit cleared; offText = text, offColor = color, currentColor =
    // onColor; camera matrix copied, caption = text, handlerKeyPress appended
    // to onKeyPress; switching appended to onMouseButtonPress.
    virtual void initialization(const std::u16string& text, Camera& camera);
    // Toggles the state and lays out offText or onText.
    virtual void switching();
    // Set the state only; the caption stays.
    virtual void switchOn();
    virtual void switchOff();
    // textId = id, onText = the table's text for (language, id). A switch
    // without a table keeps its on text.
    virtual void setOnText(std::int32_t id);
    virtual void setOnColor(const glm::vec4& colour);
    // The button's draw, with the box in onColor or offColor by the state.
    void draw(Camera& camera) override;

    std::u16string onText;
    std::u16string offText;
    glm::vec4 onColor{0.84f, 0.03f, 0.2f, 1.0f};
    glm::vec4 offColor;
    bool isOn = false;
    // Nothing raises it.
    KREvent<KRSwitch, KREventArgs> onSwitch;
};
