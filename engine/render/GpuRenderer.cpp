/*
 * Draws a FrameList with OpenGL: the sun's shadow map first, then sky, opaque batches, outlines,
 * transparent batches, particles and lines into the framebuffer bound on entry. Init links the
 * programs and makes the shared buffers, and has to succeed before Draw. Meshes and textures are
 * uploaded when first used, cached by id and version, and freed some frames after their last owner
 * lets go. Uniforms, bindings and GL switches carry over from step to step, so the order inside
 * Draw matters. DrawToPixels runs the same Draw on an offscreen target and reads the result back.
 */
#include "engine/render/GpuRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureBuilder.h"

namespace engine {
namespace {

// Shader bodies are written once for desktop GL 3.3 core and GLSL ES 3.00; only the
// version line differs.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in float aBone;
uniform mat4 uViewProj;
uniform float uPush;
uniform int uBoneCount;        // a skinned batch: bone matrices per instance in uBones (0: rigid)
uniform highp sampler2D uBones;  // row = instance, four texels a bone
out vec3 vPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  if (uBoneCount > 0) {
    int c = int(aBone + 0.5) * 4;
    model = model * mat4(texelFetch(uBones, ivec2(c, gl_InstanceID), 0), texelFetch(uBones, ivec2(c + 1, gl_InstanceID), 0),
                         texelFetch(uBones, ivec2(c + 2, gl_InstanceID), 0), texelFetch(uBones, ivec2(c + 3, gl_InstanceID), 0));
  }
  mat3 nm = transpose(inverse(mat3(model)));
  vNormal = normalize(nm * aNormal);
  vec4 wp = model * vec4(aPos, 1.0);
  wp.xyz += vNormal * uPush;
  vPos = wp.xyz;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * wp;
}
)";

// Shades one fragment of a mesh batch. A point light falls off with the square of (1 - distance /
// range): at half range a surface facing it gets 0.25 of its colour and one facing away 0.0625.
// Fog keeps exp(-(density * distance)^2) of the fragment, so density 0.01 at 100 units leaves
// about 37 percent. Unlit batches skip the lighting but still take emission, fog and far fade. The
// light arrays hold 8 entries, the same cap DrawBatches applies.
const char* kMeshFs = R"(
in vec3 vPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform int uMode;            // 0 lit, 1 unlit, 2 flat colour (outline), 3 moon
uniform vec4 uColor;
uniform vec4 uAddColor;
uniform vec4 uEmission;
uniform sampler2D uTex;
uniform vec4 uTexST;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec4 uFog;            // rgb colour, a density (0: no fog)
uniform float uReflect;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // camera-relative position, range
uniform vec4 uLightColor[8];
uniform vec2 uFade;           // far fade start, end (end 0: none)
uniform int uShadows;         // 1: the sun's light passes the shadow map
uniform mat4 uShadowVP;       // camera-relative world to the map's clip space
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;   // one texel of the map in its uv
uniform vec4 uSkyHorizon;     // the sky's colours, as its own shader mixes them
uniform vec4 uSkyTop;
uniform vec2 uSkyShape;       // fog power, day blend
layout(location = 0) out vec4 oColor;
vec3 SkyColour(vec3 d) {
  float band = pow(1.0 - clamp(d.y, 0.0, 1.0), max(uSkyShape.x, 0.01));
  return mix(uSkyTop.rgb, uSkyHorizon.rgb, band);
}
// How much of the sun reaches this point: 1 in the open, 0 in full shadow. Four
// compared taps, each itself a blend of four (the hardware's compare with linear filter).
float SunVisible(vec3 n) {
  vec4 s = uShadowVP * vec4(vPos + n * 0.06, 1.0);
  vec3 p = s.xyz / s.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = vec2(float(i & 1) - 0.5, float(i >> 1) - 0.5) * uShadowTexel * 1.5;
    lit += texture(uShadowMap, vec3(p.xy + o, p.z - 0.0015));
  }
  // The map's edge fades back to full light, so its border is never seen as a line.
  vec2 e = min(p.xy, 1.0 - p.xy);
  return mix(1.0, lit * 0.25, smoothstep(0.0, 0.08, min(e.x, e.y)));
}
void main() {
  if (uMode == 2) { oColor = uColor; return; }
  vec4 albedo = vColor * uColor * texture(uTex, vUv * uTexST.xy + uTexST.zw);
  vec3 col = albedo.rgb;
  if (uMode == 0) {
    vec3 n = normalize(vNormal);
    // Hemispheric ambient: faces turned to the sky get a little more.
    vec3 light = uAmbient * (0.8 + 0.2 * n.y);
    float sun = max(dot(n, -uSunDir), 0.0);
    if (uShadows == 1 && sun > 0.0) sun *= SunVisible(n);
    light += uSunColor * sun;
    for (int i = 0; i < uLightCount; ++i) {
      vec3 d = uLightPos[i].xyz - vPos;
      float dist = max(length(d), 1e-4);
      float att = clamp(1.0 - dist / uLightPos[i].w, 0.0, 1.0);
      light += uLightColor[i].rgb * att * att * (0.25 + 0.75 * max(dot(n, d / dist), 0.0));
    }
    vec3 v = normalize(-vPos);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * uReflect * 0.12;
    col = col * light + uAmbient * rim;
  }
  col += uEmission.rgb;
  float dist = length(vPos);
  float f = exp(-pow(uFog.a * dist, 2.0));
  col = mix(uFog.rgb, col, f);
  // Far away everything melts into the sky behind it, before it is no longer drawn.
  if (uFade.y > 0.0) col = mix(col, SkyColour(vPos / max(dist, 1e-4)), smoothstep(uFade.x, uFade.y, dist));
  // "_AddColor" adds to all four channels: a transparent moon shows only what it adds
  // (transparent black hides it).
  if (uMode == 3) { oColor = vec4(col + uAddColor.rgb, clamp(albedo.a + uAddColor.a, 0.0, 1.0)); return; }
  oColor = vec4(col, albedo.a);
}
)";

