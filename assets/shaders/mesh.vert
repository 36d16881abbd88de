layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

uniform mat4 u_model;
uniform mat4 u_modelViewProj;  // from local straight to clip space (see CameraMath.h)
uniform mat3 u_normalMatrix;
uniform vec2 u_tiling;  // repeats of the textures across the surface, along u and along v

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;

void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPos = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv * u_tiling;
  v_color = a_color;
  gl_Position = u_modelViewProj * vec4(a_position, 1.0);
}
