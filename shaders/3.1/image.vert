#version 130
#extension GL_ARB_explicit_attrib_location : enable
// Attribute locations come from the extension where the driver offers it.
// A picture on a flat quad in the image's own plane: x, y in its units,
// u, v in the picture (v 0 at its bottom row).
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