// The shadow pass writes depth alone, so there is nothing to output. Linked with kMeshVs, it gives
// casters the same instancing and bones as the visible draw.
const char* kDepthFs = R"(
void main() {}
)";

// The position doubles as the direction, since the camera sits at the origin. With z replaced by w
// the divide gives a depth of exactly 1, which passes against the cleared depth buffer because
// Draw compares with GL_LEQUAL.
const char* kSkyVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
out vec3 vDir;
void main() {
  vDir = aPos;
  vec4 p = uViewProj * vec4(aPos, 1.0);
  gl_Position = p.xyww;   // on the far plane
}
)";

// The band is 1 at and below the horizon and falls off upwards: with a power of 27, a height of
// 0.1 gives 0.9^27, about 0.06, so the fog colour is nearly gone there. SkyColour in kMeshFs
// repeats this formula; change both together, or distant meshes fade to a colour that differs from
// the sky behind them.
const char* kSkyFs = R"(
in vec3 vDir;
uniform vec4 uFogColor;
uniform vec4 uNightColor;
uniform vec4 uDayTop;
uniform float uFogPower;
uniform float uBlend;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 d = normalize(vDir);
  float h = clamp(d.y, 0.0, 1.0);
  float band = pow(1.0 - h, max(uFogPower, 0.01));
  vec3 top = mix(uDayTop.rgb, uNightColor.rgb, clamp(uBlend, 0.0, 1.0));
  oColor = vec4(mix(top, uFogColor.rgb, band), 1.0);
}
)";

// Sprite corners arrive camera-relative from the CPU, so there is no model matrix. Locations 0, 2
// and 3 match SetVertexLayout; the other fields of Vertex are not read.
const char* kSpriteVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
out vec3 vPos;
out vec4 vColor;
out vec2 vUv;
void main() {
  vPos = aPos;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Additive sprites are dimmed by fog instead of mixed towards its colour, because adding the fog
// colour would brighten whatever lies behind a distant glow.
const char* kSpriteFs = R"(
in vec3 vPos;
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec4 uFog;
uniform int uAdditive;
uniform vec3 uTint;           // scene light on smoke-like particles; white for glows and lines
layout(location = 0) out vec4 oColor;
void main() {
  vec4 c = vColor * texture(uTex, vUv);
  c.rgb *= uTint;
  float f = exp(-pow(uFog.a * length(vPos), 2.0));
  if (uAdditive == 1) c.rgb *= f; else c.rgb = mix(uFog.rgb, c.rgb, f);
  oColor = c;
}
)";

// Looks a uniform up by name once and keeps the answer, including the -1 for a name the linked
// program does not use; GL ignores glUniform calls at -1. Locations belong to one link of the
// program, so linking again into the same struct would need locs cleared.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locs;
  GLint Loc(const char* n) {
    auto it = locs.find(n);
    if (it != locs.end()) return it->second;
    const GLint l = glGetUniformLocation(id, n);
    locs.emplace(n, l);
    return l;
  }
};

// Returns 0 after logging the compiler's message, which Link tests for. Otherwise the caller owns
// the shader.
GLuint Compile(GLenum type, const std::string& src) {
  const GLuint s = glCreateShader(type);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("render: shader does not compile: ") + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// One interleaved layout for meshes and sprites, copied byte for byte into the vertex buffers. The
// field types must agree with the component counts in SetVertexLayout, which takes its offsets
// from the struct. The bone index travels as a float and kMeshVs rounds it back.
struct Vertex {
  Vector3 pos, normal;
  Color color;
  Vector2 uv;
  float bone = 0.0f;
};

// The GPU copy of a mesh. The weak owner does not keep the mesh alive; it lets Purge see that it
// is gone. A vao of 0 means nothing has been created yet, and version tells which state of the
// mesh the buffers hold.
struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
};
// Follows the scheme of GpuMesh, with id 0 for a texture not yet created.
struct GpuTexture {
  std::weak_ptr<Texture> owner;
  uint64_t version = 0;
  GLuint id = 0;
};

// Records the attributes in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. Locations 4 to 7 are left for the per-instance
// matrix that Upload sets, which is why the bone sits at 8.
void SetVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, bone)));
}

