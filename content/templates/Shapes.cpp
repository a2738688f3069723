/*
 * Supplies the shared material, byte colours, placed mesh parts and drawn child objects from which
 * the content templates assemble their geometry.
 */
#include "content/templates/Shapes.h"

#include "engine/render/Material.h"

namespace content {

const engine::MaterialPtr& SharedLit() {
  // Built on the first call and kept for the rest of the run; later calls return the same
  // material, so a change to it shows on everything drawn with it.
  static const engine::MaterialPtr lit = [] {
    auto m = engine::Material::Create("Lit");
    m->name = "World";
    m->SetColor(Color(1.0f));
    return m;
  }();
  return lit;
}

Color Rgb(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

MeshBuilder::Part At(MeshPtr mesh, const Vector3& position, const Vector3& degrees) {
  return MeshBuilder::Part{std::move(mesh), MeshBuilder::Place(position, degrees)};
}

engine::GameObject* Visual(engine::Transform* parent, std::string_view name, MeshPtr mesh,
                           const Vector3& localPosition) {
  engine::GameObject* g = engine::GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(localPosition);
  g->AddComponent<engine::MeshRenderer>(std::move(mesh), SharedLit());
  return g;
}

}  // namespace content
