#pragma once
// Simple particles simulated as data for the renderer: emitted at a rate (and in
// bursts via Emit) from a circle around the object's pivot, flying outwards within
// an angle range, pulled by gravity, fading out over their lifetime. Particle
// positions are in the object's local space. Each system draws from its own seeded
// stream, so it never disturbs the game's Random.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 10;
    float rotation = 0;
    Color color;
};

class ParticleSystem : public Component {
public:
    float emissionRate = 10;  // particles per second while playing
    float duration = 1;       // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    int maxParticles = 200;
    float startLifetime = 1;
    float startSpeed = 200;      // canvas units per second
    float startSpeedRandom = 0;  // +- range
    float startSize = 20;
    float startSizeRandom = 0;
    Color startColor = Color::white();
    bool fadeOut = true;    // alpha goes to 0 over the lifetime
    float shapeRadius = 0;  // emit from a circle of this radius
    float angleMin = 0;     // emission direction range, degrees
    float angleMax = 360;
    Vec2 gravity{0, 0};  // canvas units per second squared
    Sprite sprite;       // empty: round dots
    std::uint32_t randomSeed = 1;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear();
    void Emit(int count);
    // Advances the simulation by dt seconds (Update does this with game time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;

private:
    float Next01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    std::uint32_t rng_ = 1;
    bool seeded_ = false;
};

}  // namespace engine
