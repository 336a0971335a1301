// Start-up cost of the fonts. Run from the runnable folder (build/game) with
// a display (the 2D font needs a GL context).
#include "krfont.h"
#include "krlibraries.h"
#include "krtestglcontext.h"

#include <benchmark/benchmark.h>

namespace {

const char* const fontFile = "fonts/djsans/DejaVuSans.ttf";

// The floor: FreeType opening the face and loading the 336 outlines.
void FreeTypeOutlinesOnly(benchmark::State& state)
{
    krBindFreeType();
    for (auto _ : state) {
        const KRFontFace face(fontFile);
        int loaded = 0;
        for (char16_t c = 0x0000; c <= 0x00FE; ++c) {
            loaded += FT_Load_Char(face.face(), c, 0) == 0 ? 1 : 0;
        }
        for (char16_t c = 0x0401; c <= 0x0451; ++c) {
            loaded += FT_Load_Char(face.face(), c, 0) == 0 ? 1 : 0;
        }
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(FreeTypeOutlinesOnly)->Unit(benchmark::kMillisecond);

void Font3DConstructor(benchmark::State& state)
{
    krBindFreeType();
    for (auto _ : state) {
        const KRFont3D font(fontFile);
        benchmark::DoNotOptimize(font.characters3D.size());
    }
}
BENCHMARK(Font3DConstructor)->Unit(benchmark::kMillisecond);

void Font2DConstructor(benchmark::State& state)
{
    const KRTestGLContext context(64, 64);
    krBindFreeType();
    for (auto _ : state) {
        const KRFont2D font(fontFile);
        glFinish();
        benchmark::DoNotOptimize(font.atlasTexture);
    }
}
BENCHMARK(Font2DConstructor)->Unit(benchmark::kMillisecond);

} // namespace
