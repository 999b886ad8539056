// Vertical background gradient: colorBottom at the bottom edge, colorTop
// at the top edge; the colours are on the 0 to 255 scale.
uniform vec2 resolution;
uniform vec3 colorTop;
uniform vec3 colorBottom;

void main()
{
    float t = gl_FragCoord.y / resolution.y;
    gl_FragColor = vec4((colorBottom - (colorBottom - colorTop) * t) / 255.0, 1.0);
}
