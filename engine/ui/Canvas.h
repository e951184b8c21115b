// A canvas: the root of a tree of interface objects. A screen canvas overlays the whole window
// and scales its reference resolution to the window (1920x1080, matching width and height
// half-and-half, so the layout keeps its look on any aspect); a world canvas lives in the
// battlefield (health bars, the miner's gold gauge) and moves with its object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"

namespace engine {

enum class CanvasMode { SCREEN, WORLD };

class Canvas : public Component {
 public:
  CanvasMode mode = CanvasMode::SCREEN;
  // Screen canvases: the size the layout was designed at, and how much the width (0) or the
  // height (1) decides the scale; between them the two are blended on a log scale.
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  // Drawing order among canvases: larger is drawn later (in front) and hit first.
  int sortOrder = 0;
  // World canvases: where they sit among the world's drawings.
  int sortingLayer = SortingLayers::UI;
  // World canvases: canvas units per world unit is 1 / this (a 100-unit bar at 0.01 is one world unit).
  // The canvas object's own scale applies on top.
  float worldUnitsPerCanvasUnit = 0.01f;
  // Multiplies the alpha of everything on the canvas (fades).
  float alpha = 1;
  // Off: the whole canvas ignores fingers and the mouse (it still draws).
  bool receivesInput = true;
  // Off: the arrow keys, Tab and Enter leave this canvas's buttons alone (a HUD whose keys are
  // shortcuts of their own). A KeyboardScope under it still takes the focus.
  bool keyboardNavigation = true;

  // Canvas units per screen pixel inverse: screen pixels per canvas unit.
  float ScaleFactor() const;
  // The root rectangle's size in canvas units (the window for screen canvases).
  Vec2 RootSize() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
