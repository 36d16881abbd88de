precision mediump float;

// Built with and without fog (FOG 0 for a camera without it), a main texture (MAIN_TEXTURE 0
// for a material without one, which would read plain white), a glow map (EMISSION_MAP 0 for a
// material without one) and the exposure shoulder (EXPOSURE 0 for a camera that clips at
// white): the same picture either way.
#ifndef FOG
#define FOG 1
#endif
#ifndef MAIN_TEXTURE
#define MAIN_TEXTURE 1
#endif
#ifndef EMISSION_MAP
#define EMISSION_MAP 1
#endif
#ifndef EXPOSURE
#define EXPOSURE 1
#endif

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform sampler2D u_emissionMap;
uniform vec3 u_emissionColor;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
uniform float u_exposure;  // 0: clipped at white; above 0: a soft shoulder (see Camera.h)

layout(location = 0) out vec4 fragColor;

void main() {
#if MAIN_TEXTURE
  vec4 albedo = u_color * v_color * texture(u_mainTex, v_uv);
#else
  vec4 albedo = u_color * v_color;
#endif
  vec3 emission = u_emissionColor;
#if EMISSION_MAP
  emission *= texture(u_emissionMap, v_uv).rgb;
#endif
  vec3 color = albedo.rgb + emission;
#if EXPOSURE
  color = vec3(1.0) - exp(-color * u_exposure);
#endif
#if FOG
  float fogDepth = u_fogDensity * length(u_cameraPos - v_worldPos);
  float fog = exp(-fogDepth * fogDepth);
  color = mix(u_fogColor, color, fog);
#endif
  fragColor = vec4(color, albedo.a);
}
