// Pointer events, hit-testing and drawing of every canvas.
//
// Sections: installation and canvases | hit-testing | pointers | drawing
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiMath.h"

namespace engine {

// ---- installation and canvases ---------------------------------------------------------

UiSystem& UiSystem::Of(World& world) {
  // The system is made on first use and later calls for the same world find it again.
  if (auto* s = world.GetSystem<UiSystem>()) return *s;
  return world.AddSystem<UiSystem>(world);
}

void UiSystem::ConnectRenderer(World& world, RenderSystem& renderer) {
  UiSystem& ui = Of(world);
  // The camera is set here as well as at each submit, so the system has one before the first draw.
  // The submitter holds a reference to the system, which must therefore outlive its last call.
  ui.SetCamera(&renderer.view());
  renderer.AddSubmitter([&ui](DrawList& list, const Camera2D& camera) {
    ui.SetCamera(&camera);
    ui.Collect(list);
  });
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // Adding a canvas twice has no effect, so it is not drawn or hit-tested twice.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

void UiSystem::ComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Canvas*>(&component)) RemoveCanvas(*c);
}

// Drops the pointers silently: no up, exit or end-drag goes out, unlike the vanished-finger path
// in Frame.
void UiSystem::ResetPointers() { pointers_.clear(); }

namespace {
bool IsRootCanvas(const Canvas& c) {
  // The search starts at the parent, so a canvas does not count itself. Nested canvases are left
  // out of the sorted list because the walk from their root already reaches them.
  for (const SceneObject* o = c.object().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}
}  // namespace

const std::vector<Canvas*>& UiSystem::SortedCanvases(bool frontFirst) const {
  // Each direction has its own buffer, refilled by the next call for that direction. A hit test
  // made during drawing therefore leaves the list Collect is walking untouched.
  std::vector<Canvas*>& out = frontFirst ? sortedFront_ : sortedBack_;
  out.clear();
  for (auto* c : canvases_)
    if (c->IsActiveAndEnabled() && IsRootCanvas(*c)) out.push_back(c);
  // Back to front: world canvases (drawn among the world), then screen canvases by sort order;
  // equal orders keep the order they were enabled in.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    const int ma = a->mode == CanvasMode::SCREEN ? 1 : 0, mb = b->mode == CanvasMode::SCREEN ? 1 : 0;
    if (ma != mb) return ma < mb;
    return a->sortOrder < b->sortOrder;
  });
  // Reversing the whole list also reverses ties, so of two equal orders the one drawn last is hit
  // first. A world canvas of order 9 and screen canvases of 0 and 5 give 5, 0, world.
  if (frontFirst) std::reverse(out.begin(), out.end());
  return out;
}

// ---- hit-testing ------------------------------------------------------------------------

bool UiSystem::HitObject(const SceneObject& object, const UiFrame& frame, const Affine2D& toScreen, Vec2 screen,
                         SceneObject*& hit) const {
  if (!object.activeInHierarchy()) return false;
  if (const auto* nested = object.GetComponent<Canvas>())
    if (nested->IsActiveAndEnabled() && !nested->receivesInput) return false;
  const Affine2D m = toScreen * frame.toCanvas;
  // The threshold matches the one in uimath::Inverse, which returns a default transform below it
  // and would give a meaningless local point.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;  // scaled to nothing (a closed pop-in)
  const Vec2 local = uimath::Inverse(m).Apply(screen);
  // An active mask cuts off its children too. Without one, a child that sticks out of its parent
  // can still be hit, since the parent's own rectangle is tested after the children.
  if (const auto* mask = object.GetComponent<RectMask>())
    if (mask->IsActiveAndEnabled() && !frame.rect.Contains(local)) return false;
  const auto& children = object.children();
  // Later children are drawn over earlier ones and children over their parent, so the walk runs in
  // reverse and tries the object itself last.
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (HitObject(**it, UiLayout::ChildFrame(frame, **it), toScreen, screen, hit)) return true;
  if (!frame.rect.Contains(local)) return false;
  for (const auto& c : object.components()) {
    const auto* g = dynamic_cast<const Graphic*>(c.get());
    if (g && g->raycastTarget && g->IsActiveAndEnabled()) {
      // The object under the pointer is reported even if it handles no events; FindHandler climbs
      // from it to one that does.
      hit = const_cast<SceneObject*>(&object);
      return true;
    }
  }
  return false;
}

SceneObject* UiSystem::HitTest(Vec2 screen) const {
  for (auto* canvas : SortedCanvases(true)) {
    if (!canvas->receivesInput) continue;
    Affine2D toScreen;
    // A canvas with no mapping to the screen is passed over and the next one behind it is tried.
    if (!UiLayout::CanvasToScreen(*canvas, toScreen)) continue;
    SceneObject* hit = nullptr;
    if (HitObject(canvas->object(), UiLayout::RootFrame(*canvas), toScreen, screen, hit)) return hit;
  }
  return nullptr;
}

