#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/items/HealConfig.h"
#include "game/player/PlayerConfig.h"

namespace engine {
struct Template;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace engine

namespace game {

// The player's body as the rest of the game finds it (its position is the player's
// position), with the vitals: health and regeneration, the slow snake-oil heal, the money
// and bonds wallet (bonds persist under "Bonds"), the furthest point reached and its
// 100-unit marker, death into the score screen, and revive. The HUD shows the money and
// the bonds.
// Hooks: Awake (instance), Start (health, stored bonds, HUD), Update (heal timer,
// regeneration, furthest point, marker), OnDestroy. Reads PlayerConfig and HealConfig.
class Player : public engine::Behaviour {
 public:
  static inline Player* instance = nullptr;
  static constexpr const char* kBondsKey = "Bonds";
  // Raised by every Damage, with the damage, before health falls (the red flash hears it).
  static inline engine::Event<float> onDamaged;

  // --- authored ---
  engine::Ref<engine::GameObject> deathPanel;
  engine::Ref<engine::ui::Label> scoreText;
  HealConfig healConfig;
  PlayerConfig config;
  engine::Ref<engine::ui::Image> healthBar;
  engine::Ref<engine::ui::Label> moneyText;
  engine::Ref<engine::ui::Label> bondsText;  // the HUD's bond count, under the money
  std::vector<const engine::Template*> startItems;  // given to the inventory at the start of a run

  // --- state ---
  float health = 0.0f;
  bool life = true;
  bool slowHeal = false;
  float currentSlowHealTime = 0.0f;  // [s] left of the snake-oil heal
  float maxPlayerZ = 0.0f;

  engine::Vector3 position() const;

  float money() const { return _money; }
  void SetMoney(float value);
  void UpdateMoney();
  int bonds() const { return _bonds; }
  // Stores the bonds at once and refreshes the bonds label; false when the store could not
  // be written (logged).
  bool SetBonds(int value);

  void Damage(float damage);
  void Heal(float healthValue);
  void SnakeOilHeal();
  void Revive();
  // The furthest distance reached, in metres.
  float GetMaxPlayerPos() const;

  // The money label's text: "$" and the amount in its shortest decimal form ("$20", "$12.5").
  static std::string MoneyText(float money);
  // The bonds label's text: "Bonds: " and the count ("Bonds: 120").
  static std::string BondsText(int bonds);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Death();
  void UpdateHealthBar();
  void UpdateBonds();

  int _lastPositionZ = 0;
  float _money = 20.0f;
  int _bonds = 0;
};

}  // namespace game
