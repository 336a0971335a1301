#include "krutf8.h"

namespace {

// The length of the valid UTF-8 sequence at `i` with its value in `code`,
// or 0 when the bytes there are not valid UTF-8.
inline std::size_t sequenceAt(std::string_view bytes, std::size_t i, char32_t& code)
{
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0; // a continuation byte, or a lead byte no valid text uses
    }
    if (bytes.size() - i < length) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i + k]);
        if ((byte & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

} // namespace

std::optional<std::size_t> krDecodeUtf8(std::string_view bytes, char16_t* out, std::size_t& written)
{
    char16_t* next = out;
    std::optional<std::size_t> badOffset;
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            *next++ = lead;
            ++i;
            continue;
        }
        // Two bytes with a lead from C2 on are never overlong nor a surrogate.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size) {
            const unsigned char byte = static_cast<unsigned char>(bytes[i + 1]);
            if ((byte & 0xC0) == 0x80) {
                *next++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (byte & 0x3F));
                i += 2;
                continue;
            }
        }
        char32_t code;
        const std::size_t length = sequenceAt(bytes, i, code);
        if (length == 0) {
            badOffset = i;
            break;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            *next++ = static_cast<char16_t>(0xD800 + (code >> 10));
            *next++ = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            *next++ = static_cast<char16_t>(code);
        }
        i += length;
    }
    written = static_cast<std::size_t>(next - out);
    return badOffset;
}

std::optional<std::size_t> krDecodeUtf8(std::string_view bytes, std::u16string& out)
{
    // Never more code units than bytes: write in place, cut to size at the end.
    const std::size_t start = out.size();
    out.resize(start + bytes.size());
    std::size_t written = 0;
    const std::optional<std::size_t> badOffset = krDecodeUtf8(bytes, out.data() + start, written);
    out.resize(start + written);
    return badOffset;
}

std::string krEncodeUtf8(char16_t unit)
{
    char32_t code = unit;
    if (code >= 0xD800 && code <= 0xDFFF) {
        code = 0xFFFD;
    }
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}
