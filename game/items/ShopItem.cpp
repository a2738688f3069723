/*
 * Labels a shop display and carries out the purchase when it is used. Start writes the price and
 * the name of the item the template builds; OnUse checks the money, spawns a copy, nudges it
 * toward the player, takes the price and records the deal. buyPrice must be set before Start,
 * which is the one place here that writes the price label.
 */
#include "game/items/ShopItem.h"

#include <cmath>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "game/items/ItemText.h"
#include "game/items/TradeLedger.h"
#include "game/player/Player.h"
#include "game/tutorial/Tutorial.h"

namespace game {
using engine::Vector3;

std::string ShopItem::SoldItemName(const engine::Template& t) {
  static std::map<const engine::Template*, std::string> names;
  if (auto it = names.find(&t); it != names.end()) return it->second;
  // Built under an inactive holder, the copy never wakes: no body joins the world, no hook
  // runs; it is gone at the end of the frame.
  engine::GameObject* holder = engine::GameObject::Create("Shop Name Probe");
  holder->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(t, holder->transform());
  const Item* item = copy->GetComponent<Item>();
  std::string name = item ? item->itemName : "";
  // The name was copied out as a string first, so nothing returned points into the destroyed copy.
  engine::Destroy(holder);
  names[&t] = name;
  return name;
}

void ShopItem::Start() {
  Item::Start();
  if (engine::ui::WorldLabel* l = priceText.Get()) l->text = "$" + std::to_string(buyPrice);
  const std::string name = itemTemplate ? WithLineBreaks(SoldItemName(*itemTemplate)) : WithLineBreaks(itemName);
  for (auto& label : nameText)
    if (engine::ui::WorldLabel* l = label.Get()) l->text = name;
}

void ShopItem::OnUse() {
  Player* player = Player::instance;
  // Money equal to the price is enough: 50 against a price of 50 buys the item and leaves 0.
  if (!player || player->money() < static_cast<float>(buyPrice)) return;  // refused without a word
  if (!itemTemplate) {
    engine::Log::Warning("shop: the display '" + gameObject()->name + "' sells nothing");
    return;
  }
  const Vector3 at = transform()->position();
  engine::GameObject* copy = engine::Instantiate(*itemTemplate, at, transform()->rotation());
  Item* bought = copy->GetComponent<Item>();

  Vector3 toPlayer = player->position() - at;
  // Dropping the height keeps the push level, and dividing by the length gives it the same
  // strength at any distance. An offset of (3, 1, 4) has a level length of 5 and gives an impulse
  // of (1.2, 0, 1.6).
  toPlayer.y = 0.0f;
  const float length = std::sqrt(toPlayer.x * toPlayer.x + toPlayer.z * toPlayer.z);
  if (length > 0.00001f)
    if (auto* body = copy->GetComponent<engine::RigidBody>()) body->AddForce(toPlayer / length * 2.0f, engine::ForceMode::Impulse);

  player->SetMoney(player->money() - static_cast<float>(buyPrice));
  player->UpdateMoney();
  // Comes after SetMoney, so the recorded balance is what is left once the price is paid.
  TradeLedger::RecordPurchase({bought ? bought->itemName : copy->name, buyPrice, player->money()});

  if (Tutorial::TutorialState() == Tutorial::TutorialStep::BuyCoal && bought && bought->fuel && Tutorial::Instance)
    Tutorial::Instance->NextStep(1);
}

void ShopItem::OnTake() {}
void ShopItem::SetActivePhysics(bool) {}
void ShopItem::CancelForce() {}
void ShopItem::OnTriggerEnter(engine::Collider&) {}
void ShopItem::OnTriggerExit(engine::Collider&) {}

}  // namespace game
