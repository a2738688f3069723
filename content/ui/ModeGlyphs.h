#pragma once
// The pictures of the interface's action buttons, drawn in code: a hand for "Grab", a coin
// for "Buy", a gear for "Use", crossed picks for "Attack", a pushpin for "Pin" (struck out
// for "Unpin"), an arrow into a tray for "Take" (into the slot bar) and so on. Each is white with a
// dark rim on a transparent ground, so the button's own tint colours it and it reads on any
// background. All of them share one small texture, painted the first time one is asked for.
//
// Names: "Grab", "Put", "Buy", "Use", "Attack", "Pin", "Unpin", "Drop", "Stash",
// "Unstash", "Reload", "Take". Unknown names give none.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace content {

// The glyph `name` with the tint `tint` (multiplied with the image's colour when drawn).
engine::ui::SpriteRef ModeGlyph(std::string_view name, const engine::Color& tint = engine::Color(1.0f));
// The slot bar's cell: a sliced rounded frame with a bright rim (named "Slot").
engine::ui::SpriteRef SlotFrame();
// Every glyph name, in atlas order.
const std::vector<const char*>& ModeGlyphNames();

}  // namespace content
