#pragma once
// Steam from the cylinders and dust thrown up behind the tender, both following the
// train's speed: none standing, more the faster it runs, the dust thickest in the dry
// country (content/world/Regions.h). Their particles stay where they were let go, so the
// train is seen to leave them behind. Hooks: Update. Reads Train::currentSpeed and its
// config's maxSpeed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace content {

class TrainSteam : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> steamLeft, steamRight, dust;
  // Particles per second at full speed (and a few for the steam at any speed).
  float steamRate = 30.0f, dustRate = 36.0f;

  void Update() override;
};

// The three emitters and their behaviour, on the train's root.
void BuildTrainSteam(engine::GameObject& train);

}  // namespace content
