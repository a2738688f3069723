/*
 * Keeps a material's properties in four maps by value type, so one name may exist in several of
 * them. Setters overwrite or insert, getters fall back to zero or null without adding an entry.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string_view s) : shader(s) {
  // White leaves a product unchanged; without this entry GetColor would give transparent black.
  _colors["_Color"] = Color(1.0f);
  // Runs only on construction from a shader name: changing `shader` later leaves both settings
  // alone, and a clone copies them as they stand.
  if (shader == "Line" || shader == "Particle" || shader == "Moon") transparent = true;
  if (shader == "Sky") renderQueue = -1000;
}

void Material::SetColor(std::string_view p, const Color& c) {
  if (auto it = _colors.find(p); it != _colors.end()) it->second = c;
  else _colors.emplace(std::string(p), c);
}
Color Material::GetColor(std::string_view p) const {
  auto it = _colors.find(p);
  return it == _colors.end() ? Color(0.0f) : it->second;
}
void Material::SetFloat(std::string_view p, float v) {
  if (auto it = _floats.find(p); it != _floats.end()) it->second = v;
  else _floats.emplace(std::string(p), v);
}
float Material::GetFloat(std::string_view p) const {
  auto it = _floats.find(p);
  return it == _floats.end() ? 0.0f : it->second;
}
void Material::SetVector(std::string_view p, const Vector4& v) {
  if (auto it = _vectors.find(p); it != _vectors.end()) it->second = v;
  else _vectors.emplace(std::string(p), v);
}
Vector4 Material::GetVector(std::string_view p) const {
  auto it = _vectors.find(p);
  return it == _vectors.end() ? Vector4(0.0f) : it->second;
}
void Material::SetTexture(std::string_view p, TexturePtr t) {
  if (auto it = _textures.find(p); it != _textures.end()) it->second = std::move(t);
  else _textures.emplace(std::string(p), std::move(t));
}
TexturePtr Material::GetTexture(std::string_view p) const {
  auto it = _textures.find(p);
  return it == _textures.end() ? nullptr : it->second;
}
bool Material::HasProperty(std::string_view p) const {
  // A texture set to null still counts, since its key stays in the map.
  return _colors.count(p) || _floats.count(p) || _vectors.count(p) || _textures.count(p);
}

}  // namespace engine
