#include "krtext3d.h"

#include "krcamera.h"
#include "krshader.h"

#include <algorithm>
#include <iterator>

namespace {

template <class T>
GLsizeiptr byteSize(const std::vector<T>& list)
{
    return static_cast<GLsizeiptr>(list.size() * sizeof(T));
}

// A new array buffer holding the list, bound as attribute index with the given
// number of floats per vertex.
GLuint uploadAttribute(GLuint index, GLint components, const void* data, GLsizeiptr bytes)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, bytes, data, GL_STATIC_DRAW);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)),
                          nullptr);
    glEnableVertexAttribArray(index);
    return buffer;
}

template <class T>
GLuint uploadAttribute(GLuint index, const std::vector<T>& list)
{
    return uploadAttribute(index, static_cast<GLint>(sizeof(T) / sizeof(float)), list.data(), byteSize(list));
}

GLuint uploadIndices(const std::vector<std::uint32_t>& indices)
{
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, byteSize(indices), indices.data(), GL_DYNAMIC_DRAW);
    return buffer;
}

// A vertex array of one face: positions (attribute 0), the strip indices,
// normals (1) and texture coordinates (2).
void uploadFace(GLuint& vao, GLuint& vbo, GLuint& ebo, GLuint& normalVbo, GLuint& uvVbo,
                const std::vector<glm::vec3>& vertices, const std::vector<std::uint32_t>& indices,
                const std::vector<glm::vec3>& normals, const std::vector<glm::vec2>& uv)
{
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    vbo = uploadAttribute(0, vertices);
    ebo = uploadIndices(indices);
    normalVbo = uploadAttribute(1, normals);
    uvVbo = uploadAttribute(2, uv);
}

void deleteVertexArray(GLuint& name)
{
    if (name != 0) {
        glDeleteVertexArrays(1, &name);
        name = 0;
    }
}

void deleteBuffer(GLuint& name)
{
    if (name != 0) {
        glDeleteBuffers(1, &name);
        name = 0;
    }
}

// Makes the program current and copies the camera into the object.
void takeCamera(KRObject::MCP& mcp, KRShader& program, const Camera& camera)
{
    program.useProgram();
    mcp.projection = camera.getProjectionMatrix();
    mcp.cameraMatrix = camera.getCameraMatrix();
    mcp.cameraPosition = camera.getPosition();
}

} // namespace

// --- KRCharacter2D -----------------------------------------------------------

KRCharacter2D::KRCharacter2D(const std::string& objectName, const Character2D& record)
    : KRMaterialObject(objectName), character(record)
{
}

KRCharacter2D::~KRCharacter2D()
{
    deleteVertexArray(quadVao);
    deleteBuffer(quadVbo);
}

void KRCharacter2D::initBuffers()
{
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, 6 * 4 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    hasUpload_ = false;
}

std::array<KRCharacter2D::Corner, 6> KRCharacter2D::corners() const
{
    const float x0 = character.bearing.x;
    const float y0 = character.bearing.y - character.size.y;
    const float w = character.size.x * quadScale;
    const float h = character.size.y * quadScale;
    const glm::vec4 a = character.atlasRect / 1024.0f;
    const Corner bottomLeft{{x0, y0}, {0.0f, 1.0f}, {a.x, a.w}};
    const Corner topLeft{{x0, y0 + h}, {0.0f, 0.0f}, {a.x, a.y}};
    const Corner topRight{{x0 + w, y0 + h}, {1.0f, 0.0f}, {a.z, a.y}};
    const Corner bottomRight{{x0 + w, y0}, {1.0f, 1.0f}, {a.z, a.w}};
    return {bottomLeft, topLeft, topRight, topRight, bottomRight, bottomLeft};
}

