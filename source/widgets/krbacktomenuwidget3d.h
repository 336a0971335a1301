#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;

// The Back button shown after a lost game.
class KRBackToMenuWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRBackToMenuWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformBack;

    std::shared_ptr<KRButton> buttonBack;
};
