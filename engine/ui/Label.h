#pragma once
// A text label: plain text in which "\n" breaks lines, a colour whose alpha is the
// opacity, a font size in canvas units and an alignment inside the label's rectangle.
// Text that does not fit is not wrapped or clipped. Not a raycast target by default.
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Label : public Control {
 public:
  Label() { raycastTarget = false; sizeDelta = Vector2(300.0f, 60.0f); }
  std::string text;
  Color color{1.0f};
  float fontSize = 36.0f;  // [canvas units] line height
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Draws a dark copy one unit down-right first, for text over a bright scene.
  bool shadow = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = Mathf::Clamp01(a); }

  // The lines of `text`, split at "\n".
  std::vector<std::string> Lines() const { return SplitLines(text); }
  static std::vector<std::string> SplitLines(const std::string& text);

  const char* Kind() const override { return "Label"; }
  std::string DumpText() const override { return text; }
};

}  // namespace engine::ui
