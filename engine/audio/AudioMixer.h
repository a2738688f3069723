#pragma once
// The audio mixer: named groups in a tree whose levels are in decibels, and snapshots.
//
// Each group's level is an exposed parameter of the same name ("Total", "Sound", "Music"
// in the game). A source routed to a group is heard at
//   source volume × gain(group) × gain(parent) × … × gain(root),
// with gain(dB) = 10^(dB/20), and a level at or below -80 dB silent (gain 0 exactly).
// Levels above 0 dB amplify. Reading a level the mixer does not expose gives 0.
//
// Snapshots hold target levels; TransitionTo blends every level a snapshot holds from its
// current value to the snapshot's, linearly in dB over the given seconds of real time (the
// audio module advances it at the start of each frame, so a level set by game code later
// in a frame wins for that frame).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixerSnapshot {
 public:
  std::string name;
  std::map<std::string, float, std::less<>> levels;  // [dB] per exposed parameter
};

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static float DbToGain(float db);

  // Adds a group (parent "" for the root). Its level is exposed under its own name.
  void AddGroup(std::string name, std::string parent = "", float levelDb = 0.0f);
  bool HasGroup(std::string_view name) const;

  // False (and nothing changes) for a level the mixer does not expose.
  bool SetLevel(std::string_view name, float db);
  bool GetLevel(std::string_view name, float& db) const;
  // The level in dB, or 0 for a level the mixer does not expose.
  float GetLevel(std::string_view name) const;

  // Linear gain of a group including its parents; the root's gain for "" or an unknown group.
  float GroupGain(std::string_view group) const;

  AudioMixerSnapshot* AddSnapshot(std::string name, std::map<std::string, float, std::less<>> levels);
  const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
  // Blends toward `snapshot` over `seconds` (0 or less: at once). Null is ignored.
  void TransitionTo(const AudioMixerSnapshot* snapshot, float seconds);
  bool transitioning() const { return _transition.target != nullptr; }
  // Advances a running transition by `dt` seconds.
  void Advance(float dt);

 private:
  struct Group {
    std::string name, parent;
    float level = 0.0f;
  };
  struct Transition {
    const AudioMixerSnapshot* target = nullptr;
    std::map<std::string, float, std::less<>> from;
    float duration = 0.0f, elapsed = 0.0f;
  };
  Group* Find(std::string_view name);
  const Group* Find(std::string_view name) const;

  std::vector<Group> _groups;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
  Transition _transition;
};

}  // namespace engine
