// The shared, read-only description of a figure: bones with their setup pose, slots in draw
// order, skins of attachments and the animations, loaded once from content/skeletons and
// used by every Skeleton of that kind.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Attachment.h"
#include "engine/anim/Palette.h"

namespace engine {

class Animation;

// A bone's local transform: position in the parent's space, rotation in degrees
// (counter-clockwise), scale.
struct BonePose {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // always before this bone
  BonePose setup;
  float length = 0;
};

struct SlotData {
  std::string name;
  int index = 0;  // draw order: later slots are drawn in front
  int bone = 0;
  std::string attachment;  // the setup attachment name; empty for none
  ColorRef color = ColorRef::Literal({1, 1, 1, 1});  // tint of everything in the slot
};

// Named attachments per slot. A skeleton looks an attachment up in its skin first, then in
// the "default" skin.
class Skin {
 public:
  Skin(std::string name, size_t slotCount) : name_(std::move(name)), bySlot_(slotCount) {}
  const std::string& name() const { return name_; }
  const Attachment* Find(int slot, std::string_view attachmentName) const;
  Attachment& Add(int slot, Attachment attachment);
  const std::map<std::string, Attachment, std::less<>>& Attachments(int slot) const { return bySlot_[slot]; }

 private:
  std::string name_;
  std::vector<std::map<std::string, Attachment, std::less<>>> bySlot_;
};

struct MixPair {
  std::string from, to;
  float duration = 0;
};

class SkeletonData {
 public:
  SkeletonData();
  ~SkeletonData();
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<std::unique_ptr<Skin>> skins;  // skins[0] is "default"
  std::vector<std::shared_ptr<const Animation>> animations;
  float defaultMix = 0.1f;  // seconds two animations blend when one replaces the other
  std::vector<MixPair> mixes;

  int FindBoneIndex(std::string_view boneName) const;
  int FindSlotIndex(std::string_view slotName) const;
  const BoneData* FindBone(std::string_view boneName) const;
  const SlotData* FindSlot(std::string_view slotName) const;
  const Skin* FindSkin(std::string_view skinName) const;
  const Skin& defaultSkin() const { return *skins.front(); }
  const Animation* FindAnimation(std::string_view animationName) const;
  std::shared_ptr<const Animation> FindAnimationShared(std::string_view animationName) const;
  // The blend time from one animation to another: a pair's own setting, else defaultMix.
  float MixDuration(std::string_view from, std::string_view to) const;
};

}  // namespace engine
