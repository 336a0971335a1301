#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texCoord;

uniform mat4 model;
uniform mat4 camera;
uniform mat4 projection;

out vec2 uv;

void main()
{
    uv = texCoord;
    gl_Position = projection * camera * model * vec4(position, 1.0);
}
