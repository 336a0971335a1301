#pragma once

// The 3D edit field: a box with a line of triangulated 3D letters in front of
// it, clipped to the box by the stencil. The roof of the play field (its
// scrolling message line) and the two walls (no text) are such fields.

#include "kreditfield.h"
#include "krevents.h"
#include "krfont.h"

#include <cstdint>
#include <string>

class Camera;
class KRLight;
class KRShader;

class KREdit : public KREditField<KRCharacter3D> {
public:
    // The light is not used here (the owner calls addLight). The font must
    // outlive the field.
    KREdit(const std::string& objectName, KRFont3D& font, KRLight* light, Camera& camera);

    // Box in (0.6, 1, 1) (the hover colour while hovered), bar while
    // hovered, then the text in black clipped to the box; a ticker steps
    // left and wraps. The text program's uniforms go up once per draw.
    void draw(Camera& camera) override;
    void setFontSize(float size) override;
    // Bar x: x less the bar's advance * 30 * glyphScale.
    void moveBar(float x) override;
    // The current message.
    virtual const std::u16string& getLabel() const;
    // Handler of the field's own press event: hovered, then each child
    // object is picked (the selection of others is kept with Shift).
    void pickChar(KRMaterialObject* sender, KRMouseEventArgs* args);
    void drawBar(Camera& camera);

    KRFont3D* font;
    KREvent<KREdit, KREventArgs> onEnter;

protected:
    std::shared_ptr<KRCharacter3D> makeGlyph(char16_t code) const override;
    std::uint32_t pixelAdvance(const KRCharacter3D& glyph) const override;
    KRShader* barProgram() const override;
    void raiseEnter() override;

private:
    KREventArgs enterArgs_;
};
