// The driver's seat and the train's zones, with the real player and the real train template.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;

struct TrainControls : testing_support::PlayerFixture {
  // Beside the cab's right-hand doorway, on the ground.
  void SetUp() override {
    PlayerFixture::SetUp();
    Build(Vector3(3.6f, 0.0f, -4.7f), true);
  }
  Vector3 Seat() const { return train->playerPoint->position(); }
};

TEST_F(TrainControls, Debug) {
  Teleport(Seat());
  t.Frames(3);
  for (int i = 0; i < 10; ++i) {
    printf("%d pos %f %f %f controll %d onTrain %d parent %p\n", i, pos().x, pos().y, pos().z, train->controll(), train->playerOnTrain, (void*)c->transform()->parent());
    t.Frames(6);
  }
}

}  // namespace
