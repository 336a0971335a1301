// The roof's scrolling message line: layout of the first and later
// messages, the per-draw step, the wrap, the language.

#include "kredittesting.h"

#include <vector>

namespace {

class Roof : public EditFieldGL {
protected:
    std::unique_ptr<KREdit> roof = makeField<KREdit>({16.0f, 1.0f, 1.0f});

    std::vector<float> xs() const
    {
        std::vector<float> result;
        for (const auto& [key, glyph] : roof->glyphs) {
            result.push_back(glyph->transform->getTranslationVector().x);
        }
        return result;
    }
    float lastEnd() const
    {
        const auto& last = *roof->glyphs.rbegin()->second;
        return last.transform->getTranslationVector().x + roof->advanceOf(last);
    }
    void drawWith(float speed)
    {
        roof->tickerSpeed = speed;
        roof->draw(*camera);
    }
};

TEST_F(Roof, FirstMessageEndsAtTheRightEdgeALaterOneEntersFromThere)
{
    roof->setTicker(texts.get(), 0, 8);
    EXPECT_TRUE(roof->isTicker);
    EXPECT_EQ(roof->getLabel(), texts->text(0, 8));
    ASSERT_EQ(roof->charCount, static_cast<std::int32_t>(texts->text(0, 8).size()));
    // Laid out by the plain rule: the text ends at x = W/2, in view at once.
    EXPECT_NEAR(lastEnd(), 8.0f, 1e-4f);
    EXPECT_NEAR(roof->glyphs.at(1)->transform->getTranslationVector().x, 8.0f - roof->textWidth, 1e-4f);

    roof->setTicker(u"Game");
    EXPECT_EQ(roof->getLabel(), u"Game");
    // After a ticker the characters run on: the message starts at the edge.
    EXPECT_NEAR(roof->glyphs.at(1)->transform->getTranslationVector().x, 8.0f, 1e-5f);
    EXPECT_NEAR(lastEnd(), 8.0f + roof->textWidth, 1e-4f);
}

TEST_F(Roof, EveryDrawStepsTheMessageLeft)
{
    struct Case {
        const char* name;
        std::vector<float> speeds;
    };
    const Case cases[] = {
        {"StandsStillAtSpeedZero", {0.0f, 0.0f, 0.0f}},
        {"MovesByTheSumOfTheSteps", {0.05f, 0.1f, 0.2f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        roof->setTicker(texts.get(), 0, 8);
        const std::vector<float> before = xs();
        float sum = 0.0f;
        for (const float speed : c.speeds) {
            drawWith(speed);
            sum += speed;
            EXPECT_FALSE(roof->wrapped);
        }
        const std::vector<float> after = xs();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i], before[i] - sum, 1e-4f) << "glyph " << i + 1;
        }
    }
}

TEST_F(Roof, TheMessageWrapsOnceTheLastLetterPassesTheLeftEdge)
{
    roof->setTicker(u"Zircon");
    const float step = 2.5f;
    std::vector<float> before = xs();
    int draws = 0;
    while (true) {
        ASSERT_LT(++draws, 100) << "never wrapped";
        drawWith(step);
        if (roof->wrapped) {
            break;
        }
        before = xs();
    }
    // In the draw of the wrap: the last letter had passed x = -W/2, and every
    // glyph moved right by W + textWidth after its step.
    EXPECT_LT(before.back() - step, -8.0f);
    EXPECT_GE(before.back(), -8.0f);
    const std::vector<float> after = xs();
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i], before[i] - step + 16.0f + roof->textWidth, 1e-4f) << "glyph " << i + 1;
    }
    // The message comes back from the right, its first letter near the edge.
    EXPECT_GT(after.front(), 8.0f - step - roof->advanceOf(*roof->glyphs.at(1)));
    drawWith(step);
    EXPECT_FALSE(roof->wrapped);
}

TEST_F(Roof, UpdateTextShowsTheSameTextInAnotherLanguage)
{
    roof->setTicker(texts.get(), 0, 8);
    for (const int language : {1, 2, 0}) {
        SCOPED_TRACE(language);
        roof->updateText(language);
        EXPECT_EQ(roof->language, language);
        EXPECT_EQ(roof->getLabel(), texts->text(language, 8));
        ASSERT_EQ(roof->charCount, static_cast<std::int32_t>(texts->text(language, 8).size()));
        // Shown as a later message: from the right edge on.
        EXPECT_NEAR(roof->glyphs.at(1)->transform->getTranslationVector().x, 8.0f, 1e-5f);
    }
    roof->setTicker(10);
    EXPECT_EQ(roof->textId, 10);
    EXPECT_EQ(roof->getLabel(), texts->text(0, 10));
}

TEST_F(Roof, PlainTextDoesNotMove)
{
    roof->setTicker(u"abc");
    roof->setString("abc");
    EXPECT_FALSE(roof->isTicker);
    const std::vector<float> before = xs();
    drawWith(5.0f);
    EXPECT_EQ(xs(), before);
    EXPECT_FALSE(roof->wrapped);
    EXPECT_TRUE(roof->getLabel().empty());
}

} // namespace
