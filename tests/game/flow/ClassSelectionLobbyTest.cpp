// The lobby's class window: the list it builds from the authored classes, what a click on a
// locked class does, the noticeboard trigger, and the pointer while the window is open.
#include "game/flow/ClassSelectionLobby.h"

#include <gtest/gtest.h>

#include "content/scenes/LobbyHud.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Interface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/LevelTimer.h"
#include "game/flow/SelectingClassLobbyTrigger.h"
#include "game/flow/SelectionLobbyButton.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::Cursor;
using engine::CursorLockMode;
using engine::Log;
using engine::Vector3;
using game::ClassSelectionLobby;

content::LobbyConfig Classes(const std::vector<bool>& unlocked) {
  content::LobbyConfig c;
  const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
  for (size_t i = 0; i < unlocked.size(); ++i)
    c.classes.push_back({names[i], std::string(names[i]) + " knows things", unlocked[i], std::string(names[i]) + "'s kit"});
  return c;
}

// A player on flat ground, the class window built by the lobby's own content, and the
// noticeboard's volume 6 units ahead of the player.
struct LobbyFixture : testing_support::PlayerFixture {
  ClassSelectionLobby* lobby = nullptr;
  engine::GameObject* board = nullptr;

  void BuildLobby(const std::vector<bool>& unlocked, bool isPC = true) {
    Build(Vector3(0, 0, 0), false, isPC);
    engine::Engine::current->BeginConstruction();
    auto* timer = engine::GameObject::Create("Start Area")->AddComponent<game::LevelTimer>();
    board = engine::GameObject::Create("Class Trigger");
    board->transform()->SetPosition({0, 0, 6});
    auto* volume = board->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 1.5f, 0};
    volume->size = {3, 3, 3};
    auto* trigger = board->AddComponent<game::SelectingClassLobbyTrigger>();
    engine::Engine::current->EndConstruction();
    lobby = content::BuildLobbyHud(Classes(unlocked), *timer);
    trigger->_classSelectionLobby = lobby;
    t.Frames(2);
  }
  // Puts the player's body at a point (the test's set-up, not a walk).
  void Place(const Vector3& p) {
    c->transform()->SetPosition(p);
    t.Frames(5);
  }
  std::string Shown(const char* control) const {
    auto* l = engine::ui::FindControl<engine::ui::Label>(control);
    return l ? l->text : "<hidden>";
  }
};

// The list for several lock patterns: one button per class in order, the padlock and the
// click refusal on exactly the locked ones, and the first class shown even when locked.
struct LockPattern : LobbyFixture, ::testing::WithParamInterface<std::vector<bool>> {};

TEST_P(LockPattern, BuildsOneButtonPerClassAndShowsTheFirst) {
  const std::vector<bool> unlocked = GetParam();
  Log::Clear();
  BuildLobby(unlocked);
  ASSERT_EQ(lobby->buttons().size(), unlocked.size());
  for (size_t i = 0; i < unlocked.size(); ++i) {
    game::SelectionLobbyButton* b = lobby->buttons()[i].Get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->NameText()->text, lobby->_availableClasses[i].ClassName);
    EXPECT_EQ(b->LockImage()->gameObject()->activeSelf(), !unlocked[i]) << "entry " << i;
    EXPECT_EQ(b->Button()->interactable, unlocked[i]) << "entry " << i;
  }
  ASSERT_NE(lobby->currentClass(), nullptr);
  EXPECT_EQ(lobby->currentClass()->ClassName, "Alpha");
  EXPECT_TRUE(Log::Contains("Class selected: Alpha"));
  lobby->ShowWindow();
  t.Frames(1);
  EXPECT_EQ(Shown("ClassName"), "Alpha");
  EXPECT_EQ(Shown("ClassDescription"), "Alpha knows things");
  EXPECT_EQ(Shown("ClassStartingItems"), "Alpha's kit");
}
INSTANTIATE_TEST_SUITE_P(Classes, LockPattern,
                         ::testing::Values(std::vector<bool>{true, false, true}, std::vector<bool>{false, true, true},
                                           std::vector<bool>{true}));

TEST_F(LobbyFixture, ALockedClassIgnoresClicksAndAnOpenOneIsShown) {
  BuildLobby({true, false, true});
  lobby->ShowWindow();
  t.Frames(1);
  Log::Clear();
  auto* locked = engine::ui::FindControl<engine::ui::Button>("Class Bravo");
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->Click());
  EXPECT_EQ(lobby->currentClass()->ClassName, "Alpha");
  EXPECT_FALSE(Log::Contains("Class selected: Bravo"));

  ASSERT_TRUE(engine::ui::FindControl<engine::ui::Button>("Class Charlie")->Click());
  t.Frames(1);
  EXPECT_EQ(lobby->currentClass()->ClassName, "Charlie");
  EXPECT_TRUE(Log::Contains("Class selected: Charlie"));
  EXPECT_EQ(Shown("ClassName"), "Charlie");
  EXPECT_EQ(Shown("ClassStartingItems"), "Charlie's kit");
}

// Walking into the noticeboard's volume opens the window; walking out and in again leaves
// the one window open; Close hides it. The pointer is free while it is open on a desktop
// and untouched in touch mode.
struct Pointer : LobbyFixture, ::testing::WithParamInterface<bool> {};

TEST_P(Pointer, TheTriggerOpensTheWindowOnceAndCloseHidesIt) {
  const bool isPC = GetParam();
  BuildLobby({true, true, true}, isPC);
  const CursorLockMode before = Cursor::lockState;
  EXPECT_EQ(before, isPC ? CursorLockMode::Locked : CursorLockMode::None);
  EXPECT_FALSE(lobby->windowShown());

  keys->pending.push_back({engine::KeyCode::W, true});  // walk in
  for (int i = 0; i < 300 && !lobby->windowShown(); ++i) t.Frames(1);
  keys->pending.push_back({engine::KeyCode::W, false});
  ASSERT_TRUE(lobby->windowShown());
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
  const float yaw = c->yRotation;
  keys->mouse = {200.0f, 0.0f};  // the pointer travels to a button
  t.Frames(2);
  EXPECT_EQ(c->yRotation, yaw);

  Place({0, 0, 0});   // out
  Place({0, 0, 6});   // and in again
  EXPECT_TRUE(lobby->windowShown());
  EXPECT_EQ(engine::FindObjectsOfType<ClassSelectionLobby>().size(), 1u);

  Place({0, 0, 0});
  ASSERT_TRUE(engine::ui::FindControl<engine::ui::Button>("CloseClassWindow")->Click());
  keys->mouse = {200.0f, 0.0f};  // the last of the pointer's travel, in the closing frame
  t.Frames(1);
  EXPECT_EQ(c->yRotation, yaw);
  EXPECT_FALSE(lobby->windowShown());
  EXPECT_EQ(Cursor::lockState, before);
  EXPECT_EQ(Cursor::visible, !isPC);
  if (isPC) {
    keys->mouse = {200.0f, 0.0f};
    t.Frames(2);
    EXPECT_NE(c->yRotation, yaw);  // looking around again
  }
}
INSTANTIATE_TEST_SUITE_P(Mode, Pointer, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Desktop" : "Touch"; });

TEST_F(LobbyFixture, SomethingElseInTheVolumeOpensNothing) {
  BuildLobby({true, true});
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({0, 1, 6});
  crate->AddComponent<engine::RigidBody>();
  crate->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  t.Frames(20);
  EXPECT_FALSE(lobby->windowShown());
}

}  // namespace
