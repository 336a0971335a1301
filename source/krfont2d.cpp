/*
 * Builds a 2D glyph set from a font file. For each character in two code ranges, FreeType renders
 * a coverage bitmap. That bitmap is uploaded as its own single-channel texture and also copied
 * into one shared atlas buffer, placed left to right and moved to a new row when a glyph does not
 * fit. Each glyph's size, bearing, advance and atlas rectangle are stored in characters under its
 * code. Once every glyph is placed, the atlas buffer is uploaded as one texture. The destructor
 * deletes the per-glyph textures and the atlas texture.
 */
#include "krfont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "krgl.h"

namespace {

// Clamping keeps linear filtering from sampling across to the opposite edge of a glyph bitmap.
void setTextureParameters()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

} // namespace

KRFont2D::KRFont2D(const std::string& fontPath)
    : fontPath(fontPath), atlas(static_cast<size_t>(atlasWidth) * static_cast<size_t>(atlasHeight), 0)
{
    const KRFontFace face(fontPath);
    // Glyph rows are single bytes with no padding, so the default 4-byte unpack alignment would
    // read rows of odd widths skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    int x = 0;
    int y = 0;
    // Load failures are printed only in this range; failures in the Cyrillic range are silent.
    for (char16_t c = 0x0000; c <= 0x00FE; ++c) {
        _renderCharacter(face.face(), c, true, x, y);
    }
    // The Cyrillic run starts on a row of its own.
    x = 0;
    y += rowHeight;
    for (char16_t c = 0x0401; c <= 0x0451; ++c) {
        _renderCharacter(face.face(), c, false, x, y);
    }

    // The atlas is uploaded only after every glyph has been copied into the buffer.
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, atlasWidth, atlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    setTextureParameters();
}

KRFont2D::~KRFont2D()
{
    for (auto& [code, record] : characters) {
        glDeleteTextures(1, &record.texture);
    }
    if (atlasTexture != 0) {
        glDeleteTextures(1, &atlasTexture);
    }
}

// x and y are the atlas cursor, shared across calls. When FreeType cannot load the glyph, nothing
// is recorded and the cursor stays where it was.
void KRFont2D::_renderCharacter(FT_Face face, char16_t code, bool reportFailure, int& x, int& y)
{
    if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
        if (reportFailure) {
            std::printf("ERROR::FREETYTPE: Failed to load Glyph\n");
        }
        return;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);

    // The coverage bytes packed row after row (FreeType's rows are pitch
    // bytes apart, top row first when the pitch is positive).
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(rows));
    for (int i = 0; width > 0 && i < rows; ++i) {
        // A negative pitch means FreeType stored the rows bottom up, so the source row is mirrored
        // to keep pixels top row first.
        const int source = bitmap.pitch >= 0 ? i : rows - 1 - i;
        std::memcpy(pixels.data() + static_cast<size_t>(i) * static_cast<size_t>(width),
                    bitmap.buffer + static_cast<ptrdiff_t>(source) * std::abs(bitmap.pitch),
                    static_cast<size_t>(width));
    }

    Character2D record;
    glGenTextures(1, &record.texture);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, rows, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    setTextureParameters();

    // The test is >=, so a glyph that would end exactly at the right edge also wraps. Example: a
    // glyph 30 wide at x = atlasWidth - 20 goes to column 0 of the next row.
    if (x + width >= atlasWidth) {
        x = 0;
        y += rowHeight;
    }
    // Only what lies inside the atlas is copied.
    const int copyRows = std::clamp(atlasHeight - y, 0, rows);
    const int copyColumns = std::clamp(atlasWidth - x, 0, width);
    for (int i = 0; copyColumns > 0 && i < copyRows; ++i) {
        std::memcpy(atlas.data() + static_cast<size_t>(y + i) * static_cast<size_t>(atlasWidth) + static_cast<size_t>(x),
                    pixels.data() + static_cast<size_t>(i) * static_cast<size_t>(width), static_cast<size_t>(copyColumns));
    }
    record.atlasRect = glm::vec4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                                 static_cast<float>(y + rows));
    x += width;

    record.size = glm::vec2(static_cast<float>(width), static_cast<float>(rows));
    record.bearing = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    // FreeType's advance is in 1/64 pixel units and is stored unconverted.
    record.advance = static_cast<uint32_t>(slot->advance.x);
    record.rows = static_cast<uint32_t>(rows);
    characters[code] = record;
}
