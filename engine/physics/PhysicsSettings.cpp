/*
 * Maps the physics settings to and from JSON through a table of fields and hands a loaded record
 * to the running world. Gravity uses a plain row; the ignored pairs use a codec that turns layer
 * names into numbers on reading and back into names on writing. The codec relies on Refuse and
 * Fail not returning, since the code after each check uses the value as if it had passed.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// "ignoreLayerCollisions": [{"a": NAME, "b": NAME}, ...] as pairs of layer numbers.
struct LayerPairsCodec {
  static std::string Allowed(Limits, std::string_view) { return "an array of {\"a\": layer name, \"b\": layer name}"; }
  static void Read(const nlohmann::json& v, std::vector<std::pair<int, int>>& out, Limits, const std::string& allowed,
                   const FieldPath& p) {
    if (!v.is_array()) p.Refuse(v, "is not an array", allowed);
    // Pairs gather in a local list, so `out` changes only once every entry has passed.
    std::vector<std::pair<int, int>> pairs;
    for (size_t i = 0; i < v.size(); ++i) {
      const FieldPath at = p.Element(i);
      const nlohmann::json& e = v[i];
      if (!e.is_object()) at.Refuse(e, "is not an object", "{\"a\": layer name, \"b\": layer name}");
      // Unknown keys come first, so an entry with "A" in place of "a" is reported for the key it
      // has, not the one it lacks.
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key() != "a" && it.key() != "b") at.Child(it.key()).Refuse(it.value(), "is not a known key", "one of a, b");
      int layers[2];
      for (int k = 0; k < 2; ++k) {
        const char* key = k == 0 ? "a" : "b";
        const FieldPath side = at.Child(key);
        const auto it = e.find(key);
        if (it == e.end()) side.Fail("is missing (it has no default); allowed: a layer name");
        if (!it->is_string()) side.Refuse(*it, "is not a text", "a layer name");
        layers[k] = LayerMask::NameToLayer(it->get<std::string>());
        // A negative number means an unknown name. Let through, the pair would be dropped silently
        // by FillMatrix.
        if (layers[k] < 0) side.Refuse(*it, "is not a layer name", "a layer name");
      }
      pairs.emplace_back(layers[0], layers[1]);
    }
    out = std::move(pairs);
  }
  static nlohmann::json Write(const std::vector<std::pair<int, int>>& pairs) {
    nlohmann::json j = nlohmann::json::array();
    for (auto [a, b] : pairs) j.push_back({{"a", LayerMask::LayerToName(a)}, {"b", LayerMask::LayerToName(b)}});
    return j;
  }
};
}  // namespace

const FieldTable<PhysicsSettings>& PhysicsSettings::Fields() {
  static const FieldTable<PhysicsSettings> table{
      "PhysicsSettings",
      {
          Row("gravity", &PhysicsSettings::gravity, "m/s²", {-1000, 1000}),
          RowWith<LayerPairsCodec>("ignoreLayerCollisions", &PhysicsSettings::ignoredLayerPairs),
      }};
  return table;
}

void PhysicsSettings::Apply(const PhysicsSettings& s) {
  if (PhysicsModule* m = PhysicsModule::instance()) m->world().Apply(s);
}

}  // namespace engine
