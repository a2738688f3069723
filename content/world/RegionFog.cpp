/*
 * Each frame, multiplies the scene's fog colour and the skybox's by a tint looked up at the
 * player's z, remembering both untinted colours so the tint doesn't compound.
 */
#include "content/world/RegionFog.h"

#include "content/world/Ground.h"
#include "engine/render/RenderSettings.h"
#include "game/player/Player.h"
#include "game/world/WorldGenerator.h"

namespace content {
namespace {
// A colour written by someone else since we last wrote ours becomes the new base.
engine::Color Tinted(const engine::Color& now, engine::Color& base, engine::Color& applied, const engine::Color& tint) {
  // With base 0.8 and tint 0.5, 0.4 is written; reading 0.4 back next frame keeps the base, while
  // finding 0.6 makes that the base and gives 0.3.
  if (now != applied) base = now;
  applied = base * tint;
  applied.a = base.a;
  return applied;
}
}  // namespace

void RegionFog::LateUpdate() {
  float span = 10000.0f;
  if (const game::WorldGenerator* w = game::WorldGenerator::instance) span = w->config.saveZoneBounds;
  const float z = game::Player::instance ? game::Player::instance->position().z : 0.0f;
  const engine::Color tint = FogTintAt(z, span, kGroundLength);
  using engine::RenderSettings;
  RenderSettings::fogColor = Tinted(RenderSettings::fogColor, _fogBase, _fogApplied, tint);
  if (const engine::MaterialPtr& sky = RenderSettings::skybox; sky && sky->HasProperty("_FogColor"))
    sky->SetColor("_FogColor", Tinted(sky->GetColor("_FogColor"), _skyBase, _skyApplied, tint));
}

}  // namespace content
