// A unit figure drawn from a rig of content/skeletons (the shared humanoid): the UnitSkeleton
// the unit rules talk to, played by the engine's skeleton runtime beside it on the figure object.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "game/units/UnitSkeleton.h"

namespace veloria {

class RigSkeleton : public UnitSkeleton {
 public:
  // Adds the runtime (SkeletonAnimation and its renderer) and this adapter to `figure`.
  static RigSkeleton& AddTo(engine::SceneObject& figure, std::shared_ptr<const engine::SkeletonData> data);

  engine::SkeletonAnimation* runtime = nullptr;
  // For a class whose rules read the figure's bones as its animation plays (the bow hand,
  // the throwing hand): its figure is posed every frame.
  static void PoseEveryFrame(UnitSkeleton* skeleton);

  bool HasEntry(int track) const override { return Entry(track) != nullptr; }
  const std::string& AnimationName(int track) const override;
  bool Loops(int track) const override;
  float AnimationTime(int track) const override;
  float AnimationEnd(int track) const override;
  float TrackTime(int track) const override;
  void SetTrackTime(int track, float seconds) override;
  float TimeScale(int track) const override;
  void SetTimeScale(int track, float scale) override;
  bool HasNext(int track) const override;
  const std::string& NextAnimationName(int track) const override;
  void SetNextTimeScale(int track, float scale) override;
  bool HasAnimation(const std::string& name) const override;
  bool SetAnimation(int track, const std::string& name, bool loop, bool withEvents = true) override;
  bool AddAnimation(int track, const std::string& name, bool loop) override;
  void ClearTrack(int track) override;
  void FadeOutTrack(int track, float seconds) override;
  void ApplyNow() override;
  void Advance(float seconds) override;
  void SetAutoAdvance(bool automatic) override;
  bool CreateRunWithArmsAnimation(const std::string& source, const std::string& name) override;
  void SetToSetupPose() override;
  bool HasSlot(const std::string& slot) const override;
  bool SetAttachment(const std::string& slot, const std::string& attachment) override;
  std::string Attachment(const std::string& slot) const override;
  void SetSkin(const std::string& skin) override;
  std::string Skin() const override { return skin_; }
  engine::Bounds RendererBounds() const override;
  void SetSortingLayer(const std::string& layer) override;
  void SetTeamColours(bool friendly) override;

 private:
  engine::TrackEntry* Entry(int track) const;
  engine::TrackEntry* EntryToChange(int track);
  // Animations built at run time ("RunWithOnlyArms") and the silent copies used as guard overlays.
  std::shared_ptr<const engine::Animation> Find(const std::string& name, bool withEvents);
  std::map<std::string, std::shared_ptr<const engine::Animation>> built_;
  std::map<std::string, std::shared_ptr<const engine::Animation>> silent_;
  std::string skin_;
  bool autoAdvance_ = true;
};

}  // namespace veloria
