#include "krglquery.h"

std::ostream& operator<<(std::ostream& out, const KRVertexAttribute& a)
{
    return out << "{enabled " << a.enabled << ", size " << a.size << ", stride " << a.stride << ", buffer "
               << a.buffer << ", offset " << a.offset << "}";
}

KRVertexAttribute krVertexAttribute(GLuint index)
{
    KRVertexAttribute a;
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &a.enabled);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_SIZE, &a.size);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &a.stride);
    glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &a.buffer);
    void* pointer = nullptr;
    glGetVertexAttribPointerv(index, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    a.offset = reinterpret_cast<std::uintptr_t>(pointer);
    return a;
}

std::pair<GLint, GLint> krBufferStore(GLuint buffer)
{
    GLint bound = 0;
    glGetIntegerv(GL_COPY_READ_BUFFER_BINDING, &bound);
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    GLint size = -1;
    GLint usage = 0;
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, GL_BUFFER_USAGE, &usage);
    glBindBuffer(GL_COPY_READ_BUFFER, static_cast<GLuint>(bound));
    return {size, usage};
}
