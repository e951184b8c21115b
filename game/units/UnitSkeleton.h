// What a unit asks of its animated skeleton: two tracks of named animations (0 the body, 1 the
// guard overlay), slots and skins by name, renderer bounds and the "Hit" / "Sound" / "Mine"
// events. It sits on the unit's figure; the engine skeleton runtime implements it, and the tests
// use a scripted figure whose animations have known lengths.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace veloria {

struct AnimationEvent {
  std::string name;  // "Hit", "Sound", "Mine"
  std::string text;  // the sound name of a "Sound" event
  float number = 0;  // the volume of a "Sound" event (0 means 1)
};

class UnitSkeleton : public engine::Component {
 public:
  static constexpr int BODY = 0;
  static constexpr int GUARD = 1;

  // The current entry of a track. All reads are safe on an empty track (false, "", 0).
  virtual bool HasEntry(int track) const = 0;
  virtual const std::string& AnimationName(int track) const = 0;
  virtual bool Loops(int track) const = 0;
  virtual float AnimationTime(int track) const = 0;  // position in the animation (wraps when looping)
  virtual float AnimationEnd(int track) const = 0;   // the animation's end time
  virtual float TrackTime(int track) const = 0;      // seconds since the entry started
  virtual void SetTrackTime(int track, float seconds) = 0;
  virtual float TimeScale(int track) const = 0;
  virtual void SetTimeScale(int track, float scale) = 0;
  // The entry queued after the current one.
  virtual bool HasNext(int track) const = 0;
  virtual const std::string& NextAnimationName(int track) const = 0;
  virtual void SetNextTimeScale(int track, float scale) = 0;

  virtual bool HasAnimation(const std::string& name) const = 0;
  // Replaces what the track plays. False (and nothing changes) when the skeleton has no such
  // animation. `withEvents` false plays a silent copy (the guard overlay must not strike twice).
  virtual bool SetAnimation(int track, const std::string& name, bool loop, bool withEvents = true) = 0;
  // Queues after the current entry, with no delay.
  virtual bool AddAnimation(int track, const std::string& name, bool loop) = 0;
  virtual void ClearTrack(int track) = 0;
  virtual void FadeOutTrack(int track, float seconds) = 0;  // to empty
  virtual void ApplyNow() = 0;                              // pose the skeleton at once
  // Advances the tracks by `seconds` (fires events); the runtime calls it every frame itself,
  // SkeletonAnimatorWhenGamePaused calls it on unscaled time.
  virtual void Advance(float seconds) = 0;
  virtual void SetAutoAdvance(bool automatic) = 0;

  // "RunWithOnlyArms": the rotate/translate/scale timelines of bones named "*arm*" taken from
  // `source`, with the source's duration. False when `source` does not exist.
  virtual bool CreateRunWithArmsAnimation(const std::string& source, const std::string& name) = 0;

  virtual void SetToSetupPose() = 0;
  virtual bool HasSlot(const std::string& slot) const = 0;
  // Empty `attachment` empties the slot. False when there is no such slot (or attachment).
  virtual bool SetAttachment(const std::string& slot, const std::string& attachment) = 0;
  virtual std::string Attachment(const std::string& slot) const = 0;
  virtual void SetSkin(const std::string& skin) = 0;
  virtual std::string Skin() const = 0;

  virtual engine::Bounds RendererBounds() const = 0;
  virtual void SetSortingLayer(const std::string& layer) = 0;
  // The side's colours (the player's or the enemy's palette).
  virtual void SetTeamColours(bool friendly) {}

  // Called for every animation event.
  std::function<void(const AnimationEvent&)> onEvent;
};

}  // namespace veloria
