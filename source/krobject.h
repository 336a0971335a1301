#pragma once

// The object model: KRObject (a transform and a copy of the camera state),
// KRLight, KRMaterialObject (the base of everything drawn and picked) and the
// Line primitive.
//
// Matrices are glm's natural column-major form (see krtransform.h) and go to
// OpenGL with transpose GL_FALSE.

#include "krboundingvolumes.h"
#include "krcontainer.h"
#include "krevents.h"
#include "krgl.h"
#include "krtransform.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class Camera;
class KRShader;

using KRTransformTree = OakTree<std::shared_ptr<KRTransform>>;

class KRObject {
public:
    // The camera state the last draw copied; not a number until then, so an
    // object that was never drawn is never picked.
    struct MCP {
        glm::mat4 cameraMatrix{std::numeric_limits<float>::quiet_NaN()};
        glm::mat4 projection{std::numeric_limits<float>::quiet_NaN()};
        glm::vec3 cameraPosition{std::numeric_limits<float>::quiet_NaN()};
    };

    KRObject();
    virtual ~KRObject() = default;
    KRObject(const KRObject&) = delete;
    KRObject& operator=(const KRObject&) = delete;

    virtual std::shared_ptr<KRTransform> getTransform() const;
    virtual void setTransform(std::shared_ptr<KRTransform> newTransform);
    virtual glm::mat4 getCameraMatrix() const;

    MCP mcp;
    // Owned by the object, shared with trees and handlers.
    std::shared_ptr<KRTransform> transform;
};

class KRPhysicalObject : public KRObject {
};

class KRLight : public KRPhysicalObject {
public:
    struct LightSpecs {
        glm::vec3 position{0.0f};
        glm::vec3 ambient{0.0f};
        glm::vec3 diffuse{0.0f};
        glm::vec3 specular{0.0f};
    };

    std::shared_ptr<KRTransform> getTransform() const override;
    // Also takes the transform's stored position as the light position.
    void setTransform(std::shared_ptr<KRTransform> newTransform) override;
    glm::mat4 getCameraMatrix() const override;
    // The translation column of the transform's current matrix; stored as the
    // light position and returned.
    virtual glm::vec3 getPosition();

    LightSpecs lightSpecs;
};

class KRMaterialObject : public KRObject {
public:
    // The colour uploaded as "diffuseColor".
    using MaterialSpecs = glm::vec4;

    // The press, release and hover feedback handlers are appended first to
    // their events, so they run before any handler added later.
    explicit KRMaterialObject(const std::string& objectName);
    // Deletes vao and vbo.
    ~KRMaterialObject() override;

    virtual void setObjectTree(std::shared_ptr<KRTransformTree> tree);
    // Handler of onCameraPosition: copies the camera into mcp, resets the
    // colour and uploads the uniforms.
    virtual void updateShaderUniforms(Camera* camera, KRCameraPositionEventArgs* args);
    virtual void setId(std::int32_t newId);
    // Buffers of the picking box's vertices (attribute 0); aabb must exist.
    virtual void initBuffers();
    // Draws the box wireframe, only while showBoundingBox is set.
    virtual void draw(Camera& camera);
    // Bounds of aabb = world-space extent of its vertices under the model matrix.
    virtual void updateAABBbox();
    virtual void drawAABBbox();
    virtual void setColor(const glm::vec4& newColor);
    // One light; a second call replaces it. Not owned.
    virtual void addLight(KRLight* newLight);
    // Not owned.
    virtual void setShader(KRShader* newShader);
    // Uploads "model", "camera", "projection", with a light "light.position",
    // "light.ambient", "light.diffuse", "light.specular" and "cameraPosition",
    // then "diffuseColor". The caller has made the program current.
    virtual void _prepareUniforms(KRShader& program, const glm::mat4& model);
    virtual bool barycentric3D(const glm::mat4& model, const glm::mat4& view, const glm::vec4& p0,
                               const glm::vec4& p1, const glm::vec4& p2, const glm::vec3& point);
    // Press test with a point in normalised device coordinates: on a hit sets
    // hit and raises onMouseButtonPress once.
    virtual bool findIntersectsWithAABB(const glm::vec4& point, KRMouseEventArgs* args);
    // Hover test: on a hit sets hoverHit and raises onCursorMove once.
    virtual bool findIntersectsWithAABBMouseMove(const glm::vec4& point, KRCursorEventArgs* args);
    virtual void handlerMouseMove(KRMaterialObject* sender, KRMouseEventArgs* args);
    // Pressed colour, scale divided by 1.2.
    virtual void handlerMouseButtonPress(KRMaterialObject* sender, KRMouseEventArgs* args);
    // Normal colour, scale multiplied by 1.2.
    virtual void handlerMouseButtonRelease(KRMaterialObject* sender, KRMouseEventArgs* args);

