// The look every menu screen shares: colours, font sizes, framed panels, titles, menu buttons
// and the back button, so the campaign, shop, night and achievement screens read as one game.
// Screens are built in code from these pieces on a screen canvas of 1920 x 1080 units.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/render/TextStyle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace veloria::screens {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace colors {
inline constexpr Color PANEL{0.10f, 0.09f, 0.08f, 0.86f};
inline constexpr Color PANEL_EDGE{0.85f, 0.68f, 0.32f, 1};
inline constexpr Color GOLD_TEXT{1.0f, 0.84f, 0.30f, 1};
inline constexpr Color TEXT{0.96f, 0.94f, 0.88f, 1};
inline constexpr Color MUTED_TEXT{0.75f, 0.72f, 0.65f, 1};
inline constexpr Color DIM{0, 0, 0, 0.6f};
inline constexpr Color BUTTON{0.28f, 0.22f, 0.15f, 0.95f};
inline constexpr Color GREEN{0.25f, 0.52f, 0.22f, 0.97f};
inline constexpr Color RED{0.70f, 0.18f, 0.14f, 0.97f};
inline constexpr Color BLUE{0.20f, 0.36f, 0.62f, 0.97f};
inline constexpr Color SKY_TOP{0.22f, 0.36f, 0.55f, 1};
inline constexpr Color SKY_BOTTOM{0.80f, 0.62f, 0.42f, 1};
inline constexpr Color DAWN_TOP{0.40f, 0.55f, 0.78f, 1};
inline constexpr Color DAWN_BOTTOM{0.96f, 0.78f, 0.62f, 1};
}  // namespace colors

namespace fonts {
inline constexpr float TITLE = 84;
inline constexpr float HEADING = 54;
inline constexpr float BUTTON = 40;
inline constexpr float BODY = 32;
inline constexpr float SMALL = 26;
}  // namespace fonts

// Sprites made in code: a plate with cut corners, a disc, the backdrop's evening sky and hills.
engine::SpriteRef Box(Color fill, Color edge, float edgeWidth = 3);
// The same plate designed at `size`, so its frame keeps an even width on a wide panel.
engine::SpriteRef Plate(Vec2 size, Color fill, Color edge, float edgeWidth = 4);
engine::SpriteRef Disc(Color fill, Color edge, float edgeWidth = 3);
engine::SpriteRef Backdrop(Color top = colors::SKY_TOP, Color bottom = colors::SKY_BOTTOM);

// Layout helpers (canvas units, anchors and pivots normalised to the parent).
SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                  Vec2 pivot = {0.5f, 0.5f});
SceneObject& Stretched(SceneObject& parent, const std::string& name, float inset = 0);
engine::Image& Picture(SceneObject& o, engine::SpriteRef sprite, Color color = {1, 1, 1, 1});
engine::Text& Label(SceneObject& o, float size, engine::TextAlign align = engine::TextAlign::CENTRE,
                    Color color = colors::TEXT);
// A stretched child showing a localised term.
engine::Text& TermLabel(SceneObject& parent, const std::string& name, const std::string& term, float size,
                        Color color = colors::TEXT);

// A screen's root: a canvas object (drawn in `sortOrder`) holding the painted backdrop unless
// `backdrop` is false (an overlay over another screen).
SceneObject& ScreenRoot(engine::World& world, const std::string& name, int sortOrder = 0, bool backdrop = true);
// A framed plate centred at `position` (from the parent's centre).
SceneObject& Panel(SceneObject& parent, const std::string& name, Vec2 size, Vec2 position = {0, 0});
// A modal dialog over whatever is behind: a dim layer that takes every tap, a plate and its
// title. Keyboard focus stays inside it while it shows. Starts hidden.
SceneObject& Dialog(SceneObject& parent, const std::string& name, Vec2 plateSize, const std::string& titleTerm);
// The plate inside a Dialog.
SceneObject& DialogPlate(SceneObject& dialog);
// A large gold heading at the top of `parent`.
engine::Text& Title(SceneObject& parent, const std::string& term, float y = -90);
engine::Button& MenuButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& term, Color color = colors::BUTTON, float fontSize = fonts::BUTTON);
// The "Back" button in the top-left corner; Escape presses it.
engine::Button& BackButton(SceneObject& parent, std::function<void()> action);

// The menus' theme, carried across the menu scenes (a screen that calls this while the theme
// already plays keeps the one that plays).
void MenuMusicTrack(engine::World& world);

// Every scene change of the menus: through the loading overlay, with its half-second minimum.
void GoTo(const std::string& scene);

}  // namespace veloria::screens
