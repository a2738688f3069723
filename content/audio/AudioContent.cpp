#include "content/audio/AudioContent.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

#include "content/audio/Recipes.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/audio/AudioConfig.h"
#include "game/audio/AudioManager.h"

namespace content {
namespace {

game::AudioConfig::AudioConfigData Entry(const AudioEntryRecord& r) {
  game::AudioConfig::AudioConfigData d;
  if (!r.Сlip.empty()) d.Сlip = AudioClipNamed(r.Сlip);
  d.Volume = r.Volume;
  d.FadeOut = r.FadeOut;
  d.FadeIn = r.FadeIn;
  return d;
}

engine::AudioSource* AddSource(engine::GameObject* owner, const char* name, const char* group, bool loop) {
  engine::GameObject* g = engine::GameObject::Create(name, owner->transform());
  auto* s = g->AddComponent<engine::AudioSource>();
  s->outputAudioMixerGroup = group;
  s->loop = loop;
  return s;
}

// The folder of cached clips for this build of the recipes, beside the persistent store;
// "" when no store is open. Folders of other builds are removed.
std::string ClipCacheDir() {
  const std::string& store = engine::KeyValueStore::path();
  if (store.empty()) return "";
  const std::filesystem::path root = std::filesystem::path(store).parent_path() / "audio-cache";
  const std::string stamp = SoundLibrary::Stamp();
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(std::hash<std::string>{}(stamp)));
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(root, ec))
    if (entry.path().filename() != name) std::filesystem::remove_all(entry.path(), ec);
  return (root / name).string();
}

// The map has no lock: the synthesis threads in PrepareAudioClips write to their own vector, and
// the calling thread alone moves the results in here.
std::map<std::string, engine::AudioClipPtr>& Clips() {
  static std::map<std::string, engine::AudioClipPtr> clips;
  return clips;
}

// What the cache made, kept beside each clip (`NAME.wav.sum`): a clip whose file does not
// match its record (garbage samples under a valid header, another rate or length, a write
// cut short) is made again. The checksum is FNV-1a over the file's bytes taken eight at a
// time, quick enough to check every clip at every start-up.
std::string ClipRecord(const std::string& bytes, const engine::AudioClip& clip) {
  uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<uint8_t>(bytes[i])) * 1099511628211ull;
  char line[128];
  std::snprintf(line, sizeof line, "frames %d frequency %d channels %d bytes %zu fnv1a %016llx\n", clip.frames(),
                clip.frequency(), clip.channels(), bytes.size(), static_cast<unsigned long long>(h));
  return line;
}

// The cached clip when its file matches its record, else nullptr.
engine::AudioClipPtr ReadCachedClip(const std::string& file, const std::string& name) {
  std::string bytes;
  if (!engine::Files::ReadAll(file, bytes)) return nullptr;
  engine::AudioClipPtr clip = engine::WavFile::Parse(bytes, name);
  std::string record;
  if (clip && engine::Files::ReadAll(file + ".sum", record) && record == ClipRecord(bytes, *clip)) return clip;
  engine::Log::Warning("Audio: the cached sound '" + name + "' does not match its record; making it again");
  return nullptr;
}

// Caches a clip just made: the file, then its record of the bytes as written (read back),
// so a crash between the two leaves a clip with no record, which is made again.
bool CacheClip(const std::string& file, const engine::AudioClip& clip, std::string* error) {
  std::string bytes;
  if (!engine::WavFile::Write(file, clip, error)) return false;
  if (!engine::Files::ReadAll(file, bytes, error)) return false;
  return engine::Files::WriteAtomically(file + ".sum", ClipRecord(bytes, clip), error);
}

// The cache file of a clip, "" when no store is open.
std::string CacheFile(const std::string& name) {
  static std::string cacheFor, cacheDir;
  // The folder is worked out again only when the store's path has changed or no folder is known
  // yet, so the sweep of old folders does not run for each clip.
  if (cacheFor != engine::KeyValueStore::path() || cacheDir.empty()) {
    cacheFor = engine::KeyValueStore::path();
    cacheDir = ClipCacheDir();
  }
  return cacheDir.empty() ? "" : cacheDir + "/" + name + ".wav";
}

}  // namespace

