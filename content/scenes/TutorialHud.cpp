#include "content/scenes/TutorialHud.h"

#include <limits>

#include "content/scenes/MenuControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/TextureBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameLayers.h"
#include "game/items/SellZone.h"
#include "game/items/Shop.h"
#include "game/player/Controller.h"
#include "game/train/TrainFuelZone.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialLine.h"
#include "game/world/SaveZoneRefs.h"

namespace content {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Hands the tutorial the places the world generator makes after the scene is built: the
// sell bin and the coal display of the save zone nearest the start. It looks once a frame
// until it has both, then switches itself off.
class TutorialPlaces : public engine::Behaviour {
 public:
  engine::Ref<game::Tutorial> tutorial;
  void Update() override {
    game::Tutorial* t = tutorial.Get();
    if (!t) return;
    game::SaveZoneRefs* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (game::SaveZoneRefs* zone : engine::FindObjectsOfType<game::SaveZoneRefs>()) {
      const float d = std::abs(zone->transform()->position().z);
      if (d < best) {
        best = d;
        nearest = zone;
      }
    }
    if (!nearest) return;
    for (game::SellZone* sell : nearest->gameObject()->GetComponentsInChildren<game::SellZone>())
      if (!sell->sellOnlyEnemy) t->_tutorialLinePositions[1] = sell->gameObject();
    if (auto* shop = nearest->gameObject()->GetComponentInChildren<game::Shop>())
      if (game::ShopItem* coal = shop->coal.Get()) t->_tutorialLinePositions[2] = coal->gameObject();
    if (t->_tutorialLinePositions[1] && t->_tutorialLinePositions[2]) SetEnabled(false);
  }
};

}  // namespace

void BuildTutorial(GameObject* train) {
  GameObject* hud = GameObject::Create("TutorialHud");
  hud->SetLayer(engine::Layer::UI);
  hud->AddComponent<engine::ui::Canvas>()->sortingOrder = 5;
  // The task, centred under the top row (the key hints left, health and money right), in
  // a box narrow enough for a 4:3 screen (1440 canvas units across); its shadow keeps it
  // readable against the sky.
  auto* text = AddLabel("TutorialText", hud->transform(), "", 56.0f);
  text->SetRect(Vector2(0.5f, 1.0f), Vector2(0.0f, -200.0f), Vector2(900.0f, 84.0f));
  text->color = engine::Color(1.0f, 0.9f, 0.45f, 1.0f);
  // Shown by the tutorial when it runs; a finished one leaves it hidden.
  text->gameObject()->SetActive(false);

  GameObject* lineObject = GameObject::Create("Tutorial Line");
  auto* renderer = lineObject->AddComponent<engine::LineRenderer>();
  renderer->startWidth = 0.12f;
  renderer->endWidth = 0.12f;
  renderer->color = engine::Color(1.0f, 0.85f, 0.3f, 0.9f);
  auto material = engine::Material::Create("Line");
  material->name = "Tutorial Line";
  material->SetMainTexture(engine::TextureBuilder::Stripes(64, engine::Color(1.0f), 4));
  renderer->sharedMaterial = material;
  auto* line = lineObject->AddComponent<game::TutorialLine>();
  line->_lineRenderer = renderer;
  lineObject->SetActive(false);

  GameObject* object = GameObject::Create("Tutorial");
  auto* tutorial = object->AddComponent<game::Tutorial>();
  tutorial->tutorialText = text;
  tutorial->_tutorialLine = line;
  object->AddComponent<TutorialPlaces>()->tutorial = tutorial;

  const Vector3 gold(kTutorialGoldX, kTutorialGoldY, kTutorialGoldZ);
  GameObject* goldPlace = GameObject::Create("Tutorial Gold Place");
  goldPlace->transform()->SetPosition(gold);
  tutorial->_tutorialLinePositions[0] = goldPlace;
  if (train)
    if (auto* fuel = train->GetComponentInChildren<game::TrainFuelZone>()) tutorial->_tutorialLinePositions[3] = fuel->gameObject();
  if (!game::Tutorial::TutorialComplete())
    engine::Instantiate(engine::Templates::Find("Tutorial Gold Bar"), gold, engine::EulerToQuaternion({0, 10, 0}));
}

}  // namespace content
