// Money, bonds, ammunition boxes and heal items used as the player uses them; the shop's
// purchase (prices, exact and fractional money, the push toward the player) and the sell
// zones (kinds, paying once, the money left for collecting), with the tutorial's jumps.
#include <gtest/gtest.h>

#include "content/player/VitalsHud.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "game/items/Bonds.h"
#include "game/items/Bullets.h"
#include "game/items/HealBandage.h"
#include "game/items/Money.h"
#include "game/items/Revolver.h"
#include "game/items/Riffle.h"
#include "game/items/Shotgun.h"
#include "game/items/SellZone.h"
#include "game/items/Shop.h"
#include "game/items/TradeLedger.h"
#include "game/player/Player.h"
#include "game/tutorial/Tutorial.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using engine::KeyCode;
using engine::Vector3;
using game::Item;
using game::Player;
using Step = game::Tutorial::TutorialStep;

// Plays the trading side of the game through its own templates: an item is spawned, frames let it
// settle, it is used by key or by a direct OnUse, and then money, ammunition pools, health, slots,
// ledger and tutorial step are compared. Several of these outlive a single object: the ledger, the
// key-value store and the static bullet pools. BeforeStart therefore clears the ledger, and tests
// that depend on a tutorial step store it first. ShopTest adds a store on top of the same setup.
struct TradeTest : testing_support::ItemsFixture {
  game::Tutorial* tutorial = nullptr;
  // Needs Player::instance, which exists because the fixture spawns the player before calling
  // this. The first frame comes afterwards, so the vitals are configured and the tutorial is
  // present by then.
  void BeforeStart() override {
    game::TradeLedger::Clear();  // the books outlive an engine (a scene load clears them)
    content::ConfigurePlayerVitals(*Player::instance, content::RegisteredConfigs());
    tutorial = engine::GameObject::Create("Tutorial")->AddComponent<game::Tutorial>();
  }
  Player& player() { return *Player::instance; }
  // Writes the stored number directly, so a test can begin at any step without playing through the
  // earlier ones; step() reads it back through the tutorial.
  static void SetStep(Step s) { engine::KeyValueStore::SetInt("TutorialState", static_cast<int>(s)); }
  static Step step() { return game::Tutorial::TutorialState(); }
  template <class T>
  T* SpawnAs(const char* name, const Vector3& at) {
    return engine::Instantiate(engine::Templates::Find(name), at, engine::Quaternion(1, 0, 0, 0))->GetComponent<T>();
  }
  // A sell zone whose bin stands 3 m ahead; returns its volume's behaviour.
  game::SellZone* Zone(const char* name, float x = 0.0f) {
    auto* root = engine::Instantiate(engine::Templates::Find(name), Vector3(x, 0.0f, 3.0f), engine::Quaternion(1, 0, 0, 0));
    return root->GetComponentInChildren<game::SellZone>();
  }
  std::vector<game::Money*> MoneyItems() { return engine::FindObjectsOfType<game::Money>(); }
  // Holds `item` in hand (it is taken into the inventory and its slot selected).
  void InHand(Item* item) {
    // A failed ASSERT leaves only this helper, not the test that called it. The item goes in
    // without the grabber, so OnTake is called by hand. Selecting the last slot assumes the item
    // opened a new one: an item that stacks onto an earlier slot would leave something else in
    // hand.
    ASSERT_TRUE(inv->TryPutItemToInventory(item));
    item->OnTake();
    inv->slots.back()->Select();
    Frames(2);
  }
};

// ------------------------------------------------------------------ money and bonds

