/*
 * Checks how bools, triggers and a state's end move an animator between states, and how its float
 * outputs blend on the way. The first test lets engine frames drive the component, so time scale
 * counts; the second calls Advance itself and needs no engine.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestEngine.h"

using namespace engine;

TEST(Animator, BoolsDriveStatesAndOutputsBlendOverTheBlendTime) {
  testing_support::TestEngine t;
  Animator* a = GameObject::Create("cam")->AddComponent<Animator>();
  a->AddState({"Idle", 1.0f, true, {{"cameraFovT", 0.0f}}, 0.3f});
  a->AddState({"Run", 1.0f, true, {{"cameraFovT", 1.0f}}, 0.3f});
  a->AddTransition({"Idle", "Run", "Run", true});
  a->AddTransition({"Run", "Idle", "Run", false});
  a->SetBool("Run", true);
  t.Frames(9, 0.02);  // 0.18 s
  EXPECT_EQ(a->currentState(), "Run");
  // 0.18 s of the 0.3 s blend is 0.6; the tolerance covers one frame's step, 0.02 / 0.3 = 0.067.
  EXPECT_NEAR(a->GetFloat("cameraFovT"), 0.6f, 0.07f);
  t.Frames(10, 0.02);
  EXPECT_FLOAT_EQ(a->GetFloat("cameraFovT"), 1.0f);
  Time::timeScale = 0.0f;  // a paused game holds its animations
  a->SetBool("Run", false);
  t.Frames(10, 0.02);
  EXPECT_FLOAT_EQ(a->GetFloat("cameraFovT"), 1.0f);
  Time::timeScale = 1.0f;
  t.Frames(20, 0.02);
  EXPECT_FLOAT_EQ(a->GetFloat("cameraFovT"), 0.0f);
}

TEST(Animator, TriggersAreConsumedAndStatesReturnAtTheirEnd) {
  Animator a;
  a.AddState({"Idle", 1.0f});
  a.AddState({"Attack", 0.4f, false});
  // The empty source state lets this transition fire from Idle without naming it.
  a.AddTransition({"", "Attack", "Attack", true, true});
  Animator::Transition back;
  back.from = "Attack";
  back.to = "Idle";
  back.atEnd = true;
  a.AddTransition(back);
  a.SetTrigger("Attack");
  a.Advance(0.01f);
  EXPECT_EQ(a.currentState(), "Attack");
  EXPECT_FLOAT_EQ(a.GetCurrentStateLength(), 0.4f);
  a.Advance(0.2f);
  EXPECT_EQ(a.currentState(), "Attack");  // the trigger was used up
  // 0.01 + 0.2 + 0.25 = 0.46 s, past the 0.4 s length of Attack.
  a.Advance(0.25f);
  EXPECT_EQ(a.currentState(), "Idle");
}
