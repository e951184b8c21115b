// The figure file format, field by field:
//   skeleton (name), defaultMix, mixes [{from, to, duration}],
//   bones [{name, parent, x, y, rotation, scaleX, scaleY, length}] (parents first),
//   slots [{name, bone, attachment, color}] in draw order (back to front),
//   skins {skinName: {slotName: {attachmentName: {shapes: [...]} | {like: "name"}}}} with a
//     "default" skin; "like" reuses the default skin's attachment of that name in that slot,
//   shapes {line: [[x,y]...], width, closed} | {circle: [x,y], radius} | {polygon: [[x,y]...]}
//     with color, outline (width) and outlineColor (palette names or #RRGGBB[AA]),
//   animations {name: {duration, bones: {bone: {rotate: [[t, deg, curve?]], translate:
//     [[t, x, y, curve?]], scale: [[t, sx, sy, curve?]]}}, slots: {slot: {attachment:
//     [[t, name|null]]}}, events: [{time, name, string, int, float}]}},
//   curve "linear" | "stepped" | "easeIn" | "easeOut" | "easeInOut" | [x1, y1, x2, y2].
#include "engine/anim/SkeletonLoader.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/LoadError.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using json = nlohmann::ordered_json;
using animload::Index;
using animload::Join;
using animload::LoadError;

// A misspelt field ("rotaton") would silently fall back to its default: refuse it.
void OnlyFields(const json& o, std::initializer_list<const char*> allowed, const std::string& path) {
  // The first unknown key in file order is reported together with the names that are allowed: a
  // stray field in a mix gives "unknown field (from, to, duration)". The caller has already
  // checked that o is an object. Absent fields pass here; the readers below decide which are
  // required.
  for (auto& [key, value] : o.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (known) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    throw LoadError(Join(path, key), "unknown field (" + list + ")");
  }
}

// Only a missing field yields the fallback; null or "5" throws. The contains test comes first
// because operator[] on a const json needs the key to exist. A caller that requires the value
// passes a fallback its own range check refuses, such as -1 for a radius.
float Number(const json& o, const char* key, const std::string& path, float fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o[key];
  if (!v.is_number()) throw LoadError(Join(path, key), "must be a number");
  return v.get<float>();
}

// The caller has checked that a is an array. An index past the end is reported like a wrong type,
// before the element is touched.
float NumberAt(const json& a, size_t i, const std::string& path) {
  if (i >= a.size() || !a[i].is_number()) throw LoadError(Index(path, i), "must be a number");
  return a[i].get<float>();
}

// For an optional text, missing and null both give an empty string, so "parent": null reads like
// no parent at all. A required text refuses null, but an empty string counts as present, so the
// event reader tests for that itself.
std::string Text(const json& o, const char* key, const std::string& path, bool required) {
  if (!o.contains(key)) {
    if (required) throw LoadError(Join(path, key), "missing");
    return {};
  }
  const json& v = o[key];
  if (v.is_null() && !required) return {};
  if (!v.is_string()) throw LoadError(Join(path, key), "must be a text");
  return v.get<std::string>();
}

ColorRef ColorField(const json& o, const char* key, const std::string& path, ColorRef fallback) {
  if (!o.contains(key)) return fallback;
  if (!o[key].is_string()) throw LoadError(Join(path, key), "must be a palette name or #RRGGBB");
  ColorRef c;
  std::string why;
  if (!ParseColorRef(o[key].get<std::string>(), c, why)) throw LoadError(Join(path, key), why);
  return c;
}

Vec2 Point(const json& p, const std::string& path) {
  if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
    throw LoadError(path, "must be a point [x, y]");
  return {p[0].get<float>(), p[1].get<float>()};
}

std::vector<Vec2> Points(const json& a, const std::string& path, size_t minimum) {
  if (!a.is_array() || a.size() < minimum)
    throw LoadError(path, "must be a list of at least " + std::to_string(minimum) + " points");
  std::vector<Vec2> out;
  for (size_t i = 0; i < a.size(); ++i) out.push_back(Point(a[i], Index(path, i)));
  return out;
}

