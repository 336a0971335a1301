// A steady frame of an edit field allocates nothing: the scrolling message
// is drawn every frame for the whole game.

#include "kredittesting.h"

#include "krcountallocations.h"

namespace {

// Allocations made by `frames` draws after one warm-up draw; the draws step
// the ticker far enough to wrap at least once.
template <class Field>
long allocationsOfFrames(Field& field, Camera& camera, int frames)
{
    field.tickerSpeed = 0.0f;
    field.draw(camera);
    field.tickerSpeed = 2.0f * (field.width + field.textWidth) / static_cast<float>(frames);
    bool wrappedOnce = false;
    const long before = krAllocations.load();
    for (int i = 0; i < frames; ++i) {
        field.draw(camera);
        wrappedOnce = wrappedOnce || field.wrapped;
    }
    const long made = krAllocations.load() - before;
    EXPECT_TRUE(wrappedOnce);
    return made;
}

TEST_F(EditFieldGL, RoofFrameAllocatesNothing)
{
    auto roof = makeField<KREdit>({16.0f, 1.0f, 1.0f});
    roof->setTicker(texts.get(), 0, 8);
    EXPECT_EQ(allocationsOfFrames(*roof, *camera, 40), 0);
}

TEST_F(EditFieldGL, ValueFieldFrameAllocatesNothing)
{
    for (const bool optimized : {true, false}) {
        SCOPED_TRACE(optimized ? "batched" : "per glyph");
        auto field = makeField<KREdit2D>(glm::vec3(0.8f));
        field->optimized = optimized;
        field->setTicker(u"Zircon Word");
        EXPECT_EQ(allocationsOfFrames(*field, *camera, 40), 0);
    }
}

} // namespace
