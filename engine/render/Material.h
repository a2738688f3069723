#pragma once
// A shader plus named properties. Shaders are chosen by name:
//   "Lit"      vertex colour x "_Color" x "_MainTex", lit by the sun, ambient, point lights
//              and fog; "_Emission" adds light of its own
//   "Unlit"    vertex colour x "_Color" x "_MainTex", fogged, no lighting
//   "Sky"      the sky dome: "_FogColor" at the horizon, "_NightColor" overhead at night,
//              "_FogPower" (sharpness of the horizon band), "_DayBlendFactor" (0 day, 1 night),
//              "_DayTopColor" overhead by day
//   "Moon"     unlit disc: "_Color" plus "_AddColor" (all four channels, alpha included:
//              a moon with a transparent "_Color" shows only what is added), no fog
//   "Particle" unlit, alpha blended, vertex colours (used by ParticleSystem)
//   "Line"     unlit, alpha blended, "_MainTex" scrolled by `mainTextureOffset`
// Reading a property that was never set gives a zero value (GetColor: transparent black,
// GetFloat: 0), so a look can be blended in from nothing.
// Renderers share a material through std::shared_ptr; `Clone` makes an own copy.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string_view shader = "Lit");
  static std::shared_ptr<Material> Create(std::string_view shader = "Lit") {
    return std::make_shared<Material>(shader);
  }
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  std::string shader;
  std::string name;
  // Drawn after opaque objects, blended by alpha, no depth writes.
  bool transparent = false;
  // Higher queues draw later (the sky draws first at -1000).
  int renderQueue = 0;

  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, const Vector4& v);
  Vector4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr t);
  TexturePtr GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // "_Color" and "_MainTex" shorthands.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& c) { SetColor("_Color", c); }
  TexturePtr mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr t) { SetTexture("_MainTex", std::move(t)); }

  // Offset and scale of "_MainTex" in texture units.
  Vector2 mainTextureOffset{0.0f};
  Vector2 mainTextureScale{1.0f};

  const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }
  const std::map<std::string, float, std::less<>>& floats() const { return _floats; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return _vectors; }
  const std::map<std::string, TexturePtr, std::less<>>& textures() const { return _textures; }

 private:
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Vector4, std::less<>> _vectors;
  std::map<std::string, TexturePtr, std::less<>> _textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
