#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;
class KRLabel;
class KRPanel;

// The About text on a panel, with a Back button.
class KRAboutWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRAboutWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformClose;
    std::shared_ptr<KRTransform> transformPanel;
    std::shared_ptr<KRTransform> transformText;

    std::shared_ptr<KRButton> buttonClose;
    std::shared_ptr<KRPanel> panel;
    std::shared_ptr<KRLabel> labelAbout;
};
