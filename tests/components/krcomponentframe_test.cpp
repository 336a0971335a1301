// A steady frame of the components allocates nothing: this program counts
// every operator new while a frame is drawn.
#include "krbutton.h"
#include "krcube.h"
#include "krdictionary.h"
#include "krswitch.h"
#include "krtestcomponents.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

} // namespace

void* operator new(std::size_t size)
{
    if (counting) {
        ++allocations;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

class SteadyFrame : public KRComponentTest {};

TEST_F(SteadyFrame, DrawingComponentsAllocatesNothing)
{
    auto boxProgram = program("3.3", "light");
    auto text2D = program("3.3", "text2D");
    auto text3D = program("3.3", "default");
    KRDictionary table;
    KRButton button("b", table, 0, 2, *font2D, light.get(), *camera);
    KRSwitch toggle("s", table, 0, 36, *font2D, light.get(), *camera);
    KRFlyingCube cube("KRModel_FlyingCube", u"a", *font3D, light.get(), *camera);
    KRCaptionComponent* components[] = {&button, &toggle, &cube};
    for (KRCaptionComponent* c : components) {
        c->setSize(2.0f, 1.0f, 1.0f);
        c->transform->setScaling(1.0f, 1.0f, 1.0f);
        c->setShader(boxProgram.get());
        c->setTextShader(c->is3D ? text3D.get() : text2D.get());
        c->initLabel();
        c->addLight(light.get());
    }
    cube.movement->speed = 0.01f;
    KRTestFramebuffer target(windowSize, windowSize);
    // The first frame is not steady: the driver builds its shaders then.
    for (KRCaptionComponent* c : components) {
        c->draw(*camera);
    }
    for (int frame = 1; frame < 3; ++frame) {
        allocations = 0;
        counting = true;
        for (KRCaptionComponent* c : components) {
            c->draw(*camera);
        }
        counting = false;
        EXPECT_EQ(allocations, 0) << "frame " << frame;
    }
    EXPECT_EQ(button.chars2D.size(), 8u); // "Continue"
}

} // namespace
