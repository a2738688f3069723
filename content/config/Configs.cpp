/*
 * Fills one Configs bundle from the authored JSON files and writes the Markdown tables that
 * document them. Both jobs walk the same static list, whose entries tie a file name to a reader
 * and a documenter built from the record's field table. LoadConfigs fetches each text and passes
 * it to ReadConfigText, which finds the entry by name and fills that one member. LoadConfigs and
 * ConfigTablesMarkdown register the layer names first; ReadConfigText leaves that to its caller.
 */
#include "content/config/Configs.h"

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/core/FieldTable.h"
#include "engine/core/Files.h"
#include "engine/input/KeyField.h"
#include "game/core/GameLayers.h"

namespace content {
namespace {
bool g_forceTouch = false;

// One authored file: its name, how its record is read into the bundle, and its rows.
struct ConfigFile {
  // Kept as a bare pointer, so it must outlive the list; string literals do.
  const char* name;
  std::string record;
  std::string rule;
  std::function<void(const nlohmann::json&, Configs&, const engine::FieldPath&)> read;
  std::function<std::vector<engine::FieldDoc>()> document;
};

// R is deduced from the member pointer. The lambdas hide R from the list: the reader keeps only
// the member pointer and applies it to whichever bundle it is handed.
template <class R>
ConfigFile File(const char* name, R Configs::*member) {
  return {name, R::Fields().name, R::Fields().rule,
          [member](const nlohmann::json& j, Configs& c, const engine::FieldPath& p) { engine::ReadRecord(j, c.*member, p); },
          [] { return engine::DocumentRecord<R>(); }};
}

// The order here decides which file's fault is met first and how the documentation is ordered. A
// record without an entry keeps its struct defaults.
const std::vector<ConfigFile>& Files() {
  static const std::vector<ConfigFile> files = {
      File("audio.json", &Configs::audio),
      File("bag.json", &Configs::bag),
      File("buildings.json", &Configs::line),
      File("controller.json", &Configs::controller),
      File("enemies.json", &Configs::enemies),
      File("endzone.json", &Configs::endZone),
      File("entity.json", &Configs::entity),
      File("grabber.json", &Configs::grabber),
      File("guns.json", &Configs::guns),
      File("heal.json", &Configs::heal),
      File("inventory.json", &Configs::inventory),
      File("lobby.json", &Configs::lobby),
      File("player.json", &Configs::player),
      File("services.json", &Configs::services),
      File("spawner.json", &Configs::spawner),
      File("shop.json", &Configs::shop),
      File("train.json", &Configs::train),
      File("turret.json", &Configs::turret),
      File("weapons.json", &Configs::weapons),
      File("world.json", &Configs::world),
      File("worldtime.json", &Configs::worldTime),
  };
  return files;
}

// A bare pipe would end the table cell, so "a|b" is written as "a\|b".
std::string Cell(const std::string& text) {
  std::string s;
  for (char c : text) s += c == '|' ? std::string("\\|") : std::string(1, c);
  return s;
}

void Table(std::string& out, const std::vector<engine::FieldDoc>& rows) {
  out += "| key | allowed | default |\n|---|---|---|\n";
  for (const engine::FieldDoc& r : rows)
    out += "| `" + r.key + "` | " + Cell(r.allowed) + " | " + (r.fallback == "required" || r.nested.size() ? r.fallback : "`" + Cell(r.fallback) + "`") + " |\n";
}
}  // namespace

std::string ConfigDir() {
  // An empty variable counts as unset. The quoted name is the environment variable; the unquoted
  // one below is a macro the build defines.
  if (const char* dir = std::getenv("IRONHAUL_CONFIG_DIR"); dir && *dir) return dir;
  return IRONHAUL_CONFIG_DIR;
}

void ReadConfigText(const std::string& name, const std::string& text, Configs& out, const std::string& path) {
  // The match is exact, and the text is parsed only after it, so an unknown name is reported even
  // when the text is malformed.
  for (const ConfigFile& f : Files())
    if (name == f.name) return f.read(engine::ParseConfigText(text, path), out, engine::FieldPath(path));
  throw engine::ConfigError(path + ": not a config file of the game");
}

Configs LoadConfigs(const std::string& dir) {
  game::RegisterLayers();  // entity.json names layers
  Configs c;
  for (const ConfigFile& f : Files()) {
    const std::string path = dir + "/" + f.name;
    std::string text;
    if (!engine::Files::ReadAll(path, text)) throw engine::ConfigError(path + ": cannot read the configuration file");
    ReadConfigText(f.name, text, c, path);
  }
  return c;
}

std::string ConfigTablesMarkdown() {
  game::RegisterLayers();  // defaults such as entity.json's groundMask are written with the layers' names
  struct Section {
    std::string title, rule;
    std::function<std::vector<engine::FieldDoc>()> document;
  };
  std::vector<Section> sections;
  for (const ConfigFile& f : Files())
    sections.push_back({"`" + std::string(f.name) + "` (`" + f.record + "`)", f.rule, f.document});
  // Nested records follow the files, each once, in the order first met.
  std::set<std::string> seen;
  std::string out;
  // Indexed because the body appends to `sections`: growth would invalidate iterators, and the
  // size is checked again each round so appended records get their turn.
  for (size_t i = 0; i < sections.size(); ++i) {
    const std::vector<engine::FieldDoc> rows = sections[i].document();
    out += "#### " + sections[i].title + "\n\n";
    Table(out, rows);
    if (!sections[i].rule.empty()) out += "\nAlso: " + sections[i].rule + "\n";
    out += "\n";
    // insert reports true only for a name not met before, which also ends the walk when records
    // nest each other.
    for (const engine::FieldDoc& r : rows)
      if (!r.nested.empty() && seen.insert(r.nested).second)
        sections.push_back({"`" + r.nested + "` (an object inside a file)", r.nestedRule, r.documentNested});
  }
  return out;
}

void ForceTouchMode(bool touch) { g_forceTouch = touch; }
bool touchModeForced() { return g_forceTouch; }

}  // namespace content