// A soft round blob for particles.
TexturePtr ParticleBlob() {
  auto t = std::make_shared<Texture>(32, 32);
  // Clamped, so filtering at the border does not blend in the opposite edge.
  t->repeat = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 16 - 1, dy = (static_cast<float>(y) + 0.5f) / 16 - 1;
      // Distance from the centre in radii: pixel 0 sits at -0.97 and pixel 16 at 0.03. Corners lie
      // beyond 1 and clamp to zero alpha.
      const float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      // Smoothstep of the falloff: 0.5 stays 0.5, while both ends flatten out so neither the rim
      // nor the centre shows a crease.
      t->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
    }
  return t;
}

}  // namespace

// Holds the GL objects and caches. Its helpers set uniforms on the program in use and bind
// material textures on the active unit, so callers choose the program first and leave unit 0
// active.
struct GpuRenderer::Impl {
  Program mesh, sky, sprite, depth;
  // The contents of instanceVbo are replaced for each draw, but its name must stay the same: the
  // vertex arrays made in Upload point at it.
  GLuint instanceVbo = 0, spriteVao = 0, spriteVbo = 0;
  GLuint boneTex = 0;  // a skinned batch's bone matrices (RGBA32F), on texture unit 2
  GLuint shadowFbo = 0, shadowTex = 0;
  static constexpr int kShadowSize = 2048;
  static constexpr float kShadowRadius = FrameList::kShadowRadius;
  // Written by DrawShadowMap and read by Draw in the same frame; it takes camera-relative
  // positions.
  Matrix4 shadowVP{1.0f};
  // Keyed by mesh id. References into an unordered_map survive a rehash, so the GpuMesh& from
  // Upload holds until Purge erases the entry.
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  TexturePtr white = TextureBuilder::Solid(Color(1.0f));
  TexturePtr blob = ParticleBlob();
  int width = 1, height = 1;
  int frames = 0;
  // Scratch for one draw call: Quad and the line code append, DrawSprites uploads and empties it.
  std::vector<Vertex> spriteVerts;

