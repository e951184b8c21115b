// Posing a figure: setup pose, world transforms, skins and attachments by name, mirroring.
#include "engine/anim/Skeleton.h"

#include <cmath>
#include <cstring>

namespace engine {

// The x axis lands on (a, b), so the angle includes parents and flip: an unturned bone in a
// flipped figure reads 180, not 0.
float Bone::worldRotation() const { return std::atan2(world.b, world.a) * RAD2DEG; }

// Bones and slots keep raw pointers into the shared data, which data_ holds alive as long as the
// skeleton. Poses are set before the world update, which reads them.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b.pose = b.data->setup;
}

// Each slot is emptied before its setup name is applied, so SetAttachment looks the name up afresh
// in the current skin and a slot without a setup name ends up empty.
void Skeleton::SetSlotsToSetupPose() {
  for (auto& s : slots_) {
    s.color = s.data->color;
    s.attachmentName.clear();
    s.attachment = nullptr;
    if (!s.data->attachment.empty()) SetAttachment(s.data->index, s.data->attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  Affine2D rootSpace;
  // Flip and scale enter only at the root and reach the other bones through their parents. With
  // scale 2 and flip, a root-space point (1, 3) lands on (-2, 6).
  rootSpace.a = flipX_ ? -scale_ : scale_;
  rootSpace.d = scale_;
  // One pass is enough because a parent comes before its children in the list, so its world
  // transform is already new when they multiply by it.
  for (auto& b : bones_) {
    const BonePose& p = b.pose;
    const Affine2D local = Affine2D::TRS({p.x, p.y}, p.rotation, {p.scaleX, p.scaleY});
    b.world = (b.parent < 0 ? rootSpace : bones_[b.parent].world) * local;
  }
}

// The index found in the shared data serves for bones_ too, since both lists have the same order
// and length.
Bone* Skeleton::FindBone(std::string_view name) {
  const int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}
const Bone* Skeleton::FindBone(std::string_view name) const {
  const int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}
Slot* Skeleton::FindSlot(std::string_view name) {
  const int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}
const Slot* Skeleton::FindSlot(std::string_view name) const {
  const int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}

bool Skeleton::SetBoneRotation(std::string_view bone, float degrees) {
  Bone* b = FindBone(bone);
  if (!b) return false;
  b->pose.rotation = degrees;
  return true;
}

Vec2 Skeleton::BoneWorldPosition(std::string_view bone) const {
  const Bone* b = FindBone(bone);
  return b ? b->worldPosition() : Vec2{};
}

bool Skeleton::SetSkin(std::string_view skinName) {
  const Skin* next = nullptr;
  if (!skinName.empty()) {
    // The look-up goes before any change, so an unknown name leaves the old skin and slots as they
    // were.
    next = data_->FindSkin(skinName);
    if (!next) return false;
  }
  skin_ = next;
  // Slots keep the attachment names they show; the new skin decides what those names draw.
  for (auto& s : slots_) {
    if (s.attachmentName.empty()) continue;
    // This can give null when neither skin has the name. The slot then draws nothing but keeps the
    // name, so a later skin can fill it again.
    s.attachment = GetAttachment(s.data->index, s.attachmentName);
  }
  return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view attachmentName) const {
  // A skin needs to hold only what differs from the default one; a name it lacks falls through to
  // the default skin.
  if (skin_)
    if (const Attachment* a = skin_->Find(slot, attachmentName)) return a;
  return data_->defaultSkin().Find(slot, attachmentName);
}

const Attachment* Skeleton::GetAttachment(std::string_view slot, std::string_view attachmentName) const {
  const int i = data_->FindSlotIndex(slot);
  return i < 0 ? nullptr : GetAttachment(i, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachmentName) {
  const int i = data_->FindSlotIndex(slot);
  return i >= 0 && SetAttachment(i, attachmentName);
}

bool Skeleton::SetAttachment(int slot, std::string_view attachmentName) {
  if (slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
  Slot& s = slots_[slot];
  if (attachmentName.empty()) {
    s.attachmentName.clear();
    s.attachment = nullptr;
    return true;
  }
  // The shortcut needs a non-null attachment: a slot that only remembers a name is looked up
  // again.
  if (s.attachment && s.attachmentName == attachmentName) return true;
  const Attachment* a = GetAttachment(slot, attachmentName);
  // The slot's setup name is a placeholder that a skin may leave unfilled (a miner's skin has
  // no shield): the slot stays empty but keeps the name, so a later skin that fills it shows it.
  if (!a && attachmentName != s.data->attachment) return false;
  s.attachmentName.assign(attachmentName);
  s.attachment = a;
  return true;
}

namespace {
// Channels multiply, so a white tint changes nothing and two half alphas give a quarter.
Color Tint(Color c, Color t) { return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a}; }

// A bone that only turns, mirrors and scales evenly carries its art rigidly; a squashed one
// does not (its strokes keep their width in skeleton space while their shape stretches).
bool Rigid(const Affine2D& m) {
  // The tolerance grows with the matrix, so large and tiny figures are judged alike. Even scaling
  // by 2 gives a = d = 2 and passes; scaling by 2 and 1 leaves a - d = 1 and fails. An all-zero
  // matrix would match both patterns, hence the k > 0 test.
  const float k = std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d);
  const float eps = 1e-5f * k;
  const bool turned = std::fabs(m.a - m.d) <= eps && std::fabs(m.b + m.c) <= eps;
  const bool mirrored = std::fabs(m.a + m.d) <= eps && std::fabs(m.b - m.c) <= eps;
  return k > 0 && (turned || mirrored);
}
}  // namespace

void Skeleton::Draw(ShapeList& out, const Palette& palette) const {
  // Origins are recorded only if the list is empty or already has them, so a list begun without
  // origins does not get them for just some of its shapes.
  const bool origins = out.shapes.empty() || out.HasOrigins();
  for (const Slot& slot : slots_) {
    if (!slot.attachment) continue;
    const Affine2D& m = bones_[slot.data->bone].world;
    // Widths and radii are single numbers, so they take the mean scale: on a squashed bone a
    // circle stays round while polygon points stretch.
    const float k = m.MeanScale();
    const Color tint = slot.color.Resolve(palette);
    const bool rigid = origins && Rigid(m);
    // The slot index sits above the low 20 bits, which count the shapes within the slot: slot 3
    // starts at 3145728.
    uint32_t serial = static_cast<uint32_t>(slot.data->index) << 20;
    for (const AttachmentShape& shape : slot.attachment->shapes) {
      if (origins) {
        // The slot, the shape's place in its attachment and its first point tell skins apart.
        uint32_t x = 0, y = 0;
        if (!shape.points.empty()) {
          // Copies the float's raw bits into an integer for hashing, without breaking aliasing
          // rules.
          std::memcpy(&x, &shape.points[0].x, sizeof x);
          std::memcpy(&y, &shape.points[0].y, sizeof y);
        }
        // A null shape marks art that is not carried rigidly. The serial still advances for it, so
        // the numbers of later shapes in the slot do not depend on the pose.
        out.origins.push_back({rigid ? &shape : nullptr, serial++ ^ (x * 2654435761u) ^ (y * 40503u), m});
      }
      const Color fill = Tint(shape.color.Resolve(palette), tint);
      const Color edge = Tint(shape.outlineColor.Resolve(palette), tint);
      switch (shape.kind) {
        case AttachmentShapeKind::LINE: {
          // scratch_ is shared by all draws of this skeleton to save allocations, so two threads
          // must not draw the same one at once.
          scratch_.clear();
          for (Vec2 p : shape.points) scratch_.push_back(m.Apply(p));
          out.Polyline(scratch_.data(), static_cast<uint32_t>(scratch_.size()), shape.width * k, fill, shape.closed);
          break;
        }
        case AttachmentShapeKind::CIRCLE:
          out.Circle(m.Apply(shape.points[0]), shape.radius * k, fill, shape.width * k, edge);
          break;
        case AttachmentShapeKind::POLYGON: {
          scratch_.clear();
          for (Vec2 p : shape.points) scratch_.push_back(m.Apply(p));
          out.Polygon(scratch_.data(), static_cast<uint32_t>(scratch_.size()), fill, shape.width * k, edge);
          break;
        }
      }
    }
  }
}

}  // namespace engine
