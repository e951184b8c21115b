// Look-ups into a figure's shared data.
#include "engine/anim/SkeletonData.h"

#include "engine/anim/Animation.h"

namespace engine {

// A slot number outside the skin counts as not found, so callers need no range check of their own.
const Attachment* Skin::Find(int slot, std::string_view attachmentName) const {
  if (slot < 0 || slot >= static_cast<int>(bySlot_.size())) return nullptr;
  const auto& m = bySlot_[slot];
  auto it = m.find(attachmentName);
  return it == m.end() ? nullptr : &it->second;
}

// Unlike Find, a bad slot throws here, through at(). A repeated name overwrites the earlier
// attachment in place, so pointers already handed out then show the new art.
Attachment& Skin::Add(int slot, Attachment attachment) {
  std::string key = attachment.name;
  return bySlot_.at(slot)[key] = std::move(attachment);
}

SkeletonData::SkeletonData() = default;
SkeletonData::~SkeletonData() = default;

// Returns the stored index, which callers use to subscript the bone lists, so it must equal the
// bone's position in bones.
int SkeletonData::FindBoneIndex(std::string_view boneName) const {
  for (const auto& b : bones)
    if (b.name == boneName) return b.index;
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
  for (const auto& s : slots)
    if (s.name == slotName) return s.index;
  return -1;
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
  const int i = FindBoneIndex(boneName);
  return i < 0 ? nullptr : &bones[i];
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
  const int i = FindSlotIndex(slotName);
  return i < 0 ? nullptr : &slots[i];
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s->name() == skinName) return s.get();
  return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a->name() == animationName) return a.get();
  return nullptr;
}

// Shares ownership, so the animation can outlive this data, unlike the raw pointer from
// FindAnimation.
std::shared_ptr<const Animation> SkeletonData::FindAnimationShared(std::string_view animationName) const {
  for (const auto& a : animations)
    if (a->name() == animationName) return a;
  return nullptr;
}

// Pairs are one-way and the first match wins: with only Walk to Attack set to 0.2, Attack to Walk
// still takes defaultMix.
float SkeletonData::MixDuration(std::string_view from, std::string_view to) const {
  for (const auto& m : mixes)
    if (m.from == from && m.to == to) return m.duration;
  return defaultMix;
}

}  // namespace engine
