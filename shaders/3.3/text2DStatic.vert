#version 330 core
// A whole caption in one batch: positions already in world space, texture
// coordinates in the glyph atlas.
layout (location = 0) in vec4 vertex;
layout (location = 1) in vec2 uv;

out vec2 texCoords;

uniform mat4 model;
uniform mat4 camera;
uniform mat4 projection;

void main()
{
    gl_Position = projection * camera * model * vertex;
    texCoords = uv;
}
