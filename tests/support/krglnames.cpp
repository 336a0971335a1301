#include "krglnames.h"

#include <stdexcept>
#include <utility>

namespace {

struct Recording {
    std::set<KRGLNameRecorder::Name> made;
    std::set<KRGLNameRecorder::Name> deleted;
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
    for (GLsizei i = 0; i < n; ++i) {
        recording.made.insert({kind, names[i]});
        recording.deleted.erase({kind, names[i]});
    }
}

template <KRGLNameRecorder::Kind kind, auto Recording::*real>
void APIENTRY recordDeleted(GLsizei n, const GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i) {
        if (names[i] != 0) {
            recording.deleted.insert({kind, names[i]});
        }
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

const std::set<KRGLNameRecorder::Name>& KRGLNameRecorder::made() const
{
    return recording.made;
}

std::set<std::string> KRGLNameRecorder::alive() const
{
    static const char* const kinds[] = {"buffer", "vertex array", "texture"};
    std::set<std::string> result;
    for (const Name& name : recording.made) {
        if (!recording.deleted.count(name)) {
            result.insert(std::string(kinds[static_cast<int>(name.first)]) + " " + std::to_string(name.second));
        }
    }
    return result;
}
