#include "krtestscene.h"

#include <fstream>

KRTestSceneHome::KRTestSceneHome() : previous_(std::filesystem::current_path())
{
    std::filesystem::remove_all(farm.path() / "savegame");
    std::filesystem::current_path(farm.path());
}

KRTestSceneHome::~KRTestSceneHome()
{
    std::filesystem::current_path(previous_);
}

void KRTestSceneHome::writeTriple(const std::string& file, std::int32_t a, std::int32_t b, std::int32_t c)
{
    std::filesystem::create_directories(farm.path() / "savegame");
    std::ofstream out(farm.path() / "savegame" / file, std::ios::binary | std::ios::trunc);
    for (const std::int32_t value : {a, b, c}) {
        unsigned char bytes[4];
        const auto u = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            bytes[i] = static_cast<unsigned char>(u >> (8 * i));
        }
        out.write(reinterpret_cast<const char*>(bytes), 4);
    }
}

void KRTestSceneHome::writeSave(std::int32_t score, std::int32_t level, std::int32_t attempts)
{
    writeTriple("save.skr", score, level, attempts);
}

void KRTestSceneHome::writeOptions(std::int32_t speed, std::int32_t columns, std::int32_t language)
{
    writeTriple("saveOptions.skr", speed, columns, language);
}

float krTestGlslVersion(const std::string& folder)
{
    return folder == "3.1" ? 1.3f : 3.3f;
}
