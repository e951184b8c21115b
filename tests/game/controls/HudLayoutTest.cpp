// The HUD at every window shape from 800x600 to 3840x1080: no two of its panels that can be
// on screen together overlap (the corner read-outs, the stance and build rows, the selected
// soldier, the notice and each control panel's parts), and every one stays on the screen.
#include "tests/game/controls/ControlsTestWorld.h"

#include "game/controls/HudBuilder.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

class HudLayoutTest : public ControlsWorld {};

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST_F(HudLayoutTest, NoTwoPanelsOverlapAtAnyWindowShape) {
  StartBattle("Level3");
  // Every build button shown: the widest row there is.
  Level::instance->friendlyTeam.unitTypes = {Unit::MINER, Unit::BLADEKIN, Unit::ARCHER,
                                             Unit::HOPLAN, Unit::HEXMAR,  Unit::GIANT};
  hud->UpdateHudForLockedUnits();
  const std::string canvas = HudPaths::CANVAS;
  std::vector<std::string> common = {"TopBar/Gold", "TopBar/Population", "TopBar/Pause", "TopBar/Speed",
                                     "Stances/Garrison", "Stances/Defend", "Stances/Attack", "SelectedUnit",
                                     "NotEnough"};
  for (const char* b : {"Miner", "Bladekin", "Archer", "Hoplan", "Hexmar", "Giant"})
    common.push_back(std::string("BuildButtons/") + b);
  const std::vector<std::vector<std::string>> panels = {
      {"SwordControls/Joystick", "SwordControls/AttackButton", "SwordControls/BlockButton"},
      {"WizardControls/Joystick", "WizardControls/AttackButton", "WizardControls/BlockButton"},
      {"ArcherControls/Joystick", "ArcherControls/ArrowCam", "ArcherControls/AttackButton"}};
  const std::pair<int, int> sizes[] = {{800, 600},  {900, 900},   {1024, 768},  {1280, 720}, {1280, 1024},
                                       {1920, 1080}, {2340, 1080}, {2560, 1080}, {3840, 1080}, {800, 1080}};
  for (const auto& [w, h] : sizes) {
    engine::Screen::SetSize(w, h);
    Frame();
    for (const auto& panel : panels) {
      std::vector<std::string> parts = common;
      parts.insert(parts.end(), panel.begin(), panel.end());
      std::vector<engine::UiRect> rects;
      for (const std::string& part : parts) {
        engine::SceneObject* o = world->FindPath(canvas + "/" + part);
        ASSERT_NE(o, nullptr) << part;
        engine::UiRect r;
        ASSERT_TRUE(engine::UiLayout::ScreenRect(*o, r)) << part;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
            << part << " leaves the " << w << "x" << h << " screen";
        rects.push_back(r);
      }
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
          EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j] << " at " << w << "x" << h;
    }
  }
}
