#include "krglnames.h"

#include <stdexcept>
#include <utility>

namespace {

struct Recording {
    std::size_t madeCount = 0;
    std::set<KRGLNameRecorder::Name> alive;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLGENVERTEXARRAYSPROC genVertexArrays = nullptr;
    PFNGLDELETEVERTEXARRAYSPROC deleteVertexArrays = nullptr;
    PFNGLGENTEXTURESPROC genTextures = nullptr;
    PFNGLDELETETEXTURESPROC deleteTextures = nullptr;
    bool active = false;
};

Recording recording;

// Stand-ins for the entry points: call the real one, note the names.
template <KRGLNameRecorder::Kind kind, auto Recording::*real>
void APIENTRY recordMade(GLsizei n, GLuint* names)
{
    (recording.*real)(n, names);
    recording.madeCount += static_cast<std::size_t>(n);
    for (GLsizei i = 0; i < n; ++i) {
        recording.alive.insert({kind, names[i]});
    }
}

template <KRGLNameRecorder::Kind kind, auto Recording::*real>
void APIENTRY recordDeleted(GLsizei n, const GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i) {
        recording.alive.erase({kind, names[i]});
    }
    (recording.*real)(n, names);
}

} // namespace

KRGLNameRecorder::KRGLNameRecorder()
{
    if (recording.active) {
        throw std::logic_error("one KRGLNameRecorder at a time");
    }
    recording = Recording{};
    recording.active = true;
    recording.genBuffers = std::exchange(krgl_glGenBuffers, &recordMade<Kind::buffer, &Recording::genBuffers>);
    recording.deleteBuffers = std::exchange(krgl_glDeleteBuffers, &recordDeleted<Kind::buffer, &Recording::deleteBuffers>);
    recording.genVertexArrays =
        std::exchange(krgl_glGenVertexArrays, &recordMade<Kind::vertexArray, &Recording::genVertexArrays>);
    recording.deleteVertexArrays =
        std::exchange(krgl_glDeleteVertexArrays, &recordDeleted<Kind::vertexArray, &Recording::deleteVertexArrays>);
    recording.genTextures = std::exchange(krgl_glGenTextures, &recordMade<Kind::texture, &Recording::genTextures>);
    recording.deleteTextures =
        std::exchange(krgl_glDeleteTextures, &recordDeleted<Kind::texture, &Recording::deleteTextures>);
}

KRGLNameRecorder::~KRGLNameRecorder()
{
    krgl_glGenBuffers = recording.genBuffers;
    krgl_glDeleteBuffers = recording.deleteBuffers;
    krgl_glGenVertexArrays = recording.genVertexArrays;
    krgl_glDeleteVertexArrays = recording.deleteVertexArrays;
    krgl_glGenTextures = recording.genTextures;
    krgl_glDeleteTextures = recording.deleteTextures;
    recording.active = false;
}

std::size_t KRGLNameRecorder::madeCount() const
{
    return recording.madeCount;
}

std::set<std::string> KRGLNameRecorder::alive() const
{
    static const char* const kinds[] = {"buffer", "vertex array", "texture"};
    std::set<std::string> result;
    for (const Name& name : recording.alive) {
        result.insert(std::string(kinds[static_cast<int>(name.first)]) + " " + std::to_string(name.second));
    }
    return result;
}
