#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;
class KREdit2D;
class KRSwitch;

// The main menu: New, Continue, the speed, field and language values with
// their arrows, the VSync switch and About, a column on the left of the view
// turned towards the centre.
class KRMainMenuWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRMainMenuWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    // Rows, top to bottom: each on the camera transform.
    std::shared_ptr<KRTransform> transformNew;
    std::shared_ptr<KRTransform> transformResume;
    std::shared_ptr<KRTransform> transformSpeed;
    std::shared_ptr<KRTransform> transformSetSpeed;
    std::shared_ptr<KRTransform> transformField;
    std::shared_ptr<KRTransform> transformSetField;
    std::shared_ptr<KRTransform> transformLang;
    std::shared_ptr<KRTransform> transformSetLang;
    std::shared_ptr<KRTransform> transformVSync;
    std::shared_ptr<KRTransform> transformAbout;
    // Children of the value rows: up arrow, value field, down arrow.
    std::shared_ptr<KRTransform> transformUpSpeed;
    std::shared_ptr<KRTransform> transformEditSpeed;
    std::shared_ptr<KRTransform> transformDownSpeed;
    std::shared_ptr<KRTransform> transformUpField;
    std::shared_ptr<KRTransform> transformEditField;
    std::shared_ptr<KRTransform> transformDownField;
    std::shared_ptr<KRTransform> transformUpLang;
    std::shared_ptr<KRTransform> transformEditLang;
    std::shared_ptr<KRTransform> transformDownLang;

    std::shared_ptr<KRButton> buttonNew;
    std::shared_ptr<KRButton> buttonResume;
    std::shared_ptr<KRButton> buttonSpeed;
    std::shared_ptr<KRButton> buttonSetSpeed;
    std::shared_ptr<KRButton> buttonUpSpeed;
    std::shared_ptr<KREdit2D> editSpeed;
    std::shared_ptr<KRButton> buttonDownSpeed;
    std::shared_ptr<KRButton> buttonField;
    std::shared_ptr<KRButton> buttonSetField;
    std::shared_ptr<KRButton> buttonUpField;
    std::shared_ptr<KREdit2D> editField;
    std::shared_ptr<KRButton> buttonDownField;
    std::shared_ptr<KRButton> buttonLang;
    std::shared_ptr<KRButton> buttonSetLang;
    std::shared_ptr<KRButton> buttonUpLang;
    std::shared_ptr<KREdit2D> editLang;
    std::shared_ptr<KRButton> buttonDownLang;
    std::shared_ptr<KRSwitch> switchVSync;
    std::shared_ptr<KRButton> buttonAbout;
};
