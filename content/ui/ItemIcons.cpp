/*
 * Gives item templates a cell each in one shared atlas and hands out the sprites that show them.
 * PrepareItemIcons inspects a built copy of each template for its parts and fingerprint, then
 * copies the cell from the cache if it still matches, or else calls the painter. After that it
 * points the sprites at the filled cells and, if need be, writes the cache back. A template's
 * index in ItemTemplateNames is its cell number throughout. The atlas, the sprite map and the type
 * list are function-local statics, and sprites are changed in place, so one fetched before the
 * preparation shows its picture afterwards.
 */
#include "content/ui/ItemIcons.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "content/templates/ItemTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"

namespace content {
namespace {
using game::Item;
using Type = Item::ItemType;

// Bump when the way icons are drawn changes (view, light, rim): every cached icon is
// drawn again.
constexpr const char* kIconStyle = "three-quarter view, key light, 2 px rim; v1";
// Changing this changes the atlas width, so PrepareItemIcons sees that an older cache no longer
// fits and does not copy cells from the wrong places.
constexpr int kColumns = 4;
// Four characters with no terminator, so each use has to pass the length 4.
constexpr char kAtlasMagic[4] = {'I', 'H', 'I', 'A'};

// ---------------------------------------------------------------- fingerprints
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  // Hashes the element count before the elements, so the same values split differently between two
  // neighbouring lists give different input. The elements go in as raw bytes, so T must be a plain
  // value type without padding.
  template <class T>
  void Vec(const std::vector<T>& v) {
    const uint64_t n = v.size();
    Bytes(&n, sizeof n);
    if (!v.empty()) Bytes(v.data(), v.size() * sizeof(T));
  }
  // The extra byte closes the text: "ab" followed by "c" feeds other bytes than "a" followed by
  // "bc".
  void Str(std::string_view s) {
    Bytes(s.data(), s.size());
    Bytes("", 1);
  }
  template <class T>
  void Pod(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// Pads to 16 lowercase digits, so 255 gives "00000000000000ff". Fingerprints and checksums are
// compared as this text, so writer and reader must both use it.
std::string Hex(uint64_t v) {
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return b;
}

// What an item template looks like, read from a built but never woken copy of it.
struct Look {
  std::string name;
  bool isItem = false;
  Type type = Type::GrabItem;
  std::vector<engine::IconPart> parts;
  uint64_t fingerprint = 0;
};

// Without a current engine or a template of that name the result has no parts, is no item and
// keeps fingerprint 0.
Look Inspect(const std::string& name) {
  Look look;
  look.name = name;
  if (!engine::Templates::Has(name) || !engine::Engine::current) return look;
  const engine::Template* t = &engine::Templates::Find(name);
  engine::Engine& e = *engine::Engine::current;
  // Built inactive inside a construction, so no hook of the copy ever runs, then freed
  // with the end of the frame (or the scene build it happens in).
  e.BeginConstruction();
  engine::GameObject* root = engine::GameObject::Create("Icon of " + name);
  root->SetActive(false);
  t->build(*root);
  e.EndConstruction();
  Fnv f;
  f.Str(kIconStyle);
  f.Pod(kItemIconSize);
  for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!r->mesh) continue;
    const engine::Matrix4 model = r->transform()->localToWorldMatrix();
    look.parts.push_back({r->mesh, r->sharedMaterial, model});
    // The placement is hashed along with the mesh, so moving or turning a piece without editing it
    // also gives a new fingerprint.
    f.Pod(model);
    f.Vec(r->mesh->positions);
    f.Vec(r->mesh->normals);
    f.Vec(r->mesh->colors);
    f.Vec(r->mesh->uvs);
    f.Vec(r->mesh->indices);
    // A part without a material stays in the list and adds only its placement and mesh to the
    // hash.
    if (const engine::Material* m = r->sharedMaterial.get()) {
      f.Str(m->shader);
      f.Pod(m->transparent);
      f.Pod(m->mainTextureOffset);
      f.Pod(m->mainTextureScale);
      for (const auto& [k, v] : m->colors()) f.Str(k), f.Pod(v);
      for (const auto& [k, v] : m->floats()) f.Str(k), f.Pod(v);
      for (const auto& [k, v] : m->vectors()) f.Str(k), f.Pod(v);
      for (const auto& [k, tex] : m->textures()) {
        f.Str(k);
        if (tex) f.Pod(tex->width()), f.Pod(tex->height()), f.Vec(tex->pixels());
      }
    }
  }
  look.fingerprint = f.h;
  if (auto* item = root->GetComponent<Item>()) {
    look.isItem = true;
    look.type = item->itemType;
  }
  engine::Destroy(root);
  return look;
}

// ---------------------------------------------------------------- sprites and atlas
int CellCount() { return static_cast<int>(ItemTemplateNames().size()); }
// Rounds up so that a partly filled last row still gets space: 9 templates give (9 + 3) / 4 = 3
// rows.
int Rows() { return (CellCount() + kColumns - 1) / kColumns; }

engine::TexturePtr& Atlas() {
  static engine::TexturePtr atlas = [] {
    auto t = std::make_shared<engine::Texture>(kColumns * kItemIconSize, Rows() * kItemIconSize);
    t->repeat = false;
    const std::vector<uint8_t> clear(t->pixels().size(), 0);  // transparent until drawn
    t->WriteRegion(0, 0, t->width(), t->height(), clear.data(), static_cast<size_t>(t->width()) * 4);
    return t;
  }();
  return atlas;
}

// One colour per type, spread around the hue circle so neighbours differ: the picture of a
// slot until (or unless) the icon is drawn.
engine::Color Placeholder(Type type) {
  // Since 7 and 19 share no factor, 19 consecutive type values get 19 different hues: types 0, 1,
  // 2 and 3 land on steps 0, 7, 14 and 2.
  const float hue = static_cast<float>((static_cast<int>(type) * 7) % 19) / 19.0f;
  const engine::Vector3 rgb =
      glm::clamp(glm::abs(glm::mod(hue * 6.0f + engine::Vector3(0, 4, 2), 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
  // Lifts each channel into 0.35 to 0.95 to avoid harsh tones; hue 0 is pure red and becomes
  // (0.95, 0.35, 0.35).
  return engine::Color(0.35f + 0.6f * rgb, 1.0f);
}

std::map<std::string, std::shared_ptr<engine::ui::Sprite>, std::less<>>& Sprites() {
  static std::map<std::string, std::shared_ptr<engine::ui::Sprite>, std::less<>> sprites;
  return sprites;
}

// The first request for a name creates the sprite and fixes its placeholder colour; later requests
// get the same object and their colour is ignored. Holders therefore share any later change to it.
std::shared_ptr<engine::ui::Sprite> SpriteNamed(const std::string& name, const engine::Color& placeholder) {
  auto& all = Sprites();
  auto it = all.find(name);
  if (it != all.end()) return it->second;
  auto s = std::make_shared<engine::ui::Sprite>();
  s->name = name;
  s->tint = placeholder;
  s->size = engine::Vector2(static_cast<float>(kItemIconSize));
  all.emplace(name, s);
  return s;
}

// The item type of each template, read once.
const std::vector<Look>& TemplateTypes() {
  // Filled once, by the first call that finds a current engine; calls before that return an empty
  // list and leave it to be tried again. The templates must be registered by then, because a
  // filled list is not read again.
  static std::vector<Look> looks;
  if (looks.empty() && engine::Engine::current)
    for (const char* name : ItemTemplateNames()) {
      Look l = Inspect(name);
      // Only the name and type are needed later, so the references to meshes and materials are not
      // kept.
      l.parts.clear();
      looks.push_back(std::move(l));
    }
  return looks;
}

// Cells run along a row first: cell 6 is column 2 of row 1, so its origin is pixel (256, 128).
void CellOrigin(int cell, int& x, int& y) {
  x = (cell % kColumns) * kItemIconSize;
  y = (cell / kColumns) * kItemIconSize;
}

void ShowCell(const std::string& templateName, int cell) {
  auto s = SpriteNamed(templateName + " icon", engine::Color(1.0f));
  int x, y;
  CellOrigin(cell, x, y);
  const engine::TexturePtr& atlas = Atlas();
  const engine::Vector2 size(static_cast<float>(atlas->width()), static_cast<float>(atlas->height()));
  s->texture = atlas;
  s->uvMin = engine::Vector2(x, y) / size;
  s->uvMax = engine::Vector2(x + kItemIconSize, y + kItemIconSize) / size;
  // The placeholder colour gives way to white, so that it does not colour the picture.
  s->tint = engine::Color(1.0f);
}

// Here `from` is a whole atlas laid out like the target. For cell 6 in a 512 px wide atlas the
// source starts at byte 128 * 2048 + 256 * 4 = 263168, and the stride skips the other columns.
void CopyCell(const std::vector<uint8_t>& from, int fromWidth, int cell, engine::Texture& to) {
  int x0, y0;
  CellOrigin(cell, x0, y0);
  const size_t stride = static_cast<size_t>(fromWidth) * 4;
  to.WriteRegion(x0, y0, kItemIconSize, kItemIconSize, from.data() + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4, stride);
}
// Unlike CopyCell, the source holds a single cell, so it is read from its first byte with a stride
// of 512.
void PutCell(const std::vector<uint8_t>& rgba, int cell, engine::Texture& to) {
  int x0, y0;
  CellOrigin(cell, x0, y0);
  to.WriteRegion(x0, y0, kItemIconSize, kItemIconSize, rgba.data(), static_cast<size_t>(kItemIconSize) * 4);
}

// ---------------------------------------------------------------- the cache
struct Cached {
  bool present = false;            // a manifest was there
  std::string damage;              // why it cannot be used; "" when it can
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;     // the atlas, bottom row first
  std::map<std::string, std::pair<std::string, int>> icons;  // template -> fingerprint, cell
};

// Stops at the first problem and names it in `damage`. A missing manifest is no damage, just a
// first launch. The pixels are filled in only after all checks have passed.
Cached ReadCache(const std::string& dir) {
  Cached c;
  std::string manifest, atlas;
  if (dir.empty() || !engine::Files::ReadAll(dir + "/manifest.json", manifest)) return c;
  c.present = true;
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  nlohmann::json m = nlohmann::json::parse(manifest, nullptr, false);
  if (m.is_discarded() || !m.is_object()) {
    c.damage = "the manifest is not JSON";
    return c;
  }
  try {
    c.width = m.at("width").get<int>();
    c.height = m.at("height").get<int>();
    const std::string hash = m.at("atlas").get<std::string>();
    if (!engine::Files::ReadAll(dir + "/atlas.rgba", atlas)) {
      c.damage = "the atlas is missing";
      return c;
    }
    // The 12 bytes are the magic and two 32-bit sizes. A 512 x 384 atlas must therefore have 12 +
    // 786432 = 786444 bytes.
    const size_t want = 12 + static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4;
    // The order matters: once the size is known to match, there are enough bytes for the
    // comparison of the magic.
    if (c.width <= 0 || c.height <= 0 || atlas.size() != want || std::memcmp(atlas.data(), kAtlasMagic, 4) != 0) {
      c.damage = "the atlas has the wrong size";
      return c;
    }
    Fnv f;
    f.Bytes(atlas.data(), atlas.size());
    if (Hex(f.h) != hash) {
      c.damage = "the atlas does not match its checksum";
      return c;
    }
    for (const auto& e : m.at("icons"))
      c.icons[e.at("template").get<std::string>()] = {e.at("fingerprint").get<std::string>(), e.at("cell").get<int>()};
  } catch (const nlohmann::json::exception&) {
    // Reached for a field of the wrong type as well as for a missing one. Icons read so far may
    // remain in the map, but the damage note keeps them from being used.
    c.damage = "the manifest lacks a field";
    return c;
  }
  c.pixels.assign(atlas.begin() + 12, atlas.end());
  return c;
}

bool WriteCache(const std::string& dir, const engine::Texture& atlas, const std::vector<Look>& looks,
                const std::vector<bool>& hasPicture) {
  std::string file(kAtlasMagic, 4);
  const int32_t wh[2] = {atlas.width(), atlas.height()};
  file.append(reinterpret_cast<const char*>(wh), sizeof wh);
  file.append(reinterpret_cast<const char*>(atlas.pixels().data()), atlas.pixels().size());
  // Covers the header as well as the pixels, exactly the bytes that ReadCache hashes.
  Fnv f;
  f.Bytes(file.data(), file.size());
  nlohmann::json icons = nlohmann::json::array();
  for (size_t i = 0; i < looks.size(); ++i)
    if (hasPicture[i])
      icons.push_back({{"template", looks[i].name}, {"fingerprint", Hex(looks[i].fingerprint)}, {"cell", static_cast<int>(i)}});
  const nlohmann::json m = {{"format", 1}, {"style", kIconStyle}, {"cell", kItemIconSize}, {"width", atlas.width()},
                            {"height", atlas.height()}, {"atlas", Hex(f.h)}, {"icons", icons}};
  std::string error;
  // The atlas first: a manifest never names an atlas that is not there yet.
  if (!engine::Files::WriteAtomically(dir + "/atlas.rgba", file, &error) ||
      !engine::Files::WriteAtomically(dir + "/manifest.json", m.dump(1), &error)) {
    // If only the manifest failed, the old one now stands beside a new atlas; its checksum no
    // longer matches, and the next launch reports damage and draws again.
    engine::Log::Warning("Icons: could not write the icon cache: " + error);
    return false;
  }
  return true;
}

}  // namespace

engine::ui::SpriteRef ItemTemplateIcon(std::string_view templateName) {
  for (const char* name : ItemTemplateNames())
    if (templateName == name) return SpriteNamed(std::string(name) + " icon", engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
  return nullptr;
}

engine::ui::SpriteRef ItemIcon(Type type) {
  // The list is empty while there is no engine, so such early calls fall through to the sprite
  // named after the type.
  for (const Look& l : TemplateTypes())
    if (l.isItem && l.type == type) {
      auto s = SpriteNamed(l.name + " icon", Placeholder(type));
      return s;
    }
  return SpriteNamed(std::string(Item::ItemTypeName(type)) + " icon", Placeholder(type));
}

engine::TexturePtr ItemIconAtlas() { return Atlas(); }

std::string ItemIconCacheDir() {
  const std::string& store = engine::KeyValueStore::path();
  if (store.empty()) return "";
  return (std::filesystem::path(store).parent_path() / "icon-cache").string();
}

ItemIconReport PrepareItemIcons() {
  engine::RenderModule* render = engine::Engine::current ? engine::Engine::current->GetModule<engine::RenderModule>() : nullptr;
  ItemIconPainter paint;
  // Left empty without a GPU, which the other overload takes to mean that nothing can be drawn.
  if (render && render->hasGpu())
    paint = [render](const std::vector<engine::IconPart>& parts, std::vector<uint8_t>& rgba) {
      return engine::RenderIcon(*render, parts, kItemIconSize, rgba);
    };
  return PrepareItemIcons(paint, ItemIconCacheDir());
}

ItemIconReport PrepareItemIcons(const ItemIconPainter& paint, const std::string& cacheDir) {
  const auto start = std::chrono::steady_clock::now();
  ItemIconReport report;
  std::vector<Look> looks;
  for (const char* name : ItemTemplateNames()) looks.push_back(Inspect(name));

  const Cached cache = ReadCache(cacheDir);
  engine::Texture& atlas = *Atlas();
  // A sound cache of another size, for example after a new template added a row, is passed over
  // without counting as damaged.
  const bool usable = cache.present && cache.damage.empty() && cache.width == atlas.width() && cache.height == atlas.height();
  if (cache.present && !cache.damage.empty()) {
    report.cacheDamaged = true;
    engine::Log::Warning("Icons: the icon cache is damaged (" + cache.damage + "); drawing the icons again");
  }

  std::vector<bool> hasPicture(looks.size(), false);
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < looks.size(); ++i) {
    const Look& l = looks[i];
    const int cell = static_cast<int>(i);
    if (usable) {
      auto it = cache.icons.find(l.name);
      // The cell has to match too: a template inserted earlier in the list shifts the later ones,
      // and their old cells are then not used.
      if (it != cache.icons.end() && it->second.first == Hex(l.fingerprint) && it->second.second == cell) {
        CopyCell(cache.pixels, cache.width, cell, atlas);
        hasPicture[i] = true;
        ++report.fromCache;
        continue;
      }
    }
    // A painter that fails or returns a buffer of the wrong size counts as missing, and the sprite
    // keeps its placeholder.
    if (paint && !l.parts.empty() && paint(l.parts, rgba) &&
        rgba.size() == static_cast<size_t>(kItemIconSize) * kItemIconSize * 4) {
      PutCell(rgba, cell, atlas);
      hasPicture[i] = true;
      ++report.drawn;
    } else {
      ++report.missing;
    }
  }
  atlas.MarkChanged();
  for (size_t i = 0; i < looks.size(); ++i)
    if (hasPicture[i]) ShowCell(looks[i].name, static_cast<int>(i));

  // A run served wholly from the cache writes nothing. Without a painter even a damaged cache is
  // left on disk, as there is nothing new to replace it with.
  if (!cacheDir.empty() && paint && (report.drawn > 0 || report.cacheDamaged))
    report.cacheWritten = WriteCache(cacheDir, atlas, looks, hasPicture);
  report.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  char line[160];
  std::snprintf(line, sizeof line, "Icons: %d drawn, %d from the cache, %d without a picture (%.1f ms)", report.drawn,
                report.fromCache, report.missing, report.milliseconds);
  engine::Log::Info(line);
  return report;
}

}  // namespace content
