#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Decodes UTF-8 into 16-bit code units (characters beyond U+FFFF become
// surrogate pairs) and appends them to `out`. Strict: overlong forms,
// encoded surrogates, values above U+10FFFF, stray continuation bytes and
// truncated sequences are rejected. Returns the byte offset of the first
// invalid sequence, or nothing when all of `bytes` is valid; on failure `out`
// holds the text decoded before that offset.
std::optional<std::size_t> krDecodeUtf8(std::string_view bytes, std::u16string& out);

// One 16-bit code unit as UTF-8 (1 to 3 bytes); a lone surrogate becomes
// U+FFFD.
std::string krEncodeUtf8(char16_t unit);
