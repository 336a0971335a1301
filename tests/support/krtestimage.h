#pragma once

#include <array>
#include <filesystem>
#include <vector>

using KRTestRGBA = std::array<unsigned char, 4>;

// Writes an uncompressed 32-bit TGA (at most 255 x 255) whose rows are given
// top row first.
void krWriteTga(const std::filesystem::path& path, const std::vector<std::vector<KRTestRGBA>>& rows);
