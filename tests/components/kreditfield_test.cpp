// Value, enum and typing behaviour of both edit fields (the same code drives
// them; their advances, fonts and a few rules differ).

#include "kredittesting.h"

#include "krerror.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

template <class Field>
class EditField : public EditFieldGL {
protected:
    // A box wide enough that short texts never reach its right edge.
    std::unique_ptr<Field> field = makeField<Field>({16.0f, 1.0f, 1.0f});

    // Where a text laid out from the start position begins.
    float startX() const { return -field->width / 2.0f * field->fieldScale.x + inset(); }
    float inset() const
    {
        if constexpr (std::is_same_v<Field, KREdit2D>) {
            return field->width * static_cast<float>(2 * field->padding) / 100.0f;
        } else {
            return 0.0f;
        }
    }
    const std::u16string& message() const
    {
        if constexpr (std::is_same_v<Field, KREdit2D>) {
            return field->getText();
        } else {
            return field->getLabel();
        }
    }

    void typeChar(char16_t c)
    {
        KRCharEventArgs args;
        args.codePoint = c;
        field->onChar(field.get(), &args);
    }
    void press(int key)
    {
        KRKeyboardEventArgs args;
        args.key = key;
        args.action = 1;
        field->onKeyDown(field.get(), &args);
    }

    // Keys 1..charCount without gaps, each glyph where its layout position
    // says and right after the one before it, the caret after the glyph
    // before it.
    void expectLaidOut()
    {
        ASSERT_EQ(static_cast<std::int32_t>(field->glyphs.size()), field->charCount);
        ASSERT_GE(field->caretIndex, 0);
        ASSERT_LE(field->caretIndex, field->charCount);
        std::int32_t expectedKey = 1;
        float nextX = NAN;
        for (const auto& [key, glyph] : field->glyphs) {
            EXPECT_EQ(key, expectedKey++);
            if (!std::isnan(nextX)) {
                EXPECT_NEAR(glyph->layoutPosition.x, nextX, 1e-5f) << "glyph " << key;
            }
            EXPECT_NEAR(glyph->transform->getTranslationVector().x, glyph->layoutPosition.x, 1e-5f) << "glyph " << key;
            EXPECT_EQ(glyph->transform->getTranslationVector().y, field->textStart.y);
            nextX = glyph->layoutPosition.x + field->advanceOf(*glyph);
        }
        const float caretX = field->caretIndex == 0
                                 ? (field->glyphs.empty() ? startX() : field->glyphs.at(1)->layoutPosition.x)
                                 : field->glyphs.at(field->caretIndex)->layoutPosition.x +
                                       field->advanceOf(*field->glyphs.at(field->caretIndex));
        EXPECT_NEAR(field->textStart.x, caretX, 1e-5f);
    }
};

using FieldTypes = testing::Types<KREdit2D, KREdit>;
TYPED_TEST_SUITE(EditField, FieldTypes);

TYPED_TEST(EditField, SetValueClampsOnlyWithBounds)
{
    struct Case {
        std::int32_t min, max, input, value;
    };
    const Case cases[] = {
        {1, 9, 12, 9}, {1, 9, 0, 1}, {1, 9, 5, 5}, {0, 0, -5, -5}, {0, 0, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.input);
        this->field->min = c.min;
        this->field->max = c.max;
        this->field->setValue(c.input);
        EXPECT_EQ(this->field->getValue(), c.value);
        EXPECT_EQ(this->shown(*this->field), std::to_string(c.value));
        EXPECT_FALSE(this->field->isTicker);
        // Only a ticker fills the message.
        EXPECT_TRUE(this->message().empty());
        this->expectLaidOut();
    }
}

TYPED_TEST(EditField, EnumStepsStopAtTheEndsOfTheList)
{
    struct Case {
        std::int32_t min, max, start;
        bool next;
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, 2, 2, true, 2, "de"},  {0, 2, 0, false, 0, "en"}, {0, 2, 0, true, 1, "ru"},
        {0, 2, 2, false, 1, "ru"}, {0, 0, 2, true, 2, "de"},  {0, 0, 0, false, 0, "en"},
    };
    this->field->enumStrings = {"en", "ru", "de"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " from " << c.start << (c.next ? " next" : " prev"));
        this->field->min = c.min;
        this->field->max = c.max;
        this->field->setEnum(this->field->enumStrings[static_cast<size_t>(c.start)], c.start);
        ASSERT_EQ(this->shown(*this->field), this->field->enumStrings[static_cast<size_t>(c.start)]);
        if (c.next) {
            this->field->nextEnum();
        } else {
            this->field->prevEnum();
        }
        EXPECT_EQ(this->field->getValue(), c.value);
        EXPECT_EQ(this->shown(*this->field), c.text);
        this->expectLaidOut();
    }
}

