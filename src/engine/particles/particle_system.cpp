/*
 * Runs a particle system from birth to drawing. Each Tick calls Simulate, which moves the living
 * particles, emits new ones while a round lasts and removes the expired. BuildQuads then makes
 * camera-facing or fixed quads from what is left, either for Submit or, under a canvas, for the
 * ParticleGraphic that FindCanvas adds. Velocities are in the node's axes throughout, while
 * positions are in world space if `worldSpace` is set.
 */
#include "engine/particles/particle_system.h"

#include "engine/animation/animated.h"
#include "engine/canvas/canvas.h"
#include "engine/math/random.h"
#include "engine/particles/particle_graphic.h"
#include "engine/particles/particle_looks.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// Keeps a duration of 0 from making a round of no length, by which std::fmod could not divide.
constexpr float ShortestRound = 0.02F;

Vector3 RandomInCube() {
    return {Random::Range(-1.0F, 1.0F), Random::Range(-1.0F, 1.0F), Random::Range(-1.0F, 1.0F)};
}

// Evenly within the unit ball, or its section along the axes that are 1 in `axes`.
Vector3 RandomInBall(Vector3 axes) {
    Vector3 point;
    do {
        // Points outside the ball are drawn again, as scaling them inwards would crowd them. About
        // half of the cube's points pass, and more when an axis is 0.
        point = RandomInCube() * axes;
    } while (glm::length(point) > 1);
    return point;
}

}  // namespace

R47_ENUM(EmitterShape, Box, Ball, Shell);
R47_ENUM(ParticleLook, Glow, Star, Ring, Smoke);
R47_ENUM(ParticleFacing, Camera, Motion, Plane);
R47_COMPONENT(ParticleSystem, Renderer,
              Fields(duration, delay, loop, burst, rate, maxParticles, autoPlay, prewarm,
                     simulationSpeed, worldSpace, shape, area, direction, spread, speed, life,
                     gravity, drag, sprite, look, additive, facing, startSize, stretch, angle, spin,
                     startColor, endTint, sizeOverLife, alphaOverLife),
              Methods(Play, Stop, Clear));

float FloatRange::Pick() const { return Random::Range(min, max); }

FloatRange TextForm<FloatRange>::Parse(std::string_view text) {
    const Vector2 ends = TextForm<Vector2>::Parse(text);
    return {ends.x, ends.y};
}

void ParticleSystem::Play(bool withChildren) {
    for (const Handle<ParticleSystem>& system : Family(withChildren)) {
        system->BeginRound();
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (const Handle<ParticleSystem>& system : Family(withChildren)) {
        system->emitting_ = false;
    }
}

void ParticleSystem::Clear() { particles_.clear(); }

Ref<Texture> ParticleSystem::Picture() const { return sprite ? sprite->texture : PictureOf(look); }

std::span<const Vertex> ParticleSystem::BuildQuads(Vector3 viewRight, Vector3 viewUp) {
    const Matrix4& toWorld = node()->LocalToWorld();
    const float scale = glm::length(Vector3(toWorld[0]));
    const Vector3 right = facing == ParticleFacing::Plane ? node()->Right() : viewRight;
    const Vector3 up = facing == ParticleFacing::Plane ? node()->Up() : viewUp;
    const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
    quads_.clear();
    for (const Particle& particle : particles_) {
        // Simulate removes particles whose age has reached their life, so this stays below 1 and
        // the life is above 0.
        const float lived = particle.age / particle.life;
        Color color = particle.color * Lerp(Colors::White, endTint, lived);
        color.a *= alphaOverLife.Evaluate(lived);

        float turn = particle.angle * DegToRad;
        if (facing == ParticleFacing::Motion) {
            const Vector3 way = glm::mat3(toWorld) * particle.velocity;
            // The angle of the motion as the viewer sees it: equal parts right and up give 45
            // degrees, on top of the particle's own angle.
            turn += std::atan2(glm::dot(way, up), glm::dot(way, right));
        }
        const float size = particle.size * sizeOverLife.Evaluate(lived) * scale;
        const Vector3 across = (right * std::cos(turn) + up * std::sin(turn)) * size * stretch;
        const Vector3 along = (up * std::cos(turn) - right * std::sin(turn)) * size;
        const Vector3 center =
            worldSpace ? particle.position : MultiplyPoint(toWorld, particle.position);
        for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
            quads_.push_back(
                {.position = center + across * (corner.x - 0.5F) + along * (corner.y - 0.5F),
                 .color = Rgba::From(color),
                 .uv = uv.Min() + uv.Size() * corner});
        }
    }
    return quads_;
}

bool ParticleSystem::IsSeenBy(const Camera& camera) const {
    // Under a canvas the ParticleGraphic draws the particles, and they would otherwise appear
    // twice.
    return !inCanvas_ && !particles_.empty() && Renderer::IsSeenBy(camera);
}

