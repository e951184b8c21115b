// A unit figure that knows its animations only as timelines: a name, a length and the events
// ("Hit", "Sound", "Mine") at their moments. It runs the two tracks exactly as the rules read
// them (set, queue, clear, fade, track and animation times, time scales), with no bones drawn:
// the headless battle and the tests use it, and it is the reference for the drawn figure.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/units/UnitSkeleton.h"

namespace veloria {

struct TimelineClip {
  std::string name;
  float duration = 1;
  struct Event {
    float time = 0;
    AnimationEvent event;
  };
  std::vector<Event> events;  // in time order
};

class TimelineSkeleton : public UnitSkeleton {
 public:
  // The animation table (shared by every figure of one template).
  using ClipTable = std::map<std::string, TimelineClip>;
  std::shared_ptr<ClipTable> clips = std::make_shared<ClipTable>();
  // Renderer bounds around the object, before its scale: centre offset and half size.
  engine::Vec2 boundsOffset{0, 0.5f};
  engine::Vec2 boundsHalfSize{0.3f, 0.5f};
  std::map<std::string, std::string> slots;  // slot -> attachment ("" = empty)
  std::map<std::string, std::string> setupSlots;
  std::string skin;
  std::string sortingLayer;

  void AddClip(const std::string& name, float duration, std::vector<TimelineClip::Event> events = {});

  bool HasEntry(int track) const override;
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
  void ApplyNow() override {}
  void Advance(float seconds) override;
  void SetAutoAdvance(bool automatic) override { autoAdvance_ = automatic; }
  bool CreateRunWithArmsAnimation(const std::string& source, const std::string& name) override;
  void SetToSetupPose() override { slots = setupSlots; }
  bool HasSlot(const std::string& slot) const override { return slots.count(slot) > 0; }
  bool SetAttachment(const std::string& slot, const std::string& attachment) override;
  std::string Attachment(const std::string& slot) const override;
  void SetSkin(const std::string& s) override { skin = s; }
  std::string Skin() const override { return skin; }
  engine::Bounds RendererBounds() const override;
  void SetSortingLayer(const std::string& layer) override { sortingLayer = layer; }

  void OnFrame() override;

  static inline const std::string EMPTY_ANIMATION = "<empty>";

 private:
  struct Entry {
    const TimelineClip* clip = nullptr;  // null for the fade-out entry
    bool loop = false;
    bool withEvents = true;
    float trackTime = 0;
    float timeScale = 1;
    float fadeLeft = -1;  // >= 0 while fading to empty
    unsigned serial = 0;  // which entry this is (an event handler may replace it)
  };
  struct Queued {
    const TimelineClip* clip = nullptr;
    bool loop = false;
    float timeScale = 1;
    float startAt = 0;  // the current entry's track time at which it takes over
  };
  struct Track {
    bool has = false;
    Entry current;
    bool hasNext = false;
    Queued next;
  };
  void FireEvents(const Entry& e, float from, float to);
  const Track* TrackAt(int track) const;
  Track tracks_[2];
  bool autoAdvance_ = true;
  unsigned serial_ = 0;
};

}  // namespace veloria