TYPED_TEST(EditField, EnumStepWithoutAListKeepsTheText)
{
    this->field->setString("x");
    this->field->nextEnum();
    EXPECT_EQ(this->field->getValue(), 1);
    EXPECT_EQ(this->shown(*this->field), "x");
}

TYPED_TEST(EditField, DigitsOnlyFieldDropsOtherCharacters)
{
    this->field->numericOnly = true;
    this->field->changeText("a1b");
    EXPECT_EQ(this->shown(*this->field), "1");
    this->typeChar(u'x');
    this->typeChar(u'2');
    EXPECT_EQ(this->shown(*this->field), "12");
    this->expectLaidOut();
}

TYPED_TEST(EditField, SetTextTakesADecimalNumberAsValue)
{
    this->field->setText("-42");
    EXPECT_EQ(this->field->getValue(), -42);
    EXPECT_EQ(this->shown(*this->field), "-42");
    EXPECT_EQ(this->field->glyphs.at(1)->layoutPosition.x, this->startX());
    this->expectLaidOut();
}

TYPED_TEST(EditField, SetTextWithoutANumberIsFatalAndNamesFieldAndText)
{
    for (const std::string text : {"a1b", "", "99999999999", "12 "}) {
        SCOPED_TRACE(text);
        this->field->setText("7");
        try {
            this->field->setText(text);
            ADD_FAILURE() << "no error";
        } catch (const KRFatalError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(this->field->name));
            EXPECT_THAT(error.what(), testing::HasSubstr("\"" + text + "\""));
        }
        // Cleared before the conversion failed; the value stays.
        EXPECT_TRUE(this->field->glyphs.empty());
        EXPECT_EQ(this->field->getValue(), 7);
    }
}

// Glyph transforms get the field transform's id plus the counter, after the
// bar's container took the first.
TYPED_TEST(EditField, GlyphIdsCountOnAcrossTexts)
{
    const std::int64_t first = std::is_same_v<TypeParam, KREdit2D> ? 22000 : 2000;
    EXPECT_EQ(this->field->textContainer->getId(), 500 + first);
    this->field->setString("ab");
    this->field->setString("c");
    EXPECT_EQ(this->field->glyphs.at(1)->transform->getId(), 500 + first + 3);
    EXPECT_EQ(this->field->glyphIdCounter, first + 4);
}

TYPED_TEST(EditField, PlainTextAtTheRightEdgeShiftsLeft)
{
    const std::string zeros(60, '0');
    this->field->setString(zeros);
    this->expectLaidOut();
    const auto& last = *this->field->glyphs.at(60);
    const float adv = this->field->advanceOf(last);
    const float edge = (this->field->width - adv) / 2.0f;
    // The caret stopped at the edge and the text ran out on the left.
    EXPECT_LE(edge, this->field->textStart.x);
    EXPECT_GT(edge + adv, this->field->textStart.x);
    EXPECT_LT(this->field->glyphs.at(1)->layoutPosition.x, this->startX() - adv);
}

TYPED_TEST(EditField, ACharacterOutsideTheFontShowsTheFallback)
{
    this->field->setString("");
    this->typeChar(u'\u2603');
    ASSERT_EQ(this->field->charCount, 1);
    const auto& glyph = *this->field->glyphs.at(1);
    EXPECT_EQ(glyph.name, "\u2603");
    if constexpr (std::is_same_v<TypeParam, KREdit2D>) {
        EXPECT_EQ(glyph.character.texture, this->font2D->characters.at(u'\u00A4').texture);
    } else {
        EXPECT_EQ(glyph.glyph, &this->font3D->getChar3D(u'\u00A4'));
    }
    this->expectLaidOut();
}

// --- Typing through the events ----------------------------------------------

enum Act : int {
    Left = KREdit::keyLeft,
    Right = KREdit::keyRight,
    Back = KREdit::keyBackspace,
    Del = KREdit::keyDelete,
    Other = 65,
};

struct TypingCase {
    const char* name;
    const char* start;
    std::vector<int> acts; // keys, or a character as its negative code
    const char* text;
    std::int32_t caret;
};

