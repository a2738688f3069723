/*
 * Draws tracked transforms between their last two fixed-step poses and leaves the simulated
 * transforms untouched. BeforeFixedStep and AfterFixedStep bracket a step to record the poses,
 * SetAlpha sets the blend, and the drawing queries work out an entry at most once per epoch. A
 * change to the history, the blend or the set of entries raises the epoch. An untracked transform
 * follows its nearest tracked ancestor.
 */
#include "engine/core/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {
namespace {

struct Entry {
  Transform* t;
  // Read through the pointer at each recomputation, so the flag must outlive the entry.
  const bool* wanted;
  Pose prev, cur;  // world poses after the last two fixed steps
  // Worked out once per pass (epoch):
  uint64_t epoch = 0;
  Pose drawn;
  Vector3 pivot{0.0f};              // the simulated position now
  Quaternion turn{1, 0, 0, 0};      // drawn rotation * simulated rotation^-1
  bool moved = false;               // drawn somewhere else than simulated
  bool turned = false;              // turn is not the identity
};

struct State {
  std::vector<Entry> entries;
  float alpha = 0.0f;
  // Starts above an entry's initial 0, so a new entry is never taken for already worked out.
  uint64_t epoch = 1;
};
State& S() {
  static State s;
  return s;
}

Pose Now(const Transform& t) { return {t.position(), t.rotation()}; }

// `p` seen from `anchor`: anchor^-1 * p, without forming the inverse (positions far down
// the line keep their precision in the difference).
Pose Relative(const Pose& anchor, const Pose& p) {
  const Quaternion inv = glm::conjugate(anchor.rotation);
  return {inv * (p.position - anchor.position), inv * p.rotation};
}
Pose Compose(const Pose& a, const Pose& b) { return {a.position + a.rotation * b.position, a.rotation * b.rotation}; }

Entry* EntryOf(const Transform& t) {
  // A slot is the index plus one; 0 means untracked. The result points into the vector, so Track
  // or Untrack can invalidate it.
  const uint32_t slot = t.interpolationSlot();
  return slot ? &S().entries[slot - 1] : nullptr;
}
Entry* Nearest(const Transform* t) {
  for (; t; t = t->parent())
    if (Entry* e = EntryOf(*t)) return e;
  return nullptr;
}

// A pose simulated under `e`, moved the way e is drawn.
Pose Carry(const Entry& e, const Pose& p) {
  // With the pivot at x = 10 drawn at 9.5, a pose at 12 is carried to 11.5.
  if (!e.turned) return {e.drawn.position + (p.position - e.pivot), p.rotation};
  return {e.drawn.position + e.turn * (p.position - e.pivot), glm::normalize(e.turn * p.rotation)};
}

void Work(Entry& e) {
  State& s = S();
  if (e.epoch == s.epoch) return;
  e.epoch = s.epoch;
  const Pose now = Now(*e.t);
  // The tracked ancestor is worked out first, because its drawn pose feeds this one.
  Entry* a = Nearest(e.t->parent());
  if (a) Work(*a);
  Pose drawn = now;
  if (!Interpolation::enabled) {
  } else if (!*e.wanted) {
    if (a && a->moved) drawn = Carry(*a, now);
  } else {
    // Exact comparisons: the physics writes the very pose it was read back as, and any
    // other change is a move from outside the tick, drawn at once.
    const bool posOutside = now.position != e.cur.position;
    const bool rotOutside = now.rotation != e.cur.rotation;
    const float t = s.alpha;
    if (a) {
      const Pose relNow = Relative(Now(*a->t), now);
      // Blending relative to the ancestor keeps a child at rest on it still even while the
      // ancestor turns; separate world-space blends would let it drift.
      const Pose relPrev = Relative(a->prev, e.prev), relCur = Relative(a->cur, e.cur);
      Pose rel;
      rel.position = posOutside ? relNow.position : glm::mix(relPrev.position, relCur.position, t);
      rel.rotation = rotOutside ? relNow.rotation : glm::slerp(relPrev.rotation, relCur.rotation, t);
      drawn = Compose(a->drawn, rel);
      drawn.rotation = glm::normalize(drawn.rotation);
    } else {
      // With prev x = 2, cur x = 4 and alpha 0.25, x is drawn at 2.5.
      if (!posOutside) drawn.position = glm::mix(e.prev.position, e.cur.position, t);
      if (!rotOutside) drawn.rotation = glm::normalize(glm::slerp(e.prev.rotation, e.cur.rotation, t));
    }
  }
  e.drawn = drawn;
  e.pivot = now.position;
  e.turn = glm::normalize(drawn.rotation * glm::conjugate(now.rotation));
  // w is the cosine of half the angle; abs is needed because q and -q are the same rotation.
  e.turned = std::abs(e.turn.w) < 1.0f - 1e-7f;
  if (!e.turned) e.turn = Quaternion(1, 0, 0, 0);
  e.moved = e.turned || drawn.position != now.position;
}

}  // namespace

