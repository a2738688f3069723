/*
 * Runs a state machine whose states pull named float outputs toward targets. Each Advance moves
 * the clock, takes at most one transition, then moves the outputs of whichever state is current
 * afterwards, so a new state begins to blend in the same call.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(State s) {
  _states.push_back(std::move(s));
  // emplace keeps an output that already exists. The first state's outputs start at their targets,
  // those new in later states at 0.
  for (auto& [k, v] : _states.back().outputs) _outputs.emplace(k, _states.size() == 1 ? v : 0.0f);
  if (_current < 0) Enter(0);
}

void Animator::AddTransition(Transition t) { _transitions.push_back(std::move(t)); }

bool Animator::GetBool(const std::string& n) const {
  auto it = _bools.find(n);
  return it != _bools.end() && it->second;
}

float Animator::GetFloat(const std::string& n) const {
  auto it = _outputs.find(n);
  return it == _outputs.end() ? 0.0f : it->second;
}

static const std::string kNone;
const std::string& Animator::currentState() const { return _current < 0 ? kNone : _states[static_cast<size_t>(_current)].name; }
float Animator::GetCurrentStateLength() const { return _current < 0 ? 0.0f : _states[static_cast<size_t>(_current)].length; }
float Animator::normalizedTime() const {
  const float len = GetCurrentStateLength();
  return len > 0.0f ? _stateTime / len : 1.0f;
}

void Animator::Enter(int i) {
  _current = i;
  _stateTime = 0.0f;
}

void Animator::Advance(float dt) {
  if (_current < 0) return;
  _stateTime += dt;
  const State& cur = _states[static_cast<size_t>(_current)];
  if (!cur.loop) _stateTime = std::min(_stateTime, cur.length);
  // The order of adding is the priority: the first transition that fires ends the search.
  for (const Transition& t : _transitions) {
    if (!t.from.empty() && t.from != cur.name) continue;
    // An any-state transition is skipped when already in its target, or a bool that stays true
    // would restart the state every frame.
    if (t.to == cur.name && t.from.empty()) continue;
    bool fire;
    if (t.trigger) fire = _triggers[t.parameter];
    else if (!t.parameter.empty()) fire = GetBool(t.parameter) == t.value;
    else fire = t.atEnd && _stateTime >= cur.length;
    if (!fire) continue;
    if (t.trigger) _triggers[t.parameter] = false;
    auto it = std::find_if(_states.begin(), _states.end(), [&t](const State& s) { return s.name == t.to; });
    if (it != _states.end()) Enter(static_cast<int>(it - _states.begin()));
    break;
  }
  const State& now = _states[static_cast<size_t>(_current)];
  // With blendTime 0.25 and dt 0.05 the step is 0.2, so going from 0 to 1 takes about five calls.
  const float step = now.blendTime > 0.0f ? dt / now.blendTime : 1.0f;
  for (auto& [name, target] : now.outputs) {
    float& v = _outputs[name];
    v = v < target ? std::min(target, v + step) : std::max(target, v - step);
  }
}

void Animator::Update() { Advance(Time::deltaTime); }

}  // namespace engine
