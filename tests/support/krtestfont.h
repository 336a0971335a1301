#pragma once

#include <filesystem>
#include <vector>

// The game's font as the tests find it in the runnable folder.
inline constexpr const char* krTestFontFile = "fonts/djsans/DejaVuSans.ttf";

// The characters both fonts build, in their order: U+0000 to U+00FE, then
// U+0401 to U+0451.
std::vector<char16_t> krFontCodes();

// Writes a copy of the game's font (read from `source`) to `target` in which
// the glyphs of the given characters are broken, so that FreeType fails to
// load them. Needs FreeType bound.
void krWriteFontWithBrokenGlyphs(const std::filesystem::path& source, const std::filesystem::path& target,
                                 const std::vector<char16_t>& broken);
