// CPU particles: an emitter on its object (cone or sphere shape) that spawns particles at a
// rate or in bursts while emission is on, moves them on game time with gravity, and draws
// them as camera-facing quads that change colour and size over their life.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace talon {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float spin = 0.0f;
};

class ParticleSystem : public Component {
public:
    ~ParticleSystem() override;

    bool emit = true;               // emission on/off; live particles finish either way
    float emissionRate = 10.0f;     // per second
    int maxParticles = 500;
    float startLifetime = 2.0f;
    float lifetimeVariation = 0.25f;  // fraction
    float startSpeed = 3.0f;
    float startSize = 0.5f;
    float endSizeFactor = 2.0f;       // size at the end of life relative to the start
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravityModifier = 0.0f;     // times 9.81 downwards
    float coneAngle = 25.0f;          // degrees about the local forward axis; 0 straight
    float shapeRadius = 0.1f;         // spawn radius
    bool sphereShape = false;         // emit in every direction instead of a cone
    // Cones: births spread evenly over the disc of shapeRadius whatever the cone's angle
    // (rain over an area), instead of along the directions the particles leave in.
    bool spawnOnDisc = false;
    bool randomSpin = true;           // false: every particle upright (streaks such as rain)
    bool worldSpace = true;           // particles stay where they were emitted
    bool looping = true;
    float duration = 5.0f;            // seconds of emission when not looping
    bool playOnAwake = true;
    int randomSeed = 0;               // 0: a different seed per system
    // Farther than this from the main camera the system stands still (nothing to see of
    // it); 0 simulates it wherever it is.
    float cullDistance = 400.0f;
    std::shared_ptr<Texture> texture;  // null: a soft round sprite
    bool additive = false;

    void Play();
    void Stop();   // stops emitting; existing particles live on
    void Clear();
    void Pause() { paused_ = true; }
    void Emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emit; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // The legacy switch: emission on or off.
    bool enableEmission() const { return emit; }
    void setEnableEmission(bool on) { emit = on; }

    // Moves the simulation on by `dt` seconds (Update does this with the frame time).
    void Simulate(float dt);
    // Too far from the main camera to be simulated this frame.
    bool culled() const;
    void Collect(const CameraView& view, DrawList& list);

protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float random01();
    void spawn();
    std::shared_ptr<Material> material();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    float emitDebt_ = 0.0f;
    float elapsed_ = 0.0f;
    uint32_t rng_ = 0;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool materialAdditive_ = false;
    std::vector<size_t> order_;
};

}  // namespace talon
