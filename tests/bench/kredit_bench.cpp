// One frame of the edit fields: the roof's scrolling message (text 8, 3D
// letters drawn one by one) and a 2D field's message batched from the atlas.
// Run from the runnable folder (build/game) with a display.
#include "../components/kredittesting.h"

#include <benchmark/benchmark.h>

namespace {

template <class Field>
void drawFrames(benchmark::State& state, Field& field)
{
    field.tickerSpeed = 0.05f;
    for (auto _ : state) {
        field.draw(*EditFieldGL::camera);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * field.charCount);
}

void RoofFrame(benchmark::State& state)
{
    EditFieldGL::SetUpTestSuite();
    auto roof = makeField<KREdit>({16.0f, 1.0f, 1.0f});
    roof->setTicker(EditFieldGL::texts.get(), 0, 8);
    drawFrames(state, *roof);
}
BENCHMARK(RoofFrame)->Unit(benchmark::kMicrosecond);

void ValueFieldBatchedFrame(benchmark::State& state)
{
    EditFieldGL::SetUpTestSuite();
    auto field = makeField<KREdit2D>(glm::vec3(0.8f));
    field->setTicker(EditFieldGL::texts->text(0, 8));
    drawFrames(state, *field);
}
BENCHMARK(ValueFieldBatchedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
