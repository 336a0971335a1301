#pragma once

#include "krloadimage.h"
#include "krobject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// The sky's face files in cube-map order: +X, -X, +Y, -Y, +Z, -Z.
const std::vector<std::string>& krSkyFaces();

// The sky: a cube map drawn around the camera with the view's rotation only.
class KRSkybox : public KRMaterialObject {
public:
    // Loads the six faces (a face that cannot be decoded is fatal) and points
    // the program's "skybox" sampler at texture unit 0.
    KRSkybox(const std::string& objectName, KRShader& skyShader);
    // Deletes the cube's vertex array and buffer and the cube map.
    ~KRSkybox() override;

    void initBuffers() override;
    // Leaves the depth function less-or-equal.
    void draw(Camera& camera) override;

    // 36 vertices, two triangles per face of the cube from -1 to 1.
    std::array<float, 108> skyboxVertices;
    GLuint skyboxVao = 0;
    GLuint skyboxVbo = 0;
    GLuint cubemapTexture = 0;
    std::unique_ptr<TextureLoader> textureLoader;
    // In cube-map order: +X, -X, +Y, -Y, +Z, -Z.
    std::vector<std::string> faces = krSkyFaces();

private:
    void deleteCube();
};
