#include "krimage.h"

#include "krboxmesh.h"
#include "krcamera.h"
#include "krcomponentsize.h"
#include "krshader.h"

#include <vector>

KRImage::KRImage(const std::string& objectName, GLuint textureId, Camera& camera)
    : KRMaterialObject(objectName), texture(textureId)
{
    mcp.cameraMatrix = camera.getCameraMatrix();
}

KRImage::~KRImage()
{
    deleteQuadBuffers();
    if (texture != 0) {
        glDeleteTextures(1, &texture);
    }
}

void KRImage::deleteQuadBuffers()
{
    krDeleteVertexArrayAndBuffer(quadVao, quadVbo);
}

void KRImage::setDimension()
{
    krFitDimensionToSize(*this);
}

void KRImage::setSize(float newWidth, float newHeight, float newDepth)
{
    width = newWidth;
    height = newHeight;
    depth = newDepth;
    const float w = width;
    const float h = height;
    quad = {0, 0, 0, 0, //
            0, h, 0, 1, //
            w, h, 1, 1, //
            w, h, 1, 1, //
            w, 0, 1, 0, //
            0, 0, 0, 0};

    const auto corner = [this](int k) { return glm::vec4(quad[4 * k], quad[4 * k + 1], 0.0f, 1.0f); };
    aabb = std::make_unique<KRAABB>(std::vector<Triangle>{{corner(0), corner(1), corner(2)},
                                                          {corner(3), corner(4), corner(5)}});
    std::vector<float> box;
    box.reserve(18);
    for (int k = 0; k < 6; ++k) {
        box.insert(box.end(), {quad[4 * k] * 1.03f, quad[4 * k + 1] * 1.03f, 0.0f});
    }
    aabb->addBoxVertices(box);
}

void KRImage::initBuffers()
{
    deleteQuadBuffers();
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void KRImage::draw(Camera& camera)
{
    if (quadVao == 0) {
        return;
    }
    KRMaterialObject::draw(camera);
    shader->useProgram();
    mcp.projection = camera.getProjectionMatrix();
    mcp.cameraMatrix = camera.getCameraMatrix();
    mcp.cameraPosition = camera.getPosition();
    _prepareUniforms(*shader, transform->getMatrix());

    glDepthFunc(GL_LEQUAL);
    krMarkStencil();

    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(quadVao);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof quad, quad.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