TEST_F(TradeTest, CashIsCollectedWhereItLiesAndPaysOnce) {
  struct Row {
    int value;
    Step before, after;
  } rows[] = {{15, Step::TakeMoney, Step::BuyCoal}, {0, Step::TakeMoney, Step::BuyCoal}, {7, Step::BuyCoal, Step::BuyCoal}};
  // Cash of 15 turns 20.5 into 35.5, where paying twice would give 50.5. Cash worth 0 still moves
  // TakeMoney on to BuyCoal, and cash taken at BuyCoal leaves the step alone.
  for (const Row& r : rows) {
    SetStep(r.before);
    player().SetMoney(20.5f);
    auto* cash = SpawnAs<game::Money>("Cash", {0.0f, 1.9f, 1.6f});
    cash->moneyValue = r.value;
    // The crate itself plays no part: it stands well aside and is there for the 40 frames OnStand
    // runs.
    OnStand("Crate", 3.0f, 9.0f);  // settles the cash too
    LookAtItem(cash);
    ASSERT_EQ(mode(), game::Grabber::InteractionMode::Use) << "cash is used where it lies";
    cash->OnUse();  // the key and a second use in one frame: it pays once
    cash->OnUse();
    Frames(2);
    EXPECT_FLOAT_EQ(player().money(), 20.5f + static_cast<float>(r.value)) << r.value;
    EXPECT_TRUE(MoneyItems().empty()) << "used up, even when worth nothing";
    EXPECT_EQ(step(), r.after);
  }
}

TEST_F(TradeTest, BondsAreStoredAtOnce) {
  // The stored count and the player's own count both start at 3, so a use that updates only one of
  // them fails.
  engine::KeyValueStore::SetInt(Player::kBondsKey, 3);
  player().SetBonds(3);
  auto* bonds = SpawnAs<game::Bonds>("Bonds", {0.0f, 1.9f, 1.6f});
  OnStand("Crate", 3.0f, 9.0f);
  const int value = bonds->moneyValue;
  LookAtItem(bonds);
  Press({KeyCode::E});
  EXPECT_EQ(player().bonds(), 3 + value);
  // The literal 5 also pins the value carried by the Bonds template, while the check above follows
  // whatever that value is.
  EXPECT_EQ(engine::KeyValueStore::GetInt(Player::kBondsKey), 3 + 5) << "stored the moment they were used";
  EXPECT_FLOAT_EQ(player().money(), 20.0f) << "bonds are not cash";
}

// ------------------------------------------------------------------ ammunition boxes

TEST_F(TradeTest, AmmunitionBoxesFillTheirKindsPoolAndTheGunInHandShowsItAtOnce) {
  int raised = 0;
  // The listener holds raised by reference and the event is static, so RemoveAll at the end has to
  // run before raised goes out of scope.
  game::Bullets::onChangeBullets.Add(this, [&raised] { ++raised; });
  game::Revolver::globalBullets = 3;
  const int shells = game::Shotgun::globalBullets, rifle = game::Riffle::globalBullets;
  // Spawned behind the player, away from the boxes that are looked at later.
  Item* gun = Spawn("Revolver", {0.0f, 0.5f, -5.0f});
  Frames(5);
  InHand(gun);
  auto* first = SpawnAs<game::Bullets>("Revolver Bullets", {0.0f, 1.9f, 1.6f});
  auto* second = SpawnAs<game::Bullets>("Revolver Bullets", {0.6f, 1.9f, 1.6f});
  auto* odd = SpawnAs<game::Bullets>("Shotgun Bullets", {-0.6f, 1.9f, 1.6f});
  odd->itemType = Item::ItemType::Lamp;  // a box of no ammunition kind
  Frames(40);
  EXPECT_EQ(first->bulletsText->text, "Revolver\nbullets");
  const int box = first->bulletsCount;
  // The label reads magazine/pool, so "6/3" would give "6". Boxes fill the pool only, so this part
  // must come back unchanged in the later labels.
  const std::string magazine = inv->bulletsText->text.substr(0, inv->bulletsText->text.find('/'));
  LookAtItem(first);
  Press({KeyCode::Q});  // the inventory's take: an ammunition box is used, not carried
  EXPECT_EQ(game::Revolver::globalBullets, 3 + box);
  EXPECT_EQ(inv->bulletsText->text, magazine + "/" + std::to_string(3 + box)) << "the label follows at once";
  LookAtItem(second);
  Press({KeyCode::Q});
  EXPECT_EQ(game::Revolver::globalBullets, 3 + 2 * box) << "two boxes add up in the one pool";
  EXPECT_EQ(inv->bulletsText->text, magazine + "/" + std::to_string(3 + 2 * box));
  odd->OnUse();
  Frames(1);
  EXPECT_EQ(game::Shotgun::globalBullets, shells);
  EXPECT_EQ(game::Riffle::globalBullets, rifle);
  EXPECT_EQ(game::Revolver::globalBullets, 3 + 2 * box) << "used up for nothing";
  // One call for each box used, counting the odd one, which filled no pool.
  EXPECT_EQ(raised, 3);
  EXPECT_TRUE(engine::FindObjectsOfType<game::Bullets>().empty());
  EXPECT_EQ(inv->slots.size(), 2u) << "the bag and the revolver: no box went into the inventory";
  game::Bullets::onChangeBullets.RemoveAll(this);
  // The pool is static, so what is left in it would carry over into later tests of the same run.
  game::Revolver::globalBullets = 0;
}

