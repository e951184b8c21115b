// The statue turret's shot: two beam lines from the turret to an enemy that sweep across it
// for 1.5 s while burning it every 0.1 s; the burn goes on, unseen, until the object returns
// to its pool at 3 s.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class AudioSource;
class LineRenderer;
class ParticleSystem;
}  // namespace engine

namespace veloria {

class Team;
class Unit;

class LazerBeam : public engine::Component {
 public:
  // ---- Fields, in declaration order ----
  float lazerLifeTime = 1.5f;
  float damageFrequency = 0.1f;
  float lastDamageTime = 0;
  Unit* target = nullptr;
  float damagePerSecond = 0;
  engine::Vec3 lazerOrigin, lazerOrigin2;
  engine::Vec3 lazerEndpointA, lazerEndpointB;
  engine::LineRenderer* lazerRenderer = nullptr;
  engine::LineRenderer* lazerRenderer2 = nullptr;
  float t = 0;
  bool endSoundPlayed = false;
  engine::ParticleSystem* groundSmoke = nullptr;
  Team* team = nullptr;
  // The hum while the beam is drawn and the crackle at its end (sound library names), and the
  // beam's own sources that play them: the hum loops until the lines go out.
  std::string loopSound;
  std::string endSound;
  engine::AudioSource* loopSource = nullptr;
  engine::AudioSource* endSource = nullptr;

  void OnCreate() override;
  void Init(Unit* unit, float damagePerSecond, Team* team);
  void OnFrame() override;
  void OnPhysicsStep() override;
  // The point the beam strikes now.
  engine::Vec3 EndPoint() const;
  bool IsDrawn() const;

 private:
  void Draw();
};

}  // namespace veloria