const json& ObjectField(const json& o, const char* key, const std::string& path) {
  if (!o.contains(key)) throw LoadError(Join(path, key), "missing");
  if (!o[key].is_object()) throw LoadError(Join(path, key), "must be an object");
  return o[key];
}

// The first of line, circle and polygon that is present picks the kind, and that branch's
// OnlyFields refuses the others: a shape with both line and circle takes the line branch and fails
// on "circle". A circle's or polygon's outline width is kept in the same member as a line's own
// width.
AttachmentShape ReadShape(const json& s, const std::string& path) {
  if (!s.is_object()) throw LoadError(path, "must be an object with line, circle or polygon");
  AttachmentShape shape;
  const ColorRef outline = ColorRef::Named(PaletteKey::OUTLINE);
  if (s.contains("line")) {
    OnlyFields(s, {"line", "width", "closed", "color", "outlineColor"}, path);
    shape.kind = AttachmentShapeKind::LINE;
    shape.points = Points(s["line"], Join(path, "line"), 2);
    shape.width = Number(s, "width", path, 0.05f);
    if (s.contains("closed")) {
      if (!s["closed"].is_boolean()) throw LoadError(Join(path, "closed"), "must be true or false");
      shape.closed = s["closed"].get<bool>();
    }
    shape.color = ColorField(s, "color", path, outline);
  } else if (s.contains("circle")) {
    OnlyFields(s, {"circle", "radius", "outline", "color", "outlineColor"}, path);
    shape.kind = AttachmentShapeKind::CIRCLE;
    shape.points = {Point(s["circle"], Join(path, "circle"))};
    // The fallback of -1 fails the next check, so a missing radius and one of 0 or less end in the
    // same error.
    shape.radius = Number(s, "radius", path, -1);
    if (shape.radius <= 0) throw LoadError(Join(path, "radius"), "missing or not above 0");
    shape.width = Number(s, "outline", path, 0);
    shape.color = ColorField(s, "color", path, outline);
  } else if (s.contains("polygon")) {
    OnlyFields(s, {"polygon", "outline", "color", "outlineColor"}, path);
    shape.kind = AttachmentShapeKind::POLYGON;
    shape.points = Points(s["polygon"], Join(path, "polygon"), 3);
    shape.width = Number(s, "outline", path, 0);
    shape.color = ColorField(s, "color", path, outline);
  } else {
    throw LoadError(path, "needs one of line, circle or polygon");
  }
  // One check serves all three kinds, since width was filled from "width" or "outline"; the kind
  // picks the field name the figure file used. Zero is accepted and is the default for an outline.
  if (shape.width < 0) throw LoadError(Join(path, shape.kind == AttachmentShapeKind::LINE ? "width" : "outline"),
                                       "must not be negative");
  shape.outlineColor = ColorField(s, "outlineColor", path, outline);
  return shape;
}

Curve ReadCurve(const json& c, const std::string& path) {
  if (c.is_string()) {
    const std::string n = c.get<std::string>();
    if (n == "linear") return Curve::Linear();
    if (n == "stepped") return Curve::Stepped();
    if (n == "easeIn") return Curve::EaseIn();
    if (n == "easeOut") return Curve::EaseOut();
    if (n == "easeInOut") return Curve::EaseInOut();
    throw LoadError(path, "unknown curve \"" + n + "\" (linear, stepped, easeIn, easeOut, easeInOut or [x1,y1,x2,y2])");
  }
  if (c.is_array() && c.size() == 4) {
    float v[4];
    for (size_t i = 0; i < 4; ++i) v[i] = NumberAt(c, i, path);
    // With both control x values in 0..1, x never runs backwards along the curve, so each moment
    // between two keys has a single eased value. The y values are left free: [0.3, -0.5, 0.7, 1.5]
    // is accepted and can overshoot both ends.
    if (v[0] < 0 || v[0] > 1 || v[2] < 0 || v[2] > 1) throw LoadError(path, "bezier x values must lie in 0..1");
    return Curve::Bezier(v[0], v[1], v[2], v[3]);
  }
  throw LoadError(path, "must be a curve name or [x1, y1, x2, y2]");
}

