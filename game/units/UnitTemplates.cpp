/*
 * Turns JSON descriptions of units into builders that the template registry can run. LoadFiles
 * joins each file with its chain of parents, Describe checks the result and packs it into a
 * Description, and BuildFrom later makes a unit from that Description each time the template is
 * asked for. The unit's fields go through the same readers twice: once into a loose probe while
 * loading, so that bad data fails early, and again into each real unit. Classes other than "Unit"
 * have to be registered before files that name them are loaded, because Describe looks the class
 * up at that moment.
 */
#include "game/units/UnitTemplates.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"
#include "game/units/RigSkeleton.h"
#include "game/units/TimelineSkeleton.h"

namespace veloria {

using engine::ContentError;
using engine::ContentFile;
using engine::ContentReader;
using Json = UnitTemplates::Json;

// ---- Field reads ----

namespace unit_fields {

// The four plain reads pass the current value as the fallback, which is how a default set by the
// class survives when the file omits the field.
void Read(ContentReader& r, const std::string& name, int& v) { v = r.Int(name, v); }
void Read(ContentReader& r, const std::string& name, float& v) { v = r.Float(name, v); }
void Read(ContentReader& r, const std::string& name, bool& v) { v = r.Bool(name, v); }
void Read(ContentReader& r, const std::string& name, std::string& v) { v = r.String(name, v); }

// A present list replaces the default instead of adding to it, so an empty array leaves the unit
// with an empty list.
void Read(ContentReader& r, const std::string& name, std::vector<std::string>& v) {
  if (!r.Has(name)) return;
  v.clear();
  for (auto& e : r.Array(name)) v.push_back(e.AsString());
}

// The Has check comes first because the "" fallback is no unit type: without the check, an absent
// field would be reported as an error instead of keeping its default.
void Read(ContentReader& r, const std::string& name, Unit::Type& v) {
  if (!r.Has(name)) return;
  std::string s = r.String(name, "");
  if (!Unit::TypeFromName(s, v)) r.Fail(name, "is not a unit type: \"" + s + "\"");
}

// Each name is converted on its own, and a bad one fails at its own element, so the error points
// into the list and not just at the field.
void Read(ContentReader& r, const std::string& name, std::vector<Unit::Type>& v) {
  if (!r.Has(name)) return;
  v.clear();
  for (auto& e : r.Array(name)) {
    Unit::Type t;
    std::string s = e.AsString();
    if (!Unit::TypeFromName(s, t)) e.FailHere("is not a unit type: \"" + s + "\"");
    v.push_back(t);
  }
}

// Names must match the table exactly, with no change of case. Content has to use the spelling
// "MEELEE" as it stands here.
void Read(ContentReader& r, const std::string& name, Formation::Group& v) {
  if (!r.Has(name)) return;
  static const std::map<std::string, Formation::Group> groups = {
      {"GIANTS", Formation::GIANTS},   {"MEELEE", Formation::MEELEE}, {"CASTERS", Formation::CASTERS},
      {"ARCHERS", Formation::ARCHERS}, {"MINERS", Formation::MINERS}, {"GENERALS", Formation::GENERALS}};
  std::string s = r.String(name, "");
  auto it = groups.find(s);
  if (it == groups.end()) r.Fail(name, "is not a formation group: \"" + s + "\"");
  // This relies on Fail throwing: if it returned, an unknown name would dereference the end
  // iterator here.
  v = it->second;
}

}  // namespace unit_fields

// ---- Classes ----

namespace {

// The table is created on first use, so a class can register during static initialisation of
// another source file. Map entries do not move when others are added, which lets a Description
// hold a plain pointer to one.
std::map<std::string, UnitClasses::Entry>& ClassTable() {
  static std::map<std::string, UnitClasses::Entry> table;
  return table;
}

// Registers the plain class on demand, and just when the name is free, so an earlier registration
// under "Unit" is kept.
void EnsureBaseClass() {
  if (!ClassTable().count("Unit")) UnitClasses::Register<Unit>("Unit");
}

}  // namespace

// The key is copied from e.name before the move assignment empties e. Registering a name again
// overwrites the entry in place, so pointers already handed out by Find see the new contents.
void UnitClasses::Add(Entry e) { ClassTable()[e.name] = std::move(e); }

// Returns null for an unknown name; Describe turns that into a content error.
const UnitClasses::Entry* UnitClasses::Find(const std::string& className) {
  EnsureBaseClass();
  auto it = ClassTable().find(className);
  return it == ClassTable().end() ? nullptr : &it->second;
}

// These names, together with the fields of the class itself, are what a "unit" object may contain.
// A new designer value in Unit has to be added here, or files that use it are refused when
// ReadUnitFields finishes.
const std::vector<UnitField>& UnitClasses::BaseFields() {
  static const std::vector<UnitField> fields = {
      Field("cost", &Unit::cost),
      Field("buildTime", &Unit::buildTime),
      Field("population", &Unit::population),
      Field("formationGroup", &Unit::formationGroup),
      Field("blockResetInterval", &Unit::blockResetInterval),
      Field("blockChance", &Unit::blockChance),
      Field("userControlledDamageMultiplier", &Unit::userControlledDamageMultiplier),
      Field("attackRange", &Unit::attackRange),
      Field("attackRangeSecondLine", &Unit::attackRangeSecondLine),
      Field("health", &Unit::health),
      Field("enemySkin", &Unit::enemySkin),
      Field("skin", &Unit::skin),
      Field("attackPushPower", &Unit::attackPushPower),
      Field("attackDamage", &Unit::attackDamage),
      Field("maxHealth", &Unit::maxHealth),
      Field("runModifier", &Unit::runModifier),
      Field("runAnimations", &Unit::runAnimations),
      Field("runWhileBlockingAnimations", &Unit::runWhileBlockingAnimations),
      Field("standAnimations", &Unit::standAnimations),
      Field("standWhileBlockingAnimations", &Unit::standWhileBlockingAnimations),
      Field("attackAnimations", &Unit::attackAnimations),
      Field("attackAnimationsSecondLine", &Unit::attackAnimationsSecondLine),
      Field("attackWhileBlockingAnimations", &Unit::attackWhileBlockingAnimations),
      Field("deathAnimations", &Unit::deathAnimations),
      Field("headShotDeathAnimations", &Unit::headShotDeathAnimations),
      Field("headShotFrontDeathAnimation", &Unit::headShotFrontDeathAnimation),
      Field("headShotSpearDeathAnimations", &Unit::headShotSpearDeathAnimations),
      Field("headShotSpearFrontDeathAnimation", &Unit::headShotSpearFrontDeathAnimation),
      Field("blockAnimations", &Unit::blockAnimations),
      Field("idleAnimations", &Unit::idleAnimations),
      Field("fallAnimations", &Unit::fallAnimations),
      Field("stoppingDrag", &Unit::stoppingDrag),
      Field("runningDrag", &Unit::runningDrag),
      Field("blockingDrag", &Unit::blockingDrag),
      Field("staticDrag", &Unit::staticDrag),
      Field("idleAnimationChance", &Unit::idleAnimationChance),
      Field("idleAnimationGapTime", &Unit::idleAnimationGapTime),
      Field("unitSelectedAnimation", &Unit::unitSelectedAnimation),
      Field("type", &Unit::type),
      Field("prefabType", &Unit::prefabType),
      Field("runPower", &Unit::runPower),
      Field("slot_helm", &Unit::slot_helm),
      Field("slot_weapon", &Unit::slot_weapon),
      Field("slot_arrow1", &Unit::slot_arrow1),
      Field("slot_bag", &Unit::slot_bag),
      Field("slot_quiver", &Unit::slot_quiver),
      Field("healthBarHeadOffset", &Unit::healthBarHeadOffset),
      Field("headShotBonusDamage", &Unit::headShotBonusDamage),
      Field("healthMutliplier", &Unit::healthMutliplier),
      Field("damageMultiplier", &Unit::damageMultiplier),
      Field("spawnSound", &Unit::spawnSound),
      Field("deathSound", &Unit::deathSound),
      Field("headShotDeathSound", &Unit::headShotDeathSound),
      Field("painSound", &Unit::painSound),
      Field("impactSound", &Unit::impactSound),
      Field("strikeSound", &Unit::strikeSound),
      Field("blockSound", &Unit::blockSound),
      Field("neutralAnimationAfterBlocking", &Unit::neutralAnimationAfterBlocking),
      Field("garrisonHealRatePerSecond", &Unit::garrisonHealRatePerSecond),
      Field("garrisonTimePeriod", &Unit::garrisonTimePeriod),
      Field("healthPercentageToSkirmishUntil", &Unit::healthPercentageToSkirmishUntil),
      Field("healthBarShowTimeAfterChange", &Unit::healthBarShowTimeAfterChange),
      Field("attackRangeMultiplier", &Unit::attackRangeMultiplier),
      Field("poisonTimePeriod", &Unit::poisonTimePeriod),
  };
  return fields;
}

// ---- Descriptions ----

namespace {

// The hit-box carries the first bit and accepts the second, so it answers to projectiles and not
// to other hit-boxes.
constexpr uint16_t HITBOX_CATEGORY = 0x0002;
constexpr uint16_t PROJECTILE_CATEGORY = 0x0004;

// The default y offset is half the height, so a box measured from its centre stands on the
// object's origin.
struct Box {
  engine::Vec2 size{0.6f, 1.2f};
  engine::Vec2 offset{0, 0.6f};
};

// Returns the given default when the field is absent. A present value must have exactly two items,
// so [1] and [1, 2, 3] both fail.
engine::Vec2 ReadVec2(ContentReader& r, const std::string& field, engine::Vec2 v) {
  if (!r.Has(field)) return v;
  auto items = r.Array(field);
  if (items.size() != 2) r.Fail(field, "must be [x, y]");
  return {items[0].AsFloat(), items[1].AsFloat()};
}

// The box passed in supplies whichever of size and offset the file leaves out. Both sides must be
// above zero, and Finish refuses other keys.
Box ReadBox(ContentReader& r, Box b) {
  b.size = ReadVec2(r, "size", b.size);
  b.offset = ReadVec2(r, "offset", b.offset);
  if (b.size.x <= 0 || b.size.y <= 0) r.Fail("size", "must be positive");
  r.Finish();
  return b;
}

// Everything a template needs, read and checked once when the file loads.
struct Description {
  // Points into the class table and is not owned here.
  const UnitClasses::Entry* unitClass = nullptr;
  std::shared_ptr<const Json> unitJson;  // the "unit" object (fields read into each instance)
  std::string fileName;
  float mass = 1;
  Box body, hitbox;
  float figureScale = 1;
  engine::Vec2 boundsOffset{0, 0.6f}, boundsHalfSize{0.3f, 0.6f};
  std::map<std::string, std::string> slots;
  // One table is shared by the timeline figures built from this description, so changing it
  // through one unit would change it for the others.
  std::shared_ptr<TimelineSkeleton::ClipTable> clips;
  // A drawn figure: the rig of content/skeletons and its skin (else a timeline figure).
  std::shared_ptr<const engine::SkeletonData> rig;
  std::string rigSkin;
  // A rig takes precedence: once one is set, the clips listed in the file are not consulted. The
  // clip table must exist when there is no rig, which is why Describe creates it before reading
  // the figure.
  bool HasAnimation(const std::string& name) const {
    return rig ? rig->FindAnimation(name) != nullptr : clips->count(name) > 0;
  }
};

// Both field lists have to be read before Finish, which reports whatever keys are left over.
// Calling it between the loops would reject the fields of the subclass.
void ReadUnitFields(Unit& unit, ContentReader& r, const UnitClasses::Entry& cls) {
  for (const auto& f : UnitClasses::BaseFields()) f.read(unit, r);
  for (const auto& f : cls.fields) f.read(unit, r);
  r.Finish();
}

// The ranges of a unit's designer values (content/units/*.json, the "unit" object): a value
// outside is an error naming the file and the field. "type" and "maxHealth" are required (a
// "type" is never taken from an abstract base such as _Soldier).
struct UnitRange {
  const char* field;
  double lo, hi;
};
// Some names, such as "walkPower" and "bagSize", are not among the base fields, so they can occur
// only in files whose class registers them. Both limits are written in the units of the field
// itself.
const UnitRange kUnitRanges[] = {
    {"maxHealth", 1, 1e7},        {"health", 0, 1e7},           {"attackDamage", 0, 1e6},
    {"cost", 0, 100000},          {"buildTime", 0, 3600},       {"population", 0, 40},
    {"attackRange", 0, 100},      {"attackRangeSecondLine", 0, 100},
    {"runPower", 0, 1e5},         {"walkPower", 0, 1e5},        {"runningDrag", 0, 1e4},
    {"stoppingDrag", 0, 1e4},     {"blockingDrag", 0, 1e4},     {"amountMinedPerHit", 0, 1e6},
    {"bagSize", 0, 1e7},          {"miningRate", 0, 1e4},
};

// These must repeat the JSON names used in BaseFields. A new animation list there needs an entry
// here too, or its names go unchecked against the figure.
const char* const kAnimationLists[] = {"runAnimations", "runWhileBlockingAnimations", "standAnimations",
                                       "standWhileBlockingAnimations", "attackAnimations",
                                       "attackAnimationsSecondLine", "attackWhileBlockingAnimations",
                                       "deathAnimations", "headShotDeathAnimations", "headShotSpearDeathAnimations",
                                       "blockAnimations", "idleAnimations", "fallAnimations"};
// Fields that hold a single animation name. An empty string means none and skips the check.
const char* const kAnimationNames[] = {"neutralAnimationAfterBlocking", "headShotFrontDeathAnimation",
                                       "headShotSpearFrontDeathAnimation", "unitSelectedAnimation"};

// The sections are read in the order they depend on each other: the class first because it
// supplies the probe and the field list, the body before the hit-box that defaults to it, and the
// figure before the unit whose animation names are looked up in it. The first problem ends the
// read with an error.
Description Describe(const Json& d, const std::string& fileName) {
  auto root = std::make_shared<const Json>(d);
  ContentReader r(root, root.get(), fileName, "");
  // Both keys can still be present after inheritance has been resolved. Marking them as known
  // keeps the final Finish from refusing them.
  r.Ignore("abstract");
  r.Ignore("inherits");
  Description desc;
  desc.fileName = fileName;
  std::string className = r.String("class", "Unit");
  desc.unitClass = UnitClasses::Find(className);
  if (!desc.unitClass) r.Fail("class", "is not a unit class: \"" + className + "\"");

  if (auto b = r.OptionalObject("body")) {
    desc.mass = b->Float("mass", 1);
    if (desc.mass <= 0) b->Fail("mass", "must be positive");
    if (auto box = b->OptionalObject("box")) desc.body = ReadBox(*box, desc.body);
    b->Finish();
  }
  // The hit-box starts as a copy of the finished body box. With a body of size [1, 2], a file
  // without "hitbox" gets 1 by 2, and one that gives just an offset keeps that size.
  desc.hitbox = desc.body;
  if (auto h = r.OptionalObject("hitbox")) desc.hitbox = ReadBox(*h, desc.body);

  // Created even when the file has no figure, so HasAnimation can look in it. In that case it is
  // empty, and a unit that names an animation fails the check below.
  desc.clips = std::make_shared<TimelineSkeleton::ClipTable>();
  if (auto f = r.OptionalObject("figure")) {
    desc.figureScale = f->Float("scale", 1);
    std::string rig = f->String("rig", "");
    if (!rig.empty()) {
      engine::SkeletonLibrary& library = engine::SkeletonLibrary::Global();
      std::string why;
      desc.rig = library.Get(rig, &why);
      if (!desc.rig) f->Fail("rig", "cannot be loaded: " + why);
      // The skin is read just inside the rig branch, so a "skin" without a "rig" stays unread and
      // is refused by Finish.
      desc.rigSkin = f->String("skin", "");
      if (!desc.rigSkin.empty() && !desc.rig->FindSkin(desc.rigSkin))
        f->Fail("skin", "is not a skin of the rig: \"" + desc.rigSkin + "\"");
    }
    if (auto b = f->OptionalObject("bounds")) {
      desc.boundsOffset = ReadVec2(*b, "offset", desc.boundsOffset);
      desc.boundsHalfSize = ReadVec2(*b, "halfSize", desc.boundsHalfSize);
      b->Finish();
    }
    // Slot names are free, so each key is taken as it comes and there is no list of known names to
    // check against.
    if (auto s = f->OptionalObject("slots")) {
      for (const auto& k : s->Keys()) desc.slots[k] = s->Member(k).AsString();
    }
    if (auto a = f->OptionalObject("animations")) {
      for (const auto& name : a->Keys()) {
        ContentReader clip = a->Member(name);
        TimelineClip c;
        c.name = name;
        c.duration = clip.RequireFloat("duration");
        if (c.duration <= 0) clip.Fail("duration", "must be positive");
        for (auto& e : clip.Array("events")) {
          TimelineClip::Event ev;
          ev.time = e.RequireFloat("time");
          ev.event.name = e.RequireString("name");
          ev.event.text = e.String("text", "");
          ev.event.number = e.Float("number", 0);
          // Both ends are allowed: in a clip of 0.8 seconds an event at 0.8 passes and one at 0.81
          // fails.
          if (ev.time < 0 || ev.time > c.duration) e.Fail("time", "is outside the animation");
          e.Finish();
          c.events.push_back(ev);
        }
        // Lets the file list events in any order. The sort is not stable, so events with equal
        // times may end up in either order.
        std::sort(c.events.begin(), c.events.end(),
                  [](const TimelineClip::Event& x, const TimelineClip::Event& y) { return x.time < y.time; });
        clip.Finish();
        (*desc.clips)[name] = std::move(c);
      }
    }
    f->Finish();
  }

  ContentReader u = r.Object("unit");
  // LoadFiles removes the type inherited from an abstract base, so this check catches a concrete
  // file that relied on its base for it.
  if (!u.Has("type")) u.Fail("type", "is required");
  if (!u.Has("maxHealth")) u.Fail("maxHealth", "is required");
  // Check every field on a loose instance of the class.
  std::unique_ptr<Unit> probe = desc.unitClass->probe();
  // The probe is thrown away afterwards. Reading into it makes a misspelt or mistyped field fail
  // while loading, not when the first such unit is spawned.
  ReadUnitFields(*probe, u, *desc.unitClass);
  // Every animation a list names must exist in the figure.
  ContentReader names(root, &d.at("unit"), fileName, "/unit");
  // Works on a second reader because the first has already been finished. This one looks at
  // selected fields and so is not finished itself.
  for (const char* list : kAnimationLists) {
    if (!names.Has(list)) continue;
    auto items = names.Array(list);
    for (auto& item : items)
      if (!desc.HasAnimation(item.AsString()))
        item.FailHere("names an animation the figure does not have: \"" + item.AsString() + "\"");
  }
  for (const char* field : kAnimationNames) {
    std::string n = names.String(field, "");
    if (!n.empty() && !desc.HasAnimation(n)) names.Fail(field, "names an animation the figure does not have: \"" + n + "\"");
  }
  for (const UnitRange& range : kUnitRanges) names.CheckRange(range.field, range.lo, range.hi);
  // Comes after the sections have been taken, so what remains unread at the top level is an
  // unknown key.
  r.Finish();
  // Keeps its own copy of the "unit" part, because BuildFrom reads it again long after the
  // caller's JSON may be gone.
  desc.unitJson = std::make_shared<const Json>(d.at("unit"));
  return desc;
}

// Puts the body, box and unit component on the object itself, and the hit-box and figure on two
// child objects. The unit's fields are filled before the figure exists, so a field reader must not
// depend on the skeleton.
void BuildFrom(engine::SceneObject& o, const Description& desc) {
  engine::BodyDef def;
  def.mass = desc.mass;
  def.gravityScale = 0;  // the battlefield is a floor seen from the side
  def.fixedRotation = true;
  o.AddComponent<engine::Body>(def);
  // The unit's own box: switched off after its first frame; units never push each other.
  auto& box = o.AddComponent<engine::BoxCollider>(desc.body.size, desc.body.offset);
  box.maskBits = 0;

  Unit& unit = desc.unitClass->add(o);
  // Each build needs a fresh reader, since reading marks fields as used. The "/unit" path makes
  // its errors point at the same place as those found while loading.
  ContentReader r(desc.unitJson, desc.unitJson.get(), desc.fileName, "/unit");
  ReadUnitFields(unit, r, *desc.unitClass);

  // The hit-box arrows strike: stays on for the unit's whole life.
  engine::SceneObject& hit = o.world().CreateObject("HitBox", &o);
  auto& hitbox = hit.AddComponent<engine::BoxCollider>(desc.hitbox.size, desc.hitbox.offset, true);
  hitbox.categoryBits = HITBOX_CATEGORY;
  hitbox.maskBits = PROJECTILE_CATEGORY;

  engine::SceneObject& figure = o.world().CreateObject("Figure", &o);
  // The scale sits on the figure child alone, so it changes the drawing without resizing the body
  // box or the hit-box.
  figure.SetLocalScale(desc.figureScale);
  // A rig figure ends the build here; the bounds, slots and clips of the description serve
  // timeline figures alone.
  if (desc.rig) {
    RigSkeleton& rig = RigSkeleton::AddTo(figure, desc.rig);
    if (!desc.rigSkin.empty()) rig.SetSkin(desc.rigSkin);
    return;
  }
  auto& skeleton = figure.AddComponent<TimelineSkeleton>();
  skeleton.clips = desc.clips;
  skeleton.boundsOffset = desc.boundsOffset;
  skeleton.boundsHalfSize = desc.boundsHalfSize;
  // Both maps are copies, unlike the shared clips, so a slot changed on one unit does not reach
  // the others or the description.
  skeleton.slots = desc.slots;
  skeleton.setupSlots = desc.slots;
}

}  // namespace

// ---- Loading ----

Json UnitTemplates::Merge(const Json& parent, const Json& child) {
  // Recursion stops when either side is not an object, and the child wins. Parent {"body":
  // {"mass": 2, "box": B}} with child {"body": {"mass": 3}} gives mass 3 and keeps B, while a
  // child array replaces the parent's array whole.
  if (!parent.is_object() || !child.is_object()) return child;
  Json out = parent;
  for (auto it = child.begin(); it != child.end(); ++it) {
    if (out.contains(it.key()))
      out[it.key()] = Merge(out[it.key()], it.value());
    else
      out[it.key()] = it.value();
  }
  return out;
}

// Checks the description again on every call, unlike registered templates, which reuse one checked
// Description.
void UnitTemplates::Build(engine::SceneObject& object, const Json& description, const std::string& fileName) {
  BuildFrom(object, Describe(description, fileName));
}

// Files are registered one after another, so if one throws, the templates from the files before it
// stay in the registry.
void UnitTemplates::LoadFiles(engine::TemplateRegistry& registry, const std::vector<ContentFile>& files) {
  std::map<std::string, const ContentFile*> byName;
  for (const auto& f : files) {
    // Parents are found by bare file name, without folder or extension: "units/_Soldier.json" is
    // known as "_Soldier". If two files share a name, the later one is the one found as a parent.
    std::string stem = std::filesystem::path(f.name()).stem().string();
    byName[stem] = &f;
  }
  // Resolves a file with its chain of parents (a cycle is an error).
  std::function<Json(const ContentFile&, std::set<std::string>&)> resolve = [&](const ContentFile& f,
                                                                                std::set<std::string>& seen) {
    const Json& j = f.json();
    if (!j.is_object()) throw ContentError(f.name() + ": must be an object");
    if (!j.contains("inherits")) return j;
    if (!j["inherits"].is_string()) throw ContentError(f.name() + ": /inherits must be a file name");
    std::string parent = j["inherits"].get<std::string>();
    auto it = byName.find(parent);
    if (it == byName.end()) throw ContentError(f.name() + ": /inherits names no unit file: \"" + parent + "\"");
    // The set starts with the file's own name. If A inherits B and B inherits A, B is inserted,
    // then A is already there and the load stops instead of recursing without end.
    if (!seen.insert(parent).second) throw ContentError(f.name() + ": /inherits makes a cycle through \"" + parent + "\"");
    // The parent is resolved completely first, so values from grandparents arrive through it and
    // nearer files override farther ones.
    Json base = resolve(*it->second, seen);
    // A soldier's kind comes from its own file or a concrete parent, never from a base.
    const bool abstractBase = parent.rfind("_", 0) == 0 || (base.contains("abstract") && base["abstract"] == true);
    if (abstractBase && base.contains("unit") && base["unit"].is_object()) base["unit"].erase("type");
    // Without this the merge would pass the mark on to the child, and a concrete file would be
    // skipped below as if it were a base.
    base.erase("abstract");
    return Merge(base, j);
  };
  for (const auto& f : files) {
    std::string stem = std::filesystem::path(f.name()).stem().string();
    // A new set for each file: it follows a single chain, so several files may share one parent
    // without being taken for a cycle.
    std::set<std::string> seen{stem};
    Json resolved = resolve(f, seen);
    bool isAbstract = stem.rfind("_", 0) == 0 || (resolved.contains("abstract") && resolved["abstract"] == true);
    // A base is skipped after its parents are resolved, so a broken "inherits" in it is still
    // reported. It does not reach Describe, so it may lack the required fields.
    if (isAbstract) continue;
    // The builder holds a shared pointer to the description, which keeps it alive after the
    // content files are released. Later builds do no merging.
    auto desc = std::make_shared<const Description>(Describe(resolved, f.name()));
    registry.Register("Units/" + stem, [desc](engine::SceneObject& o) { BuildFrom(o, *desc); });
  }
}

void UnitTemplates::LoadFolder(engine::TemplateRegistry& registry, const std::filesystem::path& folder) {
  std::filesystem::path dir = folder.empty() ? engine::ContentRoot() / "units" : folder;
  std::vector<ContentFile> files;
  // The whole folder is read before anything is resolved, since a parent may be listed after its
  // child.
  for (const auto& p : ContentFile::ListJsonFiles(dir)) files.push_back(ContentFile::Load(p));
  LoadFiles(registry, files);
}

}  // namespace veloria
