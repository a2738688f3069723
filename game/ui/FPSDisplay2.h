#pragma once
// The frame-rate overlay: sets the application's target frame rate, smooths the frame
// time and keeps a ring of `_fpsTarget` frame-rate samples whose average, highest and
// lowest it shows in a label. Until the ring is full the empty samples pull the average
// down and the lowest reads 0. Hooks: Start (target frame rate), Update.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::ui {
class Label;
}

namespace game {

class FPSDisplay2 : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Label> _FPSText;
  int _fpsTarget = 60;        // [fps] target frame rate and number of samples
  float _deltaTime = 0.0f;    // [s] smoothed unscaled frame time

  int AverageFPS() const { return _average; }
  int HighestPfs() const { return _highest; }
  int LowersFPS() const { return _lowest; }
  // The label's text for these values.
  static std::string Format(float deltaTime, int average, int highest, int lowest);

  void Start() override;
  void Update() override;

 private:
  std::vector<int> _fpsBuffer;
  int _fpsBufferIndex = 0;
  int _average = 0, _highest = 0, _lowest = 0;
};

}  // namespace game
