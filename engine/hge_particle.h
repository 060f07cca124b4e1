// Particle definitions (parsed from .psi files, format in docs/formats.md) and particle systems.
#pragma once

#include <cstddef>

#include "engine/hge_rect.h"
#include "engine/hge_types.h"

class HGE;
class hgeSprite;

// What a particle system emits. The sprite is chosen by the caller, not by the file.
struct hgeParticleSystemInfo {
    hgeSprite* sprite = nullptr;                     // not owned
    int emission = 0;                                // particles per second
    float lifetime = 0;                              // seconds the emitter runs; -1 runs for ever
    float particleLifeMin = 0, particleLifeMax = 0;  // seconds
    float direction = 0;                             // radians, 0 pointing right, growing clockwise
    float spread = 0;                                // radians around the direction
    bool relative = false;                           // direction relative to the emitter's movement
    float speedMin = 0, speedMax = 0;                // pixels per second
    float gravityMin = 0, gravityMax = 0;            // pixels per second squared, downwards
    float radialAccelMin = 0, radialAccelMax = 0;    // away from the emitter
    float tangentialAccelMin = 0, tangentialAccelMax = 0;
    float sizeStart = 1, sizeEnd = 1, sizeVar = 0;  // sprite scale; variation 0..1
    float spinStart = 0, spinEnd = 0, spinVar = 0;  // radians per second
    hgeColorF colorStart, colorEnd;
    float colorVar = 0, alphaVar = 0;  // 0..1
    int blend = hgeBlend::Additive;
};

// Parses a particle definition file's bytes. False (and *info untouched) when the text is not a
// valid definition.
bool hgeParseParticleInfo(const void* data, std::size_t size, hgeParticleSystemInfo* info);

class hgeParticleSystem {
  public:
    static constexpr int MaxParticles = 500;

    // Copies the definition. fps 0 updates by the time given to Update; a positive fps updates
    // in fixed steps of 1/fps.
    explicit hgeParticleSystem(const hgeParticleSystemInfo* info, float fps = 0.0f);
    hgeParticleSystem(const hgeParticleSystem&) = delete;
    hgeParticleSystem& operator=(const hgeParticleSystem&) = delete;
    ~hgeParticleSystem();

    void Render();
    // Moves the emitter to (x, y) and starts it (restarting a running one).
    void FireAt(float x, float y);
    void Fire();
    // Stops emitting; with killParticles the live particles vanish too.
    void Stop(bool killParticles = false);
    void Update(float seconds);
    // Moves the emitter; live particles move along only when moveParticles is set.
    void MoveTo(float x, float y, bool moveParticles = false);
    void GetPosition(float* x, float* y) const;

    // Seconds since firing; -2 once the emitter has stopped (or before it was fired).
    float GetAge() const { return age_; }
    int GetParticlesAlive() const { return alive_; }
    // Box around the live particles (clean when none).
    hgeRect* GetBoundingBox(hgeRect* rect) const;

    hgeParticleSystemInfo info;

  private:
    struct Particle {
        float x, y, vx, vy;
        float gravity, radialAccel, tangentialAccel;
        float spin, spinDelta;
        float angle;  // the sprite's rotation, turned by spin
        float size, sizeDelta;
        hgeColorF color, colorDelta;
        float age, terminalAge;
    };
    void Step(float dt);

    HGE* hge_;
    float fps_;
    float residue_ = 0;
    float age_ = -2.0f;
    float emissionResidue_ = 0;
    float x_ = 0, y_ = 0, prevX_ = 0, prevY_ = 0;
    int alive_ = 0;
    Particle particles_[MaxParticles];
};
