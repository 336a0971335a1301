#version 130
uniform vec3 diffuseColor;
uniform sampler2D picture;

in vec2 uv;

out vec4 fragColor;

void main()
{
    vec4 texel = texture(picture, uv);
    fragColor = vec4(texel.rgb * diffuseColor, texel.a);
}