bool UiSystem::IsPointerOverUi(int fingerId) const {
  // A live touch gives the position first; the mouse position serves when no button is held. An
  // unknown finger is over nothing.
  if (const Touch* t = Input::FindTouch(fingerId)) return HitTest(t->position) != nullptr;
  if (fingerId == Input::MOUSE_FINGER_ID && Input::mouseSeen()) return HitTest(Input::mousePosition()) != nullptr;
  return false;
}

bool UiSystem::IsPointerOverUiNow(int fingerId) {
  World* w = World::CurrentOrNull();
  // Looks the system up without creating it, unlike Of, so asking before a world or an interface
  // exists just gives false.
  const UiSystem* ui = w ? w->GetSystem<UiSystem>() : nullptr;
  return ui && ui->IsPointerOverUi(fingerId);
}

// ---- pointers ---------------------------------------------------------------------------

bool UiSystem::Alive(PointerHandler* handler, uint64_t componentId) const {
  // Ids are never reused, so a live id means the handler kept beside it is still there; a
  // hidden panel's button hears nothing more.
  if (!handler || !componentId || !world_.IsComponentAlive(componentId)) return false;
  // The cast reads the handler object itself, so it must come after the id check: a destroyed
  // handler leaves a dangling pointer here.
  auto* c = dynamic_cast<Component*>(handler);
  return c && c->IsActiveAndEnabled();
}

PointerHandler* UiSystem::FindHandler(SceneObject* from, uint32_t kind, uint64_t& componentId) const {
  componentId = 0;
  // The nearest ancestor with an active handler wins, and one matching bit of `kind` is enough.
  // For a button in a scroll view, a click finds the button while a drag climbs on to the view,
  // because Selectable does not ask for drags.
  for (SceneObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (h->pointerEvents() & kind)) {
        componentId = c->id();
        return h;
      }
    }
  }
  return nullptr;
}

void UiSystem::UpdateHover(Pointer& p, SceneObject* hit, const PointerEventData& data) {
  auto& now = hoverScratch_;
  now.clear();
  // The list holds handlers on the hit object and its ancestors, so moving from a panel onto its
  // child does not make the panel hear an exit.
  for (SceneObject* o = hit; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (h->pointerEvents() & (POINTER_ENTER | POINTER_EXIT))) now.emplace_back(h, c->id());
    }
  }
  auto contains = [](const auto& list, uint64_t id) {
    return std::any_of(list.begin(), list.end(), [id](const auto& e) { return e.second == id; });
  };
  if (now == p.hovered) return;  // the usual frame: nothing entered or left
  // After the swap hoverBefore_ holds the old list. Comparing the two by id sends exits first,
  // then enters, and handlers in both hear nothing.
  hoverBefore_.swap(p.hovered);
  p.hovered = now;
  // Listeners may move pointers about: work on copies kept in members, not on `now`.
  for (const auto& [h, id] : hoverBefore_)
    if (!contains(p.hovered, id) && Alive(h, id)) h->OnPointerExit(data);
  for (const auto& [h, id] : p.hovered)
    if (!contains(hoverBefore_, id) && Alive(h, id)) h->OnPointerEnter(data);
}

