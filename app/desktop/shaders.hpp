/*
 * Holds the GLSL sources as compile-time strings, one vertex and fragment pair for meshes and one
 * for interface quads. The mesh pair takes its transform and colours from instance attributes,
 * with only the camera and the light as uniforms. The interface pair stretches a unit corner over
 * uRect and uUv, then measures each pixel's signed distance to the shape, negative inside, and
 * Cover turns that into an edge about one pixel wide. The interface fragment source has no version
 * line of its own, so the text put before it must bring one as well as kShape; attribute locations
 * and uniform names must match the code that feeds them.
 */
#pragma once
// The renderer's GLSL programs.
namespace desktop::shaders {

// Lit meshes, drawn instanced: each instance brings its transform, colours and flags
// (x: a second material, y: glowing). A second material fills the inner part of every face.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aFace;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in vec4 aInnerColor;
layout(location = 12) in vec2 aFlags;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vFace;
out vec4 vColor;
out vec4 vInnerColor;
flat out vec2 vFlags;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vFace = aFace;
    vColor = aColor;
    vInnerColor = aInnerColor;
    vFlags = aFlags;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The normal is normalised again because interpolation between vertices shortens it; uLight has to
// be a unit vector pointing towards the light for the dot product to be a cosine. The inner colour
// needs both face coordinates between 0.16 and 0.84, so aFace must run from 0 to 1 across a face.
// A face turned straight up to a light overhead gets 0.52 + 0.5 + 0.08 = 1.10, which is why the
// result is capped at 1. A full glow moves the light 80% of the way to 1: 0.52 becomes 0.904.
// Alpha passes through unlit.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vFace;
in vec4 vColor;
in vec4 vInnerColor;
flat in vec2 vFlags;
uniform vec3 uLight;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = vColor;
    if (vFlags.x > 0.5 && all(greaterThan(vFace, vec2(0.16))) && all(lessThan(vFace, vec2(0.84))))
        base = vInnerColor;
    float diffuse = max(dot(n, uLight), 0.0);
    float light = 0.52 + 0.5 * diffuse + 0.08 * n.y;
    light = mix(light, 1.0, vFlags.y * 0.8);
    fragColor = vec4(min(base.rgb * light, vec3(1.0)), base.a);
}
)";

// Interface quads: plain, rounded (corners of at most 44 interface units), coin, disc,
// text texture, lock, pointing hand, undo, round gear button, round close button, pill,
// angry sign, and the ten colour symbols (12 to 21: circle, triangle, square, star,
// cross, diamond, heart, hexagon, plus, ring), each white inside a dark rim; then a heart
// (22) and a round restart button (23).
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uTransform;
uniform vec4 uRect;
uniform vec4 uUv;
out vec2 vCorner;
out vec2 vUv;
void main() {
    vCorner = aCorner;
    vUv = mix(uUv.xy, uUv.zw, aCorner);
    gl_Position = uTransform * vec4(mix(uRect.xy, uRect.zw, aCorner), 0.0, 1.0);
}
)";

// The fragment program follows a line that declares `kShape`: a uniform in the program
// that draws every shape, a constant in one that draws a single shape (a software
// renderer runs every branch of a shader for every pixel; such a program keeps only
// the code of its shape).
inline constexpr const char* kUiFragmentBody = R"(
in vec2 vCorner;
in vec2 vUv;
uniform vec4 uColor;
uniform vec2 uSize;
uniform float uFill;
uniform sampler2D uTexture;
out vec4 fragColor;