// The previous time is 0 for the first key. Equal times pass, so two keys may share a moment. With
// duration 0.5 and a previous key at 0.3, a key at 0.5 passes, 0.2 fails on order and 0.6 on
// duration; the small slack absorbs float rounding at the end.
void CheckTime(float t, float previous, float duration, const std::string& path) {
  if (t < 0) throw LoadError(path, "time must not be negative");
  if (t < previous) throw LoadError(path, "keys must be in time order");
  if (duration >= 0 && t > duration + 1e-6f) throw LoadError(path, "time is past the animation's duration");
}

// The bone is an index the caller has already resolved, and duration must be final because each
// key is checked against it. The timeline returned holds at least one key, with times that never
// decrease.
BoneTimeline ReadBoneTimeline(const json& keys, BoneTimelineKind kind, int bone, float duration,
                              const std::string& path) {
  if (!keys.is_array() || keys.empty()) throw LoadError(path, "must be a non-empty list of keys");
  BoneTimeline tl;
  tl.kind = kind;
  tl.bone = bone;
  // The sizes and positions below follow from this count. The rotate key [0.2, 45, "easeIn"] has
  // one value, so its size of 3 is 2 + 1 and its curve sits at index 2; a translate or scale key
  // with a curve has size 4 and the curve at index 3.
  const size_t values = kind == BoneTimelineKind::ROTATE ? 1 : 2;
  float previous = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string kp = Index(path, i);
    const json& k = keys[i];
    if (!k.is_array() || (k.size() != 1 + values && k.size() != 2 + values))
      throw LoadError(kp, values == 1 ? "must be [time, degrees] or [time, degrees, curve]"
                                      : "must be [time, x, y] or [time, x, y, curve]");
    BoneKey key;
    key.time = NumberAt(k, 0, kp);
    CheckTime(key.time, previous, duration, kp);
    previous = key.time;
    key.value.x = NumberAt(k, 1, kp);
    key.value.y = values == 2 ? NumberAt(k, 2, kp) : 0;
    if (k.size() == 2 + values) key.curve = ReadCurve(k[1 + values], Index(kp, 1 + values));
    tl.keys.push_back(key);
  }
  return tl;
}

// Supplies the duration when the figure gives none: rotate keys up to 0.8 and attachment keys up
// to 1.2 give 1.2. It runs before the keys are checked, so it takes the largest time rather than
// the final one and skips malformed entries, which the timeline readers later refuse with a path.
// Event times do not count, and no keys at all gives 0.
float LastKeyTime(const json& anim) {
  float last = 0;
  auto scan = [&last](const json& keys) {
    if (!keys.is_array()) return;
    for (const json& k : keys)
      if (k.is_array() && !k.empty() && k[0].is_number()) last = std::max(last, k[0].get<float>());
  };
  if (anim.contains("bones") && anim["bones"].is_object())
    for (auto& [bone, tls] : anim["bones"].items())
      if (tls.is_object())
        for (auto& [kind, keys] : tls.items()) scan(keys);
  if (anim.contains("slots") && anim["slots"].is_object())
    for (auto& [slot, tls] : anim["slots"].items())
      if (tls.is_object() && tls.contains("attachment")) scan(tls["attachment"]);
  return last;
}

