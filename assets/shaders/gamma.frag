precision mediump float;

// The last pass: the finished screen, UI and all, through the player's brightness. Every
// channel is raised to 1/gamma, so a gamma above 1 lifts the shadows and leaves black and
// white where they are.

in vec2 v_uv;

uniform sampler2D u_image;
uniform float u_inverseGamma;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 c = texture(u_image, v_uv).rgb;
  fragColor = vec4(pow(c, vec3(u_inverseGamma)), 1.0);
}
