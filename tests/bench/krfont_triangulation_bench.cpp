// Triangulation of hand-made outlines: classification, sweep and strips.

#include "krstripcheck.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Outline = std::vector<glm::vec2>;


void triangulate(benchmark::State& state, const std::vector<Outline>& outlines)
{
    std::size_t vertices = 0;
    for (auto _ : state) {
        Character3D glyph = krBuildCharacter3D(outlines);
        vertices = glyph.frontVertices.size();
        benchmark::DoNotOptimize(glyph.stripIndices.data());
    }
    state.counters["frontVertices"] = static_cast<double>(vertices);
}

void BM_SquareWithHole(benchmark::State& state)
{
    triangulate(state, {{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
}
BENCHMARK(BM_SquareWithHole);

// A ring of outer and inner points, about as dense as a sampled letter "o".
void BM_DenseRing(benchmark::State& state)
{
    const int outer = static_cast<int>(state.range(0));
    triangulate(state, {krRegularPolygon(outer, 1000, true), krRegularPolygon(outer / 2, 500, false)});
}
BENCHMARK(BM_DenseRing)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
