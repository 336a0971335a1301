#pragma once

#include "krgamefarm.h"
#include "krtestglcontext.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class KRScene;

// A current 1024 x 768 GL context and a temporary runnable folder, made the
// current directory, without a save or options file unless the test writes
// one (writeSave, writeOptions) before building the scene.
class KRTestSceneHome {
public:
    KRTestSceneHome();
    ~KRTestSceneHome();
    KRTestSceneHome(const KRTestSceneHome&) = delete;
    KRTestSceneHome& operator=(const KRTestSceneHome&) = delete;

    // savegame/save.skr with score, level, attempts.
    void writeSave(std::int32_t score, std::int32_t level, std::int32_t attempts);
    // savegame/saveOptions.skr with speed, columns, language.
    void writeOptions(std::int32_t speed, std::int32_t columns, std::int32_t language);

    KRTestGLContext context{1024, 768};
    KRGameFarm farm;

private:
    void writeTriple(const std::string& file, std::int32_t a, std::int32_t b, std::int32_t c);
    std::filesystem::path previous_;
};

// The shading-language version that selects a shader folder ("3.1", "3.3").
float krTestGlslVersion(const std::string& folder);
