#version 130
#extension GL_ARB_explicit_attrib_location : enable
// Attribute locations come from the extension where the driver offers it.
// A whole caption in one batch: positions already in world space, texture
// coordinates in the glyph atlas.
#ifdef GL_ARB_explicit_attrib_location
layout (location = 0) in vec4 vertex;
layout (location = 1) in vec2 uv;
#else
in vec4 vertex;
in vec2 uv;
#endif

out vec2 texCoords;

uniform mat4 model;
uniform mat4 camera;
uniform mat4 projection;

void main()
{
    gl_Position = projection * camera * model * vertex;
    texCoords = uv;
}
