#include "game/player/PlayerTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/core/GameLayers.h"

namespace game {

PlayerTools CreatePlayerTools(engine::Camera* camera, const GrabberConfig& grabberConfig,
                              const InventoryConfig& inventoryConfig) {
  PlayerTools tools;
  engine::GameObject* object = engine::GameObject::Create("Player Tools");
  Grabber* grabber = object->AddComponent<Grabber>();
  tools.grabber = grabber;
  grabber->config = grabberConfig;
  grabber->cam = camera;
  // Released barbed wire lies on layer Wire and can be taken up again.
  grabber->grabItemsMask = Layer::Item | Layer::Wire;
  grabber->dragCollisionsMask = engine::LayerMask::DefaultRaycastLayers();

  Inventory* inventory = object->AddComponent<Inventory>();
  tools.inventory = inventory;
  inventory->config = inventoryConfig;
  tools.images = object->AddComponent<InventoryImageHolder>();
  inventory->inventoryImageHolder = tools.images;
  inventory->slotTemplate = &engine::Templates::Find("Inventory Slot");
  inventory->bagTemplate = &engine::Templates::Find("Bag");

  // The hand anchor: low and to the right of the view, clear of the aim ray.
  engine::GameObject* point = engine::GameObject::Create("Item Point", camera ? camera->transform() : nullptr);
  point->transform()->SetLocalPosition({0.36f, -0.32f, 0.8f});
  inventory->itemPoint = point;
  return tools;
}

}  // namespace game
