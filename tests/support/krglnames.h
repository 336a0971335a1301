#pragma once

#include "krgl.h"

#include <cstddef>
#include <set>
#include <string>
#include <utility>

// Records the buffers, vertex arrays and textures generated and deleted
// through the game's GL entry points while it lives (one at a time). Keeps
// only the names alive, so a long recording holds no more than the game does.
class KRGLNameRecorder {
public:
    KRGLNameRecorder();
    ~KRGLNameRecorder();
    KRGLNameRecorder(const KRGLNameRecorder&) = delete;
    KRGLNameRecorder& operator=(const KRGLNameRecorder&) = delete;

    enum class Kind { buffer, vertexArray, texture };
    using Name = std::pair<Kind, GLuint>;

    // Names generated while recording (a name made again after its deletion
    // counts again).
    std::size_t madeCount() const;
    // Names made while recording and not deleted since, as "buffer 3" and so on.
    std::set<std::string> alive() const;
};
