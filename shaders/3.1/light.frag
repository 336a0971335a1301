#version 130
struct Light {
    vec3 position;
    vec3 ambient;
    vec3 diffuse;
    vec3 specular;
};

uniform Light light;
uniform vec3 cameraPosition;
uniform vec4 diffuseColor;

in vec3 worldPosition;
in vec3 worldNormal;

out vec4 fragColor;

// The highlight adds at most this much of the light's specular colour, so a
// surface that faces the viewer with the light behind the viewer keeps its
// own colour (and white text on it stays readable).
const float specularWeight = 0.1;

void main()
{
    vec3 base = diffuseColor.rgb;
    // Geometry drawn without normals is lit by the ambient and diffuse terms alone.
    if (dot(worldNormal, worldNormal) < 1e-12) {
        fragColor = vec4(base * clamp(light.ambient + light.diffuse, 0.0, 1.0), diffuseColor.a);
        return;
    }
    vec3 n = normalize(worldNormal);
    vec3 toLight = normalize(light.position - worldPosition);
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float diffuse = max(dot(n, toLight), 0.0);
    float specular = pow(max(dot(toEye, reflect(-toLight, n)), 0.0), 32.0);
    vec3 lit = light.ambient * base + light.diffuse * diffuse * base + light.specular * specularWeight * specular;
    fragColor = vec4(lit, diffuseColor.a);
}