// ------------------------------------------------------------------ heal items

TEST_F(TradeTest, BandageHealsOnlyIfKeptInHandForItsWholeTime) {
  const game::HealItemData& cfg = content::RegisteredConfigs().heal.healBandage;
  // Leaves room for the whole heal plus 10 points, so the maximum cannot cut it short: with a
  // maximum of 100 and a heal of 30 it would go from 60 to 90. With regeneration off, the bandage
  // alone accounts for the change.
  player().health = player().config.health - cfg.healValue - 10.0f;
  player().config.regenerationPerSecond = 0.0f;
  auto* bandage = SpawnAs<game::HealBandage>("Bandage", {0.0f, 0.5f, -5.0f});
  auto* lamp = Spawn("Lamp", {1.0f, 0.5f, -5.0f});
  Frames(5);
  // The order fixes the slots used below: the bag is 0, the lamp 1 and the bandage 2.
  InHand(lamp);
  InHand(bandage);
  engine::GameObject* bar = inv->bandageHealBarCont.Get();
  const float before = player().health;

  inv->UseItem();
  EXPECT_TRUE(bar->activeSelf());
  t.Seconds(cfg.healTime * 0.5, 0.02);
  inv->UseItem();  // a second use does not restart the timer
  // Had the second use restarted the timer, this would be near zero instead of half the heal time.
  const float half = bandage->currentTime();
  EXPECT_NEAR(half, cfg.healTime * 0.5f, 0.05f);
  EXPECT_NEAR(inv->bandageHealBar->fillAmount, 0.5f, 0.02f);

  slot(1)->Select();  // the lamp's slot: the application breaks
  Frames(2);
  EXPECT_FALSE(bandage->healing());
  EXPECT_FALSE(bar->activeSelf());
  slot(2)->Select();
  Frames(2);
  inv->UseItem();
  Frames(1);
  // One frame after the new start only about 0.02 s should have passed; progress kept from the
  // first try would be at least half the heal time.
  EXPECT_LT(bandage->currentTime(), 0.1f) << "progress was lost";
  // With the frame already run, this stops about 0.18 s short of the full time. The 0.4 s that
  // follow carry it past the end, so the heal is caught between the two checks.
  t.Seconds(cfg.healTime - 0.2, 0.02);
  EXPECT_FLOAT_EQ(player().health, before) << "no heal before the whole time";
  t.Seconds(0.4, 0.02);
  EXPECT_FLOAT_EQ(player().health, before + cfg.healValue);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(engine::FindObjectsOfType<game::HealBandage>().empty()) << "used up";
  EXPECT_EQ(inv->slots.size(), 2u) << "its slot is gone; the lamp's stays";
}

TEST_F(TradeTest, BandageHealsNoFurtherThanTheMaximum) {
  // One point short of the maximum, so a larger heal would overshoot if it were not limited.
  player().health = player().config.health - 1.0f;
  auto* bandage = SpawnAs<game::HealBandage>("Bandage", {0.0f, 0.5f, -5.0f});
  Frames(5);
  InHand(bandage);
  inv->UseItem();
  t.Seconds(bandage->healConfig.healBandage.healTime + 0.2, 0.02);
  EXPECT_FLOAT_EQ(player().health, player().config.health);
}