void KRCharacter2D::draw(KRShader& program, bool /*flag*/, Camera& camera, const glm::vec4& colour)
{
    KRMaterialObject::draw(camera);
    takeCamera(mcp, program, camera);
    currentColor = colour;
    _prepareUniforms(program, transform->getMatrix());

    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    std::array<std::array<float, 4>, 6> vertices;
    const auto quad = corners();
    for (size_t i = 0; i < quad.size(); ++i) {
        vertices[i] = {quad[i].position.x, quad[i].position.y, quad[i].glyphUV.x, quad[i].glyphUV.y};
    }
    glBindTexture(GL_TEXTURE_2D, character.texture);
    if (!hasUpload_ || vertices != uploaded_) {
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        uploaded_ = vertices;
        hasUpload_ = true;
    }
    // A quad without area (a blank glyph such as the space, whose texture is
    // empty) covers no pixel; not drawing it spares the driver a pipeline.
    if (character.size.x * quadScale != 0.0f && character.size.y * quadScale != 0.0f) {
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::vector<float> KRCharacter2D::getVertices() const
{
    std::vector<float> result;
    result.reserve(36);
    appendVertices(result);
    return result;
}

void KRCharacter2D::appendVertices(std::vector<float>& out) const
{
    const glm::mat4 model = transform->getMatrix();
    for (const Corner& corner : corners()) {
        const glm::vec4 p = model * glm::vec4(corner.position, 0.0f, 1.0f);
        out.insert(out.end(), {p.x, p.y, p.z, p.w, corner.atlasUV.x, corner.atlasUV.y});
    }
}

// --- KRGlyphShape, KRGlyphBuffers ----------------------------------------------

KRGlyphShape::KRGlyphShape(const Character3D& mesh)
{
    for (const auto* list : {&mesh.frontVertices, &mesh.backVertices, &mesh.sideVertices}) {
        for (size_t i = 2; i < list->size(); ++i) {
            pickTriangles.push_back({(*list)[i - 2], (*list)[i - 1], (*list)[i]});
        }
    }
    for (const glm::vec3& p : mesh.outlinePoints) {
        extentX.x = std::min(extentX.x, p.x);
        extentX.y = std::max(extentX.y, p.x);
        extentY.x = std::min(extentY.x, p.y);
        extentY.y = std::max(extentY.y, p.y);
    }
    const float x0 = extentX.x;
    const float x1 = extentX.y;
    const float y0 = extentY.x;
    const float y1 = extentY.y;
    const float front = 0.0f;
    const float back = -100.0f;
    const glm::vec3 box[36] = {
        {x0, y0, front}, {x1, y0, front}, {x1, y1, front}, {x1, y1, front}, {x0, y1, front}, {x0, y0, front},
        {x0, y0, back},  {x1, y0, back},  {x1, y1, back},  {x1, y1, back},  {x0, y1, back},  {x0, y0, back},
        {x0, y0, back},  {x0, y0, front}, {x0, y1, front}, {x0, y1, front}, {x0, y1, back},  {x0, y0, back},
        {x1, y0, front}, {x1, y0, back},  {x1, y1, back},  {x1, y1, back},  {x1, y1, front}, {x1, y0, front},
        {x0, y1, front}, {x1, y1, front}, {x1, y1, back},  {x1, y1, back},  {x0, y1, back},  {x0, y1, front},
        {x0, y0, front}, {x1, y0, front}, {x1, y0, back},  {x1, y0, back},  {x0, y0, back},  {x0, y0, front},
    };
    for (const glm::vec3& p : box) {
        boxVertices.insert(boxVertices.end(), {p.x, p.y, p.z});
    }
    for (size_t i = 0; i < std::size(box); i += 3) {
        boxTriangles.push_back({glm::vec4(box[i], 1.0f), glm::vec4(box[i + 1], 1.0f), glm::vec4(box[i + 2], 1.0f)});
    }
}

KRGlyphBuffers::KRGlyphBuffers(const Character3D& mesh, const std::vector<float>& boxVertices)
    : stripIndexCount(static_cast<GLsizei>(mesh.stripIndices.size()))
{
    glGenVertexArrays(1, &boxVao);
    glBindVertexArray(boxVao);
    boxVbo = uploadAttribute(0, 3, boxVertices.data(), byteSize(boxVertices));

    // The front face, the one that is drawn.
    uploadFace(frontVao, frontVbo, frontEbo, frontNormalVbo, frontUvVbo, mesh.frontVertices, mesh.stripIndices,
               mesh.frontNormals, mesh.frontUV);

    // Uploaded, not drawn: the outline, the back face and the side walls.
    glGenVertexArrays(1, &outlineVao);
    glBindVertexArray(outlineVao);
    outlineVbo = uploadAttribute(0, mesh.outlinePoints);

    uploadFace(backVao, backVbo, backEbo, backNormalVbo, backUvVbo, mesh.backVertices, mesh.stripIndices,
               mesh.backNormals, mesh.frontUV);

    // One buffer: vertices, then normals, then texture coordinates.
    glGenVertexArrays(1, &sideVao);
    glBindVertexArray(sideVao);
    glGenBuffers(1, &sideVbo);
    glBindBuffer(GL_ARRAY_BUFFER, sideVbo);
    const GLsizeiptr vertexBytes = byteSize(mesh.sideVertices);
    const GLsizeiptr normalBytes = byteSize(mesh.sideNormals);
    const GLsizeiptr uvBytes = byteSize(mesh.sideUV);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes + normalBytes + uvBytes, nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, mesh.sideVertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, vertexBytes, normalBytes, mesh.sideNormals.data());
    glBufferSubData(GL_ARRAY_BUFFER, vertexBytes + normalBytes, uvBytes, mesh.sideUV.data());
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 12, reinterpret_cast<const void*>(vertexBytes));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8, reinterpret_cast<const void*>(vertexBytes + normalBytes));
    for (GLuint index = 0; index < 3; ++index) {
        glEnableVertexAttribArray(index);
    }

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