  // Builds a program from two shader bodies. The #version line has to come first in the source, so
  // it is put in front here; GLSL ES also needs a default float precision in the fragment stage.
  // Returns false after a compile or link error, which is logged.
  bool Link(Program& p, const char* vs, const char* fs) {
    const std::string head = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    const GLuint v = Compile(GL_VERTEX_SHADER, head + vs), f = Compile(GL_FRAGMENT_SHADER, head + fs);
    if (!v || !f) return false;
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it; GL frees it once the program is gone.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048];
      glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
      Log::Error(std::string("render: shaders do not link: ") + log);
      return false;
    }
    return true;
  }

  // Returns the mesh's GPU copy, filling it when the mesh is new or its version has changed. It
  // needs instanceVbo from Init. An upload changes the vertex array and GL_ARRAY_BUFFER bindings,
  // so callers bind theirs afterwards.
  GpuMesh& Upload(const MeshPtr& m) {
    GpuMesh& g = meshes[m->id()];
    if (g.vao && g.version == m->version()) return g;
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      SetVertexLayout();
      // An attribute pointer keeps the buffer bound at the moment it is set, so 4 to 7 read the
      // shared instance buffer while the others read this mesh's own. A matrix takes four slots of
      // 16 bytes, and the divisor of 1 advances them once per instance instead of once per vertex.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(4 + i);
        glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4), reinterpret_cast<void*>(sizeof(Vector4) * i));
        glVertexAttribDivisor(4 + i, 1);
      }
      // Unlike GL_ARRAY_BUFFER, the index buffer binding is stored in the vertex array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    }
    g.owner = m;
    g.version = m->version();
    // Attribute arrays shorter than positions are filled up: normals point up, colours are white,
    // uvs and bones are 0. A mesh without colours thus shows its material colour unchanged.
    std::vector<Vertex> v(m->positions.size());
    for (size_t i = 0; i < v.size(); ++i)
      v[i] = {m->positions[i], i < m->normals.size() ? m->normals[i] : Vector3(0, 1, 0),
              i < m->colors.size() ? m->colors[i] : Color(1.0f), i < m->uvs.size() ? m->uvs[i] : Vector2(0.0f),
              i < m->bones.size() ? float(m->bones[i]) : 0.0f};
    // The vertex array comes first: binding the index buffer while another mesh's array is bound
    // would replace that mesh's indices.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
                 m->indices.data(), GL_STATIC_DRAW);
    g.count = static_cast<GLsizei>(m->indices.size());
    return g;
  }

  // A batch's bones for `p` (bound to unit 2 for a skinned batch; uBoneCount 0 otherwise).
  void BindBones(Program& p, const FrameList::Batch& b) {
    // Bones go into a texture with one row per instance and four texels a matrix: 3 instances of
    // 20 bones make 80 by 3 texels from 60 matrices. If the pose count does not match, the batch
    // is drawn rigid, so the upload cannot read past the end of bonePoses.
    const size_t instances = b.models.size();
    const bool skinned = b.boneCount > 0 && b.bonePoses.size() == instances * size_t(b.boneCount);
    glUniform1i(p.Loc("uBoneCount"), skinned ? b.boneCount : 0);
    if (!skinned) return;
    if (!boneTex) {
      glGenTextures(1, &boneTex);
      glBindTexture(GL_TEXTURE_2D, boneTex);
      // No mipmaps are made here, and GL's default mipmapped filter would leave the texture
      // incomplete.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, boneTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4 * b.boneCount, static_cast<GLsizei>(instances), 0, GL_RGBA, GL_FLOAT,
                 b.bonePoses.data());
    // BindTexture works on the active unit, which the rest of the drawing takes to be 0.
    glActiveTexture(GL_TEXTURE0);
  }

  // Binds the texture, uploading it when its version differs from the GPU copy. Null becomes
  // white, so multiplying by it leaves the colour as it is.
  void BindTexture(const TexturePtr& t) {
    const TexturePtr& tex = t ? t : white;
    GpuTexture& g = textures[tex->id()];
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version == tex->version()) return;
    g.owner = tex;
    g.version = tex->version();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // Wrap and filter are applied together with an upload, so a change to repeat or filterPoint
    // shows once the version changes too.
    const GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, tex->filterPoint ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->filterPoint ? GL_NEAREST : GL_LINEAR);
  }

  // Frees GPU copies of meshes and textures that nothing holds any more.
  void Purge() {
    // An expired owner means that no shared pointer to the mesh is left. erase returns the next
    // entry, which keeps the loop valid.
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (it->second.owner.expired()) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.owner.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Selects the program first, because glUniform acts on the one in use. Fog that is off is sent
  // as density 0, which makes the shader's factor exp(0) = 1. For sprites this fog serves the
  // whole pass; DrawBatches sends its own for each batch.
  void FrameUniforms(Program& p, const FrameList& f, const Matrix4& vp) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, &vp[0][0]);
    const Vector4 fog(Vector3(RenderSettings::fogColor), RenderSettings::fog ? RenderSettings::fogDensity : 0.0f);
    glUniform4fv(p.Loc("uFog"), 1, &fog[0]);
    glUniform1i(p.Loc("uTex"), 0);
  }

  // Draws the batches in list order, one instanced call each, with the mesh program already in use
  // and blending and depth writes as the caller set them. Uniforms keep their values between
  // draws, so the material's are sent for each batch even when zero; otherwise a moon's added
  // colour would carry over to the next batch.
  void DrawBatches(const std::vector<FrameList::Batch>& list, const FrameList& f, bool sky = false) {
    Program& p = mesh;
    for (const FrameList::Batch& b : list) {
      const Material& m = *b.material;
      glUniform1i(p.Loc("uMode"), m.shader == "Moon" ? 3 : m.shader == "Unlit" ? 1 : 0);
      // The moon belongs to the sky: no fog between it and the eye.
      const bool fogged = RenderSettings::fog && m.shader != "Moon" && !sky;
      const Vector4 fog(Vector3(RenderSettings::fogColor), fogged ? RenderSettings::fogDensity : 0.0f);
      glUniform4fv(p.Loc("uFog"), 1, &fog[0]);
      // An end of 0 switches the far fade off in the shader, so the moon and other sky details do
      // not melt away with distance.
      const Vector2 fade = fogged ? Vector2(f.fadeStart, f.fadeEnd) : Vector2(0.0f);
      glUniform2fv(p.Loc("uFade"), 1, &fade[0]);
      const Color c = m.color();
      glUniform4fv(p.Loc("uColor"), 1, &c[0]);
      const Color add = m.shader == "Moon" ? m.GetColor("_AddColor") : Color(0.0f);
      glUniform4fv(p.Loc("uAddColor"), 1, &add[0]);
      const Color em = m.GetColor("_Emission");
      glUniform4fv(p.Loc("uEmission"), 1, &em[0]);
      const Vector4 st(m.mainTextureScale, m.mainTextureOffset);
      glUniform4fv(p.Loc("uTexST"), 1, &st[0]);
      BindTexture(m.mainTexture());
      Vector4 lp[8], lc[8];
      // Lights past the eighth are dropped, since the shader's arrays hold 8. With no lights the
      // arrays keep old values, which the count of 0 hides.
      const int n = static_cast<int>(std::min<size_t>(b.lights.size(), 8));
      for (int i = 0; i < n; ++i) {
        const PointLightData& l = f.pointLights[static_cast<size_t>(b.lights[static_cast<size_t>(i)])];
        lp[i] = Vector4(l.position, l.range);
        lc[i] = l.color;
      }
      glUniform1i(p.Loc("uLightCount"), n);
      if (n) {
        glUniform4fv(p.Loc("uLightPos"), n, &lp[0][0]);
        glUniform4fv(p.Loc("uLightColor"), n, &lc[0][0]);
      }
      BindBones(p, b);
      GpuMesh& g = Upload(b.mesh);
      // Bound after Upload, which may have left the mesh's own buffer bound. glBufferData replaces
      // the contents, while draws already issued keep the matrices they were given.
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.models.size() * sizeof(Matrix4)), b.models.data(),
                   GL_STREAM_DRAW);
      glBindVertexArray(g.vao);
      glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.models.size()));
    }
    // The outlines use this program without calling BindBones, so the last batch's bones must not
    // stay switched on.
    glUniform1i(p.Loc("uBoneCount"), 0);
  }

  // Draws the collected quads in one call with the texture the caller has bound, then empties the
  // list. The sprite program must be in use. Additive sprites add their colour times alpha and
  // cover nothing; the others blend over what is behind them.
  void DrawSprites(bool additive, const Vector3& tint = Vector3(1.0f)) {
    if (spriteVerts.empty()) return;
    glUniform3fv(sprite.Loc("uTint"), 1, &tint[0]);
    glUniform1i(sprite.Loc("uAdditive"), additive ? 1 : 0);
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVerts.size() * sizeof(Vertex)), spriteVerts.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteVerts.size()));
    spriteVerts.clear();
  }
  // Makes the shadow map on first use and reports whether there is one. Creating it changes the
  // framebuffer binding, so DrawShadowMap puts the earlier one back right after the call.
  bool ShadowTarget() {
    if (shadowFbo) return true;
    glGenTextures(1, &shadowTex);
    glBindTexture(GL_TEXTURE_2D, shadowTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // sampler2DShadow needs compare mode: a comparison gives 1 where the tested depth is no
    // greater than the stored one and 0 behind it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
    // There is no colour attachment, so drawing and reading colour are both switched off; desktop
    // GL could otherwise find the framebuffer incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("render: the shadow map cannot be made; drawing without shadows");
      glDeleteFramebuffers(1, &shadowFbo);
      glDeleteTextures(1, &shadowTex);
      // Zero names tell the destructor there is nothing to free and let a later call try again.
      shadowFbo = shadowTex = 0;
      return false;
    }
    return true;
  }

  // The sun's view of a square about the camera, reaching further ahead than behind, its
  // centre snapped to whole texels in the sun's frame so the edges do not crawl as the
  // camera moves. Draws the shadow casters' depth; false when there is no map.
  bool DrawShadowMap(const FrameList& f) {
    GLint previous = 0;  // the window's framebuffer, or the offscreen target drawn into
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    const bool ready = ShadowTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!ready) return false;
    // The way the light travels, from the sun towards the ground; it must not be zero.
    Vector3 dir = glm::normalize(f.sunDirection);
    // lookAt breaks down when up is parallel to the view direction, so a sun within about 8
    // degrees of the vertical uses the x axis instead.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    const Matrix4 turn = glm::lookAt(Vector3(0.0f), dir, up);  // the sun's frame, no translation
    const Matrix4 invView = glm::inverse(f.view);
    Vector3 ahead = -Vector3(invView[2]);  // the view mirrors z: the camera looks along -z of its inverse
    // Only the level heading counts. Looking straight up or down leaves none, and the map is then
    // centred on the camera itself.
    ahead.y = 0.0f;
    ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vector3(0.0f);
    // Camera-relative focus; snapped in world terms (the camera's own place included).
    const Vector3 focusWorld = f.cameraPosition + ahead * (kShadowRadius * 0.55f);
    Vector3 ls = Vector3(turn * engine::Vector4(focusWorld, 1.0f));
    // One texel covers 90 / 2048, about 0.044 units. A sun-frame x of 10 lies in texel 227 and
    // snaps to about 9.976.
    const float texel = 2.0f * kShadowRadius / float(kShadowSize);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    // Back to camera-relative, the space of the instance matrices and of vPos in the shader.
    const Vector3 snapped = Vector3(glm::inverse(turn) * engine::Vector4(ls, 1.0f)) - f.cameraPosition;
    // The eye stands 200 units sunward of the centre and the depth range runs from 1 to 400, so
    // the map catches casters up to 199 units towards the sun and 200 units beyond the centre.
    const Matrix4 view = glm::lookAt(snapped - dir * 200.0f, snapped, up);
    const Matrix4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 400.0f);
    shadowVP = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // glClear obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Open boxes and single faces cast too: no culling; a slope-scaled offset against acne.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth.id);
    glUniformMatrix4fv(depth.Loc("uViewProj"), 1, GL_FALSE, &shadowVP[0][0]);
    glUniform1f(depth.Loc("uPush"), 0.0f);
    for (const FrameList::Batch& b : f.shadowCasters) {
      BindBones(depth, b);
      GpuMesh& g = Upload(b.mesh);
      glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.models.size() * sizeof(Matrix4)), b.models.data(),
                   GL_STREAM_DRAW);
      glBindVertexArray(g.vao);
      glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.models.size()));
    }
    glUniform1i(depth.Loc("uBoneCount"), 0);
    // Left on, the offset would also shift the depth of the visible scene.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
  }

  // Appends two triangles around the centre c. ax and ay are half the width and half the height as
  // vectors, so ax = (1, 0, 0) makes a quad 2 wide. u runs along ax and v along ay.
  void Quad(const Vector3& c, const Vector3& ax, const Vector3& ay, const Color& col, float u0 = 0, float u1 = 1) {
    const Vertex a{c - ax - ay, {}, col, {u0, 0}}, b{c + ax - ay, {}, col, {u1, 0}};
    const Vertex d{c + ax + ay, {}, col, {u1, 1}}, e{c - ax + ay, {}, col, {u0, 1}};
    spriteVerts.insert(spriteVerts.end(), {a, b, d, a, d, e});
  }
};

