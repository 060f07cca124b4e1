// hgeParticleSystem: an emitter that spawns, moves, ages and draws up to 500 particles.
#include "engine/hge_particle.h"

#include <algorithm>
#include <cmath>

#include "engine/hge.h"
#include "engine/hge_sprite.h"

namespace {

// Fixed-step updates run at most this many steps per call, so a long pause cannot stall a
// frame.
constexpr int kMaxSteps = 200;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel is cut down to a byte, not rounded, so 0.5 becomes 127. Clamping comes first
// because Step adds to the colours without limiting them, and a float outside a byte's range has
// no defined conversion.
uint32_t ArgbOf(const hgeColorF& c) {
    return hgeArgb(uint8_t(Clamp01(c.a) * 255.0f), uint8_t(Clamp01(c.r) * 255.0f),
                   uint8_t(Clamp01(c.g) * 255.0f), uint8_t(Clamp01(c.b) * 255.0f));
}

}  // namespace

// A null definition leaves the defaults, whose emission of 0 spawns nothing. A negative or NaN fps
// becomes 0, so Update then steps by the time it is given. The engine reference taken here is
// given back by the destructor.
hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* definition, float fps)
    : hge_(hgeCreate(HGE_VERSION)), fps_(fps > 0 ? fps : 0.0f) {
    if (definition != nullptr)
        info = *definition;
}

hgeParticleSystem::~hgeParticleSystem() {
    if (hge_ != nullptr)
        hge_->Release();
}

// Particles of an earlier burst stay where they are and live out their time, since neither Stop
// nor MoveTo is asked to touch them.
void hgeParticleSystem::FireAt(float x, float y) {
    Stop(false);
    MoveTo(x, y, false);
    prevX_ = x;  // a new burst starts at its point, not along a path from the old one
    prevY_ = y;
    Fire();
}

// An age of 0 or more is what lets Step emit. Dropping the leftover fraction makes a restarted
// emitter count its first particle from zero.
void hgeParticleSystem::Fire() {
    age_ = 0;
    emissionResidue_ = 0;
}

// A negative age only switches emission off; Step goes on moving and ageing the live particles
// until each reaches its terminal age.
void hgeParticleSystem::Stop(bool killParticles) {
    age_ = -2.0f;
    if (killParticles)
        alive_ = 0;
}

void hgeParticleSystem::MoveTo(float x, float y, bool moveParticles) {
    if (moveParticles) {
        float dx = x - x_, dy = y - y_;
        for (int i = 0; i < alive_; ++i) {
            particles_[i].x += dx;
            particles_[i].y += dy;
        }
        // The previous position shifts by the same amount, so Step does not take this jump for
        // movement: it neither spreads new particles along it nor turns a relative direction.
        prevX_ += dx;
        prevY_ += dy;
    }
    x_ = x;
    y_ = y;
}

void hgeParticleSystem::GetPosition(float* x, float* y) const {
    if (x != nullptr)
        *x = x_;
    if (y != nullptr)
        *y = y_;
}

void hgeParticleSystem::Update(float seconds) {
    // The comparison is negated so that NaN is turned away too, together with zero and negative
    // times.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    if (fps_ <= 0) {
        Step(seconds);
        return;
    }
    const float step = 1.0f / fps_;
    residue_ += seconds;
    int steps = 0;
    // Time too short for a whole step waits in residue_ for the next call. At 50 fps a step is
    // 0.02 s, so an Update of 0.05 s runs two steps and keeps about 0.01 s.
    while (residue_ >= step && steps < kMaxSteps) {
        Step(step);
        residue_ -= step;
        ++steps;
    }
    // Once the limit is hit, the time still owed is dropped; otherwise the backlog would be
    // carried into the following calls. At 50 fps the limit comes to 4 seconds.
    if (steps == kMaxSteps)
        residue_ = 0;
}

