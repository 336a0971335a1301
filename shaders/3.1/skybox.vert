#version 130
#extension GL_ARB_explicit_attrib_location : require
layout(location = 0) in vec3 position;

uniform mat4 camera;
uniform mat4 projection;

out vec3 direction;

void main()
{
    direction = position;
    // z = w puts the sky on the far plane, behind everything else.
    vec4 clip = projection * camera * vec4(position, 1.0);
    gl_Position = clip.xyww;
}
