// Emits, moves and draws small pictures: sparks, smoke, glows. Lengths are in the node's units,
// which under a canvas are the canvas's.
#pragma once

#include "engine/animation/curve.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace r47 {

// Each particle draws its own value between the two. A template writes "2 5", or one number.
struct FloatRange {
    float Pick() const;

    float min = 0;
    float max = 0;
};

R47_TEXT_FORM(FloatRange);

// Where within the area particles are born. An area without depth makes a disc or a ring.
enum class EmitterShape { Box, Ball, Shell };

// The picture of a system that has no sprite.
enum class ParticleLook { Glow, Star, Ring, Smoke };

enum class ParticleFacing {
    Camera,
    // Towards the camera, with the picture's x axis along the particle's way.
    Motion,
    // In the node's xy plane.
    Plane,
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : Renderer(Shaders::Sprite) {}

    // One round: after the delay, the burst, then `rate` particles a second for the duration.
    float duration = 1;
    float delay = 0;
    bool loop = true;
    int burst = 0;
    float rate = 0;
    int maxParticles = 500;
    // Plays whenever it is enabled.
    bool autoPlay = true;
    // Begins as if it had been running for a particle's whole life.
    bool prewarm = false;
    float simulationSpeed = 1;
    // Leaves its particles behind when the node moves.
    bool worldSpace = false;

    EmitterShape shape = EmitterShape::Ball;
    Vector3 area;
    // A particle leaves within `spread` degrees of the direction; without a direction it leaves
    // straight away from the centre.
    Vector3 direction = Axis::Up;
    float spread = 0;
    FloatRange speed;
    FloatRange life = {1, 1};
    Vector3 gravity;
    // How fast speed is lost: by a factor of e in 1 / drag seconds.
    float drag = 0;

    Ref<Sprite> sprite;
    ParticleLook look = ParticleLook::Glow;
    // Adds its light to what is behind it. A material that is set decides for itself.
    bool additive = true;
    ParticleFacing facing = ParticleFacing::Camera;
    FloatRange startSize = {1, 1};
    // Width over height.
    float stretch = 1;
    FloatRange angle;
    FloatRange spin;
    Color startColor;
    // What the start colour has been multiplied with by the end of a particle's life.
    Color endTint;
    // Factors over a life from 0 to 1.
    Curve sizeOverLife = Curve::Constant(1);
    Curve alphaOverLife = Curve::Linear({{0, 0}, {0.1F, 1}, {0.6F, 1}, {1, 0}});

    // Starts a round unless one is emitting. Both also reach the systems below this node.
    void Play(bool withChildren = true);
    // Ends the emission and lets the particles live out their lives.
    void Stop(bool withChildren = true);
    void Clear();
    // Emitting, or still showing particles.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    Ref<Texture> Picture() const;
    // Four corners for each particle, in world space, for a viewer with these axes.
    std::span<const Vertex> BuildQuads(Vector3 viewRight, Vector3 viewUp);

    bool IsSeenBy(const Camera& camera) const override;
    void Submit(RenderQueue& queue) override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float life;
        float age = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FindCanvas(); }
    void Tick();

    void FindCanvas();
    List<Handle<ParticleSystem>> Family(bool withChildren);
    void BeginRound();
    void Simulate(float seconds);
    void Move(Particle& particle, float seconds) const;
    void Emit(int count, float overSeconds);
    Vector3 RandomPlace() const;
    Vector3 RandomHeading(Vector3 place) const;

    std::vector<Particle> particles_;
    std::vector<Vertex> quads_;
    // Since the round began; below zero during the delay.
    float time_ = 0;
    // The part of a particle that the rate still owes.
    float owed_ = 0;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool inCanvas_ = false;
};

}  // namespace r47
