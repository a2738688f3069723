/*
 * Keeps one process-wide snapshot of keys, pointer, sticks and touches, which the Feed calls write
 * and the query calls read. NewFrame has to run before a frame's feeds, because it wipes the edges
 * and motion that those feeds leave for the game. Each feed tells the listener first and changes
 * the snapshot afterwards, so a listener that queries Input during its callback still sees the old
 * value.
 */
#include "engine/input/Input.h"

#include "engine/input/Gamepad.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
struct State {
  // held lasts until the key is released, while down and up are wiped by NewFrame. A key pressed
  // and released between two NewFrame calls leaves both edges set and held false.
  std::array<bool, kKeys> held{}, down{}, up{};
  Vector2 mouseAxes{0.0f};
  Vector2 mousePosition{960.0f, 540.0f};
  Vector2 leftStick{0.0f}, rightStick{0.0f};
  std::vector<Touch> touches;
};
// Lives outside State, so Reset leaves the listener attached.
InputListener* g_listener = nullptr;
State& St() {
  static State s;
  return s;
}
size_t Idx(KeyCode k) { return static_cast<size_t>(k); }

struct NamedKey {
  std::string_view name;
  KeyCode key;
};
// Serves both directions of naming. A key after Alpha9 that is absent here is named "None", and
// the recorder then skips it.
constexpr NamedKey kNamed[] = {
    {"Space", KeyCode::Space},       {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
    {"LeftControl", KeyCode::LeftControl}, {"Escape", KeyCode::Escape}, {"Return", KeyCode::Return},
    {"Tab", KeyCode::Tab},           {"Backspace", KeyCode::Backspace}, {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"RightArrow", KeyCode::RightArrow},
    {"F11", KeyCode::F11},           {"Mouse0", KeyCode::Mouse0},       {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
};
}  // namespace

// Counts on A..Z and Alpha0..Alpha9 being contiguous in KeyCode: "d" is A + 3, which is D. Letters
// match in either case, longer names only as spelled.
KeyCode KeyFromName(std::string_view n) {
  if (n.size() == 1) {
    const char c = n[0];
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(Idx(KeyCode::A) + static_cast<size_t>(c - 'A'));
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(Idx(KeyCode::A) + static_cast<size_t>(c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(Idx(KeyCode::Alpha0) + static_cast<size_t>(c - '0'));
  }
  if (n.size() == 6 && n.substr(0, 5) == "Alpha" && n[5] >= '0' && n[5] <= '9')
    return static_cast<KeyCode>(Idx(KeyCode::Alpha0) + static_cast<size_t>(n[5] - '0'));
  for (const NamedKey& k : kNamed)
    if (k.name == n) return k.key;
  return KeyCode::None;
}

// The returned view stays valid because it points into a static array or a literal. Digits come
// back short: "Alpha7" and "7" both read as the key named "7".
std::string_view KeyName(KeyCode key) {
  static const std::array<std::string, 36> simple = [] {
    std::array<std::string, 36> a;
    for (int i = 0; i < 26; ++i) a[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) a[static_cast<size_t>(26 + i)] = std::string(1, static_cast<char>('0' + i));
    return a;
  }();
  const size_t i = Idx(key);
  // One range test covers letters and digits because Alpha0 directly follows Z: Alpha0 is 27, A is
  // 1, and slot 26 holds "0".
  if (i >= Idx(KeyCode::A) && i <= Idx(KeyCode::Alpha9)) return simple[i - Idx(KeyCode::A)];
  for (const NamedKey& k : kNamed)
    if (k.key == key) return k.name;
  return "None";
}

// The three key queries index without a bounds check, so k must be below Count. None is accepted
// and reads false, since FeedKey never writes slot 0.
bool Input::GetKey(KeyCode k) { return St().held[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return St().down[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return St().up[Idx(k)]; }
bool Input::anyKeyDown() {
  const auto& d = St().down;
  return std::any_of(d.begin(), d.end(), [](bool b) { return b; });
}

float Input::GetAxis(std::string_view name) {
  const State& s = St();
  // Opposite keys cancel to 0, and two keys for the same direction still count once: A with
  // LeftArrow gives -1, not -2.
  auto keys = [&s](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0.0f;
    if (s.held[Idx(pos1)] || s.held[Idx(pos2)]) v += 1.0f;
    if (s.held[Idx(neg1)] || s.held[Idx(neg2)]) v -= 1.0f;
    return v;
  };
  // The larger magnitude wins and a tie goes to the keys: a stick at 0.4 counts when no key is
  // held, but W held gives 1 whatever the stick says.
  auto combine = [](float keysValue, float stick) {
    return std::abs(stick) > std::abs(keysValue) ? stick : keysValue;
  };
  if (name == "Horizontal") return combine(keys(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow), s.leftStick.x);
  if (name == "Vertical") return combine(keys(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow), s.leftStick.y);
  if (name == "Mouse X") return s.mouseAxes.x;
  if (name == "Mouse Y") return s.mouseAxes.y;
  if (name == "Look X") return s.rightStick.x;
  if (name == "Look Y") return s.rightStick.y;
  return 0.0f;
}

Vector2 Input::mousePosition() { return St().mousePosition; }
int Input::touchCount() { return static_cast<int>(St().touches.size()); }
// An index out of range throws std::out_of_range; a negative one becomes a huge size_t and throws
// too.
const Touch& Input::GetTouch(int i) { return St().touches.at(static_cast<size_t>(i)); }
const std::vector<Touch>& Input::touches() { return St().touches; }

// Held keys vanish without an up edge, and the listener is not told.
void Input::Reset() {
  St() = State{};
  Gamepad::Reset();
  Cursor::lockState = CursorLockMode::None;
  Cursor::visible = true;
}

void Input::NewFrame() {
  State& s = St();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseAxes = Vector2(0.0f);
  auto& t = s.touches;
  // Finished touches are removed here and not when they end, so the game has a frame in which to
  // see Ended or Canceled.
  t.erase(std::remove_if(t.begin(), t.end(), [](const Touch& x) {
            return x.phase == TouchPhase::Ended || x.phase == TouchPhase::Canceled;
          }), t.end());
  for (Touch& x : t) {
    x.phase = TouchPhase::Stationary;
    x.deltaPosition = Vector2(0.0f);
  }
}

void Input::FeedKey(KeyCode k, bool isDown) {
  State& s = St();
  const size_t i = Idx(k);
  // Refuses None, Count and anything beyond; a negative value wraps to a huge index and is caught
  // as well.
  if (i == 0 || i >= kKeys) return;
  if (g_listener && isDown != s.held[i]) g_listener->OnKey(k, isDown);
  // Both edges compare against the old held value, so held must be assigned last. A repeated down
  // while the key is held makes no new edge.
  if (isDown && !s.held[i]) s.down[i] = true;
  if (!isDown && s.held[i]) s.up[i] = true;
  s.held[i] = isDown;
}

void Input::FeedMouseMotion(float x, float y) {
  if (g_listener) g_listener->OnMouseMotion(x, y);
  St().mouseAxes += Vector2(x, y);
}
void Input::FeedMousePosition(const Vector2& p) {
  if (g_listener) g_listener->OnMousePosition(p);
  St().mousePosition = p;
}
void Input::FeedLeftStick(const Vector2& v) {
  if (g_listener && v != St().leftStick) g_listener->OnStick(true, v);
  St().leftStick = v;
}
void Input::FeedRightStick(const Vector2& v) {
  if (g_listener && v != St().rightStick) g_listener->OnStick(false, v);
  St().rightStick = v;
}
void Input::SetListener(InputListener* listener) { g_listener = listener; }

void Input::FeedTouch(int id, TouchPhase phase, const Vector2& p) {
  if (g_listener) g_listener->OnTouch(id, phase, p);
  auto& t = St().touches;
  auto it = std::find_if(t.begin(), t.end(), [id](const Touch& x) { return x.fingerId == id; });
  if (phase == TouchPhase::Began) {
    // A finger that is already listed restarts in its own entry, so an id never appears twice.
    // Lifting and landing again within one frame shows as Began.
    if (it == t.end()) it = t.insert(t.end(), Touch{id, p, Vector2(0.0f), TouchPhase::Began});
    it->position = p;
    it->deltaPosition = Vector2(0.0f);
    it->phase = TouchPhase::Began;
    return;
  }
  if (it == t.end()) return;  // a move or lift of a finger that never landed
  // Adds up over the frame and needs the old position: moves from 10 to 13 to 18 leave a delta of
  // 8.
  it->deltaPosition += p - it->position;
  it->position = p;
  if (phase == TouchPhase::Moved && it->phase == TouchPhase::Began) return;  // keep Began this frame
  it->phase = phase;
}

}  // namespace engine
