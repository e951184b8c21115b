/*
 * Keeps scene objects and their components alive, delivers their hooks and drives each frame.
 * Objects belong to objects_, while roots_, order_ and the pending lists hold raw pointers that
 * must be cleared when their target goes. During a build, new components wait in buildPending_;
 * once enabled they pass through pendingStarts_, and after their start SyncPassBits lets
 * ForEachLive call them. Destroy requests and scene changes are held until EndOfFrame, after the
 * frame's passes have finished walking order_.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {
World* current = nullptr;
// Every world alive, oldest first: worlds need not end in the reverse order they began (a
// test's fixture world may outlive one made inside the test, or not), and the current one
// must never be a world that has gone.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> live;
  return live;
}
}  // namespace

World::World()
    : sceneRegistry_(&SceneRegistry::Global()), templateRegistry_(&TemplateRegistry::Global()) {
  LiveWorlds().push_back(this);
  current = this;
  order_.reserve(4096);
}

World::~World() {
  // Every object goes, persistent ones too, so that destroy hooks run and static instances
  // are cleared before the memory is freed.
  while (!roots_.empty()) DestroyImmediate(*roots_.back());
  // Systems must outlast the objects, because ReleaseComponent reports each component to them.
  systems_.clear();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  // With worlds A, B and C made in that order, ending B leaves C current, and ending C then falls
  // back to A.
  if (current == this) current = live.empty() ? nullptr : live.back();
}

World& World::Current() {
  if (!current) throw std::logic_error("no World exists");
  return *current;
}

World* World::CurrentOrNull() { return current; }

void World::UseRegistries(SceneRegistry& scenes, TemplateRegistry& templates) {
  sceneRegistry_ = &scenes;
  templateRegistry_ = &templates;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  uint64_t id = nextId_++;
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, id, std::move(name)));
  SceneObject& object = *owned;
  // The map owns the object through a pointer, so references to it survive a rehash when more
  // objects are made.
  objects_.emplace(id, std::move(owned));
  if (parent) {
    object.parent_ = parent;
    parent->children_.push_back(&object);
    object.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&object);
  }
  return object;
}

// While buildDepth_ is above zero, attached components are queued instead of getting hooks, so
// OnCreate runs on a fully built object. A template that instantiates another raises the depth to
// 2; the inner call drops it to 1 and leaves the hooks to the outer one.
SceneObject& World::Instantiate(const Template& from, SceneObject* parent) {
  ++buildDepth_;
  SceneObject& object = CreateObject(from.name + "(Clone)", parent);
  try {
    from.build(object);
  } catch (...) {
    --buildDepth_;
    throw;
  }
  --buildDepth_;
  if (buildDepth_ == 0) FinishBuild();
  return object;
}

SceneObject* World::Instantiate(const std::string& path, SceneObject* parent) {
  const Template* t = templateRegistry_->Find(path);
  if (!t) {
    Log::Error("no template at \"" + path + "\"");
    return nullptr;
  }
  return &Instantiate(*t, parent);
}

SceneObject& World::Prototype(const Template& from) {
  auto it = prototypes_.find(from.path);
  if (it != prototypes_.end()) return *it->second;
  if (!prototypeRoot_) {
    prototypeRoot_ = &CreateObject("(prototypes)");
    prototypeRoot_->prototype_ = true;
    prototypeRoot_->persistent_ = true;
    // Both flags are cleared before the copy is made, because CreateObject passes the parent's
    // activeInHierarchy_ down. FinishBuild then skips the copy's components.
    prototypeRoot_->activeSelf_ = false;
    prototypeRoot_->activeInHierarchy_ = false;
  }
  ++buildDepth_;
  SceneObject& object = CreateObject(from.name, prototypeRoot_);
  object.prototype_ = true;
  from.build(object);
  --buildDepth_;
  if (buildDepth_ == 0) FinishBuild();
  prototypes_[from.path] = &object;
  return object;
}

SceneObject* World::Prototype(const std::string& path) {
  const Template* t = templateRegistry_->Find(path);
  return t ? &Prototype(*t) : nullptr;
}

void World::ComponentAttached(Component& c) {
  c.id_ = nextId_++;
  c.orderIndex_ = order_.size();
  c.passHooks_ = OverriddenPassHooks(c);
  order_.push_back(&c);
  // The words must exist before any hook runs, since SyncPassBits writes to them unchecked. The
  // 65th component gives (65 + 63) / 64 = 2 words.
  const size_t words = (order_.size() + 63) / 64;
  for (auto& bits : passBits_)
    if (bits.size() < words) bits.resize(words, 0);
  components_.emplace(c.id_, &c);
  if (buildDepth_ > 0) {
    buildPending_.push_back(&c);
    return;
  }
  if (c.object_->activeInHierarchy()) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have disabled, destroyed or already enabled the component, so its state is read
    // again.
    if (c.enabled_ && !c.live_ && !c.destroyed_ && c.object_->activeInHierarchy()) DeliverEnable(c);
  }
}

// A hook that instantiates re-enters this function. The created_ and live_ flags prevent repeated
// hooks, and the inner run's clear ends the outer loop.
void World::FinishBuild() {
  // Hooks may build more objects; those append to the list and are handled in this loop.
  for (size_t i = 0; i < buildPending_.size(); ++i) {
    Component* c = buildPending_[i];
    if (!c || c->destroyed_ || !c->object_->activeInHierarchy()) continue;
    if (!c->created_) {
      c->created_ = true;
      c->OnCreate();
    }
    if (c->enabled_ && !c->live_ && !c->destroyed_ && c->object_->activeInHierarchy()) DeliverEnable(*c);
  }
  buildPending_.clear();
}

// The state is settled before OnEnable runs, so a hook that switches the component off again finds
// it consistent. A component not yet started gets no pass bits here; one enabled again after its
// start rejoins the passes at once.
void World::DeliverEnable(Component& c) {
  c.live_ = true;
  SyncPassBits(c);
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
  c.OnEnable();
}

// A start still queued stays in the list, and RunStarts drops it if the component is not live by
// then. Because startQueued_ stays set, enabling it again before that adds no second entry.
void World::DeliverDisable(Component& c) {
  c.live_ = false;
  SyncPassBits(c);
  c.OnDisable();
}

void World::RunStarts() {
  // The size is read on each turn, so components enabled by an OnStart are started in the same
  // run.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    // Cleared before the checks, so a component switched off before its start can be queued again
    // when next enabled.
    c->startQueued_ = false;
    if (c->destroyed_ || !c->live_ || c->started_) continue;
    c->started_ = true;
    SyncPassBits(*c);
    c->OnStart();
  }
  pendingStarts_.clear();
}

// Recomputes the bits from the flags instead of toggling them, so repeated calls do no harm. It
// must follow each change to live_, started_ or destroyed_ that should affect the passes.
void World::SyncPassBits(Component& c) {
  const size_t i = c.orderIndex_;
  if (i >= order_.size()) return;
  const bool runs = c.live_ && c.started_ && !c.destroyed_ && order_[i] == &c;
  // Place 70 is bit 6 of word 1.
  const uint64_t bit = uint64_t{1} << (i % 64);
  for (int h = 0; h < PASS_HOOK_COUNT; ++h) {
    uint64_t& word = passBits_[h][i / 64];
    word = runs && (c.passHooks_ & (1u << h)) ? word | bit : word & ~bit;
  }
}

void World::RebuildPassBits() {
  // After compaction the old bits would refer to other components, so all words start from zero.
  for (auto& bits : passBits_) bits.assign((order_.size() + 63) / 64, 0);
  for (Component* c : order_)
    if (c) SyncPassBits(*c);
}

// Takes the lowest set bit first, which gives creation order. Places and words are indexed afresh
// after each call, because a hook that attaches components can reallocate both vectors.
void World::ForEachLive(PassHook hook) {
  static constexpr void (Component::*METHODS[PASS_HOOK_COUNT])() = {&Component::OnPhysicsStep, &Component::OnFrame,
                                                                    &Component::OnLateFrame};
  const auto method = METHODS[hook];
  const size_t count = order_.size();  // components made during this pass wait for the next one
  const size_t words = (count + 63) / 64;
  for (size_t w = 0; w < words; ++w) {
    uint64_t pending = passBits_[hook][w];
    while (pending) {
      const int b = __builtin_ctzll(pending);
      const size_t i = w * 64 + static_cast<size_t>(b);
      // The last word can gain bits for components attached during this pass; their places start
      // at count.
      if (i >= count) return;
      Component* c = order_[i];
      if (c && c->live_ && c->started_) (c->*method)();
      // The call may have started or stopped later components of this word: read it again.
      pending = b == 63 ? 0 : passBits_[hook][w] & (~uint64_t{0} << (b + 1));
    }
  }
}

void World::PhysicsStep() {
  clock_.BeginPhysicsStep();
  // Run before each step, so components enabled by one step are started before the next.
  RunStarts();
  ForEachLive(PASS_PHYSICS_STEP);
  for (auto& s : systems_) s->PhysicsStep(static_cast<float>(Clock::PHYSICS_STEP));
  clock_.EndPhysicsStep();
}

void World::Frame(double realSeconds) {
  clock_.BeginFrame(realSeconds);
  RunStarts();
  int steps = clock_.TakeDueSteps();
  for (int i = 0; i < steps; ++i) PhysicsStep();
  // Catches components enabled by the last physics step, so that they get OnStart before their
  // first OnFrame.
  RunStarts();
  ForEachLive(PASS_FRAME);
  for (auto& s : systems_) s->Frame();
  // Components first enabled by a timer or routine miss this frame's late pass, since they have no
  // pass bits until the next RunStarts.
  timers_.Fire(clock_.time(), clock_.unscaledTime());
  routines_.Resume(clock_.timeScale() == 0);
  ForEachLive(PASS_LATE_FRAME);
  for (auto& s : systems_) s->LateFrame();
  EndOfFrame();
}

void World::RunFor(double gameSeconds, int maxFrames) {
  double end = clock_.time() + gameSeconds;
  if (maxFrames < 0) maxFrames = static_cast<int>(gameSeconds * 60.0) + 600;
  // The small tolerance keeps rounding in the summed frame times from costing an extra frame. For
  // 2 game seconds the default cap is 120 + 600 = 720 frames.
  for (int i = 0; i < maxFrames && clock_.time() < end - 1e-9; ++i) Frame(1.0 / 60.0);
}

void World::Destroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  // The id is queued, not the pointer: if the object is freed earlier in the frame, Resolve
  // returns null and the entry is skipped. Ids are not reused, as nextId_ just grows.
  destroyQueue_.push_back(object.id_);
}

void World::DestroyImmediate(SceneObject& object) {
  // Hooks run over the tree before anything in it is unlinked or freed, so they can still reach
  // parents and children.
  DestroyTree(object);
  // Unlink and free the whole subtree.
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &object), roots_.end());
  }
  if (&object == prototypeRoot_) {
    prototypeRoot_ = nullptr;
    // The cached copies are children of this root and are about to be freed with it.
    prototypes_.clear();
  }
  std::vector<SceneObject*> stack{&object};
  // Ids are gathered first, because erasing an object would free the child list still to be
  // walked.
  std::vector<uint64_t> ids;
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    ids.push_back(o->id_);
    for (auto* c : o->children_) stack.push_back(c);
  }
  for (uint64_t id : ids) objects_.erase(id);
}

// An object's components are released before those of its children. The flag is set first, so a
// Destroy call from a hook does not queue the object again.
void World::DestroyTree(SceneObject& object) {
  object.pendingDestroy_ = true;
  for (auto& owned : object.components_) ReleaseComponent(*owned);
  // Children may be re-parented by a hook; walk a copy.
  std::vector<SceneObject*> children = object.children_;
  for (auto* child : children) DestroyTree(*child);
}

// The destroyed_ check makes a second release do nothing, even from inside OnDestroy. A live
// component gets OnDisable before OnDestroy.
void World::ReleaseComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) DeliverDisable(c);
  c.destroyed_ = true;
  c.OnDestroy();
  // Cancelled after OnDestroy, so timers and routines that the hook itself creates go too.
  timers_.CancelOwner(&c);
  routines_.StopOwner(&c);
  for (auto& s : systems_) s->ComponentDestroyed(c);
  components_.erase(c.id_);
  if (c.orderIndex_ < order_.size() && order_[c.orderIndex_] == &c) {
    SyncPassBits(c);  // destroyed: out of every pass
    // The place is emptied, not erased, so the indices of later components and of a running pass
    // stay valid until EndOfFrame compacts.
    order_[c.orderIndex_] = nullptr;
    ++nullsInOrder_;
  }
  // Entries are nulled because RunStarts or FinishBuild may be walking these lists by index.
  for (auto*& p : pendingStarts_)
    if (p == &c) p = nullptr;
  for (auto*& p : buildPending_)
    if (p == &c) p = nullptr;
}

void World::DestroyComponentNow(Component& component) {
  ReleaseComponent(component);
  SceneObject& o = *component.object_;
  // Searched after the hooks, which may have changed the component list.
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](const auto& p) { return p.get() == &component; });
  if (it != o.components_.end()) o.components_.erase(it);
}

SceneObject* World::Resolve(uint64_t objectId) const {
  auto it = objects_.find(objectId);
  return it == objects_.end() ? nullptr : it->second.get();
}

namespace {
// Searches depth first, parent before children. An inactive object hides its whole subtree, but
// one pending destruction is just passed over and its children are still searched.
SceneObject* FindNameIn(SceneObject* o, const std::string& name, bool includeInactive) {
  if (!includeInactive && !o->activeInHierarchy()) return nullptr;
  if (o->name() == name && !o->IsPendingDestroy()) return o;
  for (auto* c : o->children())
    if (auto* f = FindNameIn(c, name, includeInactive)) return f;
  return nullptr;
}
}  // namespace

SceneObject* World::FindByName(const std::string& name, bool includeInactive) const {
  for (auto* root : roots_) {
    if (root->prototype_) continue;
    if (auto* f = FindNameIn(root, name, includeInactive)) return f;
  }
  return nullptr;
}

void World::CollectFinds(const SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out) const {
  if (!o.activeInHierarchy()) return;
  if (o.tag() == tag && !o.pendingDestroy_) out.push_back(const_cast<SceneObject*>(&o));
  for (auto* c : o.children()) CollectFinds(*c, tag, out);
}

SceneObject* World::FindWithTag(const std::string& tag) const {
  std::vector<SceneObject*> found = FindAllWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (auto* root : roots_)
    if (!root->prototype_) CollectFinds(*root, tag, out);
  return out;
}

// "Hud/BuildButtons" splits into root "Hud" and the rest "BuildButtons". If one root of that name
// lacks the rest, the next is tried; inactive roots are not filtered out here.
SceneObject* World::FindPath(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto* root : roots_) {
    if (root->prototype_ || root->name() != first) continue;
    if (slash == std::string::npos) return root;
    if (auto* f = root->FindPath(path.substr(slash + 1))) return f;
  }
  return nullptr;
}

// A later request in the same frame replaces the earlier one, and an empty name counts as no
// request.
void World::LoadScene(const std::string& name) { pendingScene_ = name; }

std::shared_ptr<SceneLoad> World::LoadSceneInBackground(const std::string& name) {
  // A new request replaces one still pending, whose handle then stops advancing.
  pendingLoad_ = std::make_shared<SceneLoad>();
  pendingLoad_->name = name;
  return pendingLoad_;
}

void World::EndOfFrame() {
  // Hooks may call Destroy during this loop; the entries they append are handled in the same
  // frame.
  for (size_t i = 0; i < destroyQueue_.size(); ++i)
    if (SceneObject* o = Resolve(destroyQueue_[i])) DestroyImmediate(*o);
  destroyQueue_.clear();

  if (pendingLoad_) {
    auto load = pendingLoad_;
    // With framesLeft at 2, the first frame leaves 1 and progress 0.5, the second leaves 0 and
    // 0.9. The load then stays at 0.9 until allowActivation is set.
    if (load->framesLeft > 0) --load->framesLeft;
    load->progress = load->framesLeft > 0 ? 0.5f : 0.9f;
    if (load->framesLeft == 0 && load->allowActivation) {
      // Reset before the scene is applied, so a background load requested by the new scene's hooks
      // is not wiped out. The local pointer keeps this one alive.
      pendingLoad_.reset();
      ApplySceneLoad(load->name);
      load->progress = 1;
      load->isDone = true;
    }
  }
  if (!pendingScene_.empty()) {
    std::string name = std::move(pendingScene_);
    // Emptied first, so a LoadScene call made while this scene is applied is kept for the next
    // frame.
    pendingScene_.clear();
    ApplySceneLoad(name);
  }

  // Compacts when over 256 places, or over a quarter of them, are empty: with 10 places, 2 gaps
  // stay (8 is not above 10) and 3 are closed (12 is).
  if (nullsInOrder_ > 256 || (nullsInOrder_ > 0 && nullsInOrder_ * 4 > order_.size())) {
    size_t w = 0;
    for (size_t r = 0; r < order_.size(); ++r) {
      if (!order_[r]) continue;
      order_[r]->orderIndex_ = w;
      order_[w++] = order_[r];
    }
    order_.resize(w);
    nullsInOrder_ = 0;
    RebuildPassBits();
  }
}

void World::ApplySceneLoad(const std::string& name) {
  const auto* build = sceneRegistry_->Find(name);
  if (!build) {
    Log::Error("no scene named \"" + name + "\"");
    return;
  }
  // Collected first, because DestroyImmediate removes entries from roots_. An unknown scene name
  // has already returned, leaving the old scene in place.
  std::vector<SceneObject*> doomed;
  for (auto* root : roots_)
    if (!root->persistent_ && !root->prototype_) doomed.push_back(root);
  for (auto* root : doomed) DestroyImmediate(*root);
  // Set before the build, so the new scene's hooks already read its name.
  activeScene_ = name;
  clock_.MarkSceneLoaded();
  ++buildDepth_;
  (*build)(*this);
  --buildDepth_;
  if (buildDepth_ == 0) FinishBuild();
  // Components attached by an OnSceneLoaded hook lie beyond count and are not told. Live
  // components of persistent objects are told as well.
  size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = order_[i];
    if (c && c->live_) c->OnSceneLoaded(name);
  }
}

}  // namespace engine
