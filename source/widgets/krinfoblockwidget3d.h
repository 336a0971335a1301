#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;
class KRImage;
class KRLabel;
class KRPanel;

// The key help shown before a first game: the game's keys as pictures on a
// panel with a caption, and Ok to start.
class KRInfoBlockWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRInfoBlockWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformOk;
    std::shared_ptr<KRTransform> transformPanel;
    std::shared_ptr<KRTransform> transformText;
    std::shared_ptr<KRTransform> transformKeyW;
    std::shared_ptr<KRTransform> transformKeyA;
    std::shared_ptr<KRTransform> transformKeyD;
    std::shared_ptr<KRTransform> transformKeyUpArrow;
    std::shared_ptr<KRTransform> transformKeyLeftArrow;
    std::shared_ptr<KRTransform> transformKeyRightArrow;

    std::shared_ptr<KRButton> buttonOk;
    std::shared_ptr<KRPanel> panel;
    std::shared_ptr<KRLabel> labelInfo;
    std::shared_ptr<KRImage> imageKeyW;
    std::shared_ptr<KRImage> imageKeyA;
    std::shared_ptr<KRImage> imageKeyD;
    std::shared_ptr<KRImage> imageKeyUpArrow;
    std::shared_ptr<KRImage> imageKeyLeftArrow;
    std::shared_ptr<KRImage> imageKeyRightArrow;
};
