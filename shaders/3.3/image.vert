#version 330 core
// A picture on a flat quad in the image's own plane: x, y in its units,
// u, v in the picture (v 0 at its bottom row).
layout (location = 0) in vec4 vertex;

out vec2 texCoords;

uniform mat4 model;
uniform mat4 camera;
uniform mat4 projection;

void main()
{
    gl_Position = projection * camera * model * vec4(vertex.xy, 0.0, 1.0);
    texCoords = vertex.zw;
}
