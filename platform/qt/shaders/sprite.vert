#version 440
// A sprite's corner: its place, where it samples its picture, and its premultiplied tint.
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec4 color;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec4 vColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};
void main() {
    vTexCoord = texCoord;
    vColor = color * qt_Opacity;
    gl_Position = qt_Matrix * position;
}