void UiSystem::ProcessPointer(Pointer& p, Vec2 position, bool isDown, bool began, bool ended, float scroll) {
  SceneObject* hit = HitTest(position);
  PointerEventData data;
  data.fingerId = p.fingerId;
  data.position = position;
  // A new press has no earlier position to measure from, so its delta is zero.
  data.delta = began ? Vec2{} : position - p.lastPosition;
  data.hitObject = hit;
  if (began) {
    // Starts the press afresh but carries the hovered list over, so UpdateHover does not send
    // enter again to widgets the mouse was already over.
    p = Pointer{p.fingerId, true, position, position, nullptr, 0, nullptr, 0, nullptr, 0, false, true, p.hovered, true};
  }
  data.pressPosition = p.pressPosition;
  // Hover is settled before the press, so a widget hears enter before down.
  UpdateHover(p, hit, data);

  if (began) {
    // The three handlers are looked up separately and may sit on different objects; they stay
    // fixed until the finger lifts, wherever it moves.
    p.press = FindHandler(hit, POINTER_DOWN, p.pressId);
    p.click = FindHandler(hit, POINTER_CLICK, p.clickId);
    p.drag = FindHandler(hit, BEGIN_DRAG | DRAG, p.dragId);
    if (p.press) p.press->OnPointerDown(data);
  } else if (p.down && isDown) {
    // The distance is taken from the press point, not from the last frame, so a slow drag made of
    // tiny steps still passes the threshold.
    if (Alive(p.drag, p.dragId) && !p.dragging && (position - p.pressPosition).Length() >= DRAG_THRESHOLD) {
      p.dragging = true;
      data.dragging = true;
      p.drag->OnBeginDrag(data);
    }
    // Not an else: the frame that begins the drag also delivers its movement.
    if (p.dragging && Alive(p.drag, p.dragId)) {
      data.dragging = true;
      // A widget that handles both press and drag keeps its press while it is dragged.
      if (p.pressId != p.dragId && Alive(p.press, p.pressId)) {
        // A drag that starts on a button inside a scroll view releases the button unclicked.
        p.press->OnPointerUp(data);
        p.press = nullptr;
        p.pressId = 0;
        p.eligibleForClick = false;
      }
      if (data.delta != Vec2{}) p.drag->OnDrag(data);
    }
  }
  if (ended && p.down) {
    data.dragging = p.dragging;
    if (Alive(p.press, p.pressId)) p.press->OnPointerUp(data);
    uint64_t clickUnder = 0;
    // The click needs the same handler under the lift as under the press. Lifting on a label
    // inside the button climbs to the button and clicks; lifting on a neighbour finds another id
    // and does not.
    FindHandler(hit, POINTER_CLICK, clickUnder);
    if (p.eligibleForClick && Alive(p.click, p.clickId) && clickUnder == p.clickId) p.click->OnPointerClick(data);
    if (p.dragging && Alive(p.drag, p.dragId)) p.drag->OnEndDrag(data);
    p.down = false;
    p.dragging = false;
    p.press = p.click = p.drag = nullptr;
    p.pressId = p.clickId = p.dragId = 0;
    UpdateHover(p, nullptr, data);  // a lifted finger is over nothing
  }
  if (scroll != 0) {
    uint64_t id = 0;
    // The wheel goes to the nearest scroll handler under the pointer, whether or not a press is
    // held.
    if (PointerHandler* h = FindHandler(hit, SCROLL, id)) {
      data.scrollDelta = scroll;
      h->OnScroll(data);
    }
  }
  p.lastPosition = position;
}

void UiSystem::Frame() {
  // Pointers still unmarked at the end of the frame belong to fingers that have vanished.
  for (auto& p : pointers_) p.seen = false;
  auto pointer = [this](int id) -> Pointer& {
    for (auto& p : pointers_)
      if (p.fingerId == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.fingerId = id;
    return p;
  };
  touchScratch_ = Input::touches();  // listeners may feed the input
  for (const auto& t : touchScratch_) {
    Pointer& p = pointer(t.fingerId);
    p.seen = true;
    const bool began = t.phase == TouchPhase::BEGAN;
    const bool ended = t.phase == TouchPhase::ENDED;
    // The wheel belongs to the mouse pointer: it is passed here while the mouse shows up as a
    // touch, and in the hover branch below otherwise.
    const float wheel = t.fingerId == Input::MOUSE_FINGER_ID ? Input::mouseWheelDelta() : 0;
    // A held touch whose pointer is not down counts as beginning now, for example after
    // ResetPointers dropped it mid-press.
    ProcessPointer(p, t.position, !ended, began || (!p.down && !ended), ended, wheel);
  }
  if (!Input::FindTouch(Input::MOUSE_FINGER_ID) && Input::mouseSeen()) {
    Pointer& p = pointer(Input::MOUSE_FINGER_ID);
    p.seen = true;
    ProcessPointer(p, Input::mousePosition(), false, false, false, Input::mouseWheelDelta());
  }
  navigation_.Frame();
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (it->seen) {
      ++it;
      continue;
    }
    // The finger vanished without an end (input reset): let go of what it held.
    PointerEventData data;
    data.fingerId = it->fingerId;
    data.position = it->lastPosition;
    // The handler hears up but no click, since the finger was lost rather than lifted.
    if (it->down && Alive(it->press, it->pressId)) it->press->OnPointerUp(data);
    if (it->dragging && Alive(it->drag, it->dragId)) it->drag->OnEndDrag(data);
    UpdateHover(*it, nullptr, data);
    it = pointers_.erase(it);
  }
}

// ---- drawing ----------------------------------------------------------------------------

