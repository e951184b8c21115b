// Builds the battle HUD's interface objects: the canvas under the battle's "Hud" object with
// the read-outs, build buttons, stance toggles, speed and pause buttons, the five control
// panels and the pause, win and defeat screens, and wires every button to its action. The
// paths the scripted player taps are listed in HudPaths.
#pragma once

namespace engine {
class SceneObject;
}

namespace veloria {

class Hud;

// Object paths of the HUD (from the scene root).
namespace HudPaths {
inline constexpr const char* CANVAS = "Hud/HudCanvas";
inline constexpr const char* GOLD = "Hud/HudCanvas/TopBar/Gold/Value";
inline constexpr const char* POPULATION = "Hud/HudCanvas/TopBar/Population/Value";
inline constexpr const char* BUILD_BUTTONS = "Hud/HudCanvas/BuildButtons";
inline constexpr const char* STANCES = "Hud/HudCanvas/Stances";
inline constexpr const char* PAUSE_MENU = "Hud/HudCanvas/PauseMenu";
}  // namespace HudPaths

// Adds the Hud component and its interface to `hudObject` (the battle's "Hud"). Key names are
// the desktop shortcuts shown on the buttons.
Hud& BuildHud(engine::SceneObject& hudObject);

}  // namespace veloria
