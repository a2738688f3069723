#pragma once
// The driver's side of the "Train" template: the trigger zones (control, fixed, fuel), the
// cab's side walls with their doorways, the dashboard (speed and fuel gauges, the distance
// label and the clock) and the links Train needs (seat point, smoke). Called by the Train
// template's recipe once its body, cab and chimney exist.
namespace engine {
class GameObject;
}

namespace content {
void BuildTrainCab(engine::GameObject& train);
}
