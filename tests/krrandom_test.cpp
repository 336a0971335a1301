#include "krrandom.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace {

using Draws = std::array<std::uint32_t, 4>;

Draws draw()
{
    Draws draws{};
    for (auto& value : draws) {
        value = krRandomGenerator()();
    }
    return draws;
}

// The first draws of a fresh process, which seeds the generator on its own.
Draws drawInFreshProcess()
{
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        const Draws draws = draw();
        const ssize_t written = write(pipeEnds[1], draws.data(), sizeof draws);
        _exit(written == sizeof draws ? 0 : 1);
    }
    close(pipeEnds[1]);
    Draws draws{};
    EXPECT_EQ(read(pipeEnds[0], draws.data(), sizeof draws), static_cast<ssize_t>(sizeof draws));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    return draws;
}

TEST(KRRandom, FreshProcessesDrawDifferently)
{
    // Forked before this process touches the generator, so each child seeds
    // it itself.
    EXPECT_NE(drawInFreshProcess(), drawInFreshProcess());
}

TEST(KRRandom, SeedMakesDrawsRepeat)
{
    krSeedRandomGenerator(42);
    const Draws first = draw();
    krSeedRandomGenerator(42);
    EXPECT_EQ(draw(), first);
    krSeedRandomGenerator(43);
    EXPECT_NE(draw(), first);
}

} // namespace
