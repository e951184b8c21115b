// Simple particles for effects: stone chips, sparks, blood, dust, rain, flames. Emitted in
// bursts (Emit) or continuously while emission is on; each flies with its velocity under
// gravity and drag, and shrinks and fades over its life. Drawn as dots or short streaks.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RendererComponent.h"
#include "engine/render/VectorShape.h"

namespace engine {

enum class ParticleShape : uint8_t { DOT, STREAK };

struct ParticleSettings {
  int maxParticles = 200;
  float emissionRate = 0;            // per second while emitting
  Vec2 lifetime{0.6f, 1.0f};         // seconds, min and max
  Vec2 speed{1.0f, 2.0f};            // world units per second
  float direction = 90;              // degrees; 90 is straight up
  float spread = 360;                // width of the cone of directions, degrees
  Vec2 emitExtents{0, 0};            // half size of the box particles start in
  float gravity = 0;                 // world units per second squared, downwards
  float drag = 0;                    // v <- v / (1 + dt * drag)
  Vec2 startSize{0.05f, 0.08f};      // diameter, min and max
  float endSize = 0.3f;              // size at the end of life, as a multiple of the start
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  ParticleShape shape = ParticleShape::DOT;
  float streakSeconds = 0.04f;       // a streak is as long as this many seconds of flight
  bool emitOnEnable = false;         // emission switched on when the object becomes active
  bool unscaledTime = false;
};

class ParticleSystem : public RendererComponent {
 public:
  ParticleSettings settings;

  // A burst at the object's position (or at `position`, world units).
  void Emit(int count);
  void Emit(int count, Vec3 position);
  // Continuous emission on / off; live particles finish their lives either way.
  void Play() { emitting_ = true; }
  void Stop(bool clear = false);
  void SetEmission(bool on) { emitting_ = on; }
  bool emitting() const { return emitting_; }
  void Clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }

  // Advances by dt seconds (called every frame with the clock's delta).
  void Step(float dt);

  void OnEnable() override;
  void OnFrame() override;
  void Submit(DrawList& list, const Camera2D& camera) override;
  RenderBounds Bounds() const override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1, size = 0.05f;
  };
  void Spawn(Vec2 at);

  std::vector<Particle> particles_;
  ShapeList shapes_;
  bool emitting_ = false;
  float emitDebt_ = 0;
};

}  // namespace engine