GpuRenderer::GpuRenderer() : _impl(std::make_unique<Impl>()) {}
GpuRenderer::~GpuRenderer() {
  // Init links the mesh program first, so an id of 0 means it got no further and there may be no
  // context to call. Otherwise the context must still be current. GL ignores the name 0 in
  // deletes, which covers an Init that stopped halfway.
  if (!_impl->mesh.id) return;
  for (auto& [id, m] : _impl->meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : _impl->textures) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &_impl->instanceVbo);
  if (_impl->boneTex) glDeleteTextures(1, &_impl->boneTex);
  glDeleteBuffers(1, &_impl->spriteVbo);
  glDeleteVertexArrays(1, &_impl->spriteVao);
  for (Program* p : {&_impl->mesh, &_impl->sky, &_impl->sprite, &_impl->depth}) glDeleteProgram(p->id);
  if (_impl->shadowFbo) glDeleteFramebuffers(1, &_impl->shadowFbo);
  if (_impl->shadowTex) glDeleteTextures(1, &_impl->shadowTex);
}

// Needs a current GL context and comes before the first Draw. It stops at the first program that
// fails and returns false.
bool GpuRenderer::Init() {
  Impl& d = *_impl;
  if (!d.Link(d.mesh, kMeshVs, kMeshFs) || !d.Link(d.sky, kSkyVs, kSkyFs) || !d.Link(d.sprite, kSpriteVs, kSpriteFs) ||
      !d.Link(d.depth, kMeshVs, kDepthFs))
    return false;
  // Uniform values stay with their program, so the bone texture's unit is set just once. Unit 0
  // serves the material textures and unit 1 the shadow map.
  for (Program* p : {&d.mesh, &d.depth}) {
    glUseProgram(p->id);
    glUniform1i(p->Loc("uBones"), 2);
    glUniform1i(p->Loc("uBoneCount"), 0);
  }
  glUseProgram(0);
  glGenBuffers(1, &d.instanceVbo);
  glGenVertexArrays(1, &d.spriteVao);
  glGenBuffers(1, &d.spriteVbo);
  glBindVertexArray(d.spriteVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.spriteVbo);
  SetVertexLayout();
  glBindVertexArray(0);
  return true;
}

