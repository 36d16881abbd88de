precision mediump float;

// The finished 3D picture, drawn at the render scale, scaled up to the screen: every picture
// pixel becomes a sharp-edged block. With BLEED the video tape look's sideways colour offset
// is applied here, on the screen's own pixels: at a low render scale it is less than a picture
// pixel, and only here does its fringe keep the width it has at full scale.
#ifndef BLEED
#define BLEED 0
#endif

in vec2 v_uv;

uniform sampler2D u_image;
uniform float u_bleed;  // fraction of the width

layout(location = 0) out vec4 fragColor;

void main() {
#if BLEED
  vec3 c;
  c.r = texture(u_image, v_uv + vec2(u_bleed, 0.0)).r;
  c.g = texture(u_image, v_uv).g;
  c.b = texture(u_image, v_uv - vec2(u_bleed, 0.0)).b;
  fragColor = vec4(c, 1.0);
#else
  fragColor = texture(u_image, v_uv);
#endif
}
