/*
 * Computes a group's linear gain by multiplying gains up the tree, and fades levels toward a
 * snapshot. TransitionTo records the starting levels, and repeated Advance calls write the blended
 * values through SetLevel until the time is up, so GroupGain needs no knowledge of fades.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioMixer::DbToGain(float db) {
  if (db <= kSilentDb) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

void AudioMixer::AddGroup(std::string name, std::string parent, float levelDb) {
  // Adding a name again changes the group's parent and level in place instead of making a
  // duplicate.
  if (Group* g = Find(name)) {
    g->parent = std::move(parent);
    g->level = levelDb;
    return;
  }
  _groups.push_back({std::move(name), std::move(parent), levelDb});
}

bool AudioMixer::HasGroup(std::string_view name) const { return Find(name) != nullptr; }

AudioMixer::Group* AudioMixer::Find(std::string_view name) {
  for (Group& g : _groups)
    if (g.name == name) return &g;
  return nullptr;
}
const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
  for (const Group& g : _groups)
    if (g.name == name) return &g;
  return nullptr;
}

bool AudioMixer::SetLevel(std::string_view name, float db) {
  Group* g = Find(name);
  // A NaN or infinite level is refused too, since it could spread into the gains computed from it.
  if (!g || !std::isfinite(db)) return false;
  g->level = db;
  return true;
}

bool AudioMixer::GetLevel(std::string_view name, float& db) const {
  const Group* g = Find(name);
  if (!g) return false;
  db = g->level;
  return true;
}

float AudioMixer::GetLevel(std::string_view name) const {
  float db = 0.0f;
  return GetLevel(name, db) ? db : 0.0f;
}

float AudioMixer::GroupGain(std::string_view group) const {
  const Group* g = Find(group);
  if (!g) {  // unrouted: the root alone
    for (const Group& r : _groups)
      if (r.parent.empty()) return DbToGain(r.level);
    return 1.0f;
  }
  float gain = 1.0f;
  // The depth bound guards against a parent cycle in authored data.
  for (size_t depth = 0; g && depth <= _groups.size(); ++depth) {
    // A group at -6 dB under a root at -6 dB comes to about 0.5 × 0.5 = 0.25.
    gain *= DbToGain(g->level);
    g = g->parent.empty() ? nullptr : Find(g->parent);
  }
  return gain;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name, std::map<std::string, float, std::less<>> levels) {
  auto s = std::make_unique<AudioMixerSnapshot>();
  s->name = std::move(name);
  s->levels = std::move(levels);
  // Held by pointer so that the address returned here stays valid as the vector grows.
  _snapshots.push_back(std::move(s));
  return _snapshots.back().get();
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
  for (auto& s : _snapshots)
    if (s->name == name) return s.get();
  return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot* snapshot, float seconds) {
  if (!snapshot) return;
  _transition = {};
  _transition.target = snapshot;
  _transition.duration = seconds;
  // Starting from the levels as they are now lets a new fade take over from a running one without
  // a jump.
  for (auto& [name, level] : snapshot->levels) _transition.from[name] = GetLevel(name);
  if (!(seconds > 0.0f)) Advance(0.0f);
}

void AudioMixer::Advance(float dt) {
  const AudioMixerSnapshot* target = _transition.target;
  if (!target) return;
  _transition.elapsed += dt;
  const float t = _transition.duration > 0.0f ? std::clamp(_transition.elapsed / _transition.duration, 0.0f, 1.0f) : 1.0f;
  for (auto& [name, to] : target->levels) {
    const float from = _transition.from[name];
    // Going from -20 dB to 0 dB over 2 s, 0.5 s in gives t = 0.25 and -15 dB.
    SetLevel(name, from + t * (to - from));
  }
  if (t >= 1.0f) _transition = {};
}

}  // namespace engine
