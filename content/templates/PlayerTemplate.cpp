#include "content/templates/PlayerTemplate.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "game/ui/AdaptiveUI.h"
#include "engine/ui/Label.h"
#include "game/core/GameLayers.h"
#include "game/player/CameraControllerPanel.h"
#include "game/player/CameraEffector.h"
#include "game/player/Controller.h"
#include "game/player/Player.h"
#include "game/player/PlayerHud.h"

namespace content {
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {
constexpr float kRadius = 0.35f;   // [m] the capsule
constexpr float kHeight = 1.8f;    // [m] feet to the top of the head
constexpr float kEyeHeight = 1.6f; // [m] the camera pivot above the feet
constexpr float kRunBlend = 0.3f;  // [s] the field of view's run blend

// Makes a plain coloured rectangle that ignores touches, so the crosshair and the stamina fill
// never block the look panel beneath them.
ui::Image* Rect(const char* name, engine::Transform* parent, const Vector2& anchor, const Vector2& at, const Vector2& size,
                const engine::Color& color) {
  auto* img = ui::AddControl<ui::Image>(name, parent);
  img->SetRect(anchor, at, size);
  img->color = color;
  img->raycastTarget = false;
  return img;
}
}  // namespace

void RegisterPlayerTemplate() {
  engine::Templates::Register("Player", [](GameObject& root) {
    root.name = "Player";  // ranged enemies and the zones find it by name and tag
    root.tag = "Player";
    root.SetLayer(game::Layer::Player);

    auto* body = root.AddComponent<engine::RigidBody>();
    body->mass = 1.0f;  // the controller's forces and the jump impulse are tuned for 1 kg
    body->freezeRotation = true;
    body->interpolation = true;

    // Minimum combine: the controller's 0.01 while walking really slides, and 0.5 at rest
    // really holds, whatever the floor's own friction.
    auto material = std::make_shared<engine::PhysicMaterial>();
    material->dynamicFriction = 0.5f;
    material->staticFriction = 0.5f;
    material->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = kHeight;
    capsule->center = {0.0f, kHeight * 0.5f, 0.0f};
    capsule->material = material;

    GameObject* cam = GameObject::Create("cam", root.transform());
    cam->tag = "MainCamera";
    cam->transform()->SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 1200.0f;
    cam->AddComponent<engine::AudioListener>();
    auto* animator = cam->AddComponent<engine::Animator>();
    animator->AddState({.name = "Idle", .length = 1.0f, .loop = true, .outputs = {{"cameraFovT", 0.0f}}, .blendTime = kRunBlend});
    animator->AddState({.name = "Run", .length = 1.0f, .loop = true, .outputs = {{"cameraFovT", 1.0f}}, .blendTime = kRunBlend});
    animator->AddTransition({.from = "Idle", .to = "Run", .parameter = "Run", .value = true});
    animator->AddTransition({.from = "Run", .to = "Idle", .parameter = "Run", .value = false});
    auto* effector = cam->AddComponent<game::CameraEffector>();

    GameObject* feet = GameObject::Create("Ground Checker", root.transform());
    feet->transform()->SetLocalPosition({0.0f, 0.05f, 0.0f});

    auto* controller = root.AddComponent<game::Controller>();
    controller->playerMain = root.transform();
    controller->cam = cam->transform();
    controller->groundCheckerPoint = feet->transform();
    controller->physicCollider = capsule;
    controller->physicMaterial = material;
    controller->camEffector = effector;
    root.AddComponent<game::Player>();
  });
}

GameObject* SpawnPlayer(const Vector3& feet, float yawDegrees, const game::ControllerConfig& config,
                        const game::EntityConfig& entityConfig) {
  engine::Engine& eng = *engine::Engine::current;
  // Everything is linked before the first Awake and OnEnable (the jump button's listener).
  eng.BeginConstruction();
  GameObject* player = engine::Instantiate(engine::Templates::Find("Player"), feet,
                                           engine::EulerToQuaternion({0.0f, yawDegrees, 0.0f}));
  auto* controller = player->GetComponent<game::Controller>();
  controller->config = config;
  controller->entityConfig = entityConfig;
  controller->yRotation = yawDegrees;

  GameObject* hud = GameObject::Create("Player HUD");
  hud->SetLayer(engine::Layer::UI);
  hud->AddComponent<ui::Canvas>();
  engine::Transform* root = hud->transform();
  const Vector2 centre(0.5f), bottom(0.5f, 0.0f);

  // Under everything else: a finger on a button never reaches it.
  auto* lookPanel = ui::AddControl<game::CameraControllerPanel>("Touch Look Panel", root);
  lookPanel->Stretch();

  // The crosshair: four short strokes around a dot, dark-edged to read on snow and sky.
  const engine::Color ink(1.0f, 1.0f, 1.0f, 0.9f), edge(0.0f, 0.0f, 0.0f, 0.55f);
  Rect("Crosshair Shadow", root, centre, {0, 0}, {8, 8}, edge);
  Rect("Crosshair", root, centre, {0, 0}, {4, 4}, ink);
  for (Vector2 d : {Vector2(1, 0), Vector2(-1, 0), Vector2(0, 1), Vector2(0, -1)}) {
    const Vector2 size = d.x != 0.0f ? Vector2(12, 3) : Vector2(3, 12);
    Rect("Crosshair Stroke", root, centre, d * 14.0f, size, ink);
  }

  GameObject* barObject = GameObject::Create("Stamina Bar", root);
  barObject->SetLayer(engine::Layer::UI);
  auto* bar = barObject->AddComponent<ui::Image>();
  bar->SetRect(bottom, {0, 184}, {440, 22});  // just above the inventory slots
  bar->color = {0.05f, 0.06f, 0.08f, 0.7f};
  bar->raycastTarget = false;
  auto* fill = Rect("Stamina Fill", barObject->transform(), centre, {0, 0}, {432, 14}, {0.98f, 0.78f, 0.22f, 0.95f});
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Horizontal;

  auto* hint = ui::AddControl<ui::Label>("Controls Hint", root);
  hint->SetRect({0.0f, 1.0f}, {36, -28}, {1400, 48}, {0.0f, 1.0f});
  hint->alignment = ui::TextAnchor::UpperLeft;
  hint->fontSize = 30.0f;
  hint->color = {1.0f, 1.0f, 1.0f, 0.85f};

  // Touch controls: the stick at the left above the slot bar's reach, a run button above
  // it, the jump button in the bottom right corner, beside the slot bar even at 4:3.
  auto* stick = ui::AddControl<ui::Joystick>("Joystick", root);
  stick->SetRect({0.0f, 0.0f}, {220, 330}, {300, 300});
  auto* run = ui::AddControl<ui::Button>("Run Button", root);
  run->SetRect({0.0f, 0.0f}, {220, 590}, {200, 120});
  auto* runText = ui::AddControl<ui::Label>("Run Label", run->transform());
  runText->Stretch();
  runText->text = "Run";
  runText->fontSize = 40.0f;
  auto* jump = ui::AddControl<ui::Button>("Jump Button", root);
  jump->SetRect({1.0f, 0.0f}, {-150, 120}, {200, 140});
  auto* jumpText = ui::AddControl<ui::Label>("Jump Label", jump->transform());
  jumpText->Stretch();
  jumpText->text = "Jump";
  jumpText->fontSize = 44.0f;
  // Narrower than 16:9 these shrink with the screen, so they stay clear of the slot bar.
  for (engine::Component* c : {static_cast<engine::Component*>(bar), static_cast<engine::Component*>(hint),
                               static_cast<engine::Component*>(stick), static_cast<engine::Component*>(run),
                               static_cast<engine::Component*>(jump)})
    c->gameObject()->AddComponent<game::AdaptiveUI>();

  auto* hudBehaviour = hud->AddComponent<game::PlayerHud>();
  hudBehaviour->hint = hint;
  hudBehaviour->touchControls = {stick->gameObject(), jump->gameObject(), run->gameObject(), lookPanel->gameObject()};

  controller->joystick = stick;
  controller->jumpButton = jump;
  controller->sprintButton = run;
  controller->staminaProgress = fill;
  controller->staminaProgressBar = barObject;
  eng.EndConstruction();
  return player;
}

}  // namespace content
