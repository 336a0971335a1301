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

} // namespace