const TypingCase typingCases[] = {
    {"InsertInTheMiddle", "13", {Left, -'2'}, "123", 2},
    {"InsertAtTheStart", "23", {Left, Left, -'1'}, "123", 1},
    {"BackspaceAtTheEnd", "123", {Back}, "12", 2},
    {"BackspaceInTheMiddle", "123", {Left, Back}, "13", 1},
    {"BackspaceAtTheStartDoesNothing", "123", {Left, Left, Left, Back}, "123", 0},
    {"DeleteAtTheStart", "123", {Left, Left, Left, Del}, "23", 0},
    {"DeleteInTheMiddle", "123", {Left, Left, Del}, "13", 1},
    {"DeleteAtTheEndDoesNothing", "123", {Del}, "123", 3},
    {"BackspaceTheOnlyCharacter", "7", {Back, Back}, "", 0},
    {"DeleteTheOnlyCharacter", "7", {Left, Del, Del}, "", 0},
    {"LeftStopsAtTheStart", "12", {Left, Left, Left}, "12", 0},
    {"RightStopsAtTheEnd", "12", {Left, Right, Right}, "12", 2},
    {"OtherKeysDoNothing", "12", {Other}, "12", 2},
    {"TypeAfterDeletingAll", "12", {Back, Back, -'9'}, "9", 1},
};

TYPED_TEST(EditField, TypingThroughTheEvents)
{
    for (const TypingCase& c : typingCases) {
        SCOPED_TRACE(c.name);
        this->field->moveBarToStartPosition();
        this->field->setString(c.start);
        for (const int act : c.acts) {
            if (act < 0) {
                this->typeChar(static_cast<char16_t>(-act));
            } else {
                this->press(act);
            }
        }
        EXPECT_EQ(this->shown(*this->field), c.text);
        EXPECT_EQ(this->field->caretIndex, c.caret);
        this->expectLaidOut();
    }
}

TYPED_TEST(EditField, EnterTakesTheTypedNumber)
{
    struct Case {
        const char* typed;
        std::int32_t value;
    };
    const Case cases[] = {{"42", 42}, {"", 3}, {"abc", 3}, {"99999999999", 50}, {"4x", 3}, {"-7", 3}, {"8", 8}};
    int raised = 0;
    KREventArgs* lastArgs = nullptr;
    this->field->onEnter += [&](TypeParam* sender, KREventArgs* args) {
        EXPECT_EQ(sender, this->field.get());
        lastArgs = args;
        ++raised;
    };
    this->field->min = 3;
    this->field->max = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        this->field->setString("");
        for (const char* p = c.typed; *p != '\0'; ++p) {
            this->typeChar(static_cast<char16_t>(*p));
        }
        const int before = raised;
        this->press(KREdit::keyEnter);
        EXPECT_EQ(raised, before + 1);
        EXPECT_NE(lastArgs, nullptr);
        EXPECT_EQ(this->field->getValue(), c.value);
        EXPECT_EQ(this->shown(*this->field), std::to_string(c.value));
    }
}

TYPED_TEST(EditField, PressOnGlyphsSelectsThem)
{
    this->field->setString("abc");
    KRMouseEventArgs plain;
    KRMouseEventArgs shift;
    shift.mods = 1;
    auto& a = *this->field->glyphs.at(1);
    auto& c = *this->field->glyphs.at(3);
    a.onMouseButtonPress(&a, &plain);
    c.onMouseButtonPress(&c, &shift);
    EXPECT_TRUE(a.selected);
    EXPECT_TRUE(c.selected);
    EXPECT_EQ(this->field->selection, (std::vector<KRMaterialObject*>{&a, &c}));
    c.onMouseButtonPress(&c, &plain);
    EXPECT_EQ(this->field->selection, (std::vector<KRMaterialObject*>{&c}));
    // Deleting a selected glyph takes it out of the selection; so does clear.
    this->press(KREdit::keyBackspace);
    EXPECT_TRUE(this->field->selection.empty());
    this->field->glyphs.at(1)->onMouseButtonPress(this->field->glyphs.at(1).get(), &plain);
    this->field->clear();
    EXPECT_TRUE(this->field->selection.empty());
}

TYPED_TEST(EditField, EachCharacterRaisesTheFieldTransformsChange)
{
    int changes = 0;
    this->field->transform->onChange += [&](KRTransform* sender, KREventArgs*) {
        EXPECT_EQ(sender, this->field->transform.get());
        ++changes;
    };
    this->field->setString("abc");
    EXPECT_EQ(changes, 3);
}

