#pragma once

#include "krwidget3d.h"

#include <memory>

class KRImage;
class KRLabel;
class KRPanel;

// The score bar across the top of the view: a picture and a value each for
// score, level, zircon word, bonus word, attempts and the next letter. The
// scene writes the values.
class KRUpperPanelWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRUpperPanelWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformBar;
    std::shared_ptr<KRTransform> transformImageScore;
    std::shared_ptr<KRTransform> transformScoreValue;
    std::shared_ptr<KRTransform> transformImageLevel;
    std::shared_ptr<KRTransform> transformLevelValue;
    std::shared_ptr<KRTransform> transformImageZircon;
    std::shared_ptr<KRTransform> transformZirconWord;
    std::shared_ptr<KRTransform> transformImageBonus;
    std::shared_ptr<KRTransform> transformBonusWord;
    std::shared_ptr<KRTransform> transformImageAttempts;
    std::shared_ptr<KRTransform> transformAttemptsValue;
    std::shared_ptr<KRTransform> transformImageNext;
    std::shared_ptr<KRTransform> transformNextLetter;

    std::shared_ptr<KRPanel> bar;
    std::shared_ptr<KRImage> imageScore;
    std::shared_ptr<KRLabel> labelScoreValue;
    std::shared_ptr<KRImage> imageLevel;
    std::shared_ptr<KRLabel> labelLevelValue;
    std::shared_ptr<KRImage> imageZircon;
    std::shared_ptr<KRLabel> labelZirconWord;
    std::shared_ptr<KRImage> imageBonus;
    std::shared_ptr<KRLabel> labelBonusWord;
    std::shared_ptr<KRImage> imageAttempts;
    std::shared_ptr<KRLabel> labelAttemptsValue;
    std::shared_ptr<KRImage> imageNext;
    std::shared_ptr<KRLabel> labelNextLetter;
};
