#include "krobject.h"

#include "krcamera.h"
#include "krshader.h"

#include <glm/gtc/type_ptr.hpp>

#include <functional>
#include <utility>

namespace {

GLint locate(const KRShader& program, const char* name)
{
    return program.uniformLocation(name);
}

void uploadVec3(const KRShader& program, const char* name, const glm::vec3& v)
{
    glUniform3fv(locate(program, name), 1, glm::value_ptr(v));
}

void uploadVec4(const KRShader& program, const char* name, const glm::vec4& v)
{
    glUniform4fv(locate(program, name), 1, glm::value_ptr(v));
}

} // namespace

void krUploadMatrix(const KRShader& program, const char* name, const glm::mat4& matrix)
{
    krUniformMatrix4(locate(program, name), matrix);
}

// ---- KRObject ----

KRObject::KRObject() : transform(std::make_shared<KRTransform>()) {}

std::shared_ptr<KRTransform> KRObject::getTransform() const
{
    return transform;
}

void KRObject::setTransform(std::shared_ptr<KRTransform> newTransform)
{
    transform = std::move(newTransform);
}

glm::mat4 KRObject::getCameraMatrix() const
{
    return mcp.cameraMatrix;
}

// ---- KRLight ----

std::shared_ptr<KRTransform> KRLight::getTransform() const
{
    return KRObject::getTransform();
}

void KRLight::setTransform(std::shared_ptr<KRTransform> newTransform)
{
    KRObject::setTransform(std::move(newTransform));
    lightSpecs.position = transform->getTranslationVector();
}

glm::mat4 KRLight::getCameraMatrix() const
{
    return KRObject::getCameraMatrix();
}

glm::vec3 KRLight::getPosition()
{
    lightSpecs.position = transform->getTranslationVectorFromMatrix();
    return lightSpecs.position;
}

// ---- KRMaterialObject ----

KRMaterialObject::KRMaterialObject(const std::string& objectName)
    : name(objectName), objectTree(std::make_shared<KRTransformTree>(transform->getParent()))
{
    onMouseButtonPress += [this](KRMaterialObject* sender, KRMouseEventArgs* args) {
        handlerMouseButtonPress(sender, args);
    };
    onMouseButtonRelease += [this](KRMaterialObject* sender, KRMouseEventArgs* args) {
        handlerMouseButtonRelease(sender, args);
    };
    // A mouse handler on the cursor event: it reads no argument field.
    onCursorMove += std::function<void(KRMaterialObject*, KRMouseEventArgs*)>(
        [this](KRMaterialObject* sender, KRMouseEventArgs* args) { handlerMouseMove(sender, args); });
    onCameraPosition += [this](Camera* camera, KRCameraPositionEventArgs* args) {
        updateShaderUniforms(camera, args);
    };
    currentColor = color;
}

KRMaterialObject::~KRMaterialObject()
{
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
    }
    if (vbo != 0) {
        glDeleteBuffers(1, &vbo);
    }
}

void KRMaterialObject::setObjectTree(std::shared_ptr<KRTransformTree> tree)
{
    objectTree = std::move(tree);
}

void KRMaterialObject::updateShaderUniforms(Camera* camera, KRCameraPositionEventArgs*)
{
    shader->useProgram();
    mcp.projection = camera->getProjectionMatrix();
    mcp.cameraMatrix = camera->getCameraMatrix();
    mcp.cameraPosition = camera->getPosition();
    currentColor = color;
    _prepareUniforms(*shader, transform->getMatrix());
}

void KRMaterialObject::setId(std::int32_t newId)
{
    id = newId;
}

