precision mediump float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;
uniform int u_alphaOnly;  // 1: a glyph atlas, whose one channel is coverage

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_alphaOnly == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  fragColor = v_color * t;
}
