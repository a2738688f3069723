// The pause window: what opens and closes it, what it stops and gives back, the restart
// behind the warning, quitting, the sensitivity slider and the quality toggle; and the
// cases where it must stay shut.
#include "game/flow/PauseWindow.h"

#include <gtest/gtest.h>

#include "content/scenes/PauseHud.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Interface.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "tests/game/player/PlayerFixture.h"

namespace {
using engine::Cursor;
using engine::CursorLockMode;
using engine::KeyCode;
using engine::RenderSettings;
using engine::Time;
using engine::Vector3;
using game::AudioManager;
using game::PauseWindow;

constexpr float kAuthoredTotal = -3.0f;  // [dB] "Total" as authored, read by the manager at creation

struct PauseFixture : testing_support::PlayerFixture {
  static inline int mainBuilds = 0;
  PauseWindow* pause = nullptr;
  AudioManager* audio = nullptr;

  void BuildRun(bool isPC = true) {
    mainBuilds = 0;
    engine::SceneManager::RegisterScene("Pause Main", [] { ++mainBuilds; });
    auto* module = &t.audio();
    module->mixer()->AddGroup("Total", "", kAuthoredTotal);
    module->mixer()->AddGroup("Music", "Total", 0.0f);
    engine::Engine::current->BeginConstruction();
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->_simulateSceneOrder = false;
    gm->_mainScene = "Pause Main";
    audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->_mainMixer = module->mixer();
    engine::Engine::current->EndConstruction();
    Build(Vector3(0.0f), false, isPC);
    pause = content::BuildPauseHud(isPC);
    t.Frames(2);
  }
  void Press(KeyCode k) {
    keys->pending.push_back({k, true});
    t.Frames(1);
    keys->pending.push_back({k, false});
    t.Frames(1);
  }
  static bool Click(const char* name) {
    auto* b = engine::ui::FindControl<engine::ui::Button>(name);
    return b && b->Click();
  }
  bool MenuShown() const { return pause->pauseWindow->activeInHierarchy(); }
  void ExpectRunning(bool isPC = true) const {
    EXPECT_FALSE(pause->isPaused());
    EXPECT_FALSE(MenuShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(audio->GetTotalVolume(), kAuthoredTotal);
    if (isPC) {
      EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
    }
  }
  void ExpectPaused(bool isPC = true) const {
    EXPECT_TRUE(pause->isPaused());
    EXPECT_TRUE(MenuShown());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_FLOAT_EQ(audio->GetTotalVolume(), -80.0f);
    if (isPC) {
      EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
      EXPECT_TRUE(Cursor::visible);
    }
  }
};

// Each way of opening the menu, and the same way again to close it.
struct Opener {
  const char* name;
  bool isPC;
  std::function<void(PauseFixture&)> press;
};
struct OpenAndClose : PauseFixture, ::testing::WithParamInterface<Opener> {};

TEST_P(OpenAndClose, TheSameInputOpensThenClosesTheMenu) {
  const Opener& o = GetParam();
  BuildRun(o.isPC);
  ExpectRunning(o.isPC);
  o.press(*this);
  ExpectPaused(o.isPC);
  const Vector3 at = c->transform()->position();
  t.Frames(30);  // game time stands still: nothing falls, nothing counts
  EXPECT_EQ(c->transform()->position(), at);
  o.press(*this);
  ExpectRunning(o.isPC);
}
INSTANTIATE_TEST_SUITE_P(
    Inputs, OpenAndClose,
    ::testing::Values(Opener{"Escape", true, [](PauseFixture& f) { f.Press(KeyCode::Escape); }},
                      Opener{"GamepadStart", true,
                             [](PauseFixture& f) {
                               f.keys->actions.push_back([] { engine::Gamepad::FeedButton(engine::GamepadButton::Start, true); });
                               f.t.Frames(1);
                               f.keys->actions.push_back([] { engine::Gamepad::FeedButton(engine::GamepadButton::Start, false); });
                               f.t.Frames(1);
                             }},
                      Opener{"TouchButton", false, [](PauseFixture& f) { ASSERT_TRUE(PauseFixture::Click("PauseButton")); f.t.Frames(1); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(PauseFixture, ThePauseButtonShowsInTouchModeOnly) {
  BuildRun(true);
  EXPECT_EQ(engine::ui::FindControl<engine::ui::Button>("PauseButton"), nullptr);
}

// A button that could not pause is not shown: over a blocking window, over the death screen.
TEST_F(PauseFixture, ThePauseButtonHidesWhileItCouldNotPause) {
  BuildRun(false);
  auto shown = [] { return engine::ui::FindControl<engine::ui::Button>("PauseButton") != nullptr; };
  EXPECT_TRUE(shown());
  engine::GameObject* classWindow = engine::GameObject::Create("Class Window");
  pause->blockingWindow = classWindow;
  t.Frames(1);
  EXPECT_FALSE(shown());
  classWindow->SetActive(false);
  t.Frames(1);
  ASSERT_TRUE(shown());
  ASSERT_TRUE(Click("PauseButton"));
  t.Frames(1);
  EXPECT_TRUE(shown());  // it closes the menu again
  ASSERT_TRUE(Click("PauseButton"));
  game::Player::instance->Damage(1e6f);
  t.Frames(1);
  EXPECT_FALSE(shown());
}

TEST_F(PauseFixture, ResumeClosesAndOpeningAgainHidesTheWarning) {
  BuildRun();
  Press(KeyCode::Escape);
  ASSERT_TRUE(Click("PauseRestartButton"));
  EXPECT_TRUE(pause->warningShown());
  ASSERT_TRUE(Click("BackButton"));
  EXPECT_FALSE(pause->warningShown());
  EXPECT_TRUE(MenuShown());
  ASSERT_TRUE(Click("PauseRestartButton"));
  ASSERT_TRUE(Click("ResumeButton"));
  t.Frames(1);
  ExpectRunning();
  Press(KeyCode::Escape);
  EXPECT_FALSE(pause->warningShown());  // opening always starts at the menu
  ExpectPaused();
}

// Every button that leaves the run gives time and sound back first, so the next scene is
// neither frozen nor silent.
TEST_F(PauseFixture, RestartThroughTheWarningRestoresTimeAndSoundAndReloads) {
  BuildRun();
  Press(KeyCode::Escape);
  ASSERT_TRUE(Click("PauseRestartButton"));
  EXPECT_EQ(mainBuilds, 0);  // the warning first
  ASSERT_TRUE(Click("ConfirmRestartButton"));
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FLOAT_EQ(audio->GetTotalVolume(), kAuthoredTotal);
  EXPECT_FALSE(pause->isPaused());
  t.Frames(2);
  EXPECT_EQ(mainBuilds, 1);
}

TEST_F(PauseFixture, QuitRestoresTimeAndSoundAndEndsTheGame) {
  BuildRun();
  Press(KeyCode::Escape);
  ASSERT_TRUE(Click("QuitButton"));
  EXPECT_TRUE(t.engine().quitRequested());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_FLOAT_EQ(audio->GetTotalVolume(), kAuthoredTotal);
}

// Over the death screen time is already stopped: a menu opened there would set it running
// again when closed, under the dead player.
TEST_F(PauseFixture, NeverOpensOverTheDeathScreen) {
  BuildRun();
  game::Player::instance->Damage(1e6f);
  t.Frames(1);
  ASSERT_FALSE(game::Player::instance->life);
  ASSERT_EQ(Time::timeScale, 0.0f);
  Press(KeyCode::Escape);
  Press(KeyCode::Escape);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_FALSE(MenuShown());
  EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(PauseFixture, StaysShutWhileABlockingWindowIsOpen) {
  BuildRun();
  engine::GameObject* classWindow = engine::GameObject::Create("Class Window");
  pause->blockingWindow = classWindow;
  Press(KeyCode::Escape);
  EXPECT_FALSE(pause->isPaused());
  EXPECT_EQ(Time::timeScale, 1.0f);
  classWindow->SetActive(false);
  Press(KeyCode::Escape);
  ExpectPaused();
}

TEST_F(PauseFixture, TheSliderRunsFromZeroToTwiceTheSensitivityAndZeroStopsLooking) {
  BuildRun();
  const float sens = c->sens;
  ASSERT_GT(sens, 0.0f);
  engine::ui::Slider* s = pause->sensitivitySlider.Get();
  EXPECT_EQ(s->minValue, 0.0f);
  EXPECT_EQ(s->maxValue, 2.0f * sens);
  EXPECT_EQ(s->value(), sens);

  Press(KeyCode::Escape);
  s->SetValue(10.0f * sens);  // clamped to the range
  EXPECT_EQ(c->sens, 2.0f * sens);
  s->SetValue(0.0f);
  EXPECT_EQ(c->sens, 0.0f);
  Press(KeyCode::Escape);
  const float yaw = c->yRotation, pitch = c->xRotation;
  keys->mouse = {40.0f, 25.0f};
  t.Frames(2);
  EXPECT_EQ(c->yRotation, yaw);
  EXPECT_EQ(c->xRotation, pitch);
}

TEST_F(PauseFixture, TheQualityToggleSwitchesAdditionalLightsAndShadowsAtOnce) {
  RenderSettings::maxAdditionalLights = 0;  // left low by something before the run
  RenderSettings::shadows = false;
  BuildRun();
  EXPECT_EQ(RenderSettings::maxAdditionalLights, 2);  // every run starts high
  EXPECT_TRUE(RenderSettings::shadows);
  Press(KeyCode::Escape);
  auto* toggle = pause->changeQualityToggle.Get();
  ASSERT_TRUE(toggle->Click());
  EXPECT_EQ(RenderSettings::maxAdditionalLights, 0);
  EXPECT_FALSE(RenderSettings::shadows);
  ASSERT_TRUE(toggle->Click());
  EXPECT_EQ(RenderSettings::maxAdditionalLights, 2);
  EXPECT_TRUE(RenderSettings::shadows);
}

}  // namespace