void KRMaterialObject::initBuffers()
{
    const std::vector<float>& vertices = aabb->getBoxVertices();
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void KRMaterialObject::draw(Camera& camera)
{
    if (!showBoundingBox) {
        return;
    }
    shader->useProgram();
    mcp.projection = camera.getProjectionMatrix();
    mcp.cameraMatrix = camera.getCameraMatrix();
    mcp.cameraPosition = camera.getPosition();
    currentColor = glm::vec4(0.5f, 0.5f, 0.7f, 1.0f);
    _prepareUniforms(*shader, transform->getMatrix());
    drawAABBbox();
}

void KRMaterialObject::updateAABBbox()
{
    const std::vector<float>& local = aabb->getBoxVertices();
    const glm::mat4 model = transform->getMatrix();
    // Reused: the rising letter recomputes its box every frame.
    std::vector<float>& world = worldBoxVertices_;
    world.clear();
    world.reserve(local.size());
    for (size_t i = 0, n = 0; i + 3 <= local.size() && n < krMaxBoxVertices; i += 3, ++n) {
        const glm::vec4 p = model * glm::vec4(local[i], local[i + 1], local[i + 2], 1.0f);
        world.insert(world.end(), {p.x, p.y, p.z});
    }
    aabb->findMinMax(world);
}

void KRMaterialObject::drawAABBbox()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 36);
    glBindVertexArray(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void KRMaterialObject::setColor(const glm::vec4& newColor)
{
    color = newColor;
    currentColor = newColor;
}

void KRMaterialObject::addLight(KRLight* newLight)
{
    light = newLight;
}

void KRMaterialObject::setShader(KRShader* newShader)
{
    shader = newShader;
}

void KRMaterialObject::_prepareUniforms(KRShader& program, const glm::mat4& model)
{
    krUploadMatrix(program, "model", model);
    krUploadMatrix(program, "camera", mcp.cameraMatrix);
    krUploadMatrix(program, "projection", mcp.projection);
    if (light != nullptr) {
        uploadVec3(program, "light.position", light->getPosition());
        uploadVec3(program, "light.ambient", light->lightSpecs.ambient);
        uploadVec3(program, "light.diffuse", light->lightSpecs.diffuse);
        uploadVec3(program, "light.specular", light->lightSpecs.specular);
        uploadVec3(program, "cameraPosition", mcp.cameraPosition);
    }
    uploadVec4(program, "diffuseColor", currentColor);
}

bool KRMaterialObject::barycentric3D(const glm::mat4& model, const glm::mat4& view, const glm::vec4& p0,
                                     const glm::vec4& p1, const glm::vec4& p2, const glm::vec3& point)
{
    return krBarycentric3D(mcp.projection, model, view, p0, p1, p2, point);
}

template <class Args, class Event>
bool KRMaterialObject::pickTest(const glm::vec4& point, Args* args, bool& flag, Event& event)
{
    hitPoint = point;
    if (!aabb) {
        return false;
    }
    const glm::mat4 model = transform->getMatrix();
    const glm::mat4 view = getCameraMatrix();
    for (const Triangle& t : aabb->getBoxTriangles()) {
        if (barycentric3D(model, view, t.p0, t.p1, t.p2, glm::vec3(point))) {
            flag = true;
            event(this, args);
            return true;
        }
    }
    return false;
}

bool KRMaterialObject::findIntersectsWithAABB(const glm::vec4& point, KRMouseEventArgs* args)
{
    return pickTest(point, args, hit, onMouseButtonPress);
}

bool KRMaterialObject::findIntersectsWithAABBMouseMove(const glm::vec4& point, KRCursorEventArgs* args)
{
    return pickTest(point, args, hoverHit, onCursorMove);
}

void KRMaterialObject::handlerMouseMove(KRMaterialObject*, KRMouseEventArgs*)
{
    currentColor = hoverColor;
}

void KRMaterialObject::handlerMouseButtonPress(KRMaterialObject*, KRMouseEventArgs*)
{
    currentColor = pressedColor;
    const glm::vec3 s = transform->getScalingVector();
    transform->setScaling(s.x / 1.2f, s.y / 1.2f, s.z / 1.2f);
    restoreRelativeForm();
}

void KRMaterialObject::handlerMouseButtonRelease(KRMaterialObject*, KRMouseEventArgs*)
{
    currentColor = color;
    const glm::vec3 s = transform->getScalingVector();
    transform->setScaling(s.x * 1.2f, s.y * 1.2f, s.z * 1.2f);
    restoreRelativeForm();
}

// setScaling leaves the absolute form; a transform built without a parent
// keeps it.
void KRMaterialObject::restoreRelativeForm()
{
    if (const std::shared_ptr<KRTransform> parent = transform->getParent()) {
        transform->updateRelativeTransformation(*parent);
    }
}

// ---- Line ----

Line::Line(Camera& lineCamera, KRShader& lineShader) : camera(&lineCamera)
{
    _initBuffers();
    shader = &lineShader;
}

Line::~Line()
{
    if (vao != 0) {
        glDeleteVertexArrays(1, &vao);
    }
    if (vbo != 0) {
        glDeleteBuffers(1, &vbo);
    }
}

void Line::setPosition(const glm::vec3& from, const glm::vec3& to)
{
    start = from;
    end = to;
}

void Line::_initBuffers()
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, 6 * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

void Line::draw()
{
    shader->useProgram();
    krUploadMatrix(*shader, "projection", camera->getProjectionMatrix());
    krUploadMatrix(*shader, "camera", camera->getCameraMatrix());
    krUploadMatrix(*shader, "model", glm::mat4(1.0f));
    glUniform4fv(locate(*shader, "diffuseColor"), 1, glm::value_ptr(color));
    glLineWidth(3.0f);
    glDepthFunc(GL_LEQUAL);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilMask(0xFF);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const float points[6] = {start.x, start.y, start.z, end.x, end.y, end.z};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof points, points);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDrawArrays(GL_LINES, 0, 2);
    glBindVertexArray(0);
    glLineWidth(1.0f);
}
