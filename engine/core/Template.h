#pragma once
// Object templates: named recipes that build an object tree.
//
//   Templates::Register("Coal", [](GameObject& root) {
//     root.AddComponent<MeshRenderer>(...);
//     GameObject::Create("Outline", root.transform());
//   });
//   Instantiate(Templates::Find("Coal"), position, rotation);
//
// While a recipe runs, no hook is called; Instantiate then runs Awake and OnEnable for each
// active component, in tree order, before it returns.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

// A template looked up by a name nothing registered ("no template named 'Crate'").
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Templates {
 public:
  // Registers (or replaces) a recipe; the returned pointer stays valid for the process.
  static const Template* Register(std::string_view name, std::function<void(GameObject&)> build);
  // The recipe of that name (valid for the process); throws TemplateError naming it if none.
  static const Template& Find(std::string_view name);
  static bool Has(std::string_view name);
};

// Builds the template at a world position and rotation, under `parent` if given.
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Builds the template under `parent`, keeping the pose the recipe gives relative to it.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

}  // namespace engine