std::shared_ptr<Animation> ReadAnimation(const std::string& name, const json& a, const SkeletonData& data,
                                         const std::string& path) {
  if (!a.is_object()) throw LoadError(path, "must be an object");
  // The duration is settled before the timelines and events because their times are checked
  // against it. A duration in the figure wins over the key times, so it may be longer than the
  // last key, but a shorter one makes that key fail in CheckTime.
  const float duration = a.contains("duration") ? Number(a, "duration", path, 0) : LastKeyTime(a);
  if (duration < 0) throw LoadError(Join(path, "duration"), "must not be negative");
  auto anim = std::make_shared<Animation>(name, duration);
  for (auto& [key, value] : a.items())
    if (key != "duration" && key != "bones" && key != "slots" && key != "events")
      throw LoadError(Join(path, key), "unknown field (duration, bones, slots, events)");
  if (a.contains("bones")) {
    const json& bones = ObjectField(a, "bones", path);
    for (auto& [boneName, tls] : bones.items()) {
      const std::string bp = Join(Join(path, "bones"), boneName);
      const int bone = data.FindBoneIndex(boneName);
      if (bone < 0) throw LoadError(bp, "unknown bone");
      if (!tls.is_object()) throw LoadError(bp, "must be an object of rotate, translate, scale");
      for (auto& [kind, keys] : tls.items()) {
        BoneTimelineKind k;
        if (kind == "rotate") k = BoneTimelineKind::ROTATE;
        else if (kind == "translate") k = BoneTimelineKind::TRANSLATE;
        else if (kind == "scale") k = BoneTimelineKind::SCALE;
        else throw LoadError(Join(bp, kind), "unknown timeline (rotate, translate, scale)");
        anim->AddBoneTimeline(ReadBoneTimeline(keys, k, bone, duration, Join(bp, kind)));
      }
    }
  }
  if (a.contains("slots")) {
    const json& slots = ObjectField(a, "slots", path);
    for (auto& [slotName, tls] : slots.items()) {
      const std::string sp = Join(Join(path, "slots"), slotName);
      const int slot = data.FindSlotIndex(slotName);
      if (slot < 0) throw LoadError(sp, "unknown slot");
      if (!tls.is_object() || !tls.contains("attachment") || tls.size() != 1)
        throw LoadError(sp, "must be {\"attachment\": [[time, name or null], ...]}");
      const json& keys = tls["attachment"];
      const std::string kp = Join(sp, "attachment");
      if (!keys.is_array() || keys.empty()) throw LoadError(kp, "must be a non-empty list of keys");
      AttachmentTimeline tl;
      tl.slot = slot;
      float previous = 0;
      for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        const std::string ip = Index(kp, i);
        if (!k.is_array() || k.size() != 2 || !(k[1].is_string() || k[1].is_null()))
          throw LoadError(ip, "must be [time, attachment name or null]");
        AttachmentKey key;
        key.time = NumberAt(k, 0, ip);
        CheckTime(key.time, previous, duration, ip);
        previous = key.time;
        if (k[1].is_string()) {
          key.attachment = k[1].get<std::string>();
          // The default skin and the slot's setup attachment are tried first, and the other skins
          // are searched only when both fail. A name that a single skin has is enough, because
          // this reader does not know which skin will be worn. A null key skips the check and
          // leaves the attachment as constructed.
          if (!data.defaultSkin().Find(slot, key.attachment) && data.slots[slot].attachment != key.attachment) {
            bool inAnySkin = false;
            for (const auto& skin : data.skins) inAnySkin = inAnySkin || skin->Find(slot, key.attachment);
            if (!inAnySkin) throw LoadError(ip, "no skin has the attachment \"" + key.attachment + "\" in this slot");
          }
        }
        tl.keys.push_back(std::move(key));
      }
      anim->AddAttachmentTimeline(std::move(tl));
    }
  }
  if (a.contains("events")) {
    const json& events = a["events"];
    const std::string ep = Join(path, "events");
    if (!events.is_array()) throw LoadError(ep, "must be a list");
    for (size_t i = 0; i < events.size(); ++i) {
      const json& e = events[i];
      const std::string ip = Index(ep, i);
      if (!e.is_object()) throw LoadError(ip, "must be an object {time, name, string, int, float}");
      OnlyFields(e, {"time", "name", "string", "int", "float"}, ip);
      Event ev;
      ev.name = Text(e, "name", ip, true);
      if (ev.name.empty()) throw LoadError(Join(ip, "name"), "must not be empty");
      // Without this test a missing time would become 0, which is a valid event time. With
      // duration 1, events at 0 and 0.99 are accepted and one at 1 is refused; with duration 0 the
      // upper bound is not applied.
      if (!e.contains("time")) throw LoadError(Join(ip, "time"), "missing");
      ev.time = Number(e, "time", ip, 0);
      // An event exactly at the end would belong to no pass of a loop.
      if (ev.time < 0 || (duration > 0 && ev.time >= duration))
        throw LoadError(Join(ip, "time"), "must lie in [0, duration)");
      ev.stringValue = Text(e, "string", ip, false);
      if (e.contains("int")) {
        if (!e["int"].is_number_integer()) throw LoadError(Join(ip, "int"), "must be a whole number");
        ev.intValue = e["int"].get<int>();
      }
      ev.floatValue = Number(e, "float", ip, 0);
      anim->AddEvent(std::move(ev));
    }
  }
  return anim;
}

