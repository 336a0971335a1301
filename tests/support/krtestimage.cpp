#include "krtestimage.h"

#include <fstream>

void krWriteTga(const std::filesystem::path& path, const std::vector<std::vector<KRTestRGBA>>& rows)
{
    const auto w = static_cast<unsigned char>(rows[0].size());
    const auto h = static_cast<unsigned char>(rows.size());
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, w, 0, h, 0, 32, 0x28};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (const auto& row : rows) {
        for (const auto& p : row) {
            const unsigned char bgra[4] = {p[2], p[1], p[0], p[3]};
            out.write(reinterpret_cast<const char*>(bgra), 4);
        }
    }
}
