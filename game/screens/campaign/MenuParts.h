// The building blocks the campaign screens are made of: framed plates, buttons with a term,
// texts, pictures and the painted backdrop, laid out on a 1920 x 1080 canvas. One look for the
// campaign menu, the map, the armory and the end of the campaign.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class World;
}  // namespace engine

namespace veloria::menu {

inline const engine::Color PANEL{0.10f, 0.09f, 0.08f, 0.82f};
inline const engine::Color PANEL_EDGE{0.85f, 0.68f, 0.32f, 1};
inline const engine::Color GOLD_TEXT{1.0f, 0.84f, 0.30f, 1};
inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color DIM{0, 0, 0, 0.6f};
inline const engine::Color BUTTON{0.28f, 0.22f, 0.15f, 0.95f};
inline const engine::Color GREEN{0.25f, 0.52f, 0.22f, 0.95f};
inline const engine::Color RED{0.70f, 0.18f, 0.14f, 0.95f};
inline const engine::Color BLUE{0.20f, 0.36f, 0.62f, 0.95f};
inline const engine::Color PURPLE{0.45f, 0.22f, 0.55f, 0.95f};

engine::SpriteRef Box(engine::Color fill, engine::Color edge, float edgeWidth = 3);
engine::SpriteRef Disc(engine::Color fill, engine::Color edge, float edgeWidth = 3);
engine::SpriteRef GemIcon();
// The emblem of a soldier type or of the statue by its upgrade family ("miner", "bladekin",
// "fletchan", "hoplan", "hexmar", "giant", "statue", "castle", "barricade").
engine::SpriteRef FamilyIcon(const std::string& family);

// The root of a screen: a canvas at the reference size, drawn over `sortOrder`.
engine::SceneObject& CanvasRoot(engine::World& world, const std::string& name, int sortOrder = 0);
engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name, float inset = 0);
engine::Image& Picture(engine::SceneObject& o, engine::SpriteRef sprite, engine::Color color = WHITE);
engine::Text& Label(engine::SceneObject& o, float size, engine::TextAlign align = engine::TextAlign::CENTRE,
                    engine::Color color = WHITE);
engine::Text& TermText(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, const std::string& term, float fontSize,
                       engine::Color color = WHITE);
engine::Button& MenuButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const std::string& term,
                           engine::Color color = BUTTON, float fontSize = 40);
// A painted landscape behind the whole screen (sky, hills and ground).
void Backdrop(engine::SceneObject& root);
// A camera for screens that have no world of their own.
void ScreenCamera(engine::World& world);

}  // namespace veloria::menu