void ParticleSystem::Submit(RenderQueue& queue) {
    DrawItem item = NewItem();
    if (additive && !SharedMaterial()) {
        item.material = Material::Default(Shaders::Additive).Get();
    }
    item.transform = Matrix4(1);
    item.texture = Picture().Get();
    item.vertices = BuildQuads(queue.ViewRight(), queue.ViewUp());
    queue.Add(item);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Animated::Add({this, &ParticleSystem::Tick});
    // Must come before BeginRound, since prewarming already emits and RandomHeading depends on
    // inCanvas_.
    FindCanvas();
    if (autoPlay) {
        BeginRound();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Animated::Remove({this, &ParticleSystem::Tick});
    Stop(false);
    Clear();
}

void ParticleSystem::Tick() {
    if (IsPlaying() && simulationSpeed > 0) {
        Simulate(Time::DeltaTime() * simulationSpeed);
    }
}

void ParticleSystem::FindCanvas() {
    inCanvas_ = static_cast<bool>(node()->GetComponentInParent<Canvas>());
    if (inCanvas_) {
        node()->GetOrAddComponent<ParticleGraphic>();
    }
}

List<Handle<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    return withChildren ? node()->GetComponentsInChildren<ParticleSystem>()
                        : List<Handle<ParticleSystem>>{this};
}

void ParticleSystem::BeginRound() {
    if (std::exchange(emitting_, true)) {
        return;
    }
    time_ = -delay;
    owed_ = 0;
    burstDue_ = true;
    constexpr int WarmingSteps = 20;
    for (int i = 0; prewarm && i < WarmingSteps; ++i) {
        // With a longest life of 2 seconds, this makes 20 steps of 0.1 seconds. A delay uses up
        // part of them.
        Simulate(life.max / WarmingSteps);
    }
}

void ParticleSystem::Simulate(float seconds) {
    for (Particle& particle : particles_) {
        // Comes before the emission, because Emit moves its newborn particles itself.
        Move(particle, seconds);
    }
    if (emitting_) {
        time_ += seconds;
    }
    if (emitting_ && time_ >= 0) {
        const float round = std::max(duration, ShortestRound);
        // The part of this step in which the rate applies. With a duration of 1 and no loop, a
        // step of 0.1 from 0.95 counts 0.05; a step of 0.1 that starts at -0.03, in the delay,
        // counts 0.07.
        const float running =
            (loop ? time_ : std::min(time_, round)) - std::max(time_ - seconds, 0.0F);
        owed_ += rate * running;
        Emit(ToInt(owed_), running);
        // Keeps the fraction for later: if each step adds 2.5, the first leaves 0.5 and the second
        // reaches 3.
        owed_ -= std::trunc(owed_);
        // Once per round and all at the same moment. It follows the stream, which thus gets the
        // first claim on the room under maxParticles.
        Emit(std::exchange(burstDue_, false) ? burst : 0, 0);
        if (time_ >= round) {
            // The overshoot carries into the next round, so 1.05 in a round of 1 becomes 0.05 and
            // loops do not drift. However many rounds a step spans, it makes one burst due.
            time_ = std::fmod(time_, round);
            emitting_ = burstDue_ = loop;
        }
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    const Vector3 before = particle.velocity;
    particle.velocity = (before + gravity * seconds) * std::exp(-drag * seconds);
    // The mean of the old and new velocity is exact for gravity without drag: from rest, -10 for
    // one second gives a velocity of -10 and a step of -5.
    const Vector3 step = (before + particle.velocity) * (seconds / 2);
    particle.position += worldSpace ? glm::mat3(node()->LocalToWorld()) * step : step;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
}

// Spreading the births over the step keeps a stream from coming in clumps.
void ParticleSystem::Emit(int count, float overSeconds) {
    // Can be negative if maxParticles was lowered during play; the loop then does nothing.
    count = std::min(count, maxParticles - ParticleCount());
    for (int i = 0; i < count; ++i) {
        const Vector3 place = RandomPlace();
        Particle particle{.position = worldSpace ? node()->TransformPoint(place) : place,
                          .velocity = RandomHeading(place) * speed.Pick(),
                          .color = startColor,
                          .size = startSize.Pick(),
                          .angle = angle.Pick(),
                          .spin = spin.Pick(),
                          .life = life.Pick()};
        // Four births over 0.1 seconds start with ages of 0, 0.025, 0.05 and 0.075.
        Move(particle, overSeconds * i / count);
        particles_.push_back(particle);
    }
}

Vector3 ParticleSystem::RandomPlace() const {
    if (shape == EmitterShape::Box) {
        return RandomInCube() * area / 2.0F;
    }
    // The signs turn an area of (4, 2, 0) into axes of (1, 1, 0), so the points fill a disc before
    // they are stretched to half the area on either side.
    const Vector3 point = RandomInBall(glm::abs(glm::sign(area)));
    return (shape == EmitterShape::Shell ? Normalized(point) : point) * area / 2.0F;
}

Vector3 ParticleSystem::RandomHeading(Vector3 place) const {
    const Vector3 ahead = Normalized(direction == Vector3(0) ? place : direction);
    if (inCanvas_) {
        return AngleAxis(Random::Range(-spread, spread), Axis::Forward) * ahead;
    }
    // The cross product with a random vector gives a random direction at right angles to `ahead`.
    const Vector3 aside = Normalized(glm::cross(ahead, RandomInBall(Vector3(1))));
    // An even choice of the cosine, not of the angle, spreads headings evenly over the cone's cap.
    // A spread of 60 degrees allows 0.5 to 1; a cosine of 0.8 goes with a sideways part of 0.6.
    const float cosine = Random::Range(std::cos(spread * DegToRad), 1.0F);
    return ahead * cosine + aside * std::sqrt(std::max(1 - cosine * cosine, 0.0F));
}

}  // namespace r47