void Interpolation::Track(Transform& t, const bool* wanted) {
  if (t.interpolationSlot()) return;
  State& s = S();
  const Pose now = Now(t);
  // Both poses start at the current one, so nothing is blended until a step has moved it.
  Entry e{&t, wanted, now, now};
  s.entries.push_back(e);
  t._interpolationSlot = static_cast<uint32_t>(s.entries.size());
  ++s.epoch;
}

void Interpolation::Untrack(Transform& t) {
  const uint32_t slot = t.interpolationSlot();
  if (!slot) return;
  State& s = S();
  // The last entry fills the hole and takes over its slot, so removal relocates at most one entry.
  Entry& hole = s.entries[slot - 1];
  if (&hole != &s.entries.back()) {
    hole = s.entries.back();
    hole.t->_interpolationSlot = slot;
  }
  s.entries.pop_back();
  t._interpolationSlot = 0;
  ++s.epoch;
}

size_t Interpolation::trackedCount() { return S().entries.size(); }

void Interpolation::BeforeFixedStep() {
  State& s = S();
  for (Entry& e : s.entries) {
    const Pose now = Now(*e.t);
    // A move from outside the tick goes into both poses, so the next step blends from the new
    // place, not across the jump.
    if (now.position != e.cur.position) e.prev.position = e.cur.position = now.position;
    if (now.rotation != e.cur.rotation) e.prev.rotation = e.cur.rotation = now.rotation;
  }
  ++s.epoch;
}

void Interpolation::AfterFixedStep() {
  State& s = S();
  for (Entry& e : s.entries) {
    e.prev = e.cur;
    e.cur = Now(*e.t);
  }
  ++s.epoch;
}

void Interpolation::SetAlpha(float alpha) {
  State& s = S();
  s.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
  ++s.epoch;
}

float Interpolation::alpha() { return S().alpha; }

void Interpolation::BeginPass() { ++S().epoch; }

void Interpolation::ForgetHistory() {
  State& s = S();
  for (Entry& e : s.entries) e.prev = e.cur = Now(*e.t);
  ++s.epoch;
}

Pose Interpolation::Drawn(const Transform& t) {
  if (!enabled) return Now(t);
  Entry* e = Nearest(&t);
  if (!e) return Now(t);
  Work(*e);
  if (!e->moved) return Now(t);
  if (e->t == &t) return e->drawn;
  return Carry(*e, Now(t));
}

Matrix4 Interpolation::DrawnMatrix(const Transform& t) {
  const Matrix4& m = t.localToWorldMatrix();
  if (!enabled) return m;
  Entry* e = Nearest(&t);
  if (!e) return m;
  Work(*e);
  if (!e->moved) return m;
  Matrix4 r = e->turned ? glm::mat4_cast(e->turn) * m : m;
  // The position turns about the pivot, not the world origin, so the translation from the product
  // above is replaced.
  r[3] = Vector4(e->drawn.position + e->turn * (Vector3(m[3]) - e->pivot), 1.0f);
  return r;
}

float Interpolation::maxOffset() {
  if (!enabled) return 0.0f;
  float most = 0.0f;
  for (Entry& e : S().entries) {
    Work(e);
    if (e.moved) most = std::max(most, glm::length(e.drawn.position - e.pivot));
  }
  return most;
}

}  // namespace engine
