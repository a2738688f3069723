#pragma once
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/core/GameLayers.h"
#include "game/player/GrabberConfig.h"

namespace game {

class Item;

// What the player can do with what is under the crosshair. Each frame (right after the
// movement controller, through Controller::onUpdateComplete) it casts a ray through the
// screen centre, tracks the hover item, picks one of six interaction modes and shows it on
// the interact button; the interact key or button grabs, puts, buys, uses or attacks. It
// also pins items that touch the train onto it and unpins them.
// Hooks: Awake (instance slot, state dump "grabber"), Start (hides both buttons),
// OnEnable / OnDisable (button clicks and the controller event). Reads GrabberConfig
// (content/config/grabber.json) and the key bindings of ControllerConfig.
class Grabber : public engine::Behaviour {
 public:
  enum class InteractionMode { Grab = 0, Put = 1, Buy = 2, Use = 3, Attack = 4, None = 5 };
  static const char* ModeName(InteractionMode mode);

  static inline Grabber* instance = nullptr;

  // --- authored ---
  GrabberConfig config;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::ui::Button> interactButton;
  engine::Ref<engine::ui::Label> interactButtonText;
  engine::Ref<engine::ui::Image> actionButtonImage;
  engine::ui::SpriteRef buySprite, attackSprite, useSprite, takeSprite, putSprite;
  engine::Ref<engine::ui::Button> pinItemButton;
  engine::Ref<engine::ui::Image> pinButtonImage;
  engine::ui::SpriteRef pinSprite, unpinSprite;
  engine::Ref<engine::ui::Label> pinButtonText;
  engine::LayerMask grabItemsMask = engine::LayerMask::Of(game::Layer::Item);
  engine::LayerMask dragCollisionsMask = engine::LayerMask::DefaultRaycastLayers();

  // --- state ---
  engine::Ref<Item> currentHoverItem;
  engine::Ref<Item> currentKeepItem;
  InteractionMode interactionMode = InteractionMode::None;
  engine::Ray ray;
  bool canFreeze = false;
  bool canUnfreeze = false;

  // From the grabber's camera through the screen centre (integer halves).
  static engine::Ray GetRay();
  static engine::Vector2 GetScreenCenter();
  engine::Vector3 ScreenToWorldPlanePoint(float zDepth, const engine::Vector2& screenCoord) const;
  static engine::Vector3 ViewportToWorldPlanePoint(const engine::Camera& theCamera, float zDepth,
                                                   const engine::Vector2& viewportCord);
  // (horizontal, vertical) angles in radians of a viewport point off the camera's axis.
  static engine::Vector2 ViewportPointToAngle(const engine::Camera& cam, const engine::Vector2& ViewportCord);

  void SetInteractionMode(InteractionMode im);
  void ItemInteract();
  void FreezeUnfreezeItemOnTrain();
  void PutItem();
  // In Grab mode, gives the hover item and returns true.
  bool TryPutToBag(Item*& item);

  // One frame: hover, interact key, pin button, drag, pin key.
  void FrameStep();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HoverDetection();
  void PinButtonUpdate();
  void TakeItem();
  void FreezeItemOnTrain();
  void UnfreezeItemOnTrain();
  bool WeaponReady() const;
};

}  // namespace game
