#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Frame.h"

namespace corvane::engine {

class Sprite;

/// What an effect does with its object when its last particle has gone.
ENUM(StopAction, Nothing, Hide, Destroy);

class ParticleSystem;

/// For a component on the object that particles fly to.
class IParticleTarget {
public:
    virtual void OnParticleArrived(ParticleSystem& effect) = 0;

protected:
    virtual ~IParticleTarget() = default;
};

/// Sparks, steam, confetti, trails, and coins that fly to a counter. Particles are born anywhere
/// in the object's rectangle. A `Vec2` field is a range, "least,most". It can be awaited.
class ParticleSystem : public Drawable {
    COMPONENT(ParticleSystem, Drawable, sprites, colors, count, rate, spacing, duration, loop,
              lifetime, speed, direction, spread, gravity, drag, particleSize, spin, facesMotion,
              scaleOverLife, alphaOverLife, followsObject, Optional(target), playOnEnable, prewarm,
              stopAction, simulationSpeed, unscaled, posesPerSecond)

public:
    /// Starts over or, if paused, goes on. These four also reach the effects on children.
    void Play();
    /// Emits no more; what is in the air lives on.
    void Stop();
    void Pause();
    void Emit(int amount);

    /// Plays, with every particle bending towards the target and reaching it as its life ends.
    /// The target may move, and may be on the screen while the effect is in the world.
    void FlyTo(AnyObject destination);
    void FlyTo(Vec2 worldPoint);
    void SetSprite(Ref<Sprite> sprite) { sprites = {sprite}; }

    bool IsPlaying() const { return !isPaused && !IsDone(); }
    bool IsDone() const { return !isEmitting && particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    void Draw(DrawList& list) override;
    void Check(ContentReport& report) override;

    /// Raised for each particle that reaches the target.
    Event<> arrived;
    /// Raised when the last particle of a run has gone.
    Event<> finished;

    std::vector<Ref<Sprite>> sprites;  ///< each particle takes one of these, and one of the colours
    std::vector<Color> colors;
    int count = 0;       ///< in one run, spread evenly over its duration
    float rate = 0;      ///< each second
    float spacing = 0;   ///< a trail: one for every so many pixels that the object moves
    float duration = 0;  ///< seconds of emitting
    bool loop = false;
    Vec2 lifetime{1, 1};
    Vec2 speed{0, 0};
    float direction = -90;  ///< degrees clockwise from the right, so upwards
    float spread = 360;
    float gravity = 0;
    float drag = 0;
    Vec2 particleSize{32, 32};  ///< the longer side
    Vec2 spin{0, 0};            ///< degrees a second; spinning particles start at any angle
    bool facesMotion = false;
    std::string scaleOverLife = "1";  ///< a curve over 0 to 1
    std::string alphaOverLife = "0: 1; 0.7: 1; 1: 0";
    bool followsObject = false;  ///< otherwise particles stay behind when the object moves
    Ref<GameObject> target;
    bool playOnEnable = true;
    bool prewarm = false;
    StopAction stopAction = StopAction::Nothing;
    int maxParticles = INT_MAX;  ///< in the air at once
    float simulationSpeed = 1;
    bool unscaled = false;
    /// Poses shown a second, on the frames on which animators of that `rate` pose; between them
    /// the particles stand, and are not drawn again. 0: every frame.
    float posesPerSecond = 0;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
        unsigned look;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void AdvanceAll();

    void PlayOwn();
    void Advance(float seconds);
    void EmitDue(float seconds);
    void Spawn(Vec2 shift);
    /// Returns how many have died.
    int Move(float seconds);
    void Arrive();
    void End();
    void TrackTarget();
    float Pick(Vec2 range);

    static const FrameHook hook;

    std::vector<Particle> particles;
    std::optional<Vec2> targetPoint;
    Curve scaleCurve;
    Curve alphaCurve;
    std::minstd_rand random;  // its own, so that effects never change what the game draws by lot
    std::optional<Vec2> lastPosition;
    float time = 0;
    float owed = 0;
    /// What has passed since the last pose, which the next takes in one step.
    float heldSeconds = 0;
    std::int64_t shownPose = -1;
    int emitted = 0;
    bool isEmitting = false;
    bool isPaused = false;
};

}  // namespace corvane::engine
