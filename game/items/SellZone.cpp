/*
 * Trades an entering item for cash. OnTriggerEnter filters by layer and finds the body; SellItem
 * finds the item on it, checks that this zone buys it, spawns the money, records the sale, removes
 * the item and then advances the tutorial.
 */
#include "game/items/SellZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameLayers.h"
#include "game/items/Item.h"
#include "game/items/Money.h"
#include "game/items/TradeLedger.h"
#include "game/tutorial/Tutorial.h"

namespace game {
using Step = Tutorial::TutorialStep;

void SellZone::Awake() { TradeLedger::RegisterDump(); }

void SellZone::OnTriggerEnter(engine::Collider& other) {
  // The layer tested is that of the collider's own object, which may differ from the body's; this
  // is why an item's colliders must follow its layer.
  const int layer = other.gameObject()->layer;
  if (layer != static_cast<int>(Layer::Item) && layer != static_cast<int>(Layer::HandItem)) return;
  if (engine::RigidBody* body = other.attachedRigidBody()) SellItem(*body);
}

void SellZone::SellItem(engine::RigidBody& body) {
  // The item may sit on the body's object or on a parent of it.
  Item* item = body.gameObject()->GetComponent<Item>();
  if (!item) item = body.gameObject()->GetComponentInParent<Item>();
  if (!item) return;
  const bool enemyRemains = item->itemType == Item::ItemType::EnemyItem;
  // itemSold keeps an item with several colliders, entering in one step, from paying twice.
  if (enemyRemains != sellOnlyEnemy || !item->sell || item->itemSold) return;
  item->itemSold = true;

  const engine::Vector3 at = moneyPoint ? moneyPoint->transform()->position() : transform()->position();
  if (moneyTemplate) {
    engine::GameObject* cash = engine::Instantiate(*moneyTemplate, at, engine::Quaternion(1, 0, 0, 0));
    cash->transform()->SetEulerAngles(moneyRotation);
    if (auto* money = cash->GetComponent<Money>()) {
      money->moneyValue = item->price;
      money->UpdateValueText();
    }
  }
  // Name and price are read here, before RootDestroy gives the item up.
  TradeLedger::RecordSale({item->itemName, item->price, sellOnlyEnemy, at});
  item->RootDestroy();
  if (AudioManager::Instance) AudioManager::Instance->PlaySellItem();

  int step = 0;
  // A sale made while the tutorial still asks for the bar to be taken passes 2 instead of 1,
  // skipping the selling step that it has just fulfilled.
  if (Tutorial::TutorialState() == Step::TakeTheGoldBar) step = 2;
  else if (Tutorial::TutorialState() == Step::SellGoldBar) step = 1;
  if (step == 0) return;
  engine::Log::Info("Tutorial.TutorialStep.SellGoldBar");
  if (Tutorial::Instance) Tutorial::Instance->NextStep(step);
}

}  // namespace game