// ReadSkin takes the "like" form before calling this, so an attachment that gets here must bring
// its own shapes. An empty shapes list is accepted and gives an attachment with no shapes.
Attachment ReadAttachment(const std::string& name, const json& a, const std::string& path) {
  Attachment att;
  att.name = name;
  if (!a.is_object() || !a.contains("shapes") || !a["shapes"].is_array())
    throw LoadError(path, "must be {\"shapes\": [...]} or {\"like\": \"name\"}");
  OnlyFields(a, {"shapes"}, path);
  const json& shapes = a["shapes"];
  for (size_t i = 0; i < shapes.size(); ++i)
    att.shapes.push_back(ReadShape(shapes[i], Index(Join(path, "shapes"), i)));
  return att;
}

void ReadSkin(Skin& skin, const json& body, const SkeletonData& data, const std::string& path) {
  if (!body.is_object()) throw LoadError(path, "must be an object of slots");
  for (auto& [slotName, attachments] : body.items()) {
    const std::string sp = Join(path, slotName);
    const int slot = data.FindSlotIndex(slotName);
    if (slot < 0) throw LoadError(sp, "unknown slot");
    if (!attachments.is_object()) throw LoadError(sp, "must be an object of attachments");
    for (auto& [attName, att] : attachments.items()) {
      const std::string ap = Join(sp, attName);
      if (att.is_object() && att.contains("like")) {
        OnlyFields(att, {"like"}, ap);
        if (!att["like"].is_string()) throw LoadError(Join(ap, "like"), "must be an attachment name");
        const std::string other = att["like"].get<std::string>();
        // The skin being filled is searched before the default one, so a skin can reuse its own
        // earlier attachment. While the default skin is read, both lookups reach the same skin, so
        // there the source must stand earlier in the slot than the "like" that names it.
        const Attachment* source = skin.Find(slot, other);
        if (!source && !data.skins.empty()) source = data.skins.front()->Find(slot, other);
        if (!source) throw LoadError(Join(ap, "like"), "no attachment \"" + other + "\" in this slot of the default skin");
        // The reference is resolved now, by copying under the new name, so chains work in file
        // order: if b is like a and c is like b, c gets the shapes of a.
        Attachment copy = *source;
        copy.name = attName;
        skin.Add(slot, std::move(copy));
      } else {
        skin.Add(slot, ReadAttachment(attName, att, ap));
      }
    }
  }
}

