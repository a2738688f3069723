#pragma once
// A small animation state machine: bool and trigger parameters, states with a length, and
// transitions between them. States can also drive named float outputs (a camera's run
// blend, a door's opening), each moved toward the state's target over the state's blend
// time, so behaviours read animated values without a skeletal system.
//
//   auto* a = go.AddComponent<Animator>();
//   a->AddState({.name = "Idle", .length = 1, .outputs = {{"cameraFovT", 0}}, .blendTime = 0.3f});
//   a->AddState({.name = "Run",  .length = 1, .outputs = {{"cameraFovT", 1}}, .blendTime = 0.3f});
//   a->AddTransition({.from = "Idle", .to = "Run", .parameter = "Run", .value = true});
//   a->AddTransition({.from = "Run", .to = "Idle", .parameter = "Run", .value = false});
//
// A transition from "" leaves any state. A trigger parameter is consumed by the transition
// it fires. Transitions are checked every frame in Update (scaled time: a paused game
// holds its animations); the first state added is the entry state.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  struct State {
    std::string name;
    float length = 1.0f;     // [s] what GetCurrentStateLength reports
    bool loop = true;        // a non-looping state holds at its end
    std::map<std::string, float> outputs;  // float outputs this state drives, with targets
    float blendTime = 0.25f; // [s] time to move the outputs from 0 to 1 [Limit: >= 0]
  };
  struct Transition {
    std::string from;        // "" for any state
    std::string to;
    std::string parameter;   // a bool or trigger name
    bool value = true;       // the bool value required (triggers: set)
    bool trigger = false;
    bool atEnd = false;      // with no parameter: leave when the state has played once
  };

  void AddState(State s);
  void AddTransition(Transition t);

  void SetBool(const std::string& name, bool v) { _bools[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name) { _triggers[name] = true; }
  void ResetTrigger(const std::string& name) { _triggers[name] = false; }
  float GetFloat(const std::string& output) const;

  const std::string& currentState() const;
  float GetCurrentStateLength() const;
  float currentStateTime() const { return _stateTime; }
  // Normalised play position of the current state (0 at its start, 1 at its end).
  float normalizedTime() const;

  // Advances by dt seconds (Update does this with the frame time).
  void Advance(float dt);
  void Update() override;

 private:
  void Enter(int index);
  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::map<std::string, bool> _bools, _triggers;
  std::map<std::string, float> _outputs;
  int _current = -1;
  float _stateTime = 0.0f;
};

}  // namespace engine