    std::int32_t id = 0;
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    float depth = 0.0f;
    KRShader* shader = nullptr;
    KRShader* secondShader = nullptr;
    GLuint vbo = 0;
    GLuint vao = 0;
    glm::vec4 color{0.1058f, 0.7607f, 0.9803f, 1.0f};
    glm::vec4 hoverColor{0.2058f, 0.819f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.5058f, 0.79f, 1.0f, 1.0f};
    // Filled by a 3D letter and shared by the letters of one glyph.
    std::shared_ptr<const std::vector<std::array<glm::vec3, 3>>> pickTriangles;
    std::unique_ptr<KRAABB> aabb;
    KRLight* light = nullptr;
    double lastBlinkTime = 0.0;
    bool selected = false;
    bool hoverHit = false;
    bool showBoundingBox = false;
    bool optimized = false;
    bool pickable = false;
    bool hit = false;
    glm::vec4 hitPoint{std::numeric_limits<float>::quiet_NaN()};
    std::shared_ptr<KRTransformTree> objectTree;
    std::vector<KRMaterialObject*> childObjects;
    std::vector<KRMaterialObject*> selection;

    KREvent<KRMaterialObject, KRCharEventArgs> onChar;
    KREvent<KRMaterialObject, KRKeyboardEventArgs> onKeyPress;
    KREvent<KRMaterialObject, KRKeyboardEventArgs> onKeyDown;
    KREvent<KRMaterialObject, KRKeyboardEventArgs> onKeyUp;
    KREvent<KRMaterialObject, KRMouseEventArgs> onMouseButtonPress;
    KREvent<KRMaterialObject, KRMouseEventArgs> onMouseButtonRelease;
    KREvent<KRMaterialObject, KRCursorEventArgs> onCursorMove;
    KREvent<KRMaterialObject, KRShaderEventArgs> onShader;
    KREvent<Camera, KRCameraPositionEventArgs> onCameraPosition;

    MaterialSpecs currentColor;

private:
    void restoreRelativeForm();
    // The box's vertices in world space, kept between updateAABBbox calls.
    std::vector<float> worldBoxVertices_;
    template <class Args, class Event>
    bool pickTest(const glm::vec4& point, Args* args, bool& flag, Event& event);
};

// The scene's list of drawn objects, shared with trees and handlers. Shared
// ownership: the collision loop and the docking handler walk copies of the
// list and keep using objects that a word removal or a level change takes
// out of it in the same call; an element stays alive while any list or loop
// still holds it.
using KRObjectList = std::vector<std::shared_ptr<KRMaterialObject>>;

// An empty base for simple drawn shapes.
class Primitive {
public:
    virtual ~Primitive() = default;
};

// One straight segment in world coordinates, 3 pixels wide, drawn with the
// identity model matrix. Shares the camera and the program.
class Line : public Primitive {
public:
    Line(Camera& lineCamera, KRShader& lineShader);
    // Deletes vao and vbo.
    ~Line() override;
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Stored only; the buffer is filled at the next draw.
    virtual void setPosition(const glm::vec3& from, const glm::vec3& to);
    virtual void _initBuffers();
    // Leaves the depth function less-or-equal and the stencil writing 1.
    virtual void draw();

    glm::vec3 start{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 end{std::numeric_limits<float>::quiet_NaN()};
    glm::vec4 color{0.0f, 1.0f, 0.0f, 1.0f};
    Camera* camera = nullptr;
    GLuint vbo = 0;
    GLuint vao = 0;
    KRShader* shader = nullptr;
};

// Sends a matrix to the uniform of the given name in the current program.
void krUploadMatrix(const KRShader& program, const char* name, const glm::mat4& matrix);
