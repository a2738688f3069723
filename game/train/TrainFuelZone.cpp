#include "game/train/TrainFuelZone.h"

#include "engine/physics/RigidBody.h"
#include "game/items/Item.h"
#include "game/train/Train.h"
#include "game/tutorial/Tutorial.h"

namespace game {

void TrainFuelZone::OnTriggerEnter(engine::Collider& other) {
  engine::RigidBody* body = other.attachedRigidBody();
  if (!body || !Train::instance) return;  // no item is looked up on a collider without a body
  Item* item = body->gameObject()->GetComponent<Item>();
  if (!item) item = other.GetComponentInParent<Item>();
  // An item with several colliders can enter twice before its removal at the end of the
  // frame: it burns once.
  if (!item || !item->fuel || item->gameObject()->isDestroying()) return;
  Train::instance->AddFuel(item->fuelValue);
  item->RootDestroy();
  if (Tutorial* tutorial = Tutorial::Instance) {
    const Tutorial::TutorialStep step = Tutorial::TutorialState();
    if (step == Tutorial::TutorialStep::GrabCoal)
      tutorial->NextStep(2);
    else if (step == Tutorial::TutorialStep::FillTrainWithCoal)
      tutorial->NextStep(1);
  }
}

}  // namespace game
