#include "krboxmesh.h"

#include "krcamera.h"
#include "krshader.h"

#include <array>
#include <cstdint>

namespace {

constexpr int floatsPerVertex = 8;
constexpr int boxVertexCount = 36;
constexpr float pickingMargin = 1.03f;

// One corner of the unit box: signs of x, y, z, texture coordinates.
struct Corner {
    float x, y, z, u, v;
};

struct Face {
    std::array<Corner, 6> corners;
    glm::vec3 normal;
};

// clang-format off
constexpr std::array<Face, 6> faces = {{
    {{{{-1, -1, -1, 0, 0}, {+1, -1, -1, 1, 0}, {+1, +1, -1, 1, 1}, {+1, +1, -1, 1, 1}, {-1, +1, -1, 0, 1}, {-1, -1, -1, 0, 0}}}, {0, 0, -1}},
    {{{{-1, -1, +1, 0, 0}, {+1, -1, +1, 1, 0}, {+1, +1, +1, 1, 1}, {+1, +1, +1, 1, 1}, {-1, +1, +1, 0, 1}, {-1, -1, +1, 0, 0}}}, {0, 0, 1}},
    {{{{-1, +1, +1, 1, 1}, {-1, +1, -1, 0, 1}, {-1, -1, -1, 0, 0}, {-1, -1, -1, 0, 0}, {-1, -1, +1, 1, 0}, {-1, +1, +1, 1, 1}}}, {-1, 0, 0}},
    {{{{+1, +1, +1, 1, 1}, {+1, +1, -1, 0, 1}, {+1, -1, -1, 0, 0}, {+1, -1, -1, 0, 0}, {+1, -1, +1, 1, 0}, {+1, +1, +1, 1, 1}}}, {1, 0, 0}},
    {{{{-1, -1, -1, 0, 1}, {+1, -1, -1, 1, 1}, {+1, -1, +1, 1, 0}, {+1, -1, +1, 1, 0}, {-1, -1, +1, 0, 0}, {-1, -1, -1, 0, 1}}}, {0, -1, 0}},
    {{{{-1, +1, -1, 0, 1}, {+1, +1, -1, 1, 1}, {+1, +1, +1, 1, 0}, {+1, +1, +1, 1, 0}, {-1, +1, +1, 0, 0}, {-1, +1, -1, 0, 1}}}, {0, 1, 0}},
}};
// clang-format on

} // namespace

void krDeleteVertexArrayAndBuffer(GLuint& vao, GLuint& vbo)
{
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
        vao = 0;
    }
    if (vbo != 0) {
        glDeleteBuffers(1, &vbo);
        vbo = 0;
    }
}

std::vector<float> krBoxVertices(float width, float height, float depth)
{
    const float a = width / 2.0f;
    const float b = height / 2.0f;
    const float c = depth / 2.0f;
    std::vector<float> vertices;
    vertices.reserve(boxVertexCount * floatsPerVertex);
    for (const Face& face : faces) {
        for (const Corner& k : face.corners) {
            vertices.insert(vertices.end(),
                            {k.x * a, k.y * b, k.z * c, k.u, k.v, face.normal.x, face.normal.y, face.normal.z});
        }
    }
    return vertices;
}

void krMarkStencil()
{
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilMask(0xFF);
}

KRBoxComponent::KRBoxComponent(const std::string& objectName) : KRMaterialObject(objectName) {}

KRBoxComponent::~KRBoxComponent()
{
    krDeleteVertexArrayAndBuffer(boxVao, boxVbo);
}

void KRBoxComponent::setSize(float newWidth, float newHeight, float newDepth)
{
    width = newWidth;
    height = newHeight;
    depth = newDepth;
    boxVertices = krBoxVertices(width, height, depth);

    std::vector<Triangle> triangles;
    std::vector<float> picking;
    picking.reserve(boxVertexCount * 3);
    for (int k = 0; k < boxVertexCount / 3; ++k) {
        std::array<glm::vec4, 3> p;
        for (int j = 0; j < 3; ++j) {
            const float* v = &boxVertices[static_cast<size_t>((3 * k + j) * floatsPerVertex)];
            p[static_cast<size_t>(j)] = glm::vec4(v[0], v[1], v[2], 1.0f);
            picking.insert(picking.end(), {v[0] * pickingMargin, v[1] * pickingMargin, v[2] * pickingMargin});
        }
        triangles.push_back(Triangle{p[0], p[1], p[2]});
    }
    aabb = std::make_unique<KRAABB>(std::move(triangles));
    aabb->addBoxVertices(picking);
    initBuffers();
}

void KRBoxComponent::initBuffers()
{
    // A repeated setSize replaces the buffers instead of leaking them.
    krDeleteVertexArrayAndBuffer(vao, vbo);
    krDeleteVertexArrayAndBuffer(boxVao, boxVbo);
    KRMaterialObject::initBuffers();

    glGenVertexArrays(1, &boxVao);
    glGenBuffers(1, &boxVbo);
    glBindVertexArray(boxVao);
    glBindBuffer(GL_ARRAY_BUFFER, boxVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(boxVertices.size() * sizeof(float)), boxVertices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = floatsPerVertex * sizeof(float);
    const auto offset = [](std::uintptr_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(20));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(12));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindVertexArray(0);
}

void KRBoxComponent::drawFrame()
{
    glBindVertexArray(boxVao);
    glDrawArrays(GL_TRIANGLES, 0, boxVertexCount);
    glBindVertexArray(0);
}

void KRBoxComponent::prepareBoxUniforms(Camera& camera)
{
    shader->useProgram();
    mcp.projection = camera.getProjectionMatrix();
    mcp.cameraMatrix = camera.getCameraMatrix();
    mcp.cameraPosition = camera.getPosition();
    _prepareUniforms(*shader, transform->getMatrix());
}

void KRBoxComponent::drawBox(Camera& camera)
{
    prepareBoxUniforms(camera);
    glDepthFunc(GL_LEQUAL);
    krMarkStencil();
    drawFrame();
}
