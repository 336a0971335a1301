#version 130
#extension GL_ARB_explicit_attrib_location : enable
// Attribute locations come from the extension where the driver offers it.
// One glyph quad in the glyph's own plane: x, y in glyph pixels, u, v in its texture.
#ifdef GL_ARB_explicit_attrib_location
layout (location = 0) in vec4 vertex;
#else
in vec4 vertex;
#endif

out vec2 texCoords;

uniform mat4 model;
uniform mat4 camera;
uniform mat4 projection;

void main()
{
    gl_Position = projection * camera * model * vec4(vertex.xy, 0.0, 1.0);
    texCoords = vertex.zw;
}
