#pragma once

#include <vector>

// The characters both fonts build, in their order: U+0000 to U+00FE, then
// U+0401 to U+0451.
inline std::vector<char16_t> krFontCodes()
{
    std::vector<char16_t> codes;
    for (char16_t c = 0x0000; c <= 0x00FE; ++c) {
        codes.push_back(c);
    }
    for (char16_t c = 0x0401; c <= 0x0451; ++c) {
        codes.push_back(c);
    }
    return codes;
}