KRGlyphBuffers::~KRGlyphBuffers()
{
    for (GLuint* name : {&boxVao, &outlineVao, &frontVao, &backVao, &sideVao}) {
        deleteVertexArray(*name);
    }
    for (GLuint* name : {&boxVbo, &outlineVbo, &frontVbo, &frontNormalVbo, &frontEbo, &frontUvVbo, &backVbo,
                         &backNormalVbo, &backEbo, &backUvVbo, &sideVbo}) {
        deleteBuffer(*name);
    }
}

// --- KRCharacter3D -----------------------------------------------------------

namespace {

const std::shared_ptr<const KRGlyphShape>& shapeOf(const Character3D& mesh)
{
    if (!mesh.letterShape) {
        mesh.letterShape = std::make_shared<const KRGlyphShape>(mesh);
    }
    return mesh.letterShape;
}

} // namespace

KRCharacter3D::KRCharacter3D(const std::string& objectName, const Character3D& mesh)
    : KRMaterialObject(objectName), glyph(&mesh), shape_(shapeOf(mesh))
{
    // Views into the shape, which they keep alive.
    pickTriangles = std::shared_ptr<const std::vector<std::array<glm::vec3, 3>>>(shape_, &shape_->pickTriangles);
    extentX = shape_->extentX;
    extentY = shape_->extentY;
    aabb = std::make_unique<KRAABB>(std::shared_ptr<const std::vector<Triangle>>(shape_, &shape_->boxTriangles),
                                    std::shared_ptr<const std::vector<float>>(shape_, &shape_->boxVertices));
}

KRCharacter3D::~KRCharacter3D()
{
    // The box buffers are the glyph's: the material object must not delete them.
    vao = 0;
    vbo = 0;
}

void KRCharacter3D::initBuffers()
{
    if (!glyph->letterBuffers) {
        glyph->letterBuffers = std::make_shared<const KRGlyphBuffers>(*glyph, shape_->boxVertices);
    }
    buffers_ = glyph->letterBuffers;
    vao = buffers_->boxVao;
    vbo = buffers_->boxVbo;
}

void KRCharacter3D::draw(KRShader& program, bool /*flag*/, Camera& camera, const glm::vec4& /*colour*/)
{
    KRMaterialObject::draw(camera);
    takeCamera(mcp, program, camera);
    krUploadMatrix(program, "model", transform->getMatrix());

    glBindVertexArray(buffers_->frontVao);
    glEnable(GL_PRIMITIVE_RESTART);
    glPrimitiveRestartIndex(0xFFFF);
    glDrawElements(GL_TRIANGLE_STRIP, buffers_->stripIndexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

bool KRCharacter3D::opEquals(const KRCharacter3D& other) const
{
    return orderPosition.x == other.orderPosition.x && orderPosition.y == other.orderPosition.y;
}

int KRCharacter3D::opCmp(const KRCharacter3D& other) const
{
    if (orderPosition.y > other.orderPosition.y ||
        (orderPosition.y == other.orderPosition.y && orderPosition.x < other.orderPosition.x)) {
        return -1;
    }
    return 1;
}
