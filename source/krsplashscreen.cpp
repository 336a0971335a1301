#include "krsplashscreen.h"

#include "krcamera.h"
#include "krloadimage.h"
#include "krobject.h"
#include "krshader.h"
#include "krwindow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

std::string krShaderFolder(float glslVersion)
{
    const double version = glslVersion;
    return (version > 1.3 || std::isnan(version)) ? "3.3" : "3.1";
}

namespace {

// Deletes the splash's GL objects however the drawing ends.
struct KRSplashObjects {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint texture = 0;
    ~KRSplashObjects()
    {
        if (texture != 0) glDeleteTextures(1, &texture);
        if (vbo != 0) glDeleteBuffers(1, &vbo);
        if (vao != 0) glDeleteVertexArrays(1, &vao);
    }
};

} // namespace

void krDrawSplash(float glslVersion)
{
    glClearColor(0.2f, 0.7f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    const std::string folder = "shaders/" + krShaderFolder(glslVersion);
    KRShader shader(folder + "/texture.vert", folder + "/texture.frag");

    CameraData data;
    data.width = 1024;
    data.height = 768;
    data.fov = 45.0f;
    data.position = glm::vec3(0.0f, 0.0f, 1.0f);
    data.target = glm::vec3(0.0f, 0.0f, -1.0f);
    data.up = glm::vec3(0.0f, 1.0f, 0.0f);
    data.step = 1.0f;
    data.lastX = static_cast<float>(data.width / 2);
    data.lastY = static_cast<float>(data.height / 2);
    Camera camera(data);
    camera.lookAt();

    // x, y, z, u, v, normal. The orthographic view shows the upper right
    // quarter, where u and v run from 1 to 2: the logo once, over the viewport.
    const float quad[4][8] = {
        {-1024.0f, -768.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
        {-1024.0f, 768.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f},
        {1024.0f, 768.0f, 0.0f, 2.0f, 2.0f, 0.0f, 0.0f, 1.0f},
        {1024.0f, -768.0f, 0.0f, 2.0f, 0.0f, 0.0f, 0.0f, 1.0f},
    };
    KRSplashObjects objects;
    glGenVertexArrays(1, &objects.vao);
    glGenBuffers(1, &objects.vbo);
    glBindVertexArray(objects.vao);
    glBindBuffer(GL_ARRAY_BUFFER, objects.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    TextureLoader loader;
    objects.texture = loader.loadTexture(krSplashImage);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, objects.texture);

    shader.useProgram();
    glBindVertexArray(objects.vao);
    glUniform3f(glGetUniformLocation(shader.program, "diffuseColor"), 1.0f, 1.0f, 1.0f);
    krUploadMatrix(shader, "projection", camera.getOrthographicMatrix());
    krUploadMatrix(shader, "camera", camera.getCameraMatrix());
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f)) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(1.0f));
    krUploadMatrix(shader, "model", model);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
}

void KRWindow::drawSplashScreen()
{
    krDrawSplash(glslVersion);
    swapBuffers();
}
