#pragma once

#include "krgl.h"

#include <cstdint>
#include <ostream>
#include <utility>

// One vertex attribute as the bound vertex array holds it.
struct KRVertexAttribute {
    GLint enabled = 0;
    GLint size = 0;
    GLint stride = 0;
    GLint buffer = 0;
    std::uintptr_t offset = 0;
    bool operator==(const KRVertexAttribute&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KRVertexAttribute& a);

// Attribute `index` of the bound vertex array.
KRVertexAttribute krVertexAttribute(GLuint index);

// Byte size and usage of a buffer; the array buffer binding is left alone.
std::pair<GLint, GLint> krBufferStore(GLuint buffer);