void ForgetAudioClips() { Clips().clear(); }

void PrepareAudioClips(const std::vector<std::string>& names) {
  // Synthesizing everything takes most of a second on one core, so rendered clips are kept
  // on disk, and what is missing is rendered on several threads (the recipes are pure).
  std::vector<std::string> missing;
  for (const std::string& name : names) {
    if (Clips().count(name) || !SoundLibrary::Has(name)) continue;
    const std::string file = CacheFile(name);
    if (engine::AudioClipPtr clip = file.empty() ? nullptr : ReadCachedClip(file, name))
      Clips()[name] = clip;
    else
      missing.push_back(name);
  }
  std::vector<engine::AudioClipPtr> made(missing.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < missing.size();) made[i] = SoundLibrary::Synthesize(missing[i]);
  };
  const size_t threads = std::min<size_t>(missing.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < missing.size(); ++i) {
    Clips()[missing[i]] = made[i];
    std::string error;
    const std::string file = CacheFile(missing[i]);
    if (!file.empty() && !CacheClip(file, *made[i], &error))
      engine::Log::Warning("Audio: could not cache the sound '" + missing[i] + "': " + error);
  }
}

engine::AudioClipPtr AudioClipNamed(const std::string& name) {
  PrepareAudioClips({name});
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

void LoadAudioCatalogue(const AudioCatalogue& catalogue, game::AudioConfig& config) {
  const std::vector<std::string>& names = game::AudioConfig::EntryNames();
  for (size_t i = 0; i < names.size(); ++i) *config.Entry(names[i]) = Entry(catalogue.entries[i]);
  config.WalkingEntries().clear();
  for (const AudioEntryRecord& step : catalogue.Walking) config.WalkingEntries().push_back(Entry(step));
}

engine::GameObject* CreateAudioManager(const AudioSettings& settings) {
  // The mixer: the module's when there is one, else a private one so levels still work.
  std::shared_ptr<engine::AudioMixer> mixer =
      engine::AudioModule::current ? engine::AudioModule::current->mixer() : std::make_shared<engine::AudioMixer>();
  if (!mixer->HasGroup("Total")) {
    mixer->AddGroup("Total", "", settings.mixer.Total);
    mixer->AddGroup("Sound", "Total", settings.mixer.Sound);
    mixer->AddGroup("Music", "Total", settings.mixer.Music);
    for (const auto& [name, levels] : settings.snapshots) {
      std::map<std::string, float, std::less<>> values;
      for (auto [level, value] : {std::pair{"Total", levels.Total}, std::pair{"Sound", levels.Sound}, std::pair{"Music", levels.Music}})
        if (value) values[level] = *value;
      mixer->AddSnapshot(name, std::move(values));
    }
  }
  PrepareAudioClips(SoundLibrary::Names());
  // On the device before the first frame: a clip's first play would otherwise upload it
  // in the middle of the run (the engine's loop as the train pulls away, the night music).
  if (engine::AudioModule::current)
    for (const auto& [name, clip] : Clips()) engine::AudioModule::current->Preload(clip);

  // Built whole before any hook runs: the manager wakes with its sources and catalogue set.
  engine::Engine::current->BeginConstruction();
  engine::GameObject* g = engine::GameObject::Create("AudioManager");
  auto* config = g->AddComponent<game::AudioConfig>();
  LoadAudioCatalogue(settings.catalogue, *config);
  auto* manager = g->AddComponent<game::AudioManager>();
  manager->soundSource = AddSource(g, "Sound Source", "Sound", false);
  manager->musicSource = AddSource(g, "Music Source", "Music", true);
  manager->footstepSource = AddSource(g, "Footstep Source", "Sound", false);
  manager->_mainMixer = mixer;
  manager->_audioConfig = config;
  manager->_mutedSnapshot = mixer->FindSnapshot("Muted");
  manager->_unmutedSnapshot = mixer->FindSnapshot("Unmuted");
  manager->trainEnginePitch = settings.trainEnginePitch;
  engine::Engine::current->EndConstruction();
  return g;
}

}  // namespace content
