#include "krscene.h"

#include "krcountallocations.h"
#include "krtestscene.h"

#include <gtest/gtest.h>

#include <memory>

// A steady frame allocates nothing: the heap allocations of this program are
// counted over a few hundred frames of the main menu and of a full field.

namespace {

// Frames at a steady 60 per second; returns the allocations made meanwhile.
long countFrames(KRScene& scene, int frames)
{
    const long before = krAllocations;
    for (int i = 0; i < frames; ++i) {
        scene.camera->time += 1.0 / 60.0;
        scene.renderScene();
    }
    return krAllocations - before;
}

class SteadyFrame : public ::testing::Test {
protected:
    KRTestSceneHome home;
};

TEST_F(SteadyFrame, TheMenuAllocatesNothing)
{
    KRScene scene(1024, 768, 3.3f);
    scene.camera->time = 1.0;
    // Warm-up: the first frames lay out and grow what they reuse later.
    countFrames(scene, 30);
    EXPECT_EQ(countFrames(scene, 300), 0);
}

TEST_F(SteadyFrame, AFullFieldAllocatesNothing)
{
    KRScene scene(1024, 768, 3.3f);
    scene.camera->time = 1.0;
    krFillField(scene);
    countFrames(scene, 10);
    long total = 0;
    // The letter goes back below the field between runs, outside the count,
    // so it rises all the time and never docks; 250 frames stay short of the
    // five seconds after which the message line shows its reminder.
    for (int run = 0; run < 8; ++run) {
        krLetterToBottom(scene);
        total += countFrames(scene, 30);
    }
    EXPECT_EQ(total, 0);
    ASSERT_NE(scene.flyingCube, nullptr);
    EXPECT_EQ(scene.objects.size(), 3u + 1u + 9u * 14u);
}

} // namespace
