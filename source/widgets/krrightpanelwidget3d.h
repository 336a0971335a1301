#pragma once

#include "krwidget3d.h"

#include <memory>

class KRButton;

// The score column on the right of the view: a caption and a value each for
// score, level, zircon word, bonus word, attempts and the next letter. The
// scene writes the values.
class KRRightPanelWidget3D : public KRWidget3D {
public:
    // Builds every component at once; the screen starts off screen.
    explicit KRRightPanelWidget3D(KRScene& scene);

    virtual void initialize();
    void draw() override;

    // In the order of making.
    std::shared_ptr<KRTransform> transformScore;
    std::shared_ptr<KRTransform> transformScoreValue;
    std::shared_ptr<KRTransform> transformLevel;
    std::shared_ptr<KRTransform> transformLevelValue;
    std::shared_ptr<KRTransform> transformZircon;
    std::shared_ptr<KRTransform> transformZirconWord;
    std::shared_ptr<KRTransform> transformBonus;
    std::shared_ptr<KRTransform> transformBonusWord;
    std::shared_ptr<KRTransform> transformAttempts;
    std::shared_ptr<KRTransform> transformAttemptsValue;
    std::shared_ptr<KRTransform> transformNext;
    std::shared_ptr<KRTransform> transformNextValue;

    std::shared_ptr<KRButton> score;
    std::shared_ptr<KRButton> scoreValue;
    std::shared_ptr<KRButton> level;
    std::shared_ptr<KRButton> levelValue;
    std::shared_ptr<KRButton> zircon;
    std::shared_ptr<KRButton> zirconWordValue;
    std::shared_ptr<KRButton> bonus;
    std::shared_ptr<KRButton> bonusWordValue;
    std::shared_ptr<KRButton> attempts;
    std::shared_ptr<KRButton> attemptsValue;
    std::shared_ptr<KRButton> next;
    std::shared_ptr<KRButton> nextValue;
};
