#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;
class KRLabel;
class KRPanel;

// Asks whether a new game should replace the saved one: Yes, the question
// on a panel, No.
class KRConfirmNewGameWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRConfirmNewGameWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformYes;
    std::shared_ptr<KRTransform> transformPanel;
    std::shared_ptr<KRTransform> transformText;
    std::shared_ptr<KRTransform> transformNo;

    std::shared_ptr<KRButton> buttonYes;
    std::shared_ptr<KRPanel> panel;
    std::shared_ptr<KRLabel> labelConfirm;
    std::shared_ptr<KRButton> buttonNo;
};
