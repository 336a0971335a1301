#version 330 core
uniform vec4 diffuseColor;

out vec4 fragColor;

void main()
{
    fragColor = diffuseColor;
}