TEST_F(TradeTest, SnakeOilTwiceHealsForTwiceTheTime) {
  const game::HealItemData& cfg = content::RegisteredConfigs().heal.healSnakeOil;
  player().health = 1.0f;
  for (int i = 0; i < 2; ++i) {
    auto* oil = Spawn("Snake Oil", {0.0f, 0.5f, -5.0f});
    Frames(5);
    InHand(oil);
    inv->UseItem();
    Frames(2);
  }
  EXPECT_TRUE(player().slowHeal);
  // About 11 frames, 0.22 s, pass between the first dose and this check, which the 0.5 s tolerance
  // covers. A second dose that merely restarted the time would leave only one heal time.
  EXPECT_NEAR(player().currentSlowHealTime, 2.0f * cfg.healTime, 0.5f) << "the second dose adds its whole time";
  EXPECT_EQ(inv->slots.size(), 1u) << "both bottles used up";
}

// ------------------------------------------------------------------ the shop

struct ShopTest : TradeTest {
  game::Shop* shop = nullptr;
  // The store 4 m ahead, its customer side (local -x) turned toward the player.
  void BeforeStart() override {
    // The base setup goes first, so the ledger is empty and the player configured before the store
    // is built.
    TradeTest::BeforeStart();
    // A turn of -90 degrees about y takes local -x to world -z, which faces the player at the
    // origin.
    auto* root = engine::Instantiate(engine::Templates::Find("Shop"), Vector3(0.0f, 0.0f, 3.2f),
                                     engine::EulerToQuaternion({0.0f, -90.0f, 0.0f}));
    shop = root->GetComponent<game::Shop>();
  }
};

TEST_F(ShopTest, DisplaysShowTheConfiguredPricesAndNames) {
  const game::ShopConfig& cfg = content::RegisteredConfigs().shop;
  // Prices are compared with the registered config, so retuning it does not break these lines.
  EXPECT_EQ(shop->coal->buyPrice, cfg.coalPrice);
  EXPECT_EQ(shop->riffle->buyPrice, cfg.rifflePrice);
  EXPECT_EQ(shop->wire->buyPrice, cfg.barbedWirePrice);
  EXPECT_EQ(shop->coal->priceText->text, "$" + std::to_string(cfg.coalPrice));
  EXPECT_EQ(shop->revolverBullets->nameText.at(0)->text, "Revolver\nbullets");
  EXPECT_EQ(shop->metalSheet->nameText.at(0)->text, "Metal sheet");
  // The economy: a gold bar buys a lot of coal, a rifle takes several.
  EXPECT_LE(cfg.coalPrice * 5, 100);
  // The 100 is what a gold bar brings in the sell zone test: one bar must cover at least five
  // coals, and three bars must not be enough for a rifle.
  EXPECT_GT(cfg.rifflePrice, 3 * 100);
}

TEST_F(ShopTest, BuyingTakesThePriceOnlyWhenThereIsEnough) {
  const int price = shop->coal->buyPrice;
  struct Row {
    float money;
    bool bought;
  } rows[] = {{static_cast<float>(price), true}, {price - 0.5f, false}, {price + 2.5f, true}, {0.0f, false}};
  // At a price of 20, for example, the rows start with 20, 19.5, 22.5 and 0: the first ends at 0,
  // the third at 2.5, and the other two keep their money.
  for (const Row& r : rows) {
    // Counts every Item found, displays included, so only the change of one means anything.
    const size_t coals = engine::FindObjectsOfType<Item>().size();
    player().SetMoney(r.money);
    LookAtItem(shop->coal.Get());
    ASSERT_EQ(mode(), game::Grabber::InteractionMode::Buy);
    Press({KeyCode::E});
    EXPECT_EQ(engine::FindObjectsOfType<Item>().size(), coals + (r.bought ? 1 : 0)) << r.money;
    EXPECT_FLOAT_EQ(player().money(), r.bought ? r.money - price : r.money) << r.money;
    // The bought coal is carried off, so it does not stand between the eye and the display.
    for (Item* i : engine::FindObjectsOfType<Item>())
      if (i->fuel && !i->shopItem) engine::Destroy(i->gameObject());
    Frames(1);
  }
  // Only the two successful rows are booked. The first paid with exact money, hence nothing left.
  ASSERT_EQ(game::TradeLedger::purchases().size(), 2u);
  EXPECT_EQ(game::TradeLedger::purchases()[0].item, "Coal");
  EXPECT_FLOAT_EQ(game::TradeLedger::purchases()[0].moneyLeft, 0.0f);
}

