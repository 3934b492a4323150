/*
 * Simulates particles on the CPU and turns them into one mesh of quads for each view that sees
 * them. Update passes the frame time to Simulate, which ages and moves the living, removes the
 * dead and then calls spawn for new births; Emit calls spawn directly. Collect reads the particles
 * without changing them and rebuilds a mesh that is reused from call to call, so its contents
 * belong to the latest view collected. Stopping ends births only, while pausing or culling holds
 * back the Update step altogether.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneList.h"

namespace talon {
namespace {
// Shared by all systems that have no randomSeed: each steps it on at its first random number, so
// they don't play identical particles.
uint32_t nextSeed = 0x9E3779B9u;
}

ParticleSystem::~ParticleSystem() { SceneList<ParticleSystem>::Remove(this); }
void ParticleSystem::OnEnable() { SceneList<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { SceneList<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

float ParticleSystem::random01() {
    // xorshift32: cheap, and a seeded system replays the same particles. The seed is taken
    // at the first particle, so data and code may set it after creation.
    if (rng_ == 0) rng_ = randomSeed != 0 ? static_cast<uint32_t>(randomSeed) : (nextSeed += 0x6D2B79F5u);
    // Zero has to be replaced, because xorshift maps zero to zero and would return 0 for good.
    if (rng_ == 0) rng_ = 0x12345678u;
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Takes 24 bits, which a float holds exactly, so the result reaches 0 but stays below 1.
    return static_cast<float>(rng_ & 0xffffff) / 16777216.0f;
}

void ParticleSystem::Play() {
    // Only a stopped system restarts its clock; Play after Pause carries on with the emission time
    // already used.
    if (!playing_) elapsed_ = 0.0f;
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    particles_.clear();
    emitDebt_ = 0.0f;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::spawn() {
    // At the limit nothing is spawned and no error is raised; Simulate notices this by the
    // unchanged particle count.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vector3 dir;
    if (sphereShape) {
        // Picking z evenly between -1 and 1 covers the sphere evenly; picking the polar angle
        // evenly would crowd the poles.
        float z = random01() * 2 - 1, a = random01() * 6.2831853f, r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = Vector3(r * std::cos(a), r * std::sin(a), z);
    } else {
        // The cone angle is measured from the axis, so 25 tilts a particle by up to 25 degrees to
        // any side. The square root offsets the smaller area near the axis, where directions would
        // otherwise bunch up.
        float spread = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)) * std::sqrt(random01());
        float a = random01() * 6.2831853f;
        dir = Vector3(std::sin(spread) * std::cos(a), std::sin(spread) * std::sin(a), std::cos(spread));
    }
    Vector3 offset;
    if (spawnOnDisc && !sphereShape) {
        // The square root spreads births evenly by area: a random 0.25 gives half the radius, and
        // the disc inside half the radius is a quarter of the whole.
        const float a = random01() * 6.2831853f, r = shapeRadius * std::sqrt(random01());
        offset = Vector3(r * std::cos(a), r * std::sin(a), 0.0f);
    } else {
        offset = dir * shapeRadius * random01();
        // Cone births are flattened onto the local XY plane, across the axis, so a cone of angle 0
        // starts them all at the centre.
        if (!sphereShape) offset.z = 0.0f;
    }
    if (worldSpace) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(dir) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    // With 2 seconds and a variation of 0.25, lives run from 1.5 to 2.5 seconds. The floor of 0.01
    // keeps Collect from dividing by zero.
    p.lifetime = std::max(0.01f, startLifetime * (1.0f + lifetimeVariation * (random01() * 2 - 1)));
    p.size = startSize * (0.8f + 0.4f * random01());
    p.spin = randomSpin ? random01() * 6.2831853f : 0.0f;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    // Skipped time is not made up later; the particles go on from where they stood.
    if (RenderSystem::NobodyLooks()) return;  // particles are only ever seen
    if (!paused_ && !culled()) Simulate(Time::deltaTime);
}

bool ParticleSystem::culled() const {
    if (cullDistance <= 0.0f) return false;
    const Camera* eye = Camera::main();
    if (!eye) return false;
    const Vector3 d = eye->transform()->position() - transform()->position();
    // Compares squares to save a square root.
    return Dot(d, d) > cullDistance * cullDistance;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    const Vector3 gravity(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Comes after the move and the removal, so particles already born finish their lives once
    // emission has stopped.
    if (!playing_) return;
    elapsed_ += dt;
    if (!looping && elapsed_ > duration) {
        playing_ = false;
        return;
    }
    if (!emit || emissionRate <= 0) return;
    emitDebt_ += emissionRate * dt;
    int due = static_cast<int>(emitDebt_);
    // The fraction is carried over, so slow rates work at any frame rate: 10 a second at 60 frames
    // adds about 0.167 a frame, one birth in about six frames.
    emitDebt_ -= due;
    // Spread the births over the step, so a long frame gives a stream rather than a clump.
    due = std::min(due, std::max(0, maxParticles));
    for (int k = 0; k < due; ++k) {
        size_t before = particles_.size();
        spawn();
        if (particles_.size() == before) break;
        Particle& p = particles_.back();
        // Gives each birth the age it would have had if spaced over the step: with dt 0.1 and two
        // births, 0.075 and 0.025 seconds. The next line moves it along by that age, without
        // gravity.
        p.age = dt * (1.0f - (k + 0.5f) / due);
        p.position += p.velocity * p.age;
    }
}

std::shared_ptr<Material> ParticleSystem::material() {
    // The blend mode is set only on creation, so switching `additive` builds a new material.
    if (!material_ || materialAdditive_ != additive) {
        material_ = std::make_shared<Material>("Particles", ShaderKind::Particle);
        material_->blend = additive ? BlendMode::Additive : BlendMode::Transparent;
        material_->receiveFog = false;
        materialAdditive_ = additive;
    }
    // Assigned on each call, so a texture changed while running shows at the next Collect.
    material_->mainTexture = texture ? texture : Resources::Load<Texture>("proc/soft");
    return material_;
}

void ParticleSystem::Collect(const CameraView& view, DrawList& list) {
    if (particles_.empty() || !view.SeesLayer(gameObject()->layer())) return;
    const Matrix4 toWorld = worldSpace ? Matrix4(1.0f) : transform()->localToWorldMatrix();
    Bounds box;
    for (const auto& p : particles_) box.Encapsulate(Vector3(toWorld * Vector4(p.position, 1.0f)));
    // The box so far holds only centres, so it is widened for the quads. With size 0.5 and end
    // factor 2 the margin is 1, while the largest quad, at 1.2 times the size, reaches about 0.85
    // from centre to corner.
    box.min -= Vector3(startSize * endSizeFactor);
    box.max += Vector3(startSize * endSizeFactor);
    if (!view.Sees(gameObject()->layer(), box)) return;
    // See-through particles are blended far to near; additive ones need no order.
    order_.resize(particles_.size());
    // Sorts indices rather than particles, so the simulation's own order is untouched.
    std::iota(order_.begin(), order_.end(), size_t{0});
    if (!additive)
        std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
            return glm::dot(particles_[a].position - view.position, view.forward) >
                   glm::dot(particles_[b].position - view.position, view.forward);
        });
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>("particles");
        mesh_->dynamic = true;
    }
    Mesh& m = *mesh_;
    // Clearing keeps the vectors' capacity, so a steady particle count soon stops allocating.
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    m.triangles.clear();
    for (size_t index : order_) {
        const Particle& p = particles_[index];
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Size runs linearly from 1 to endSizeFactor times the birth size: with a factor of 2,
        // half way through life gives 1.5.
        float half = 0.5f * p.size * (1.0f + (endSizeFactor - 1.0f) * t);
        Color c = Lerp(startColor, endColor, t);
        Vector3 centre(toWorld * Vector4(p.position, 1.0f));
        // Spin turns the quad's two half axes within the view plane; a spin of 0 leaves them along
        // the view's right and up.
        float s = std::sin(p.spin) * half, k = std::cos(p.spin) * half;
        Vector3 ax = view.right * k + view.up * s, ay = view.up * k - view.right * s;
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {centre - ax - ay, centre + ax - ay, centre + ax + ay, centre - ax + ay});
        m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int i = 0; i < 4; ++i) {
            m.colors.push_back(c);
            m.normals.push_back(-view.forward);
        }
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // Reuses the widened box instead of walking all vertices again in RecalculateBounds.
    m.setBounds(box);
    m.MarkChanged();
    list.Add(m, *material(), InstanceData{}, glm::length(box.center() - view.position));
    list.Keep(mesh_);
}

// `enableEmission` and `emit` write the same flag, so whichever is set last wins.
TALON_REGISTER(ParticleSystem, TypeBuilder<ParticleSystem>("ParticleSystem")
                                   .property("enableEmission", &ParticleSystem::enableEmission, &ParticleSystem::setEnableEmission)
                                   .field("emit", &ParticleSystem::emit)
                                   .field("cullDistance", &ParticleSystem::cullDistance)
                                   .field("emissionRate", &ParticleSystem::emissionRate)
                                   .field("maxParticles", &ParticleSystem::maxParticles)
                                   .field("startLifetime", &ParticleSystem::startLifetime)
                                   .field("lifetimeVariation", &ParticleSystem::lifetimeVariation)
                                   .field("startSpeed", &ParticleSystem::startSpeed)
                                   .field("startSize", &ParticleSystem::startSize)
                                   .field("endSizeFactor", &ParticleSystem::endSizeFactor)
                                   .field("startColor", &ParticleSystem::startColor)
                                   .field("endColor", &ParticleSystem::endColor)
                                   .field("gravityModifier", &ParticleSystem::gravityModifier)
                                   .field("coneAngle", &ParticleSystem::coneAngle)
                                   .field("shapeRadius", &ParticleSystem::shapeRadius)
                                   .field("sphereShape", &ParticleSystem::sphereShape)
                                   .field("spawnOnDisc", &ParticleSystem::spawnOnDisc)
                                   .field("randomSpin", &ParticleSystem::randomSpin)
                                   .field("worldSpace", &ParticleSystem::worldSpace)
                                   .field("looping", &ParticleSystem::looping)
                                   .field("duration", &ParticleSystem::duration)
                                   .field("playOnAwake", &ParticleSystem::playOnAwake)
                                   .field("randomSeed", &ParticleSystem::randomSeed)
                                   .field("texture", &ParticleSystem::texture)
                                   .field("additive", &ParticleSystem::additive)
                                   .method("Play", &ParticleSystem::Play)
                                   .method("Stop", &ParticleSystem::Stop)
                                   .method("Clear", &ParticleSystem::Clear)
                                   .method("Emit", &ParticleSystem::Emit));

}  // namespace talon
