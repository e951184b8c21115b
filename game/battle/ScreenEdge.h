// The ends of the battlefield are objects with a box collider; the inner sides of their
// boxes bound the playable width. The left one is also the friendly team's castle, the right
// one the enemy's. These read the boxes (an object without a box counts as a point).
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace veloria {

struct ScreenEdge {
  static float RightX(const engine::SceneObject* edge) {
    if (!edge) return 0;
    const auto* box = edge->GetComponent<engine::BoxCollider>();
    return box ? box->bounds().max().x : edge->position().x;
  }
  static float LeftX(const engine::SceneObject* edge) {
    if (!edge) return 0;
    const auto* box = edge->GetComponent<engine::BoxCollider>();
    return box ? box->bounds().min().x : edge->position().x;
  }
  static float HalfWidth(const engine::SceneObject* edge) {
    const auto* box = edge ? edge->GetComponent<engine::BoxCollider>() : nullptr;
    return box ? box->bounds().extents.x : 0;
  }
};

}  // namespace veloria
