#include "krrandom.h"

#include <algorithm>
#include <array>

namespace {

std::mt19937 makeUnpredictableGenerator()
{
    // A full seed sequence rather than one 32-bit word, so that the whole
    // state depends on the entropy source.
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    std::generate(words.begin(), words.end(), [&device] { return device(); });
    std::seed_seq sequence(words.begin(), words.end());
    return std::mt19937(sequence);
}

} // namespace

std::mt19937& krRandomGenerator()
{
    static std::mt19937 generator = makeUnpredictableGenerator();
    return generator;
}

void krSeedRandomGenerator(std::uint32_t seed)
{
    krRandomGenerator().seed(seed);
}