namespace {
bool Overlaps(const UiRect& a, const UiRect& b) {
  // Rectangles that merely touch count as overlapping.
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
UiRect Intersect(const UiRect& a, const UiRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Disjoint spans come out with size zero instead of negative: 0 to 10 and 20 to 30 give x0 20,
  // x1 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

void UiSystem::DrawObject(const SceneObject& object, const UiFrame& frame, const Canvas& canvas, DrawList& list,
                          const Affine2D& toTarget, bool clipped, const float* clipIn) {
  if (!object.activeInHierarchy()) return;
  const Affine2D m = toTarget * frame.toCanvas;
  UiRect clip;
  if (clipped) clip = {clipIn[0], clipIn[1], clipIn[2], clipIn[3]};
  const bool screen = canvas.mode == CanvasMode::SCREEN;
  if (const auto* mask = object.GetComponent<RectMask>()) {
    if (mask->IsActiveAndEnabled() && screen) {
      // The clip is an upright box in target pixels, so a rotated mask cuts at its bounds: a 100
      // by 100 square turned 45 degrees clips to about 141 by 141.
      const UiRect r = uimath::Bounds(m, frame.rect);
      // A mask inside a mask can narrow the clip but not widen it: 0 to 100 met by 50 to 150
      // leaves 50 to 100.
      clip = clipped ? Intersect(clip, r) : r;
      clipped = true;
    }
  }
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.toTarget = m;
  ctx.space = screen ? DrawSpace::SCREEN : DrawSpace::WORLD;
  ctx.rect = frame.rect;
  ctx.alpha = frame.alpha;
  ctx.layer = screen ? SortingLayers::UI : canvas.sortingLayer;
  ctx.order = canvas.sortOrder;
  ctx.z = screen ? 0.0f : canvas.object().position().z;
  ctx.clipped = clipped;
  ctx.clip = clip;
  // An object's own graphics go in before its children's, the order HitObject walks backwards.
  for (const auto& component : object.components()) {
    auto* g = dynamic_cast<Graphic*>(component.get());
    if (!g || !g->IsActiveAndEnabled()) continue;
    // This skips the object's own graphics; its children are still visited because they may reach
    // into the clip from outside the parent.
    if (clipped && !Overlaps(uimath::Bounds(m, frame.rect), clip)) continue;  // wholly outside its mask
    g->Draw(ctx);
  }
  // Children inherit the clip as narrowed by this object's mask; when `clipped` is false they
  // ignore these numbers.
  const float c[4] = {clip.x, clip.y, clip.width, clip.height};
  for (auto* child : object.children()) DrawObject(*child, UiLayout::ChildFrame(frame, *child), canvas, list, toTarget, clipped, c);
}

void UiSystem::Collect(DrawList& list) {
  for (auto* canvas : SortedCanvases(false)) {
    if (canvas->alpha <= 0) continue;
    Affine2D toTarget;
    if (canvas->mode == CanvasMode::SCREEN) {
      Affine2D toScreen;
      UiLayout::CanvasToScreen(*canvas, toScreen);
      // The right-hand transform applies first: canvas to screen with y up, then the flip. At
      // height 1080, y 100 becomes 980.
      toTarget = uimath::FlipY(static_cast<float>(Screen::height())) * toScreen;
    } else {
      // Canvas units are scaled to world units first, then placed by the object's pose.
      toTarget = uimath::FromPose(canvas->object().worldPose()) * uimath::Scale(canvas->worldUnitsPerCanvasUnit);
    }
    DrawObject(canvas->object(), UiLayout::RootFrame(*canvas), *canvas, list, toTarget, false, nullptr);
    DrawFocusRing(list, *canvas);
  }
}

// The focused control gets a bright frame just outside its rectangle, drawn with its canvas,
// so a player on the keyboard always sees where Enter will land.
void UiSystem::DrawFocusRing(DrawList& list, const Canvas& canvas) {
  Selectable* focused = navigation_.focused();
  // Collect calls this for each canvas it draws; the test lets just the one that owns the focused
  // control add the ring.
  if (!focused || UiLayout::CanvasOf(focused->object()) != &canvas) return;
  UiRect r;
  if (!UiLayout::ScreenRect(focused->object(), r)) return;
  const float h = static_cast<float>(Screen::height()), pad = 5;
  // ScreenRect has y up and the renderer y down. With height 1080, a control at y 100 and 50 high
  // gives top 925 and bottom 985, padding included.
  const float top = h - (r.y + r.height) - pad, bottom = h - r.y + pad;
  const float left = r.x - pad, right = r.x + r.width + pad;
  const Color c{1.0f, 0.93f, 0.55f, canvas.alpha};
  // The shape list is a member reused between draws; without clearing, old rings would pile up in
  // it.
  focusRing_.Clear();
  // The horizontal lines run 3 further at both ends, half the thickness of 6, so they fill the
  // corners.
  focusRing_.Line({left - 3, top}, {right + 3, top}, 6, c);
  focusRing_.Line({left - 3, bottom}, {right + 3, bottom}, 6, c);
  focusRing_.Line({left, top}, {left, bottom}, 6, c);
  focusRing_.Line({right, top}, {right, bottom}, 6, c);
  list.AddShapes(focusRing_, Affine2D{}, SortingLayers::UI, canvas.sortOrder, 0, {1, 1, 1, 1}, DrawSpace::SCREEN);
}

}  // namespace engine
