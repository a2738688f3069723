#pragma once
// Item pictures for the slot bar (and, later, shop displays). Each item template is drawn
// from its own meshes and materials into a cell of one atlas texture at start-up. The
// atlas is cached in the data directory (<data-dir>/icon-cache/: atlas.rgba and
// manifest.json, with a fingerprint of each template's meshes and materials), so a later
// launch reads it instead of drawing; a template whose look changed is drawn again, and a
// damaged cache (unreadable, the wrong size, a checksum that does not match) is set aside
// with a warning and drawn afresh.
//
// Sprites exist before the atlas is filled, named "<template> icon" ("Gold Bar icon"), and
// are filled in place, so a headless run (no GPU, no cache yet) keeps their names and uses
// a flat colour of the type instead of the picture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/IconRender.h"
#include "engine/ui/Sprite.h"
#include "game/items/Item.h"

namespace content {

inline constexpr int kItemIconSize = 128;  // [px] one cell of the atlas

// The slot picture of an item type: the icon of the first item template of that type
// (ItemTemplateNames order), or else a flat placeholder "<type> icon" in a colour of its own.
engine::ui::SpriteRef ItemIcon(game::Item::ItemType type);
// The icon of an item template, or none for a name that is no item template.
engine::ui::SpriteRef ItemTemplateIcon(std::string_view templateName);

// What PrepareItemIcons did.
struct ItemIconReport {
  int drawn = 0;           // icons drawn this time
  int fromCache = 0;       // icons read from the cache
  int missing = 0;         // icons left without a picture (no GPU and no cache)
  bool cacheDamaged = false;
  bool cacheWritten = false;
  double milliseconds = 0.0;
};

// Draws one item into kItemIconSize² RGBA8 pixels (bottom row first); false if it cannot.
using ItemIconPainter = std::function<bool(const std::vector<engine::IconPart>& parts, std::vector<uint8_t>& rgba)>;

// Fills the atlas from the cache and draws what the cache lacks with the current engine's
// render module (when it has a GPU), then writes the cache back if anything was drawn.
// Needs a current engine (the templates are built, never woken, to read their meshes).
ItemIconReport PrepareItemIcons();
// The same with a painter of the caller's (tests); `cacheDir` "" means no cache.
ItemIconReport PrepareItemIcons(const ItemIconPainter& paint, const std::string& cacheDir);
// The cache folder beside the persistent store: "" when no store is open.
std::string ItemIconCacheDir();
// The atlas texture (blank cells where no icon is drawn yet).
engine::TexturePtr ItemIconAtlas();

}  // namespace content
