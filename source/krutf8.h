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

// The same decoding into `out`, which needs room for one code unit per
// sequence and two per 4-byte sequence (never more than bytes.size()).
// `written` gets the count of code units written: all of them, or those
// before the first invalid sequence, whose byte offset is returned.
std::optional<std::size_t> krDecodeUtf8(std::string_view bytes, char16_t* out, std::size_t& written);

// One 16-bit code unit as UTF-8 (1 to 3 bytes); a lone surrogate becomes
// U+FFFD.
std::string krEncodeUtf8(char16_t unit);
