#include "krglyphbatch.h"

#include "krboxmesh.h"
#include "krcamera.h"
#include "krobject.h"
#include "krshader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr GLsizei stride = 6 * sizeof(float);
constexpr int verticesPerGlyph = 6;

} // namespace

KRGlyphBatch::~KRGlyphBatch()
{
    deleteBatchBuffers();
}

void KRGlyphBatch::deleteBatchBuffers()
{
    krDeleteVertexArrayAndBuffer(batchVao, batchVbo);
    batchBytes = 0;
}

void KRGlyphBatch::makeBatchBuffers(GLsizeiptr bytes)
{
    deleteBatchBuffers();
    glGenVertexArrays(1, &batchVao);
    glGenBuffers(1, &batchVbo);
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    batchBytes = bytes;
    glBufferData(GL_ARRAY_BUFFER, batchBytes, nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void KRGlyphBatch::drawBatch(KRMaterialObject& owner, KRShader& program, Camera& camera)
{
    program.useProgram();
    owner.mcp.projection = camera.getProjectionMatrix();
    owner.mcp.cameraMatrix = camera.getCameraMatrix();
    owner.mcp.cameraPosition = camera.getPosition();
    owner.currentColor = batchColour;
    owner._prepareUniforms(program, glm::mat4(1.0f));

    const auto bytes = static_cast<GLsizeiptr>(batchVertices.size() * sizeof(float));
    glBindVertexArray(batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
    if (bytes > batchBytes) {
        // A longer text than the buffer holds: grow it rather than write past it.
        batchBytes = std::max(bytes, 2 * batchBytes);
        glBufferData(GL_ARRAY_BUFFER, batchBytes, nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batchVertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const auto glyphs = static_cast<GLsizei>(batchVertices.size() / floatsPerGlyph);
    glDrawArrays(GL_TRIANGLES, 0, glyphs * verticesPerGlyph);
    glBindVertexArray(0);
}