TEST_F(ShopTest, ABoughtItemIsPushedTowardThePlayerUnlessStraightAboveOrBelow) {
  player().SetMoney(1000.0f);
  // A snapshot from before the purchase; the bought item is the one found later that is not in it.
  const std::vector<Item*> before = engine::FindObjectsOfType<Item>();
  LookAtItem(shop->lamp.Get());
  Press({KeyCode::E});
  Item* bought = nullptr;
  for (Item* i : engine::FindObjectsOfType<Item>())
    if (std::find(before.begin(), before.end(), i) == before.end()) bought = i;
  ASSERT_NE(bought, nullptr);
  const Vector3 toPlayer = c->transform()->position() - bought->transform()->position();
  const Vector3 v = bought->rb->velocity();
  // A positive dot product means the horizontal velocity points less than 90 degrees away from the
  // player. Height is left out, as falling says nothing about the push.
  EXPECT_GT(v.x * toPlayer.x + v.z * toPlayer.z, 0.0f) << "moves toward the player";

  // The display right above the player: no horizontal push at all.
  shop->torch->transform()->SetPosition(c->transform()->position() + Vector3(0.0f, 3.0f, 0.0f));
  // Used directly, without aiming. Display and player now share x and z, so the horizontal offset
  // is zero and gives no direction to push along.
  shop->torch->OnUse();
  Item* above = nullptr;
  for (Item* i : engine::FindObjectsOfType<Item>())
    if (i->itemName == "Torch" && !i->shopItem) above = i;
  ASSERT_NE(above, nullptr);
  Frames(1);
  EXPECT_NEAR(above->rb->velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(above->rb->velocity().z, 0.0f, 1e-4f);
}

TEST_F(ShopTest, BuyingFuelAtBuyCoalStepsTheTutorial) {
  player().SetMoney(1000.0f);
  struct Row {
    game::ShopItem* display;
    Step before, after;
  } rows[] = {{shop->lamp.Get(), Step::BuyCoal, Step::BuyCoal},
              {shop->coal.Get(), Step::TakeMoney, Step::TakeMoney},
              {shop->coal.Get(), Step::BuyCoal, Step::GrabCoal}};
  // Both conditions are needed: a lamp at BuyCoal is no fuel, and coal at TakeMoney comes at the
  // wrong step. Only coal at BuyCoal moves on to GrabCoal.
  for (const Row& r : rows) {
    SetStep(r.before);
    r.display->OnUse();
    EXPECT_EQ(step(), r.after) << r.display->gameObject()->name;
  }
}

// ------------------------------------------------------------------ sell zones

TEST_F(TradeTest, SellZonesBuyTheirKindOnceAndLeaveMoneyToCollect) {
  struct Row {
    const char* zone;
    bool enemyRemains, sellable, sold;
  } rows[] = {{"Sell Zone", false, true, true},        {"Sell Zone", true, true, false},
              {"Enemy Sell Zone", false, true, false}, {"Enemy Sell Zone", true, true, true},
              {"Sell Zone", false, false, false}};
  SetStep(Step::End);
  float x = -12.0f;
  for (const Row& r : rows) {
    // Each row gets its own bin 6 m from the last, from x -12 to 12, so goods refused by one bin
    // cannot end up in the next.
    game::SellZone* zone = Zone(r.zone, x);
    Item* goods = Spawn("Gold Bar", {x, 2.5f, 3.0f});  // falls into the bin
    // Kind and sell flag are set before any frame runs, so they are already in force when the bar
    // reaches the bin. The goods are otherwise the same in every row.
    goods->itemType = r.enemyRemains ? Item::ItemType::EnemyItem : Item::ItemType::ShopItem;
    goods->sell = r.sellable;
    // Money from earlier sales is left lying, so the count is compared with this row's start.
    const size_t before = MoneyItems().size();
    Frames(60);
    const std::vector<Item*> live = engine::FindObjectsOfType<Item>();
    // Looks for the pointer among the live items without following it, since a sold item has been
    // destroyed.
    const bool gone = std::find(live.begin(), live.end(), goods) == live.end();
    EXPECT_EQ(gone, r.sold) << r.zone << " enemy " << r.enemyRemains << " sell " << r.sellable;
    EXPECT_EQ(MoneyItems().size(), before + (r.sold ? 1 : 0));
    if (r.sold) {
      // Relies on the search listing the newest money last, as the first sale's money is still
      // there at the second.
      game::Money* money = MoneyItems().back();
      EXPECT_EQ(money->moneyValue, 100);
      EXPECT_EQ(money->valueText->text, "$100");
      EXPECT_NEAR((money->transform()->position() - zone->moneyPoint->transform()->position()).y, 0.0f, 0.3f);
    }
    x += 6.0f;
  }
  EXPECT_FLOAT_EQ(player().money(), 20.0f) << "a sale is not credited until the money is collected";
  EXPECT_EQ(game::TradeLedger::sales().size(), 2u);
}

TEST_F(TradeTest, AnEnemysRemainsEarnItsBountyInTheEnemyOnlyZone) {
  SetStep(Step::End);
  Zone("Sell Zone", -4.0f);
  Zone("Enemy Sell Zone", 4.0f);
  Item* turnedAway = Spawn("Zombie Remains", {-4.0f, 2.5f, 3.0f});
  Item* bounty = Spawn("Zombie Remains", {4.0f, 2.5f, 3.0f});
  // Read now because the sale destroys the remains before the price is compared.
  const int price = bounty->price;
  ASSERT_GT(price, 0);
  Frames(60);
  const std::vector<Item*> live = engine::FindObjectsOfType<Item>();
  EXPECT_NE(std::find(live.begin(), live.end(), turnedAway), live.end()) << "a goods bin takes no remains";
  EXPECT_EQ(std::find(live.begin(), live.end(), bounty), live.end());
  ASSERT_EQ(MoneyItems().size(), 1u);
  EXPECT_EQ(MoneyItems().front()->moneyValue, price);
  ASSERT_EQ(game::TradeLedger::sales().size(), 1u);
  EXPECT_TRUE(game::TradeLedger::sales()[0].enemyZone);
}

TEST_F(TradeTest, AnItemWithSeveralCollidersIsPaidOnce) {
  Zone("Sell Zone");
  Item* bar = Spawn("Gold Bar", {0.0f, 2.5f, 3.0f});
  // Two more colliders on the same body, side by side: all three enter in one step.
  for (float dx : {-0.1f, 0.1f}) {
    // A child without a body of its own, so its collider belongs to the bar's body and enters the
    // zone as a further contact of the same item.
    engine::GameObject* part = engine::GameObject::Create("Part", bar->transform());
    part->transform()->SetLocalPosition({dx, 0.0f, 0.0f});
    part->SetLayer(game::Layer::Item);
    part->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
  }
  Frames(60);
  // Paying per collider would leave three lots of money and three sales.
  EXPECT_EQ(MoneyItems().size(), 1u);
  EXPECT_EQ(game::TradeLedger::sales().size(), 1u);
}

TEST_F(TradeTest, ASaleMovesTheTutorialOnToTakeMoney) {
  struct Row {
    Step before, after;
    bool logged;
  } rows[] = {{Step::TakeTheGoldBar, Step::TakeMoney, true},
              {Step::SellGoldBar, Step::TakeMoney, true},
              {Step::BuyCoal, Step::BuyCoal, false}};
  float x = -6.0f;
  for (const Row& r : rows) {
    // Emptied for every row, so a message from an earlier sale cannot satisfy the log check below.
    engine::Log::Clear();
    SetStep(r.before);
    Zone("Sell Zone", x);
    Spawn("Lamp", {x, 2.5f, 3.0f})->sell = true;  // any sold item counts, not only gold
    Frames(60);
    EXPECT_EQ(step(), r.after) << static_cast<int>(r.before);
    // A sale at TakeTheGoldBar jumps over SellGoldBar to TakeMoney, yet the skipped step is logged
    // too; at BuyCoal the tutorial is past it and logs nothing of it.
    EXPECT_EQ(engine::Log::Contains("Tutorial.TutorialStep.SellGoldBar"), r.logged);
    x += 6.0f;
  }
}

}  // namespace
