precision mediump float;

// The renderer builds a variant for a few numbers of lights up to 8 (a mesh lit by fewer gets
// the next one up, its extra lights dark points), and of them how many are directional and how
// many spots (they come first, in that order, the points after them), with or without fog (a
// camera without fog), highlights (a material without gloss), a main texture (a material
// without one, which would read plain white), a glow map (a material without one) and the
// exposure shoulder (a camera that clips at white): a variant leaves out only what would add
// nothing, so every variant draws the same picture as the full program. A software rasterizer
// runs both sides of a branch on a uniform, so what a variant knows it never asks.
#ifndef LIGHT_COUNT
#define LIGHT_COUNT 8
#endif
#ifndef DIRECTIONAL_LIGHTS
#define DIRECTIONAL_LIGHTS 0
#endif
#ifndef SPOT_LIGHTS
#define SPOT_LIGHTS 0
#endif
#ifndef FOG
#define FOG 1
#endif
#ifndef SPECULAR
#define SPECULAR 1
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
const int MAX_LIGHTS = 8;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

uniform vec4 u_color;
uniform sampler2D u_mainTex;
uniform sampler2D u_emissionMap;
uniform vec3 u_emissionColor;
uniform float u_glossiness;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
uniform float u_exposure;  // 0: clipped at white; above 0: a soft shoulder (see Camera.h)

uniform vec4 u_lightPos[MAX_LIGHTS];    // xyz position
uniform vec3 u_lightDir[MAX_LIGHTS];    // the way the light shines
uniform vec3 u_lightColor[MAX_LIGHTS];  // colour times intensity
uniform vec3 u_lightCone[MAX_LIGHTS];   // range, cosine of the outer and the inner angle

layout(location = 0) out vec4 fragColor;

const int POINT = 0;
const int SPOT = 1;
const int DIRECTIONAL = 2;

// One light's share at this point: diffuse into `light`, the highlight into `shine`. `kind` is
// a constant once the loop below unrolls, so each light keeps only its own kind's arithmetic.
void AddLight(int kind, vec4 pos, vec3 dir, vec3 color, vec3 cone, vec3 n, vec3 toEye,
              float shininess, bool glossy, inout vec3 light, inout vec3 shine) {
  vec3 l;
  float strength = 1.0;
  if (kind == DIRECTIONAL) {
    l = -dir;
  } else {
    vec3 d = pos.xyz - v_worldPos;
    float dist = length(d);
    l = d / max(dist, 1e-4);
    float x = min(dist / max(cone.x, 1e-4), 1.0);
    strength = (1.0 - x * x) * (1.0 - x * x);
    if (kind == SPOT) {
      float c = dot(-l, dir);
      strength *= clamp((c - cone.y) / max(cone.z - cone.y, 1e-4), 0.0, 1.0);
    }
  }
  float diffuse = max(dot(n, l), 0.0);
  light += color * diffuse * strength;
#if SPECULAR
  if (glossy && diffuse > 0.0) {
    // pow(x, s) is close to exp(s (x - 1)) near 1, where highlights live, and costs a third
    // as much on a software rasterizer.
    float nh = max(dot(n, normalize(l + toEye)), 0.0);
    shine += color * exp2(shininess * 1.4427 * (nh - 1.0)) * strength;
  }
#endif
}

void main() {
#if MAIN_TEXTURE
  vec4 albedo = u_color * v_color * texture(u_mainTex, v_uv);
#else
  vec4 albedo = u_color * v_color;
#endif
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(u_cameraPos - v_worldPos);
  float shininess = mix(8.0, 128.0, u_glossiness);
  bool glossy = u_glossiness > 0.0;
  vec3 light = u_ambient;
  vec3 shine = vec3(0.0);
  // LIGHT_COUNT is fixed for each variant of this program, so the loop unrolls into constant
  // indices: a software rasterizer reads uniform arrays indexed by a counter many times slower.
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    int kind = i < DIRECTIONAL_LIGHTS                ? DIRECTIONAL
               : i < DIRECTIONAL_LIGHTS + SPOT_LIGHTS ? SPOT
                                                      : POINT;
    AddLight(kind, u_lightPos[i], u_lightDir[i], u_lightColor[i], u_lightCone[i], n, toEye,
             shininess, glossy, light, shine);
  }
  vec3 emission = u_emissionColor;
#if EMISSION_MAP
  emission *= texture(u_emissionMap, v_uv).rgb;
#endif
  vec3 color = albedo.rgb * light;
#if SPECULAR
  color += shine * (0.5 * u_glossiness);
#endif
  color += emission;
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
