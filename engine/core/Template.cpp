/*
 * Keeps recipes by name and runs them to build object trees. Both Instantiate overloads go through
 * Build, which puts root creation, the recipe and the optional placement between BeginConstruction
 * and EndConstruction.
 */
#include "engine/core/Template.h"

#include <map>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<Template>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> r;
  return r;
}
}  // namespace

const Template* Templates::Register(std::string_view name, std::function<void(GameObject&)> build) {
  auto& r = Registry();
  auto it = r.find(name);
  // Registering a name again overwrites the same heap-held Template, so pointers and references
  // handed out earlier stay valid and see the new recipe.
  if (it == r.end()) it = r.emplace(std::string(name), std::make_unique<Template>()).first;
  it->second->name = std::string(name);
  it->second->build = std::move(build);
  return it->second.get();
}

const Template& Templates::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it == r.end()) throw TemplateError("no template named '" + std::string(name) + "'");
  return *it->second;
}

bool Templates::Has(std::string_view name) { return Registry().contains(name); }

static GameObject* Build(const Template& t, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  Engine& e = *Engine::current;
  e.BeginConstruction();
  GameObject* root = e.CreateObject(t.name, parent);
  if (t.build) t.build(*root);
  // Comes after the recipe, so the given world pose replaces one the recipe set on the root.
  // `rotation` must be non-null whenever `position` is.
  if (position) root->transform()->SetPositionAndRotation(*position, *rotation);
  e.EndConstruction();
  return root;
}

GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  return Build(t, parent, &position, &rotation);
}

GameObject* Instantiate(const Template& t, Transform* parent) { return Build(t, parent, nullptr, nullptr); }

}  // namespace engine
