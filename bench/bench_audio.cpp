// Audio costs: mixing on the loopback device (wall time per second of audio, i.e. the
// fraction of real time the mixer takes), and making the catalogue at start-up with and
// without the clip cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "bench/BenchEngine.h"
#include "content/audio/AudioContent.h"
#include "content/audio/SoundLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

namespace {

constexpr int kBlock = 4800;  // frames rendered per iteration: 0.1 s at 48 kHz

// range(0): voices; range(1): 1 for positional voices around the listener.
void BM_MixVoices(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::AudioModule::Options o;
  o.output = engine::AudioModule::Output::Loopback;
  o.autoRender = false;
  auto assembled = bench::MakeEngine(false, o);
  engine::Engine& eng = *assembled;
  auto* audio = eng.GetModule<engine::AudioModule>();
  audio->mixer()->AddGroup("Total", "", 0.0f);
  audio->mixer()->AddGroup("Sound", "Total", 0.0f);
  engine::GameObject::Create("ears")->AddComponent<engine::AudioListener>();
  const std::vector<std::string>& names = content::SoundLibrary::Names();
  const int voices = static_cast<int>(state.range(0));
  for (int i = 0; i < voices; ++i) {
    engine::GameObject* g = engine::GameObject::Create("voice");
    g->transform()->SetPosition(engine::Vector3(std::sin(i * 0.7f) * 10.0f, 0.0f, std::cos(i * 0.7f) * 10.0f));
    auto* s = g->AddComponent<engine::AudioSource>();
    s->outputAudioMixerGroup = "Sound";
    s->clip = content::SoundLibrary::Synthesize(names[static_cast<size_t>(i) % names.size()]);
    s->loop = true;
    s->volume = 0.1f;
    s->pitch = 0.8f + 0.02f * static_cast<float>(i);
    s->spatialBlend = state.range(1) ? 1.0f : 0.0f;
    s->Play();
  }
  std::vector<float> out;
  for (auto _ : state) {
    audio->RenderFrames(kBlock, out);
    benchmark::DoNotOptimize(out.data());
  }
  if (audio->playingVoices() != voices) state.SkipWithError("not every voice played");
  // Wall seconds per second of audio: the share of one core that real-time mixing takes.
  state.counters["realtime_fraction"] =
      benchmark::Counter(static_cast<double>(kBlock) / audio->frequency(),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixVoices)->Args({1, 0})->Args({32, 0})->Args({32, 1})->Unit(benchmark::kMicrosecond);

// Every clip of the library synthesized from scratch (start-up with no cache).
void BM_SynthesizeCatalogue(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : content::SoundLibrary::Names()) benchmark::DoNotOptimize(content::SoundLibrary::Synthesize(name));
}
BENCHMARK(BM_SynthesizeCatalogue)->Unit(benchmark::kMillisecond);

// The floor of a cached start-up: every clip's file read and decoded, nothing checked.
void BM_ReadCachedFiles(benchmark::State& state) {
  char tmpl[] = "/tmp/ironhaul-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  for (const std::string& name : content::SoundLibrary::Names())
    engine::WavFile::Write(dir + "/" + name + ".wav", *content::SoundLibrary::Synthesize(name));
  for (auto _ : state)
    for (const std::string& name : content::SoundLibrary::Names())
      benchmark::DoNotOptimize(engine::WavFile::Read(dir + "/" + name + ".wav", name));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadCachedFiles)->Unit(benchmark::kMillisecond);

// Every clip read back from the clip cache (start-up after the first launch), through the
// game's own path: each file checked against its record (length, format, checksum).
void BM_ReadCachedCatalogue(benchmark::State& state) {
  char tmpl[] = "/tmp/ironhaul-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  engine::KeyValueStore::Open(dir);
  const std::vector<std::string>& names = content::SoundLibrary::Names();
  content::ForgetAudioClips();
  content::PrepareAudioClips(names);  // the first launch: made and cached
  for (auto _ : state) {
    content::ForgetAudioClips();
    content::PrepareAudioClips(names);
  }
  if (engine::Log::Contains("does not match its record")) state.SkipWithError("a cached clip was made again");
  content::ForgetAudioClips();
  engine::KeyValueStore::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadCachedCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
