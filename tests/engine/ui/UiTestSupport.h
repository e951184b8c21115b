// A small interface world for the tests: a screen canvas at the window size of the test and
// helpers that press, move and release a finger a frame at a time.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

struct UiWorld {
  engine::World world;
  engine::Canvas* canvas = nullptr;

  explicit UiWorld(int width = 1920, int height = 1080) {
    engine::Input::Reset();
    engine::Screen::SetSize(width, height);
    auto& root = world.CreateObject("Hud");
    canvas = &root.AddComponent<engine::Canvas>();
  }
  ~UiWorld() { engine::Input::Reset(); }

  // An image with a layout, under `parent` (the canvas when none).
  engine::SceneObject& Box(const std::string& name, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           engine::SceneObject* parent = nullptr, engine::Vec2 pivot = {0.5f, 0.5f}) {
    auto& o = world.CreateObject(name, parent ? parent : &canvas->object());
    o.AddComponent<engine::RectTransform>().Place(anchor, position, size, pivot);
    o.AddComponent<engine::Image>();
    return o;
  }

  void Frame() {
    engine::Input::BeginFrame(1 / 60.0f);
    world.Frame(1 / 60.0);
  }
  void Down(engine::Vec2 p, int finger = 1) {
    engine::Input::BeginFrame(1 / 60.0f);
    engine::Input::InjectTouch(finger, engine::TouchAction::DOWN, p);
    world.Frame(1 / 60.0);
  }
  void Move(engine::Vec2 p, int finger = 1) {
    engine::Input::BeginFrame(1 / 60.0f);
    engine::Input::InjectTouch(finger, engine::TouchAction::MOVE, p);
    world.Frame(1 / 60.0);
  }
  void Up(engine::Vec2 p, int finger = 1) {
    engine::Input::BeginFrame(1 / 60.0f);
    engine::Input::InjectTouch(finger, engine::TouchAction::UP, p);
    world.Frame(1 / 60.0);
  }
  void Tap(engine::Vec2 p, int finger = 1) {
    Down(p, finger);
    Up(p, finger);
    Frame();  // the ended touch leaves
  }
};

}  // namespace uitest