// The sections are read in order of dependency: slots name bones, skins name slots, animations
// name bones, slots and attachments, and mixes name animations. A lookup sees only what has been
// added so far, so moving a section up would turn valid names into unknown ones. A throw drops the
// half-filled data, so the caller gets a complete skeleton or none.
std::shared_ptr<SkeletonData> Read(const json& root) {
  auto data = std::make_shared<SkeletonData>();
  if (!root.is_object()) throw LoadError("(top)", "must be an object");
  OnlyFields(root, {"skeleton", "defaultMix", "mixes", "bones", "slots", "skins", "animations"}, "");
  data->name = Text(root, "skeleton", "", true);
  data->defaultMix = Number(root, "defaultMix", "", 0.1f);
  if (data->defaultMix < 0) throw LoadError("defaultMix", "must not be negative");

  if (!root.contains("bones") || !root["bones"].is_array() || root["bones"].empty())
    throw LoadError("bones", "missing (a list of bones, parents first)");
  const json& bones = root["bones"];
  for (size_t i = 0; i < bones.size(); ++i) {
    const json& b = bones[i];
    std::string path = Index("bones", i);
    if (!b.is_object()) throw LoadError(path, "must be an object");
    BoneData bone;
    bone.name = Text(b, "name", path, true);
    // From here errors carry the bone's name as well as its position; a missing name can only be
    // reported by position.
    path += " \"" + bone.name + "\"";
    OnlyFields(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, path);
    if (data->FindBoneIndex(bone.name) >= 0) throw LoadError(Join(path, "name"), "a second bone of this name");
    bone.index = static_cast<int>(i);
    // This bone is not in the list yet, so it cannot be its own parent, and a parent's index is
    // lower than its child's. A first bone that names a parent fails too, as there is nothing to
    // find. The result has exactly one root, at index 0.
    const std::string parent = Text(b, "parent", path, false);
    if (!parent.empty()) {
      bone.parent = data->FindBoneIndex(parent);
      if (bone.parent < 0) throw LoadError(Join(path, "parent"), "unknown bone \"" + parent + "\" (parents come first)");
    } else if (i > 0) {
      throw LoadError(Join(path, "parent"), "missing (only the first bone is the root)");
    }
    bone.setup.x = Number(b, "x", path, 0);
    bone.setup.y = Number(b, "y", path, 0);
    bone.setup.rotation = Number(b, "rotation", path, 0);
    bone.setup.scaleX = Number(b, "scaleX", path, 1);
    bone.setup.scaleY = Number(b, "scaleY", path, 1);
    bone.length = Number(b, "length", path, 0);
    data->bones.push_back(std::move(bone));
  }

  if (!root.contains("slots") || !root["slots"].is_array())
    throw LoadError("slots", "missing (a list of slots in draw order)");
  const json& slots = root["slots"];
  for (size_t i = 0; i < slots.size(); ++i) {
    const json& s = slots[i];
    std::string path = Index("slots", i);
    if (!s.is_object()) throw LoadError(path, "must be an object");
    SlotData slot;
    slot.name = Text(s, "name", path, true);
    path += " \"" + slot.name + "\"";
    OnlyFields(s, {"name", "bone", "attachment", "color"}, path);
    if (data->FindSlotIndex(slot.name) >= 0) throw LoadError(Join(path, "name"), "a second slot of this name");
    slot.index = static_cast<int>(i);
    const std::string bone = Text(s, "bone", path, true);
    slot.bone = data->FindBoneIndex(bone);
    if (slot.bone < 0) throw LoadError(Join(path, "bone"), "unknown bone \"" + bone + "\"");
    slot.attachment = Text(s, "attachment", path, false);
    slot.color = ColorField(s, "color", path, ColorRef::Literal({1, 1, 1, 1}));
    data->slots.push_back(std::move(slot));
  }

  const json& skins = ObjectField(root, "skins", "");
  if (!skins.contains("default")) throw LoadError("skins.default", "missing");
  // The default skin is read first wherever it stands in the figure, because ReadSkin looks for
  // "like" sources at the front of the list. A skin is sized by the slot count, so the slots must
  // be complete. It is held by pointer and keeps its address while further skins are added.
  data->skins.push_back(std::make_unique<Skin>("default", data->slots.size()));
  ReadSkin(*data->skins.front(), skins["default"], *data, "skins.default");
  for (auto& [name, body] : skins.items()) {
    if (name == "default") continue;
    data->skins.push_back(std::make_unique<Skin>(name, data->slots.size()));
    ReadSkin(*data->skins.back(), body, *data, Join("skins", name));
  }

  if (root.contains("animations")) {
    const json& anims = ObjectField(root, "animations", "");
    for (auto& [name, body] : anims.items())
      data->animations.push_back(ReadAnimation(name, body, *data, Join("animations", name)));
  }

  if (root.contains("mixes")) {
    const json& mixes = root["mixes"];
    if (!mixes.is_array()) throw LoadError("mixes", "must be a list of {from, to, duration}");
    for (size_t i = 0; i < mixes.size(); ++i) {
      const std::string path = Index("mixes", i);
      if (!mixes[i].is_object()) throw LoadError(path, "must be an object {from, to, duration}");
      OnlyFields(mixes[i], {"from", "to", "duration"}, path);
      MixPair m;
      m.from = Text(mixes[i], "from", path, true);
      m.to = Text(mixes[i], "to", path, true);
      if (!data->FindAnimation(m.from)) throw LoadError(Join(path, "from"), "unknown animation \"" + m.from + "\"");
      if (!data->FindAnimation(m.to)) throw LoadError(Join(path, "to"), "unknown animation \"" + m.to + "\"");
      // A missing duration becomes -1 and is refused along with negative ones; an explicit 0 is
      // kept.
      m.duration = Number(mixes[i], "duration", path, -1);
      if (m.duration < 0) throw LoadError(Join(path, "duration"), "missing or negative");
      data->mixes.push_back(std::move(m));
    }
  }
  return data;
}

