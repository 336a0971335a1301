#version 130
out vec4 fragColor;

uniform vec4 diffuseColor;

void main()
{
    fragColor = diffuseColor;
}
