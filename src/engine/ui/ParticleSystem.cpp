/*
 * Keeps a list of live particles and advances it each update while the system plays or particles
 * remain. A step ages and moves the existing particles, drops the expired ones, then emits new
 * ones, which therefore first move on the following step.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

float ParticleSystem::Next01() {
    // xorshift32: small, and independent of the game's stream.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits over 2^24 fit a float exactly, so the result is in 0..1 and never reaches 1.
    return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (!seeded_) {
        // Xorshift would stay at zero forever, so a zero seed becomes 1. Seeding happens once;
        // playing again continues the stream.
        rng_ = randomSeed ? randomSeed : 1u;
        seeded_ = true;
    }
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (!seeded_) {
        rng_ = randomSeed ? randomSeed : 1u;
        seeded_ = true;
    }
    // Particles beyond maxParticles are dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (angleMin + (angleMax - angleMin) * Next01()) * Mathf::Deg2Rad;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        Particle p;
        // The square root spreads particles evenly over the circle's area: a draw of 0.25 lands at
        // half the radius.
        p.position = dir * (shapeRadius * std::sqrt(Next01()));
        p.velocity = dir * (startSpeed + (Next01() * 2 - 1) * startSpeedRandom);
        p.size = std::max(0.f, startSize + (Next01() * 2 - 1) * startSizeRandom);
        p.lifetime = std::max(1e-3f, startLifetime);
        p.rotation = angle * Mathf::Rad2Deg;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (fadeOut) p.color.a = startColor.a * std::max(0.f, 1.f - p.age / p.lifetime);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        cycleTime_ += dt;
        emitCarry_ += emissionRate * dt;
        // The fraction carries over: at rate 10 and dt 0.25, 2.5 emits 2 and keeps 0.5, so the
        // next step emits 3.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (!loop && cycleTime_ >= duration) emitting_ = false;
    }
    // A non-looping system counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Update() {
    if (IsAlive()) Simulate(Time::deltaTime());
}

}  // namespace engine
