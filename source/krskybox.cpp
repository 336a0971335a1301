#include "krskybox.h"

#include "krboxmesh.h"
#include "krcamera.h"
#include "krshader.h"

const std::vector<std::string>& krSkyFaces()
{
    static const std::vector<std::string> files{"skybox/art/right.jpg", "skybox/art/left.jpg",
                                                "skybox/art/top.jpg",   "skybox/art/bottom.jpg",
                                                "skybox/art/front.jpg", "skybox/art/back.jpg"};
    return files;
}

KRSkybox::KRSkybox(const std::string& objectName, KRShader& skyShader)
    : KRMaterialObject(objectName),
      skyboxVertices{
          -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  -1, // z = -1
          -1, -1, 1,  -1, -1, -1, -1, 1,  -1, -1, 1,  -1, -1, 1,  1,  -1, -1, 1,  // x = -1
          1,  -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, // x = 1
          -1, -1, 1,  -1, 1,  1,  1,  1,  1,  1,  1,  1,  1,  -1, 1,  -1, -1, 1,  // z = 1
          -1, 1,  -1, 1,  1,  -1, 1,  1,  1,  1,  1,  1,  -1, 1,  1,  -1, 1,  -1, // y = 1
          -1, -1, -1, -1, -1, 1,  1,  -1, -1, 1,  -1, -1, -1, -1, 1,  1,  -1, 1,  // y = -1
      }
{
    shader = &skyShader;
    currentColor = glm::vec4(0.793f, 0.398f, 0.847f, 1.0f);
    textureLoader = std::make_unique<TextureLoader>();
    initBuffers();
    try {
        cubemapTexture = textureLoader->loadCubemap(faces);
    } catch (...) {
        deleteCube();
        throw;
    }
    shader->useProgram();
    glUniform1i(shader->uniformLocation("skybox"), 0);
}

KRSkybox::~KRSkybox()
{
    deleteCube();
    if (cubemapTexture != 0) {
        glDeleteTextures(1, &cubemapTexture);
    }
}

void KRSkybox::deleteCube()
{
    krDeleteVertexArrayAndBuffer(skyboxVao, skyboxVbo);
}

void KRSkybox::initBuffers()
{
    glGenVertexArrays(1, &skyboxVao);
    glGenBuffers(1, &skyboxVbo);
    glBindVertexArray(skyboxVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyboxVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof skyboxVertices, skyboxVertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
}

void KRSkybox::draw(Camera& camera)
{
    KRMaterialObject::draw(camera);
    glDepthFunc(GL_LEQUAL);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilMask(0xFF);
    shader->useProgram();
    mcp.projection = camera.getProjectionMatrix();
    // The view's rotation alone: the sky stays around the camera.
    mcp.cameraMatrix = glm::mat4(glm::mat3(camera.getCameraMatrix()));
    krUploadMatrix(*shader, "camera", mcp.cameraMatrix);
    krUploadMatrix(*shader, "projection", mcp.projection);
    glBindVertexArray(skyboxVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubemapTexture);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
}
