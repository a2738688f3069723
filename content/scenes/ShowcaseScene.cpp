// The showcase: every piece of the renderer in one view. Lit low-poly primitives on grass,
// a stretch of track, a house and a chimney with smoke, lamps with point lights and a
// campfire, a scrolling guide line, an outlined crate, the sky and fog blended by a slider.
#include "content/Content.h"
#include "content/scenes/Scenes.h"
#include "game/world/ShowcaseDriver.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchPanel.h"
#include "engine/ui/WorldLabel.h"

namespace content {
namespace {
using namespace engine;

// Position and angles are local, so they are world values when no parent is given. The mesh and
// material are passed as shared handles, which lets many objects use one pair, as the sleepers do.
GameObject* Place(const char* name, const MeshPtr& mesh, const MaterialPtr& mat, const Vector3& at,
                  const Vector3& euler = Vector3(0.0f), Transform* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform()->SetLocalPosition(at);
  g->transform()->SetLocalEulerAngles(euler);
  g->AddComponent<MeshRenderer>(mesh, mat);
  return g;
}

// A null texture leaves the main texture unset here, while the scale is written either way. Each
// call makes a new material, so a caller that wants several objects to share one keeps the result
// in a variable.
MaterialPtr Lit(const Color& c, TexturePtr tex = nullptr, Vector2 scale = Vector2(1.0f)) {
  auto m = Material::Create("Lit");
  m->SetColor(c);
  if (tex) m->SetMainTexture(std::move(tex));
  m->mainTextureScale = scale;
  return m;
}

// The position is the foot of the post. The post, bulb and light become three separate root
// objects, so moving one later does not carry the others along.
void Lamp(const Vector3& at, const MaterialPtr& pole, const MaterialPtr& glow) {
  // Built on the first call and kept, so later lamps reuse the same meshes. The 3.0 high cylinder
  // is raised by 1.5 to stand on the ground, and the arm reaches from x -0.05 to 0.55.
  static const MeshPtr post = MeshBuilder::Merge({
      {MeshBuilder::Cylinder(0.08f, 3.0f, 6), MeshBuilder::Place({0, 1.5f, 0})},
      {MeshBuilder::Box({0.6f, 0.08f, 0.08f}), MeshBuilder::Place({0.25f, 2.95f, 0})},
  });
  static const MeshPtr bulb = MeshBuilder::Sphere(0.16f, 8, 5);
  Place("Lamp", post, pole, at);
  // The bulb touches the arm from below: its top is at 2.75 + 0.16 = 2.91, and the arm's underside
  // is at 2.95 - 0.04 = 2.91.
  Place("Bulb", bulb, glow, at + Vector3(0.5f, 2.75f, 0));
  GameObject* l = GameObject::Create("Lamp Light");
  l->transform()->SetPosition(at + Vector3(0.5f, 2.6f, 0));
  Light* light = l->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = Color(1.0f, 0.62f, 0.28f, 1);
  light->intensity = 2.2f;
  light->range = 6.0f;
}

// Every control kind: a panel with a title, the sky slider, a lights toggle, a button,
// filled and sliced images, a joystick over a touch-look panel, a world label.
void BuildHud(game::ShowcaseDriver* driver, GameObject* crate) {
  namespace ui = engine::ui;
  GameObject* root = GameObject::Create("HUD");
  root->SetLayer(Layer::UI);
  root->AddComponent<ui::Canvas>();
  Transform* c = root->transform();

  // Added first because it fills the whole canvas; the controls made after it come later in the
  // canvas and so lie over it.
  auto* look = ui::AddControl<ui::TouchPanel>("Look Panel", c);
  look->Stretch();

  auto* panel = ui::AddControl<ui::Panel>("Info Panel", c);
  // Anchor and pivot are both the top left corner, so offsets run right and down from there. The
  // panel's children use the same scheme: the button, the lowest of them, starts at 250 and is 60
  // high, ending at 310 inside the panel's 330.
  panel->SetRect({0, 1}, {30, -30}, {560, 330}, {0, 1});
  panel->color = Color(0.08f, 0.07f, 0.06f, 0.55f);
  panel->cornerRadius = 14;
  Transform* p = panel->transform();
  auto* title = ui::AddControl<ui::Label>("Title", p);
  title->SetRect({0, 1}, {24, -16}, {520, 90}, {0, 1});
  title->text = "Ironhaul renderer\nshowcase";
  title->fontSize = 40;
  title->alignment = ui::TextAnchor::UpperLeft;
  title->color = Color(1.0f, 0.93f, 0.8f, 1);

  auto* skyLabel = ui::AddControl<ui::Label>("Sky Label", p);
  skyLabel->SetRect({0, 1}, {24, -128}, {200, 40}, {0, 1});
  skyLabel->text = "Day / night";
  skyLabel->fontSize = 28;
  skyLabel->alignment = ui::TextAnchor::MiddleLeft;
  auto* slider = ui::AddControl<ui::Slider>("Sky Blend", p);
  slider->SetRect({0, 1}, {230, -128}, {300, 40}, {0, 1});
  // Only stores the slider's value in the driver; no sky or fog setting is touched here.
  slider->onValueChanged.Add(driver, [driver](float v) { driver->dayBlend = v; });

  auto* lightsLabel = ui::AddControl<ui::Label>("Lights Label", p);
  lightsLabel->SetRect({0, 1}, {24, -188}, {300, 44}, {0, 1});
  lightsLabel->text = "Point lights";
  lightsLabel->fontSize = 28;
  lightsLabel->alignment = ui::TextAnchor::MiddleLeft;
  auto* toggle = ui::AddControl<ui::Toggle>("Point Lights", p);
  toggle->SetRect({0, 1}, {230, -186}, {48, 48}, {0, 1});
  // Shows the toggle as on without raising onValueChanged, so the light limit keeps its current
  // value until the toggle is first used.
  toggle->SetIsOnWithoutNotify(true);
  // Changes a renderer-wide limit instead of the lights themselves: the lamp and campfire lights
  // stay enabled, and switching back on sets the limit to 2.
  toggle->onValueChanged.Add(driver, [](bool on) { RenderSettings::maxAdditionalLights = on ? 2 : 0; });

  auto* button = ui::AddControl<ui::Button>("Light The Fire", p);
  button->SetRect({0, 1}, {24, -250}, {300, 60}, {0, 1});
  auto* buttonText = ui::AddControl<ui::Label>("Light The Fire Text", button->transform());
  buttonText->Stretch();
  buttonText->text = "Fire on / off";
  buttonText->fontSize = 28;
  // Copied into the click handler, so driver->fire must be assigned before this function runs, and
  // a different system put there later would not reach the button.
  Ref<ParticleSystem> fire = driver->fire;
  button->onClick.Add(driver, [fire] {
    // Nothing to switch if the particle system is missing, and the click is then ignored.
    if (!fire) return;
    if (fire->isPlaying()) fire->Stop();
    else fire->Play();
  });

  // A fuel gauge: a radial filled image on a sliced frame.
  auto* frame = ui::AddControl<ui::Image>("Gauge Frame", c);
  frame->SetRect({1, 0}, {-40, 40}, {220, 220}, {1, 0});
  // The border is 16 on all four sides. A sliced image keeps its corners unstretched within that
  // border, so the frame can be 220 units wide without distorting them.
  frame->sprite = ui::MakeSprite("frame", Color(1), Vector4(16));
  frame->type = ui::Image::Type::Sliced;
  frame->pixelsPerUnitMultiplier = 1.0f;
  frame->color = Color(0.1f, 0.09f, 0.08f, 0.6f);
  auto* fill = ui::AddControl<ui::Image>("Fuel Fill", frame->transform());
  fill->SetRect({0.5f, 0.5f}, {0, 0}, {170, 170});
  fill->type = ui::Image::Type::Filled;
  fill->fillMethod = ui::Image::FillMethod::Radial360;
  // A fixed sample value: 0.7 of the circle is 252 degrees. The "70 l" text below is a constant
  // too, so the two have to be changed together.
  fill->fillAmount = 0.7f;
  fill->color = Color(0.95f, 0.7f, 0.3f, 0.9f);
  auto* fuel = ui::AddControl<ui::Label>("Fuel Text", frame->transform());
  fuel->Stretch();
  fuel->text = "70 l";
  fuel->fontSize = 40;

  auto* stick = ui::AddControl<ui::Joystick>("Joystick", c);
  stick->SetRect({0, 0}, {60, 60}, {260, 260}, {0, 0});

  auto* tag = crate->AddComponent<ui::WorldLabel>();
  tag->text = "Crate  $5";
  // Measured from the crate's centre. The crate is 0.9 high, so its top is 0.45 above the centre
  // and the label floats another 0.45 over that.
  tag->worldOffset = Vector3(0, 0.9f, 0);
  tag->color = Color(1.0f, 0.92f, 0.6f, 1);
}
}  // namespace

// Only registers a builder; the objects are made when the scene manager runs it. Inside, the
// driver comes first so that the sun, sky, fire, moon and line can be stored in it as they are
// made, and the calls that depend on those come last.
void RegisterShowcaseScene() {
  SceneManager::RegisterScene(kShowcaseScene, [] {
    auto* driver = GameObject::Create("Showcase")->AddComponent<game::ShowcaseDriver>();

    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->tag = "MainCamera";
    camObj->transform()->SetPosition(Vector3(0, 2.4f, -7.5f));
    camObj->transform()->SetEulerAngles(Vector3(8, 0, 0));
    Camera* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60;
    cam->farClipPlane = 800;

    GameObject* sunObj = GameObject::Create("Sun");
    sunObj->transform()->SetEulerAngles(Vector3(42, -35, 0));
    driver->sun = sunObj->AddComponent<Light>();
    // The driver and the render settings refer to the same light, so turning or recolouring it
    // through the driver also affects what the renderer treats as the sun.
    RenderSettings::sun = driver->sun.Get();

    auto sky = Material::Create("Sky");
    sky->SetColor("_NightColor", Color(0.03f, 0.05f, 0.14f, 1));
    sky->SetColor("_DayTopColor", Color(0.33f, 0.55f, 0.86f, 1));
    sky->SetFloat("_FogPower", 5.0f);
    RenderSettings::skybox = sky;
    // The same material as the skybox, not a second one, so properties set through the driver show
    // in the sky.
    driver->sky = sky;
    RenderSettings::fogDensity = 0.011f;

    // Ground and track.
    Place("Ground", MeshBuilder::Plane({600, 600}, Color(1), {60, 60}), Lit(Color(1), TextureBuilder::Grass(64)),
          Vector3(0, 0, 200));
    // The track is stacked by height: the ballast's top is at 0.15, the sleepers span 0.12 to 0.28
    // and so sink slightly into it, and the rails span 0.28 to 0.42, resting exactly on the
    // sleepers. Changing one height means shifting the layers above.
    Place("Ballast", MeshBuilder::Box({3.2f, 0.2f, 600}), Lit(Color(0.55f, 0.5f, 0.45f, 1), TextureBuilder::Noise(64, Color(0.5f, 0.48f, 0.45f, 1), Color(0.7f, 0.66f, 0.6f, 1), 16), {1, 200}),
          Vector3(0, 0.05f, 200));
    const MeshPtr sleeper = MeshBuilder::Box({2.6f, 0.16f, 0.3f});
    const MaterialPtr wood = Lit(Color(0.62f, 0.45f, 0.3f, 1), TextureBuilder::Planks(64, Color(0.75f, 0.58f, 0.4f, 1), 1));
    // Sleepers start at z -10, behind the camera at -7.5, and the last one lies at -10 + 159 *
    // 1.25 = 188.75. The rails and ballast are single boxes 600 long, centred on 200, that run
    // from -100 to 500.
    for (int i = 0; i < 160; ++i) Place("Sleeper", sleeper, wood, Vector3(0, 0.2f, -10.0f + i * 1.25f));
    const MeshPtr rail = MeshBuilder::Box({0.1f, 0.14f, 600});
    const MaterialPtr steel = Lit(Color(1), TextureBuilder::Rails(32), {1, 100});
    Place("Rail L", rail, steel, Vector3(-0.72f, 0.35f, 200));
    Place("Rail R", rail, steel, Vector3(0.72f, 0.35f, 200));

    // Primitives on the left.
    Place("Red Box", MeshBuilder::Box({1.4f, 1.4f, 1.4f}), Lit(Color(0.85f, 0.28f, 0.2f, 1)), Vector3(-3.9f, 0.7f, 3), {0, 25, 0});
    // Meshes are centred on their origin, so each primitive is raised by half its height to stand
    // on the ground: 1.8 high gives y 0.9, and a sphere of radius 0.7 gives y 0.7.
    Place("Cylinder", MeshBuilder::Cylinder(0.6f, 1.8f, 10), Lit(Color(0.25f, 0.5f, 0.85f, 1)), Vector3(-7.2f, 0.9f, 6));
    Place("Cone", MeshBuilder::Cone(0.7f, 1.6f, 10), Lit(Color(0.95f, 0.78f, 0.2f, 1)), Vector3(-3.2f, 0.8f, 8));
    Place("Sphere", MeshBuilder::Sphere(0.7f, 10, 7), Lit(Color(0.45f, 0.75f, 0.4f, 1)), Vector3(-5.2f, 0.7f, 10.5f));
    Place("Capsule", MeshBuilder::Capsule(0.4f, 1.8f, 10), Lit(Color(0.8f, 0.5f, 0.8f, 1)), Vector3(-2.6f, 0.9f, 12));

    // A house with a smoking chimney on the right.
    const MeshPtr house = MeshBuilder::Merge({
        {MeshBuilder::Box({4, 2.6f, 3.2f}), MeshBuilder::Place({0, 1.3f, 0}), Color(0.93f, 0.86f, 0.7f, 1)},
        {MeshBuilder::Box({4.4f, 0.2f, 2.4f}), MeshBuilder::Place({0, 3.2f, -0.8f}, {-35, 0, 0}), Color(0.55f, 0.22f, 0.18f, 1)},
        {MeshBuilder::Box({4.4f, 0.2f, 2.4f}), MeshBuilder::Place({0, 3.2f, 0.8f}, {35, 0, 0}), Color(0.55f, 0.22f, 0.18f, 1)},
        {MeshBuilder::Box({0.9f, 1.7f, 0.1f}), MeshBuilder::Place({0.6f, 0.85f, -1.62f}), Color(0.4f, 0.26f, 0.16f, 1)},
        {MeshBuilder::Box({0.8f, 0.7f, 0.1f}), MeshBuilder::Place({-1.0f, 1.5f, -1.62f}), Color(0.55f, 0.75f, 0.9f, 1)},
        {MeshBuilder::Box({0.5f, 1.6f, 0.5f}), MeshBuilder::Place({1.2f, 3.8f, 0.5f}), Color(0.5f, 0.45f, 0.42f, 1)},
    });
    // The merged parts carry their own colours, so the material is plain white and one object
    // draws the whole house.
    Place("House", house, Lit(Color(1)), Vector3(5.5f, 0, 12), {0, -15, 0});
    GameObject* smoke = GameObject::Create("Chimney Smoke");
    // The smoke is not a child of the house, so the house's position and its -15 degree turn are
    // repeated here and must be kept in step. The local point is the chimney's top, 3.8 + 0.8 =
    // 4.6 high; after the turn it lands near (6.53, 4.6, 12.79).
    smoke->transform()->SetPosition(Vector3(5.5f, 0, 12) + glm::angleAxis(glm::radians(-15.0f), Vector3(0, 1, 0)) * Vector3(1.2f, 4.6f, 0.5f));
    auto* ps = smoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
    ps->playOnAwake = true;

    // An outlined crate by the track: the highlight of a hovered item.
    GameObject* crate = Place("Crate", MeshBuilder::Box({0.9f, 0.9f, 0.9f}), Lit(Color(1), TextureBuilder::Planks(64, Color(0.8f, 0.6f, 0.38f, 1), 4)),
                              Vector3(2.4f, 0.45f, 3.5f), {0, -20, 0});
    crate->AddComponent<Outline>()->OutlineColor = Color(1.0f, 0.85f, 0.2f, 1);

    // Lamps and a campfire.
    const MaterialPtr pole = Lit(Color(0.25f, 0.24f, 0.23f, 1));
    // Unlit, so the bulbs keep their full colour whatever light falls on them.
    const MaterialPtr glow = Material::Create("Unlit");
    glow->SetColor(Color(1.0f, 0.85f, 0.55f, 1));
    Lamp(Vector3(-1.9f, 0, 6), pole, glow);
    Lamp(Vector3(2.2f, 0, 16), pole, glow);
    const MeshPtr log = MeshBuilder::Cylinder(0.1f, 1.0f, 6);
    const MaterialPtr bark = Lit(Color(0.4f, 0.27f, 0.17f, 1));
    // Cylinders stand upright by default; 80 degrees of tilt lays each log almost flat. Turns of
    // 0, 60 and 120 degrees about a common centre spread the six ends evenly into a star.
    for (int i = 0; i < 3; ++i) Place("Log", log, bark, Vector3(4.6f, 0.12f, 5), {80, i * 60.0f, 0});
    GameObject* fire = GameObject::Create("Campfire");
    fire->transform()->SetPosition(Vector3(4.6f, 0.2f, 5));
    // Stored before BuildHud, whose fire button takes its reference from this field.
    driver->fire = fire->AddComponent<ParticleSystem>(ParticlePreset::Fire);
    driver->fire->playOnAwake = true;
    GameObject* fireSmoke = GameObject::Create("Campfire Smoke", fire->transform());
    // Local to the campfire at height 0.2, so the smoke rises from 1.0 above the ground.
    fireSmoke->transform()->SetLocalPosition(Vector3(0, 0.8f, 0));
    auto* fs = fireSmoke->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
    // These values make a smaller plume than the chimney's, which keeps the preset's own sizes and
    // rate.
    fs->startSize = 0.3f;
    fs->endSize = 1.4f;
    fs->emissionRate = 6;
    fs->playOnAwake = true;
    Light* fireLight = GameObject::Create("Campfire Light", fire->transform())->AddComponent<Light>();
    fireLight->type = LightType::Point;
    fireLight->color = Color(1.0f, 0.5f, 0.15f, 1);
    fireLight->intensity = 2.5f;
    fireLight->range = 5;

    // The moon, far up in the sky details.
    auto moon = Material::Create("Moon");
    // Starts with an alpha of zero. The driver is given this same material, so a colour set
    // through it reaches the mesh.
    moon->SetColor(Color(0.6f, 0.62f, 0.66f, 0));
    driver->moon = moon;
    // About 444 units from the camera's starting point, within the far plane of 800; moving the
    // moon much further out means checking that limit.
    Place("Moon", MeshBuilder::Sphere(12, 12, 8), moon, Vector3(-40, 115, 420))->GetComponent<MeshRenderer>()->isSky = true;

    // A guide line from near the player to the crate, scrolling.
    GameObject* lineObj = GameObject::Create("Guide Line");
    LineRenderer* line = lineObj->AddComponent<LineRenderer>();
    // Starts 4 units ahead of the camera and ends over the crate's centre at height 1.0, just
    // clear of its top at 0.9.
    line->SetPosition(0, Vector3(0.6f, 0.6f, -3.5f));
    line->SetPosition(1, Vector3(2.4f, 1.0f, 3.5f));
    line->startWidth = line->endWidth = 0.12f;
    // Alters the material the line renderer already has after being added, so no separate one is
    // created here.
    line->sharedMaterial->SetMainTexture(TextureBuilder::Stripes(32, Color(0.3f, 0.95f, 1.0f, 0.95f), 1));
    line->sharedMaterial->mainTextureScale = Vector2(2.0f, 1.0f);
    driver->line = line;
    // Called only once the sun, sky, fire, moon and line are all stored in the driver. The HUD
    // follows because it reads the fire and puts a label on the crate.
    driver->ApplyLook();
    BuildHud(driver, crate);
  });
}

}  // namespace content
