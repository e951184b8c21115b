// One figure's live pose: its bones' local transforms and world transforms, its slots'
// current attachments and its skin. Built from a shared SkeletonData; drawn as vector shapes
// in skeleton space (feet at the origin, facing +x unless flipped).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/render/Affine2D.h"
#include "engine/render/VectorShape.h"

namespace engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  BonePose pose;   // local, what animations and code set
  BonePose base;   // scratch: the pose under a blend (AnimationState)
  Affine2D world;  // skeleton space, after UpdateWorldTransform
  uint32_t rotateStamp = 0, translateStamp = 0, scaleStamp = 0;  // scratch for blending

  const std::string& name() const { return data->name; }
  Vec2 worldPosition() const { return {world.tx, world.ty}; }
  // The direction of the bone's x axis in skeleton space, in degrees.
  float worldRotation() const;
};

struct Slot {
  const SlotData* data = nullptr;
  std::string attachmentName;  // empty: none
  const Attachment* attachment = nullptr;
  ColorRef color;

  const std::string& name() const { return data->name; }
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  // Bones and slots back to the setup pose (attachments as the skin gives the setup names).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  // Recomputes every bone's world transform from the local poses (parents first).
  void UpdateWorldTransform();

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  Bone* FindBone(std::string_view name);
  const Bone* FindBone(std::string_view name) const;
  Slot* FindSlot(std::string_view name);
  const Slot* FindSlot(std::string_view name) const;

  // Local rotation of a bone in degrees (absolute, not an offset from setup). Call
  // UpdateWorldTransform (or draw) afterwards. False when there is no such bone.
  bool SetBoneRotation(std::string_view bone, float degrees);
  // A bone's origin in skeleton space (mirrored when flipped), from the last world update.
  // (0, 0) when there is no such bone.
  Vec2 BoneWorldPosition(std::string_view bone) const;

  // The skin: attachments are looked up in it first, then in "default". Slots showing an
  // attachment by name pick up the new skin's attachment of that name. False (and no change)
  // when the skin does not exist; an empty name goes back to the default skin alone.
  bool SetSkin(std::string_view skinName);
  const Skin* skin() const { return skin_; }
  const Attachment* GetAttachment(int slot, std::string_view attachmentName) const;
  const Attachment* GetAttachment(std::string_view slot, std::string_view attachmentName) const;
  // Shows `attachmentName` in the slot; an empty name empties it. False (and no change) when
  // the slot or the attachment does not exist.
  bool SetAttachment(std::string_view slot, std::string_view attachmentName);
  bool SetAttachment(int slot, std::string_view attachmentName);

  // Mirror the figure about its vertical axis (x -> -x), for a figure facing -x.
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipX() const { return flipX_; }
  // Uniform scale of the whole figure (a giant is the same rig, larger).
  void SetScale(float scale) { scale_ = scale; }
  float scale() const { return scale_; }

  // Appends every visible attachment, back to front, in skeleton space, colours from
  // `palette`. Uses the world transforms of the last UpdateWorldTransform.
  void Draw(ShapeList& out, const Palette& palette) const;

  // Used by AnimationState: a counter for blend marks.
  uint32_t NextStamp() { return ++stamp_ == 0 ? ++stamp_ : stamp_; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const Skin* skin_ = nullptr;
  bool flipX_ = false;
  float scale_ = 1;
  uint32_t stamp_ = 0;
  mutable std::vector<Vec2> scratch_;
};

}  // namespace engine
