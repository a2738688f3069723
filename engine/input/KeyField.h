#pragma once
// Config rows of key bindings: a key name as the scripted input spells it ("LeftShift", "E").
#include "engine/core/FieldTable.h"
#include "engine/input/Input.h"

namespace engine {

template <>
struct FieldCodec<KeyCode> {
  static std::string Allowed(Limits, std::string_view) { return "a key name (W, LeftShift, Space, 1, ...)"; }
  static void Read(const nlohmann::json& v, KeyCode& out, Limits, const std::string& allowed, const FieldPath& p) {
    if (!v.is_string()) p.Refuse(v, "is not a text", allowed);
    const KeyCode k = KeyFromName(v.get<std::string>());
    if (k == KeyCode::None) p.Refuse(v, "is not a key name", allowed);
    out = k;
  }
  static nlohmann::json Write(KeyCode k) { return std::string(KeyName(k)); }
};

}  // namespace engine
