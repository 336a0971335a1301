#version 330 core
// The atlas coverage (red channel) becomes the alpha of the text colour.
in vec2 texCoords;

out vec4 fragColor;

uniform sampler2D text;
uniform vec4 diffuseColor;

void main()
{
    fragColor = vec4(diffuseColor.rgb, diffuseColor.a * texture(text, texCoords).r);
}
