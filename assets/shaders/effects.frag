precision mediump float;

// The camera image effects in one pass: the swirl moves where the picture is read, the video
// tape look changes what is read there, and the film look (vignette, grain, ordered dithering)
// finishes the colour. Any of them may be off. The output is the picture's own size, so grain,
// dither cells and scan lines fall on its pixels; at a lower render scale the renderer scales
// the finished picture up afterwards, each pixel a sharp block.
//
// The renderer builds a variant for each set of effects in use (SWIRL, TAPE with or without
// its BLEED and NOISE, FILM with or without DITHER): a software rasterizer runs both sides of a
// branch on a uniform for every pixel, so what is off is left out of the program instead.
#ifndef SWIRL
#define SWIRL 1
#endif
#ifndef TAPE
#define TAPE 1
#endif
#ifndef BLEED
#define BLEED 1
#endif
#ifndef NOISE
#define NOISE 1
#endif
#ifndef FILM
#define FILM 1
#endif
#ifndef DITHER
#define DITHER 1
#endif

in vec2 v_uv;

uniform sampler2D u_image;
uniform vec2 u_size;  // the picture's pixels
uniform float u_time;  // seconds

uniform float u_swirlAngle;   // radians at the centre
uniform vec2 u_swirlCenter;   // 0..1 of the image
uniform float u_swirlRadius;  // fraction of the image's height

uniform float u_noise;        // grain strength
uniform float u_scanlines;    // darkening of every other line
uniform float u_bleed;        // sideways colour offset, fraction of the width
uniform float u_roll;         // strength of the rolling band

uniform float u_ditherLevels;   // levels a channel keeps, 2 or more
uniform float u_grain;          // grain strength
uniform float u_vignette;       // darkening of the corners

layout(location = 0) out vec4 fragColor;

vec2 Swirl(vec2 uv) {
  // Work in a frame where a circle is round, measured in image heights.
  float aspect = u_size.x / u_size.y;
  vec2 p = (uv - u_swirlCenter) * vec2(aspect, 1.0);
  float d = length(p);
  if (d >= u_swirlRadius) return uv;
  float t = 1.0 - d / u_swirlRadius;
  float a = u_swirlAngle * t * t;
  float s = sin(a);
  float c = cos(a);
  p = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
  return u_swirlCenter + p / vec2(aspect, 1.0);
}

float Hash(vec2 p) {
  p = fract(p * vec2(123.34, 456.21));
  p += dot(p, p + 45.32);
  return fract(p.x * p.y);
}

vec3 Tape(vec2 uv) {
  // A soft band that rolls up the picture and pushes lines sideways as it passes.
  float band = smoothstep(0.0, 0.08, 0.08 - abs(fract(v_uv.y - u_time * 0.07) - 0.5));
  uv.x += band * u_roll * 0.01 * sin(v_uv.y * 300.0 + u_time * 20.0);
#if BLEED
  vec3 c;
  c.r = texture(u_image, uv + vec2(u_bleed, 0.0)).r;
  c.g = texture(u_image, uv).g;
  c.b = texture(u_image, uv - vec2(u_bleed, 0.0)).b;
#else
  vec3 c = texture(u_image, uv).rgb;
#endif
  float line = mod(floor(v_uv.y * u_size.y), 2.0);
  c *= 1.0 - u_scanlines * line;
#if NOISE
  float grain = Hash(floor(v_uv * u_size) + vec2(fract(u_time * 7.13) * 91.0, u_time * 13.0));
  c += (grain - 0.5) * u_noise;
#endif
  c += band * u_roll * 0.15;
  return clamp(c, 0.0, 1.0);
}

// The threshold of a 4x4 ordered (Bayer) dither cell, in (0, 1): the cell's index with the
// bits of (x xor y) and y interleaved and reversed, so neighbouring thresholds lie far apart.
float Bayer(vec2 pixel) {
  int x = int(pixel.x) & 3;
  int y = int(pixel.y) & 3;
  int a = x ^ y;
  int index = ((a & 1) << 3) | ((y & 1) << 2) | (a & 2) | ((y >> 1) & 1);
  return (float(index) + 0.5) / 16.0;
}

vec3 Film(vec3 c) {
  // Corners fall off with the distance from the centre, measured in picture heights.
  vec2 q = (v_uv - 0.5) * vec2(u_size.x / u_size.y, 1.0);
  c *= 1.0 - u_vignette * smoothstep(0.12, 0.95, dot(q, q));
  vec2 pixel = floor(v_uv * u_size);
  // Grain that changes every frame: a hash of the pixel moved by the time.
  float grain = Hash(pixel + vec2(fract(u_time * 3.71) * 173.0, fract(u_time * 5.29) * 149.0));
  c += (grain - 0.5) * u_grain;
#if DITHER
  // Levels spaced evenly in the square root of the colour, near how the eye sees light, so the
  // dark water keeps its shades and the steps show in the brighter parts.
  float steps = u_ditherLevels - 1.0;
  c = floor(sqrt(clamp(c, 0.0, 1.0)) * steps + Bayer(pixel)) / steps;
  c *= c;
#endif
  return clamp(c, 0.0, 1.0);
}

void main() {
#if SWIRL
  vec2 uv = Swirl(v_uv);
#else
  vec2 uv = v_uv;
#endif
#if TAPE
  vec3 c = Tape(uv);
#else
  vec3 c = texture(u_image, uv).rgb;
#endif
#if FILM
  c = Film(c);
#endif
  fragColor = vec4(c, 1.0);
}
