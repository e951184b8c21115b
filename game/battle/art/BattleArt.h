// The battlefield's own procedural art: statues, walls, the castle ends, the selection stars
// and the three background themes (day, dusk, night), each as background, middleground and
// foreground layers. Every piece is a list of vector shapes; templates wrap them.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/VectorShape.h"

namespace engine {
class SceneObject;
class TemplateRegistry;
}

namespace veloria::art {

enum class Theme { DAY, DUSK, NIGHT };

// The colours of one side (friendly blue, enemy red).
struct SideColors {
  engine::Color main, dark, light;
  static SideColors Friendly();
  static SideColors Enemy();
};

// Statue standing on a pedestal; origin at its foot, about 4.3 units tall.
void DrawStatue(engine::ShapeList& out, const SideColors& side, bool isMainStatue);
// The palisade wall in front of a statue; origin at its foot, facing +x.
void DrawWall(engine::ShapeList& out);
// The castle tower at one end of the field; origin at the tower's inner foot, the tower
// standing towards -x (mirror it for the right end).
void DrawCastle(engine::ShapeList& out, const SideColors& side);
// A five-pointed selection marker of radius 0.35.
void DrawStar(engine::ShapeList& out, engine::Color fill);

// Sky, sun or moon and far mountains, in the camera's local units.
void DrawBackground(engine::ShapeList& out, Theme theme, bool withSun = true);
// Rolling hills with trees between minX and maxX (world x), above the far edge.
void DrawMiddleground(engine::ShapeList& out, Theme theme, float minX, float maxX);
// The ground of the battlefield strip between minX and maxX, with grass and stones.
void DrawForeground(engine::ShapeList& out, Theme theme, float minX, float maxX);

const char* ThemeName(Theme theme);  // "Day", "Dusk", "Night"

// Width of the foreground art: its right end (the left end is always -9.4).
constexpr float FOREGROUND_MIN_X = -9.4f;
constexpr float FOREGROUND_MAX_X = 37.4f;
constexpr float MIDDLEGROUND_WIDTH = 43.0f;

// Registers "Statues/MainStatue", "Statues/Statue", "Wall", "Star", "EnemyStar",
// "LevelBackgrounds/<Theme>/Background|Middleground|Foreground", "LevelBackgrounds/Sun",
// "LevelBackgrounds/Moon".
void RegisterArtTemplates(engine::TemplateRegistry& registry);
// A statue unit in the colours given (the player's main statue when `friendly`), as the
// "Statues/..." templates make it.
void BuildStatue(engine::SceneObject& root, bool friendly, const SideColors& colors);

}  // namespace veloria::art
