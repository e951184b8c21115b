// Scroll view maths: bounds, normalised position, dragging, gliding and elastic edges.
#include "engine/ui/ScrollView.h"

#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {
namespace {

float Axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int a, float value) { (a == 0 ? v.x : v.y) = value; }

// A critically damped spring towards `target` (the familiar smooth-damp of game engines).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The lower limit keeps the division below from blowing up when the smooth time is zero.
  smoothTime = std::fmax(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // The result has passed the target, so it stops there and the velocity becomes zero instead of
  // swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

RectTransform* ScrollView::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

UiRect ScrollView::ViewBounds() const {
  UiFrame v;
  RectTransform* view = View();
  if (!view || !UiLayout::FrameOf(view->object(), v)) return {};
  return v.rect;
}

// The result is in the viewport's local units, so it can be compared directly with ViewBounds. An
// empty rectangle comes back when either frame cannot be found.
UiRect ScrollView::ContentBounds() const {
  UiFrame v, c;
  RectTransform* view = View();
  if (!view || !content || !UiLayout::FrameOf(view->object(), v) || !UiLayout::FrameOf(content->object(), c))
    return {};
  return uimath::Bounds(uimath::Inverse(v.toCanvas) * c.toCanvas, c.rect);
}

float ScrollView::NormalizedPosition(int axis) const {
  const UiRect view = ViewBounds(), cont = ContentBounds();
  const float hidden = Axis(cont.size(), axis) - Axis(view.size(), axis);
  const float gap = Axis(view.min(), axis) - Axis(cont.min(), axis);
  // Content that fits has no range to divide by, so the answer is just one end or the other.
  if (hidden <= 0) return gap > 0.001f ? 1.0f : 0.0f;
  // With a view from 0 to 100 and content from -50 to 250, 200 units are hidden and the gap is 50,
  // which gives 0.25.
  return gap / hidden;
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
  const UiRect view = ViewBounds(), cont = ContentBounds();
  const float hidden = Axis(cont.size(), axis) - Axis(view.size(), axis);
  const float desiredMin = Axis(view.min(), axis) - value * hidden;
  const float offset = desiredMin - Axis(cont.min(), axis);
  if (std::fabs(offset) < 1e-4f) return;
  Vec2 delta;
  SetAxis(delta, axis, offset);
  MoveContent(delta);
  // Leftover speed would carry the content away from the position just set.
  SetAxis(velocity_, axis, 0);
}

void ScrollView::MoveContent(Vec2 delta) {
  if (!content) return;
  SceneObject* parent = content->object().parent();
  UiFrame v, p;
  RectTransform* view = View();
  if (!parent || !view || !UiLayout::FrameOf(view->object(), v) || !UiLayout::FrameOf(*parent, p)) return;
  const Affine2D parentToView = uimath::Inverse(v.toCanvas) * p.toCanvas;
  // The delta comes in viewport units, but the anchored position is in the parent's: under a
  // parent scaled by 2, a move of 10 becomes 5.
  const Vec2 local = uimath::Inverse(parentToView).ApplyVector(delta);
  content->SetAnchoredPosition(content->anchoredPosition() + local);
}

// Gives the correction that brings the content's edges back to the view after a move by delta, or
// zero where no gap would open. Axes that do not scroll are left at zero.
Vec2 ScrollView::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == ScrollMovement::UNRESTRICTED) return offset;
  const UiRect view = ViewBounds(), cont = ContentBounds();
  const Vec2 mn = cont.min() + delta, mx = cont.max() + delta;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float maxOffset = Axis(view.max(), a) - Axis(mx, a);
    const float minOffset = Axis(view.min(), a) - Axis(mn, a);
    // A negative value means the content's lower edge has come inside the view: at 30 with the
    // view starting at 0, the correction is -30.
    if (minOffset < -0.001f) SetAxis(offset, a, minOffset);
    else if (maxOffset > 0.001f) SetAxis(offset, a, maxOffset);
  }
  return offset;
}

float ScrollView::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  // The pull grows ever more slowly and never reaches the view's size: 100 units over in a view of
  // 200 shows as about 43. The sign follows the overshoot.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Sign(over);
}

bool ScrollView::ViewportLocal(Vec2 screen, Vec2& local) const {
  RectTransform* view = View();
  return view && UiLayout::ScreenToLocal(view->object(), screen, local);
}

void ScrollView::OnPointerDown(const PointerEventData& e) {
  // Touching a gliding list stops it, even when no drag follows.
  velocity_ = {};
  onPointerDown.Invoke(e);
}

void ScrollView::OnPointerUp(const PointerEventData& e) { onPointerUp.Invoke(e); }

void ScrollView::OnBeginDrag(const PointerEventData& e) {
  // A second finger cannot take over a running drag; OnDrag and OnEndDrag then ignore fingers
  // other than the stored one.
  if (!IsActiveAndEnabled() || dragging_) return;
  if (!ViewportLocal(e.position, dragStartLocal_)) return;
  dragging_ = true;
  dragFinger_ = e.fingerId;
  velocity_ = {};
  contentStartMin_ = ContentBounds().min();
  onBeginDrag.Invoke(e);
}

void ScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_ || e.fingerId != dragFinger_ || !IsActiveAndEnabled()) return;
  Vec2 local;
  if (!ViewportLocal(e.position, local)) return;
  Vec2 pointerDelta = local - dragStartLocal_;
  if (!horizontal) pointerDelta.x = 0;
  if (!vertical) pointerDelta.y = 0;
  // The target is worked out from where the drag began, not from the last event, so rounding and
  // edge corrections do not add up.
  const Vec2 target = contentStartMin_ + pointerDelta;
  Vec2 delta = target - ContentBounds().min();
  const Vec2 offset = CalculateOffset(delta);
  delta += offset;
  // Adding the offset has put the content exactly at its edge; this lets it out again by the
  // softened distance.
  if (movementType == ScrollMovement::ELASTIC) {
    const UiRect view = ViewBounds();
    if (offset.x != 0) delta.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) delta.y -= RubberDelta(offset.y, view.height);
  }
  MoveContent(delta);
  onDrag.Invoke(e);
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
  if (!dragging_ || e.fingerId != dragFinger_) return;
  dragging_ = false;
  dragFinger_ = -1;
  onEndDrag.Invoke(e);
}

void ScrollView::OnScroll(const PointerEventData& e) {
  if (!IsActiveAndEnabled()) return;
  Vec2 delta;
  // A wheel has one axis, so it moves sideways only when vertical scrolling is off.
  if (horizontal && !vertical) delta.x = e.scrollDelta * scrollSensitivity;
  else if (vertical) delta.y = -e.scrollDelta * scrollSensitivity;
  // Elastic content may be wheeled past its edge, and UpdateMovement then springs it back.
  if (movementType == ScrollMovement::CLAMPED) delta += CalculateOffset(delta);
  MoveContent(delta);
  onScroll.Invoke(e);
}

void ScrollView::OnEnable() {
  // Without this reset, the first drag frame would measure speed from a position stored before the
  // view was disabled.
  havePrevious_ = false;
  haveNormalized_ = false;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  dragFinger_ = -1;
  velocity_ = {};
}

void ScrollView::OnLateFrame() { UpdateMovement(world().clock().unscaledDeltaTime()); }

void ScrollView::UpdateMovement(float dt) {
  if (!content) return;
  if (dt > 0) {
    const Vec2 offset = CalculateOffset({0, 0});
    // During a drag the finger alone places the content, so glide and spring wait until it is
    // released.
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
      Vec2 delta;
      const Vec2 current = ContentBounds().min();
      for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) {
          SetAxis(velocity_, a, 0);
          continue;
        }
        float speed = Axis(velocity_, a);
        // The spring takes precedence over the glide on an axis that is past its edge, and it
        // starts from the speed the content already has.
        if (movementType == ScrollMovement::ELASTIC && Axis(offset, a) != 0) {
          const float c = Axis(current, a);
          const float moved = SmoothDamp(c, c + Axis(offset, a), speed, elasticity, dt);
          if (std::fabs(speed) < 1) speed = 0;
          SetAxis(delta, a, moved - c);
        } else if (inertia) {
          // The rate is the share of speed left after one second, whatever the frame rate: at
          // 0.25, half a second leaves half the speed.
          speed *= std::pow(decelerationRate, dt);
          // The decay alone would never reach zero, so speeds under one unit per second are cut
          // off.
          if (std::fabs(speed) < 1) speed = 0;
          SetAxis(delta, a, speed * dt);
        } else {
          speed = 0;
        }
        SetAxis(velocity_, a, speed);
      }
      // A glide step that would overshoot is shortened here to end at the edge.
      if (movementType == ScrollMovement::CLAMPED) delta += CalculateOffset(delta);
      if (delta != Vec2{}) MoveContent(delta);
    }
    const Vec2 now = ContentBounds().min();
    if (dragging_ && inertia && havePrevious_) {
      const Vec2 fresh = (now - previousContentMin_) / dt;
      // Blending smooths out uneven finger movement for the glide after release: a frame of 0.02
      // seconds takes in a fifth of the new speed, and one of 0.1 or longer takes all of it.
      const float t = Clamp01(dt * 10);
      velocity_ = velocity_ + (fresh - velocity_) * t;
    }
    previousContentMin_ = now;
    havePrevious_ = true;
  }
  // This runs even when dt is zero, so a position set by code is still reported.
  const Vec2 n = normalizedPosition();
  if (!haveNormalized_) {
    haveNormalized_ = true;  // the first frame sets the baseline
    lastNormalized_ = n;
  } else if (std::fabs(n.x - lastNormalized_.x) > 1e-5f || std::fabs(n.y - lastNormalized_.y) > 1e-5f) {
    // The baseline moves only when a change is reported, so a drift too small for one frame adds
    // up until it counts.
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

}  // namespace engine
