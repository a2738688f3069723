// The driver's seat, the seated controls and the contact marks on items. Part of Train
// (see Train.h); the trigger volumes are TrainControlZone, TrainFixedZone, TrainFuelZone.
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/GameLayers.h"
#include "game/items/Item.h"
#include "game/player/Controller.h"
#include "game/player/Inventory.h"
#include "game/player/InventorySlot.h"
#include "game/train/Train.h"

namespace game {
using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void Train::OnEnable() { Controller::onTryJump.Add(this, &Train::StandUp); }
void Train::OnDisable() { Controller::onTryJump.Remove(this, &Train::StandUp); }

void Train::ControllHandler() {
  if (!_controll || !trainControl) return;
  Controller* c = Controller::instance;
  if (!c) return;
  // Holds the seated player at the seat every frame; riding in the train, the player
  // is usually there already, and an unneeded move would wake the body.
  if (playerPoint) {
    const Vector3 seat = playerPoint->position();
    const Vector3 off = c->transform()->position() - seat;
    if (glm::dot(off, off) > 1e-8f) c->transform()->SetPosition(seat);
  }
  if (c->config.isPC) {
    if (currentFuel <= 0.0f) {
      inputGas = false;
    } else {
      inputGas = Input::GetKey(KeyCode::W);
      if (inputGas) Gas();
    }
    if (Input::GetKey(KeyCode::S)) Brake();  // both may act in one frame on a keyboard
  } else {
    auto stick = [c] { return c->joystick ? c->joystick->Vertical() : 0.0f; };
    if (currentFuel <= 0.0f) {
      inputGas = false;
    } else {
      const float v = stick();
      inputGas = v > 0.0f;
      if (v > 0.0f) Gas();
    }
    if (stick() < 0.0f) Brake();
  }
}

void Train::SeatDown() {
  if (ignoreSeatDown) {
    ignoreSeatDown = false;  // the first entry after standing up is swallowed
    return;
  }
  Controller* c = Controller::instance;
  if (!c) return;
  _controll = true;
  if (Inventory* inv = Inventory::instance) {
    // The slot stays remembered as currentSlot, to be selected again on standing up.
    if (inv->currentSlot) inv->currentSlot->UnSelect();
    if (inv->buttonsCont) inv->buttonsCont->SetActive(false);
    if (inv->slotsCont) inv->slotsCont->SetActive(false);
  }
  c->Freeze(true);
  if (playerPoint) c->transform()->SetPosition(playerPoint->position());
  c->transform()->SetLocalEulerAngles(engine::Vector3(0.0f));
  if (c->cam) c->cam->SetLocalEulerAngles(engine::Vector3(0.0f));
  // The controller turns the body and the pivot from its own angles every frame: zero them
  // too, or the seated player would look straight ahead for one frame only.
  c->xRotation = 0.0f;
  c->yRotation = 0.0f;
  c->SetActiveSprint(false);
  if (c->staminaProgressBar) c->staminaProgressBar->SetActive(false);
  c->fastRunReady = false;
}

void Train::StandUp() {
  if (!_controll) return;
  _controll = false;
  ignoreSeatDown = true;
  // The seated controls stop running now: a throttle still held would otherwise stay on for
  // good and the train would never coast, even with an empty tank.
  inputGas = false;
  if (Inventory* inv = Inventory::instance) {
    if (inv->currentSlot) inv->currentSlot->Select();
    if (inv->buttonsCont) inv->buttonsCont->SetActive(true);
    if (inv->slotsCont) inv->slotsCont->SetActive(true);
  }
  if (Controller::instance) Controller::instance->Freeze(false);
}

void Train::OnPlayerEnter() { playerOnTrain = true; }

void Train::OnPlayerExit() {
  playerOnTrain = false;
  inputGas = false;
}

void Train::OnCollisionEnter(const engine::Collision& collision) { MarkItem(collision, true); }
void Train::OnCollisionExit(const engine::Collision& collision) { MarkItem(collision, false); }

void Train::MarkItem(const engine::Collision& collision, bool touching) {
  engine::Collider* other = collision.collider;
  if (!other) return;
  const int layer = other->gameObject()->layer;
  if (layer != static_cast<int>(game::Layer::Item) && layer != static_cast<int>(game::Layer::HandItem)) return;
  // Only one level is searched: the collider's direct parent when it has one, else its own
  // object.
  engine::Transform* parent = other->transform()->parent();
  Item* item = parent ? parent->gameObject()->GetComponent<Item>() : other->gameObject()->GetComponent<Item>();
  if (!item) return;
  engine::Log::Info((touching ? "enter: " : "exit: ") + item->gameObject()->name);
  item->trainCollision = touching;
}

}  // namespace game
