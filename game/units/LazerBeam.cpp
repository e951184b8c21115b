/*
 * Runs one beam shot from a pooled object. Init fixes the two origins and the two ends of the
 * sweep, OnFrame advances t, redraws and winds the shot down, and OnPhysicsStep deals the damage
 * on its own timer. Both lines meet at EndPoint, which t moves from lazerEndpointA to
 * lazerEndpointB. Init also resets the clock, the sound flag and the line renderers left by an
 * earlier shot, so it has to run again when the object is reused.
 */
#include "game/units/LazerBeam.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/Team.h"
#include "game/units/Statue.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Vec3;

namespace {
float Now() { return static_cast<float>(engine::Clock::Now()); }

// The first clip of a library sound; none until the sound manager has loaded (headless runs).
const engine::AudioClip* Clip(const std::string& sound) {
  auto* manager = engine::SoundManager::instance;
  if (!manager || sound.empty()) return nullptr;
  auto it = manager->sounds.find(sound);
  // The || binds tighter than the ?:, so an unknown name and a name with an empty clip list both
  // give null.
  return it == manager->sounds.end() || it->second.empty() ? nullptr : it->second.front();
}

void Start(engine::AudioSource* source, const std::string& sound, bool loop) {
  if (!source) return;
  source->Stop();
  source->SetClip(Clip(sound));
  source->voice().SetLoop(loop);
  if (auto* manager = engine::SoundManager::instance)
    source->voice().SetOutputGroup(manager->GetMixerGroup(engine::SoundManager::DEFAULT));
  // Without a clip the source just stays stopped.
  if (source->clip()) source->Play();
}
}  // namespace

void LazerBeam::OnCreate() {
  if (lazerRenderer) lazerRenderer->SetSortingLayer("Stage");
  if (lazerRenderer2) lazerRenderer2->SetSortingLayer("Stage");
}

void LazerBeam::Init(Unit* unit, float rate, Team* firingTeam) {
  target = unit;
  damagePerSecond = rate;
  team = firingTeam;
  Vec3 turret = object().position();
  if (firingTeam && firingTeam->statue) {
    // The beam leaves from the tower's animator if there is one, else from the statue, and without
    // a team or statue from the beam's own object.
    auto* statue = dynamic_cast<Statue*>(firingTeam->statue);
    turret = statue && statue->towerPowerAnimator ? statue->towerPowerAnimator->position()
                                                  : firingTeam->statue->position();
  }
  lazerOrigin = turret + Vec3{0, 0.01f, 0};
  lazerOrigin2 = turret + Vec3{0.14f, 0.01f, 0};
  // The two ends lie on opposite sides of the target: an offset of (0.6, 0.2) sweeps from +0.6,
  // +0.2 to -0.6, -0.2 and crosses the target halfway.
  const engine::Vec2 r = engine::Random::Engine().InsideUnitCircle();
  const Vec3 at = unit ? unit->position() : turret;
  lazerEndpointA = at + Vec3{r.x, r.y, 0};
  lazerEndpointB = at - Vec3{r.x, r.y, 0};
  // Counting from now makes the first burn wait a full damageFrequency.
  lastDamageTime = Now();
  if (lazerRenderer) lazerRenderer->SetEnabled(true);
  if (lazerRenderer2) lazerRenderer2->SetEnabled(true);
  t = 0;
  endSoundPlayed = false;
  if (endSource) endSource->Stop();
  Start(loopSource, loopSound, true);
  Draw();  // the lines stand from the first drawn frame
}

Vec3 LazerBeam::EndPoint() const {
  // At t = 0.75 of 1.5 s f is 0.5; past the lifetime the clamp holds the end at B, and a lifetime
  // of 0 goes there without dividing.
  const float f = lazerLifeTime > 0 ? engine::Clamp01(t / lazerLifeTime) : 1;
  return lazerEndpointA + (lazerEndpointB - lazerEndpointA) * f;
}

bool LazerBeam::IsDrawn() const { return lazerRenderer && lazerRenderer->enabled(); }

void LazerBeam::Draw() {
  const Vec3 end = EndPoint();
  if (groundSmoke) groundSmoke->object().SetPosition(end);
  if (lazerRenderer) {
    const Vec3 line[2] = {lazerOrigin, end};
    lazerRenderer->SetPositions(line, 2);
  }
  if (lazerRenderer2) {
    const Vec3 line[2] = {lazerOrigin2, end};
    lazerRenderer2->SetPositions(line, 2);
  }
}

void LazerBeam::OnFrame() {
  const float dt = engine::Clock::Delta();
  t += dt;
  Draw();
  const Vec3 end = EndPoint();
  // The sweep's far end follows a running target.
  if (target && target->rigidbody2d) {
    // Moving B alone bends the rest of the sweep after the target; the shift shows from the next
    // frame, as this one is already drawn.
    const engine::Vec2 v = target->rigidbody2d->velocity();
    lazerEndpointB = lazerEndpointB + Vec3{v.x, v.y, 0} * dt;
  }
  // With the default lifetime this starts after 1.24 s, and the flag stops later frames from
  // restarting it.
  if (t > lazerLifeTime - 0.26f && !endSoundPlayed) {
    endSoundPlayed = true;
    if (endSource) endSource->object().SetPosition(end);  // the crackle comes from where the beam strikes
    Start(endSource, endSound, false);
  }
  if (t > lazerLifeTime) {
    if (loopSource && loopSource->isPlaying()) loopSource->Stop();
    if (lazerRenderer) lazerRenderer->SetEnabled(false);
    if (lazerRenderer2) lazerRenderer2->SetEnabled(false);
    if (groundSmoke) groundSmoke->SetEmission(false);
  }
  if (t > 2 * lazerLifeTime) object().SetActive(false);
}

void LazerBeam::OnPhysicsStep() {
  const float now = Now();
  if (now - lastDamageTime > damageFrequency && target) {
    const float direction = team ? static_cast<float>(team->direction) : 1.0f;
    // A hit carries the rate times the interval, so 50 per second at 0.1 s burns 5. It names no
    // inflictor, is no head shot and can be blocked.
    target->Damage(damagePerSecond * damageFrequency, direction, nullptr, false, true);
    lastDamageTime = now;
  }
}

}  // namespace veloria
