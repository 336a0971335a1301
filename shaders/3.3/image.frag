#version 330 core
// The picture as it is, with its own transparency.
in vec2 texCoords;

out vec4 fragColor;

uniform sampler2D picture;

void main()
{
    fragColor = texture(picture, texCoords);
}
