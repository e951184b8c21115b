// What the campaign screens add to the menus' shared look (ScreenKit): the gem, the emblems
// of the upgrade families, a placed term text, and the screen's root with its camera.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/controls/ItemIcons.h"
#include "game/screens/ScreenKit.h"

namespace engine {
class World;
}  // namespace engine

namespace veloria::menu {

using screens::Box;
using screens::Disc;
using screens::Label;
using screens::MenuButton;
using screens::Node;
using screens::Picture;
using screens::Stretched;

inline constexpr engine::Color PANEL = screens::colors::PANEL;
inline constexpr engine::Color PANEL_EDGE = screens::colors::PANEL_EDGE;
inline constexpr engine::Color GOLD_TEXT = screens::colors::GOLD_TEXT;
inline constexpr engine::Color WHITE = screens::colors::TEXT;
inline constexpr engine::Color DIM = screens::colors::DIM;
inline constexpr engine::Color BUTTON = screens::colors::BUTTON;
inline constexpr engine::Color GREEN = screens::colors::GREEN;
inline constexpr engine::Color RED = screens::colors::RED;
inline constexpr engine::Color BLUE = screens::colors::BLUE;
inline constexpr engine::Color PURPLE{0.45f, 0.22f, 0.55f, 0.97f};

// The gem is the one of the shop's read-outs and prices.
using ::veloria::GemIcon;
// The emblem of an upgrade family: "miner", "bladekin", "fletchan", "hoplan", "hexmar", "giant",
// "statue", "castle", "barricade", or "chest" for an item.
engine::SpriteRef FamilyIcon(const std::string& family);
// The picture of one upgrade in the armory (its family's emblem where it has none of its own).
engine::SpriteRef UpgradeIcon(const std::string& upgrade, const std::string& family);

// A screen's root canvas (with the menus' backdrop unless `backdrop` is false) and a camera.
engine::SceneObject& CanvasRoot(engine::World& world, const std::string& name, bool backdrop = true);
engine::Text& TermText(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& term, float fontSize,
                       engine::Color color = WHITE);

}  // namespace veloria::menu
