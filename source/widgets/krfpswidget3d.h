#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;

// The frame-rate display: one button at the lower left whose caption the
// scene replaces by the measured frame rate.
class KRFPSWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRFPSWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformFPS;

    std::shared_ptr<KRButton> buttonFPS;
};