float Box(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Cover(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
vec2 Turn45(vec2 p) { return vec2(p.x + p.y, p.x - p.y) * 0.70710678; }
float Triangle(vec2 p, float r) {
    const float k = 1.7320508;
    p.x = abs(p.x) - r;
    p.y = p.y + r / k;
    if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
    p.x -= clamp(p.x, -2.0 * r, 0.0);
    return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float inner) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Hexagon(vec2 p, float r) {
    const vec3 k = vec3(-0.866025404, 0.5, 0.577350269);
    p = abs(p);
    p -= 2.0 * min(dot(k.xy, p), 0.0) * k.xy;
    p -= vec2(clamp(p.x, -k.z * r, k.z * r), r);
    return length(p) * sign(p.y);
}
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355339;
    vec2 a = p - vec2(0.0, 1.0);
    vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}
// The distance to symbol i (0 to 9) of radius r.
float Symbol(int i, vec2 p, float r) {
    if (i == 0) return length(p) - r * 0.9;
    if (i == 1) return Triangle(p + vec2(0.0, r * 0.2), r * 1.05);
    if (i == 2) return Box(p, vec2(r * 0.8), r * 0.08);
    if (i == 3) return Star(p, r * 1.05, 0.42);
    if (i == 4) return min(Box(Turn45(p), vec2(r, r * 0.28), r * 0.05), Box(Turn45(p).yx, vec2(r, r * 0.28), r * 0.05));
    if (i == 5) return Box(Turn45(p), vec2(r * 0.72), r * 0.06);
    if (i == 6) return Heart((p + vec2(0.0, r * 0.95)) / (r * 1.9)) * r * 1.9;
    if (i == 7) return Hexagon(p.yx, r * 0.85);
    if (i == 8) return min(Box(p, vec2(r, r * 0.3), r * 0.05), Box(p, vec2(r * 0.3, r), r * 0.05));
    return abs(length(p) - r * 0.62) - r * 0.3;
}

void main() {
    if (vCorner.x > uFill) discard;
    vec2 p = (vCorner - 0.5) * uSize;
    float m = min(uSize.x, uSize.y);
    vec3 rgb = uColor.rgb;
    float a = 1.0;
    if (kShape == 1) {
        a = Cover(Box(p, uSize * 0.5, min(m * 0.22, 44.0)));
        rgb *= mix(0.86, 1.0, smoothstep(0.0, 0.5, vCorner.y));
    } else if (kShape == 2) {
        float r = length(p) / (m * 0.5);
        a = Cover(length(p) - m * 0.5);
        vec3 gold = vec3(1.0, 0.8, 0.18);
        vec3 colour = r > 0.8 ? gold * 0.78 : gold;
        if (r < 0.8 && Box(p, vec2(m * 0.06, m * 0.22), m * 0.05) < 0.0) colour = vec3(1.0, 0.93, 0.55);
        rgb *= colour;
    } else if (kShape == 3) {
        a = Cover(length(p) - m * 0.5);
    } else if (kShape == 4) {
        a = texture(uTexture, vUv).a;
    } else if (kShape == 5) {
        float body = Box(p - vec2(0.0, -m * 0.14), vec2(m * 0.34, m * 0.26), m * 0.06);
        vec2 s = p - vec2(0.0, m * 0.12);
        float shackle = max(abs(length(s) - m * 0.2) - m * 0.055, -s.y);
        shackle = min(shackle, max(abs(abs(s.x) - m * 0.2) - m * 0.055, max(s.y, -s.y - m * 0.06)));
        a = Cover(min(body, shackle));
    } else if (kShape == 6) {
        float finger = Box(p - vec2(-m * 0.08, m * 0.14), vec2(m * 0.11, m * 0.3), m * 0.11);
        float palm = Box(p - vec2(m * 0.04, -m * 0.22), vec2(m * 0.26, m * 0.2), m * 0.12);
        float d = min(finger, palm);
        a = Cover(d);
        if (d > -m * 0.035) rgb = vec3(0.15);
    } else if (kShape == 7) {
        float button = Box(p, uSize * 0.5, m * 0.22);
        a = Cover(button);
        vec2 c = p - vec2(0.0, m * 0.06);
        float angle = atan(c.y, c.x);
        float arc = abs(length(c) - m * 0.2) - m * 0.045;
        if (angle < -0.4 && angle > -2.2) arc = 1e3;
        vec2 head = c - vec2(-m * 0.2, -m * 0.02);
        float tip = max(abs(head.x) - m * 0.1 + head.y * 0.9, -head.y - m * 0.08);
        float mark = min(arc, max(tip, head.y - m * 0.1));
        if (mark < 0.0) rgb = vec3(1.0);
    } else if (kShape == 8) {
        a = Cover(length(p) - m * 0.5);
        float r = length(p);
        float teeth = smoothstep(-0.25, 0.25, cos(atan(p.y, p.x) * 8.0));
        float gear = max(r - m * mix(0.24, 0.31, teeth), m * 0.1 - r);
        rgb = mix(rgb, vec3(1.0), Cover(gear));
    } else if (kShape == 9) {
        a = Cover(length(p) - m * 0.5);
        vec2 q = vec2(p.x + p.y, p.x - p.y) * 0.70710678;
        float cross = min(Box(q, vec2(m * 0.24, m * 0.05), m * 0.04), Box(q.yx, vec2(m * 0.24, m * 0.05), m * 0.04));
        rgb = mix(rgb, vec3(1.0), Cover(cross));
    } else if (kShape == 10) {
        a = Cover(Box(p, uSize * 0.5, m * 0.5));
    } else if (kShape == 11) {
        float disc = length(p) - m * 0.46;
        a = Cover(disc - m * 0.04);
        rgb = mix(vec3(0.08), rgb, Cover(disc));
        float bar = Box(p - vec2(0.0, m * 0.08), vec2(m * 0.065, m * 0.2), m * 0.05);
        float spot = length(p + vec2(0.0, m * 0.25)) - m * 0.075;
        rgb = mix(rgb, vec3(1.0), Cover(min(bar, spot)));
    } else if (kShape >= 12 && kShape <= 21) {
        float d = Symbol(kShape - 12, p, m * 0.4);
        float rim = m * 0.07;
        a = Cover(d - rim);
        rgb = mix(vec3(0.08, 0.08, 0.1), rgb, Cover(d));
    } else if (kShape == 22) {
        // A heart: two round lobes over a point, 1.1 units high, one unit 0.8 of the
        // smaller side.
        float s = m * 0.8;
        vec2 q = p / s + vec2(0.0, 0.55);
        q.x = abs(q.x);
        float d;
        if (q.y + q.x > 1.0) {
            d = length(q - vec2(0.25, 0.75)) - 0.35355339;
        } else {
            vec2 e = q - 0.5 * max(q.x + q.y, 0.0);
            d = sqrt(min(dot(q - vec2(0.0, 1.0), q - vec2(0.0, 1.0)), dot(e, e))) * sign(q.x - q.y);
        }
        a = Cover(d * s);
        rgb *= mix(0.85, 1.0, smoothstep(0.2, 0.8, vCorner.y));
    } else if (kShape == 23) {
        // A round button with a white arrow turning back on itself.
        a = Cover(length(p) - m * 0.5);
        float angle = atan(p.y, p.x);
        float arc = abs(length(p) - m * 0.22) - m * 0.05;
        if (angle > 1.2 && angle < 2.2) arc = 1e3;
        vec2 t = p - vec2(-m * 0.01, m * 0.22);
        float head = max(t.x - m * 0.09, abs(t.y) - m * 0.13 * (t.x + m * 0.09) / (m * 0.18));
        rgb = mix(rgb, vec3(1.0), Cover(min(arc, head)));
    }
    fragColor = vec4(rgb, uColor.a * a);
}
)";

}  // namespace desktop::shaders