// Stores the size for the next Draw to apply. It is at least 1 by 1, even for a window without
// area.
void GpuRenderer::SetViewport(int w, int h) {
  _impl->width = std::max(w, 1);
  _impl->height = std::max(h, 1);
}

// The target framebuffer must be bound before the call and is bound again when it returns. The
// particle and line pointers in the list are raw, so their objects must live until then.
void GpuRenderer::Draw(const FrameList& f) {
  Impl& d = *_impl;
  // Offscreen draws count towards the 120 as well. Purging comes before any GpuMesh& is taken, and
  // the meshes in f are held by shared pointer, so their copies are kept.
  if (++d.frames % 120 == 0) d.Purge();
  const bool shadows = f.hasCamera && f.shadows && d.DrawShadowMap(f);
  // Set after the shadow pass, which leaves its own 2048 by 2048 viewport behind.
  glViewport(0, 0, d.width, d.height);
  glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, f.clearAlpha);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!f.hasCamera) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our world is left-handed (+z forward); the mirrored view flips the winding.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  const Matrix4 vp = f.projection * f.view;

  if (f.skyMaterial && f.skyMesh) {
    const Material& m = *f.skyMaterial;
    glUseProgram(d.sky.id);
    glUniformMatrix4fv(d.sky.Loc("uViewProj"), 1, GL_FALSE, &vp[0][0]);
    const Color fogC = m.GetColor("_FogColor"), night = m.GetColor("_NightColor");
    // This fallback colour and the power of 27 appear again for the far fade below. Keep the two
    // places equal, or distant meshes melt into a colour the dome does not have.
    const Color top = m.HasProperty("_DayTopColor") ? m.GetColor("_DayTopColor") : Color(0.36f, 0.58f, 0.86f, 1);
    glUniform4fv(d.sky.Loc("uFogColor"), 1, &fogC[0]);
    glUniform4fv(d.sky.Loc("uNightColor"), 1, &night[0]);
    glUniform4fv(d.sky.Loc("uDayTop"), 1, &top[0]);
    glUniform1f(d.sky.Loc("uFogPower"), m.HasProperty("_FogPower") ? m.GetFloat("_FogPower") : 27.0f);
    glUniform1f(d.sky.Loc("uBlend"), m.GetFloat("_DayBlendFactor"));
    GpuMesh& g = d.Upload(f.skyMesh);
    // The dome writes no depth, so whatever is drawn later covers it.
    glDepthMask(GL_FALSE);
    glCullFace(GL_FRONT);  // seen from inside
    glBindVertexArray(g.vao);
    // The instance attributes are unused by the sky program; draw one instance.
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
    const Matrix4 id(1.0f);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Matrix4), &id[0][0], GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, 1);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
  }

  d.FrameUniforms(d.mesh, f, vp);
  glUniform1f(d.mesh.Loc("uPush"), 0.0f);
  glUniform3fv(d.mesh.Loc("uSunDir"), 1, &f.sunDirection[0]);
  glUniform3fv(d.mesh.Loc("uSunColor"), 1, &f.sunColor[0]);
  glUniform3fv(d.mesh.Loc("uAmbient"), 1, &RenderSettings::ambientLight[0]);
  glUniform1f(d.mesh.Loc("uReflect"), RenderSettings::reflectionIntensity);
  glUniform1i(d.mesh.Loc("uShadows"), shadows ? 1 : 0);
  // Set even without shadows: left at its default of 0 it would share a unit with uTex, and GL
  // refuses to draw when two sampler types point at the same unit.
  glUniform1i(d.mesh.Loc("uShadowMap"), 1);
  if (shadows) {
    glUniformMatrix4fv(d.mesh.Loc("uShadowVP"), 1, GL_FALSE, &d.shadowVP[0][0]);
    glUniform1f(d.mesh.Loc("uShadowTexel"), 1.0f / float(Impl::kShadowSize));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.shadowTex);
    glActiveTexture(GL_TEXTURE0);
  }
  {
    // The far fade ends in the sky's own colour in each direction (the fog's without a sky).
    Color horizon = RenderSettings::fogColor, top = RenderSettings::fogColor;
    // Without a sky both colours are the fog's, so the band makes no difference whatever the
    // power.
    Vector2 shape(1.0f, 0.0f);
    if (f.skyMaterial) {
      const Material& m = *f.skyMaterial;
      horizon = m.GetColor("_FogColor");
      const Color day = m.HasProperty("_DayTopColor") ? m.GetColor("_DayTopColor") : Color(0.36f, 0.58f, 0.86f, 1);
      const float blend = std::clamp(m.GetFloat("_DayBlendFactor"), 0.0f, 1.0f);
      // The same mix kSkyFs makes for its top colour, done here once per frame instead of per
      // fragment.
      top = glm::mix(day, m.GetColor("_NightColor"), blend);
      shape = Vector2(m.HasProperty("_FogPower") ? m.GetFloat("_FogPower") : 27.0f, blend);
    }
    glUniform4fv(d.mesh.Loc("uSkyHorizon"), 1, &horizon[0]);
    glUniform4fv(d.mesh.Loc("uSkyTop"), 1, &top[0]);
    glUniform2fv(d.mesh.Loc("uSkyShape"), 1, &shape[0]);
  }
  if (!f.sky.empty()) {
    // Sky details sit behind everything: blended over the dome, leaving depth untouched.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    d.DrawBatches(f.sky, f, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  d.DrawBatches(f.opaque, f);

  if (!f.outlines.empty()) {
    // One clean silhouette: the outlined meshes mark the stencil where they are drawn, then
    // the same meshes grown by the width about their centre are drawn in the flat colour
    // only outside that mark. (Pushing flat-shaded faces out along their normals splits
    // them apart at every edge: a rim in fragments.)
    auto draw = [&d](const FrameList::OutlineDraw& o, const Matrix4& model) {
      GpuMesh& g = d.Upload(o.mesh);
      glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
      glBufferData(GL_ARRAY_BUFFER, sizeof(Matrix4), &model[0][0], GL_STREAM_DRAW);
      glBindVertexArray(g.vao);
      glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, 1);
    };
    // This mode outlasts the block; DrawBatches sends uMode again for each transparent batch.
    glUniform1i(d.mesh.Loc("uMode"), 2);
    glEnable(GL_STENCIL_TEST);
    // Clearing the stencil obeys its write mask, so the mask is opened first.
    glStencilMask(0xFF);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    // The stencil becomes 1 where the depth test passes, so parts hidden behind other things leave
    // no mark. Colour and depth writes are off, so this pass changes nothing visible.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (const FrameList::OutlineDraw& o : f.outlines) draw(o, o.model);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The marks of the outlined meshes are shared, so one object's rim is not drawn across the
    // visible part of another.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_CULL_FACE);
    for (const FrameList::OutlineDraw& o : f.outlines) {
      glUniform4fv(d.mesh.Loc("uColor"), 1, &o.color[0]);
      const Bounds& b = o.mesh->bounds();
      // Scale per axis that adds the width to the extent: 0.5 with a width of 0.05 gives 1.1. The
      // width is thus in mesh units, before o.model scales it. The floor of 0.001 prevents a
      // division by zero on a flat mesh.
      const Vector3 grow = (glm::max(b.extents, Vector3(1e-3f)) + Vector3(o.width)) / glm::max(b.extents, Vector3(1e-3f));
      const Matrix4 model = o.model * glm::translate(Matrix4(1.0f), b.center) * glm::scale(Matrix4(1.0f), grow) *
                            glm::translate(Matrix4(1.0f), -b.center);
      draw(o, model);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    glDisable(GL_STENCIL_TEST);
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are hidden by nearer opaque ones but not by each other, so the order of
  // the list decides how they blend. The sprites below keep this setting.
  glDepthMask(GL_FALSE);
  d.DrawBatches(f.transparent, f);

  // Particles and lines: camera-facing quads built on the CPU, camera-relative.
  glDisable(GL_CULL_FACE);
  d.FrameUniforms(d.sprite, f, vp);
  const Matrix4 invView = glm::inverse(f.view);
  // The first two columns of the inverse view are the camera's right and up axes in world
  // orientation.
  const Vector3 camRight(invView[0]), camUp(invView[1]);
  for (ParticleSystem* ps : f.particles) {
    d.BindTexture(d.blob);
    for (const ParticleSystem::Particle& p : ps->particles()) {
      const Vector3 c = p.position - f.cameraPosition;
      // Halved because Quad takes half-axes.
      const float s = ps->SizeAt(p) * 0.5f;
      // A particle that hardly moves has no direction to stretch along and is drawn as a plain
      // quad.
      if (ps->stretch > 0 && glm::length(p.velocity) > 1e-3f) {
        const Vector3 v = p.velocity;
        const Vector3 side = glm::normalize(glm::cross(v, c)) * s;
        // The half-length grows with speed: size 0.2, speed 10 and stretch 0.05 give 0.1 + 0.5 =
        // 0.6.
        d.Quad(c, side, glm::normalize(v) * (s + glm::length(v) * ps->stretch), ps->ColorAt(p));
      } else {
        // The quad starts at the angle spin and turns by one radian per unit of age; its two axes
        // are rotated together and stay at right angles.
        const float cs = std::cos(p.spin + p.age), sn = std::sin(p.spin + p.age);
        d.Quad(c, (camRight * cs + camUp * sn) * s, (camUp * cs - camRight * sn) * s, ps->ColorAt(p));
      }
    }
    // Smoke is lit by the scene (dark at night); fire, flashes and sparks glow.
    const Vector3 lit = glm::min(Vector3(RenderSettings::ambientLight) + Vector3(f.sunColor) * 0.5f, Vector3(1.0f));
    // One draw per system, because blending and tint can differ between systems.
    d.DrawSprites(ps->additive, ps->additive ? Vector3(1.0f) : lit);
  }
  for (LineRenderer* l : f.lines) {
    const Material& m = *l->sharedMaterial;
    // A line is drawn as the single segment between its points 0 and 1.
    const Vector3 a = l->WorldPosition(0) - f.cameraPosition, b = l->WorldPosition(1) - f.cameraPosition;
    const Vector3 dir = b - a;
    const float len = glm::length(dir);
    // Too short to have a direction. Skipping before vertices are added leaves nothing behind for
    // the next line.
    if (len < 1e-5f) continue;
    // Seen from the camera at the origin, the midpoint is the line of sight. Crossing it with the
    // ribbon's direction gives a width that faces the viewer; a line pointing straight at the eye
    // gives no such width and takes the camera's right.
    Vector3 side = glm::cross(dir, (a + b) * 0.5f);
    if (glm::length(side) < 1e-6f) side = camRight;
    side = glm::normalize(side);
    const Color col = l->color * m.color();
    // The texture repeats by length instead of stretching: 5 units at a scale of 2 run u from the
    // offset to the offset plus 10.
    const float u0 = m.mainTextureOffset.x, u1 = u0 + len * m.mainTextureScale.x;
    // A ribbon that may taper: two triangles with their own widths at each end.
    const Vector3 sa = side * l->startWidth * 0.5f, sb = side * l->endWidth * 0.5f;
    const Vertex v0{a - sa, {}, col, {u0, 0}}, v1{b - sb, {}, col, {u1, 0}};
    const Vertex v2{b + sb, {}, col, {u1, 1}}, v3{a + sa, {}, col, {u0, 1}};
    d.spriteVerts.insert(d.spriteVerts.end(), {v0, v1, v2, v0, v2, v3});
    d.BindTexture(m.mainTexture());
    // Flushed line by line, as the texture may change with the next one.
    d.DrawSprites(false);
  }
  // Depth writes and blending go back to their plain state. Culling stays off until the next Draw
  // switches it on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Returns the GL name of the texture, uploading it if needed, or 0 for null. The name survives
// later uploads, but Purge may free it once nothing holds the texture, so the caller keeps its
// pointer while using the name.
uint64_t GpuRenderer::TextureName(const TexturePtr& texture) {
  if (!texture) return 0;
  glActiveTexture(GL_TEXTURE0);
  _impl->BindTexture(texture);
  return _impl->textures[texture->id()].id;
}

// Renders the list at w by h into a temporary framebuffer and copies the pixels out. If the target
// is incomplete, as with a zero size, it logs, leaves rgba untouched and returns false. The
// earlier framebuffer is bound again on both paths.
bool GpuRenderer::DrawToPixels(const FrameList& f, int w, int h, std::vector<uint8_t>& rgba) {
  Impl& d = *_impl;
  GLint previousFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  GLuint fbo = 0, color = 0, depth = 0;
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glGenRenderbuffers(1, &color);
  glBindRenderbuffer(GL_RENDERBUFFER, color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);  // the outline uses the stencil
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // Draw takes its viewport from these fields, so they hold the offscreen size for the length of
    // the call.
    const int keepW = d.width, keepH = d.height;
    d.width = std::max(w, 1);
    d.height = std::max(h, 1);
    Draw(f);
    d.width = keepW;
    d.height = keepH;
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // Rows are packed tightly at w * 4 bytes, matching the resize above. GL returns the bottom row
    // first, whereas EncodePng expects the top row first.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  } else {
    Log::Error("render: the offscreen target is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
  glDeleteRenderbuffers(1, &color);
  glDeleteRenderbuffers(1, &depth);
  glDeleteFramebuffers(1, &fbo);
  // width and height hold the window's size again by now, so this undoes the offscreen viewport.
  glViewport(0, 0, d.width, d.height);
  return ok;
}

}  // namespace engine
