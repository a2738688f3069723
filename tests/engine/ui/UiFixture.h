#pragma once
// A test engine with one canvas at a chosen screen size, and helpers to place controls and
// to move fingers and the mouse between frames.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override { SetScreen(1920, 1080); }
  void TearDown() override { SetScreen(1920, 1080); }

  static void SetScreen(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
  }
  engine::ui::Canvas* canvas() {
    if (!_canvas) _canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::ui::Canvas>();
    return _canvas;
  }
  template <class T>
  T* Add(const char* name, engine::Transform* parent = nullptr) {
    return engine::ui::AddControl<T>(name, parent ? parent : canvas()->transform());
  }
  // A box of `size` with its bottom-left corner at `pos` in canvas units.
  template <class T>
  T* AddAt(const char* name, engine::Vector2 pos, engine::Vector2 size, engine::Transform* parent = nullptr) {
    T* c = Add<T>(name, parent);
    c->SetRect(engine::Vector2(0.0f), pos, size, engine::Vector2(0.0f));
    return c;
  }

  // Input fed between frames, seen by the interface on the next frame.
  void Finger(int id, engine::TouchPhase phase, engine::Vector2 p) { engine::Input::FeedTouch(id, phase, p); }
  void Down(int id, engine::Vector2 p) { Finger(id, engine::TouchPhase::Began, p); }
  void MoveTo(int id, engine::Vector2 p) { Finger(id, engine::TouchPhase::Moved, p); }
  void Up(int id, engine::Vector2 p) { Finger(id, engine::TouchPhase::Ended, p); }
  void Frame() { t.Frames(1); }

  testing_support::TestEngine t;

 private:
  engine::ui::Canvas* _canvas = nullptr;
};

}  // namespace ui_test