void hgeParticleSystem::Step(float dt) {
    if (age_ >= 0) {
        age_ += dt;
        // A negative lifetime skips this test and runs on. Expiry is decided before the emission
        // below, so the step that reaches the lifetime emits nothing, and a lifetime of 0 ends
        // without a single particle.
        if (info.lifetime >= 0 && age_ >= info.lifetime)
            age_ = -2.0f;
    }

    // The index advances only past a survivor. After a removal, slot i holds the particle moved in
    // from the end, which still needs its own update in this step. The order of particles is
    // therefore not kept.
    for (int i = 0; i < alive_;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.terminalAge) {
            p = particles_[--alive_];  // the last one takes the dead one's place
            continue;
        }
        // Radial acceleration points away from the emitter, tangential a quarter turn
        // clockwise from it.
        float rx = p.x - x_, ry = p.y - y_;
        float length = std::sqrt(rx * rx + ry * ry);
        // A particle exactly on the emitter has no direction away from it. Its rx and ry stay 0,
        // so only gravity acts on it, and the division by zero is avoided.
        if (length > 0) {
            rx /= length;
            ry /= length;
        }
        float ax = rx * p.radialAccel - ry * p.tangentialAccel;
        float ay = ry * p.radialAccel + rx * p.tangentialAccel + p.gravity;
        // Velocity changes before position, and spin before angle, so an acceleration already
        // shows in the step that applies it.
        p.vx += ax * dt;
        p.vy += ay * dt;
        p.x += p.vx * dt;
        p.y += p.vy * dt;
        p.spin += p.spinDelta * dt;
        p.angle += p.spin * dt;
        p.size += p.sizeDelta * dt;
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        ++i;
    }

    // Emission comes after the movement loop, so new particles keep their starting place and age 0
    // until the next step.
    if (age_ >= 0) {
        // Fractions of a particle carry over between steps: emission 30 with dt 0.02 adds 0.6, so
        // the first step emits none, and the second reaches 1.2, emits one and keeps 0.2.
        // Particles that find no free slot are dropped, not owed, because the whole count is
        // subtracted either way.
        emissionResidue_ += float(info.emission) * dt;
        int count = int(emissionResidue_);
        emissionResidue_ -= float(count);
        // The movement since the last step, for direction-relative emitters.
        float moveX = x_ - prevX_, moveY = y_ - prevY_;
        float heading = moveX != 0 || moveY != 0 ? std::atan2(moveY, moveX) : 0.0f;
        for (int n = 0; n < count && alive_ < MaxParticles; ++n) {
            Particle& p = particles_[alive_++];
            // Each particle starts at a random point of the path covered since the last step, so a
            // fast emitter leaves a trail instead of separate clumps.
            float along = hge_->Random_Float(0, 1);
            p.x = prevX_ + moveX * along;
            p.y = prevY_ + moveY * along;
            p.age = 0;
            // The floor of 0.001 s keeps the divisions by terminalAge below finite.
            p.terminalAge =
                std::max(0.001f, hge_->Random_Float(info.particleLifeMin, info.particleLifeMax));
            float direction = info.direction + (info.relative ? heading : 0.0f);
            // The spread is the full width of the fan: 1 radian gives up to 0.5 to either side.
            float angle = direction + hge_->Random_Float(-0.5f, 0.5f) * info.spread;
            float speed = hge_->Random_Float(info.speedMin, info.speedMax);
            p.vx = std::cos(angle) * speed;
            p.vy = std::sin(angle) * speed;
            p.gravity = hge_->Random_Float(info.gravityMin, info.gravityMax);
            p.radialAccel = hge_->Random_Float(info.radialAccelMin, info.radialAccelMax);
            p.tangentialAccel =
                hge_->Random_Float(info.tangentialAccelMin, info.tangentialAccelMax);
            // Variation moves the start value part of the way towards the end value.
            p.size = hge_->Random_Float(
                info.sizeStart, info.sizeStart + (info.sizeEnd - info.sizeStart) * info.sizeVar);
            // The rate carries the size from its random start to sizeEnd at the end of its life.
            // With sizeStart 1, sizeEnd 3 and sizeVar 0.5 the start lies in 1..2; a start of 2 and
            // a life of 4 s give 0.25 per second. Spin and colours work the same way.
            p.sizeDelta = (info.sizeEnd - p.size) / p.terminalAge;
            p.spin = hge_->Random_Float(
                info.spinStart, info.spinStart + (info.spinEnd - info.spinStart) * info.spinVar);
            p.spinDelta = (info.spinEnd - p.spin) / p.terminalAge;
            p.angle = 0;
            const hgeColorF& c0 = info.colorStart;
            const hgeColorF& c1 = info.colorEnd;
            p.color.r = hge_->Random_Float(c0.r, c0.r + (c1.r - c0.r) * info.colorVar);
            p.color.g = hge_->Random_Float(c0.g, c0.g + (c1.g - c0.g) * info.colorVar);
            p.color.b = hge_->Random_Float(c0.b, c0.b + (c1.b - c0.b) * info.colorVar);
            p.color.a = hge_->Random_Float(c0.a, c0.a + (c1.a - c0.a) * info.alphaVar);
            p.colorDelta.r = (c1.r - p.color.r) / p.terminalAge;
            p.colorDelta.g = (c1.g - p.color.g) / p.terminalAge;
            p.colorDelta.b = (c1.b - p.color.b) / p.terminalAge;
            p.colorDelta.a = (c1.a - p.color.a) / p.terminalAge;
        }
    }
    // This is updated while the emitter is stopped as well, so a later Fire does not spread its
    // first particles over everything travelled in between.
    prevX_ = x_;
    prevY_ = y_;
}

void hgeParticleSystem::Render() {
    hgeSprite* sprite = info.sprite;
    if (sprite == nullptr || alive_ == 0)
        return;
    // The sprite is shared with the scene's graphics; give it back as it was.
    uint32_t colors[4];
    for (int c = 0; c < 4; ++c) colors[c] = sprite->GetColor(c);
    int blend = sprite->GetBlendMode();
    sprite->SetBlendMode(info.blend);
    for (int i = 0; i < alive_; ++i) {
        const Particle& p = particles_[i];
        sprite->SetColor(ArgbOf(p.color));
        sprite->RenderEx(p.x, p.y, p.angle, p.size);
    }
    for (int c = 0; c < 4; ++c) sprite->SetColor(colors[c], c);
    sprite->SetBlendMode(blend);
}

// The box is built from the particles' positions alone; the size of the sprite drawn at them is
// not counted.
hgeRect* hgeParticleSystem::GetBoundingBox(hgeRect* rect) const {
    if (rect == nullptr)
        return nullptr;
    rect->Clear();
    for (int i = 0; i < alive_; ++i) rect->Encapsulate(particles_[i].x, particles_[i].y);
    return rect;
}
