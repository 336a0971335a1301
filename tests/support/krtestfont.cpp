#include "krtestfont.h"

#include "krfont.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

std::vector<char16_t> krFontCodes()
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

namespace {

uint32_t readBig(const std::string& bytes, size_t at, int size)
{
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<size_t>(i)));
    }
    return value;
}

// Offset of a TrueType table in the file.
size_t tableOffset(const std::string& font, const char* tag)
{
    const uint32_t tables = readBig(font, 4, 2);
    for (uint32_t i = 0; i < tables; ++i) {
        const size_t record = 12 + 16 * static_cast<size_t>(i);
        if (font.compare(record, 4, tag) == 0) {
            return readBig(font, record + 8, 4);
        }
    }
    throw std::runtime_error(std::string("font without table ") + tag);
}

} // namespace

void krWriteFontWithBrokenGlyphs(const std::filesystem::path& source, const std::filesystem::path& target,
                                 const std::vector<char16_t>& broken)
{
    std::ifstream in(source, std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (font.empty()) {
        throw std::runtime_error("cannot read " + source.string());
    }
    const size_t head = tableOffset(font, "head");
    const size_t loca = tableOffset(font, "loca");
    const size_t glyf = tableOffset(font, "glyf");
    const bool longOffsets = readBig(font, head + 50, 2) == 1;

    const KRFontFace face(source.string());
    for (const char16_t code : broken) {
        const FT_UInt index = FT_Get_Char_Index(face.face(), code);
        const size_t glyph = glyf + (longOffsets ? readBig(font, loca + 4 * index, 4)
                                                 : 2 * readBig(font, loca + 2 * index, 2));
        // A contour count far beyond the glyph's data.
        font[glyph] = 0x7F;
        font[glyph + 1] = 0x7F;
    }
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path());
    }
    std::ofstream out(target, std::ios::binary);
    out.write(font.data(), static_cast<std::streamsize>(font.size()));
}
