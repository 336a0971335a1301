#pragma once

#include "krgl.h"

#include <set>
#include <string>
#include <utility>

// Records the buffers, vertex arrays and textures generated and deleted
// through the game's GL entry points while it lives (one at a time).
class KRGLNameRecorder {
public:
    KRGLNameRecorder();
    ~KRGLNameRecorder();
    KRGLNameRecorder(const KRGLNameRecorder&) = delete;
    KRGLNameRecorder& operator=(const KRGLNameRecorder&) = delete;

    enum class Kind { buffer, vertexArray, texture };
    using Name = std::pair<Kind, GLuint>;

    const std::set<Name>& made() const;
    // Names made while recording and not deleted since, as "buffer 3" and so on.
    std::set<std::string> alive() const;
};
