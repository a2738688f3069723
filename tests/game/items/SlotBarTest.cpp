// The slot bar as a player reads it: each slot's number key, its picture and its count, and
// the numbers closing up when a slot goes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/ui/SlotNumbers.h"
#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "tests/game/items/ItemsFixture.h"

namespace {
using game::Item;

struct SlotBarTest : testing_support::ItemsFixture {
  Item* Far(const char* name) { return Spawn(name, {10.0f, 0.5f, 10.0f + 2.0f * float(spawned++)}); }
  int spawned = 0;
  // Per slot in bar order: the number shown ("" when hidden), the picture's name, the count
  // shown ("" when hidden).
  std::vector<std::tuple<std::string, std::string, std::string>> Bar() {
    std::vector<std::tuple<std::string, std::string, std::string>> out;
    for (auto& ref : inv->slots) {
      game::InventorySlot* s = ref.Get();
      auto* number = s->transform()->Find("Number")->gameObject();
      std::string n = number->activeSelf() ? number->GetComponent<engine::ui::Label>()->text : "";
      std::string count = s->countText->gameObject()->activeSelf() ? s->countText->text : "";
      out.emplace_back(n, s->itemImage->sprite ? s->itemImage->sprite->name : "", count);
    }
    return out;
  }
};

TEST_F(SlotBarTest, SlotsShowTheirKeyPictureAndCountAndRenumberWhenOneGoes) {
  ASSERT_TRUE(inv->TryPutItemToInventory(Far("Gold Bar")));
  ASSERT_TRUE(inv->TryPutItemToInventory(Far("Gold Bar")));
  ASSERT_TRUE(inv->TryPutItemToInventory(Far("Cash Bundle")));
  ASSERT_TRUE(inv->TryPutItemToInventory(Far("Lamp")));
  Frames(2);
  using Row = std::tuple<std::string, std::string, std::string>;
  EXPECT_EQ(Bar(), (std::vector<Row>{{"1", "Bag icon", ""}, {"2", "Gold Bar icon", "2"}, {"3", "Cash Bundle icon", "1"},
                                     {"4", "Lamp icon", ""}}));
  // The dump names each picture too.
  const nlohmann::json dump = t.engine().DumpState();
  int pictures = 0;
  for (const auto& c : dump["ui"]["controls"])
    if (c["name"] == "Item Image") {
      EXPECT_TRUE(c.contains("sprite"));
      ++pictures;
    }
  EXPECT_EQ(pictures, 4);

  // Drop the cash: the lamp's slot becomes key 3, as the number keys count.
  slot(2)->Select();
  inv->DropItem();
  Frames(2);
  EXPECT_EQ(Bar(), (std::vector<Row>{{"1", "Bag icon", ""}, {"2", "Gold Bar icon", "2"}, {"3", "Lamp icon", ""}}));

  // Touch mode has no number keys: no numbers.
  inv->slotsCont->GetComponent<game::SlotNumbers>()->showNumbers = false;
  Frames(1);
  for (const Row& r : Bar()) EXPECT_EQ(std::get<0>(r), "");
}

}  // namespace