TYPED_TEST(EditField, TextOperationsBeforeSetTransformAreFatal)
{
    TypeParam* raw = nullptr;
    std::unique_ptr<TypeParam> bare;
    if constexpr (std::is_same_v<TypeParam, KREdit2D>) {
        bare = std::make_unique<KREdit2D>("KRModel_Bare", *this->font2D, nullptr, *this->camera);
    } else {
        bare = std::make_unique<KREdit>("KRModel_Bare", *this->font3D, nullptr, *this->camera);
    }
    raw = bare.get();
    EXPECT_THAT([&] { raw->setString("1"); },
                testing::ThrowsMessage<KRFatalError>(testing::HasSubstr("KRModel_Bare")));
}

// --- The 2D field's object tree ---------------------------------------------

using EditField2D = EditField<KREdit2D>;

TEST_F(EditField2D, GlyphTransformsHangBelowTheFieldUntilCleared)
{
    auto tree = std::make_shared<KRTransformTree>();
    field->setObjectTree(tree);
    tree->insert(nullptr, field->transform);
    field->setString("ab");
    std::int64_t count = 0;
    auto children = tree->getSubTree(field->transform, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(children[0], field->glyphs.at(1)->transform);
    EXPECT_EQ(children[1], field->glyphs.at(2)->transform);
    // Deleting a character takes its transform out too.
    press(KREdit2D::keyBackspace);
    children = tree->getSubTree(field->transform, count);
    EXPECT_EQ(count, 1);
    field->clear();
    children = tree->getSubTree(field->transform, count);
    EXPECT_EQ(count, 0);
    children = tree->getSubTree(nullptr, count);
    EXPECT_EQ(children, (std::vector<std::shared_ptr<KRTransform>>{field->transform}));
}

// A field drawn before the program its text needs is fatal, naming the
// field and the missing setter; with the program it draws.
TEST_F(EditField2D, DrawBeforeItsTextProgramIsFatal)
{
    struct Case {
        bool batched;
        bool directBatchDraw;
        const char* setter;
    };
    for (const Case& c : {Case{true, false, "setOptimizeTextShader"}, Case{true, true, "setOptimizeTextShader"},
                          Case{false, false, "setTextShader"}}) {
        SCOPED_TRACE(c.setter);
        const auto bare = makeField<KREdit2D>({4.0f, 1.0f, 1.0f}, 500, "3.3", [&](KREdit2D& f) {
            f.optimized = c.batched;
            f.setOptimizeTextShader(nullptr);
            f.setTextShader(nullptr);
        });
        bare->setString("12");
        const auto draw = [&] {
            if (c.directBatchDraw) {
                bare->optimizeDraw(*camera);
            } else {
                bare->draw(*camera);
            }
        };
        EXPECT_THAT(draw, testing::ThrowsMessage<KRFatalError>(
                              testing::StrEq(std::string("Error! Edit field \"KRModel_EditTest\": draw before ") +
                                             c.setter)));
        KRShader& text = program("3.3", c.batched ? "text2DStatic" : "text2D");
        bare->setOptimizeTextShader(&text);
        bare->setTextShader(&text);
        EXPECT_NO_THROW(draw());
    }
}

// The 2D caret bar stands left of the caret by 0.045 of the bar's advance
// in pixels per glyph scale; the 3D one by 30.
TYPED_TEST(EditField, BarFollowsTheCaret)
{
    this->field->setString("ab");
    const float pixels = static_cast<float>(this->font2D->characters.at(u'|').advance >> 6);
    const float pixels3D = static_cast<float>(this->font3D->getChar3D(u'|').character.advance >> 6);
    const float offset = std::is_same_v<TypeParam, KREdit2D> ? pixels * 0.045f * this->field->glyphScale
                                                             : pixels3D * 30.0f * this->field->glyphScale;
    EXPECT_NEAR(this->field->barPosition.x, this->field->textStart.x - offset, 1e-6f);
    EXPECT_NEAR(this->field->textContainer->getTranslationVector().x, this->field->barPosition.x, 1e-6f);
    this->field->moveBarToEndPosition();
    EXPECT_NEAR(this->field->textStart.x, this->field->width / 2.0f - this->inset(), 1e-6f);
    EXPECT_NEAR(this->field->barPosition.x, this->field->width / 2.0f + this->field->barWidth, 1e-6f);
}

} // namespace