// Turns exceptions into the nullptr and error text of the public functions. LoadError comes from
// the checks above, and json::exception from the library's own access and conversion errors.
// ContentError is not caught here and passes to the caller's handler.
std::shared_ptr<SkeletonData> FromFile(const ContentFile& file, std::string& error) {
  try {
    return Read(file.json());
  } catch (const LoadError& e) {
    error = file.name() + ": " + e.what();
  } catch (const json::exception& e) {
    error = file.name() + ": " + e.what();
  }
  return nullptr;
}

}  // namespace

// A ContentError's text is passed on unchanged, while faults in the fields have already been given
// the file name by FromFile. On success the error string is left as it was.
std::shared_ptr<SkeletonData> SkeletonLoader::LoadFile(const std::string& path, std::string& error) {
  try {
    return FromFile(ContentFile::Load(path), error);
  } catch (const ContentError& e) {
    error = e.what();
  }
  return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonLoader::LoadText(std::string_view text, const std::string& sourceName,
                                                       std::string& error) {
  try {
    return FromFile(ContentFile::Parse(text, sourceName), error);
  } catch (const ContentError& e) {
    error = e.what();
  }
  return nullptr;
}

// The cache is keyed by figure name alone, so an entry kept from the old folder would be returned
// for the same name in the new one. Skeletons already handed out stay alive through their shared
// pointers. Clearing the flag makes the next FindPalette read the new folder's palettes.
void SkeletonLibrary::SetFolder(std::string folder) {
  folder_ = std::move(folder);
  loaded_.clear();
  palettes_ = PaletteSet{};
  palettesLoaded_ = false;
}

std::string SkeletonLibrary::Folder() const {
  return folder_.empty() ? (ContentRoot() / "skeletons").string() : folder_;
}

// Only successful loads are stored, so repeated calls share one skeleton, while a figure that
// failed is read and logged again on the next call. The map's transparent comparison lets the
// lookup use the string_view without building a string.
std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view name, std::string* error) {
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  std::string why;
  auto data = SkeletonLoader::LoadFile(Folder() + "/" + std::string(name) + ".json", why);
  if (!data) {
    Log::Error("Skeleton load failed: " + why);
    if (error) *error = why;
    return nullptr;
  }
  loaded_.emplace(std::string(name), data);
  return data;
}

const Palette* SkeletonLibrary::FindPalette(std::string_view name, std::string* error) {
  if (!palettesLoaded_) {
    std::string why;
    // Set before the attempt, so a palettes file that fails to load is read and logged once rather
    // than at each lookup. SetFolder clears it.
    palettesLoaded_ = true;
    if (!palettes_.LoadFile(Folder() + "/palettes.json", why)) {
      Log::Error("Palette load failed: " + why);
      if (error) *error = why;
      return nullptr;
    }
  }
  return palettes_.Find(name);
}

SkeletonLibrary& SkeletonLibrary::Global() {
  static SkeletonLibrary library;
  return library;
}

}  // namespace engine
