/*
 * Simulates and draws particle effects. The frame hook runs AdvanceAll, which steps the enabled
 * effects in the roster: Advance moves the particles, emits new ones, then reports arrivals and
 * the end. Those reports run other code that may destroy or restart the effect, so its state is
 * checked again after them. Particles live in the object's own space if followsObject is set and
 * in world space otherwise, and Spawn, TrackTarget and Draw have to agree on that.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/Roster.h"
#include "engine/assets/ContentReport.h"
#include "engine/reflect/Serialize.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/scene/CachedCast.h"
#include "engine/scene/Transform.h"
#include "engine/support/Clock.h"

namespace corvane::engine {

REGISTER(ParticleSystem);

namespace {

constexpr int kMostParticles = 500;
constexpr float kPrewarmStep = 0.05f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

Roster<ParticleSystem> roster;

bool IsOnScreenCanvas(const GameObject& object) {
    DrawState state;
    for (const GameObject* at = &object; at; at = at->RawParent()) {
        for (const Component* component : at->RawComponents()) {
            // Modifiers are applied from the object up to the root, so a canvas further up decides
            // as well.
            if (const auto* group = CachedCast<const DrawModifier>(component)) group->Modify(state);
        }
    }
    return state.isScreenSpace;
}

}  // namespace

const FrameHook ParticleSystem::hook(Phase::Animation, AdvanceAll, 1);

void ParticleSystem::Awake() {
    static unsigned seed = 0;
    // Effects get different sequences, which repeat from run to run if they wake in the same
    // order.
    random.seed(++seed * 7919);
    // A length of 1, because Draw samples both curves by the share of life that has passed.
    scaleCurve = Curve(scaleOverLife, 1);
    alphaCurve = Curve(alphaOverLife, 1);
}

void ParticleSystem::OnEnable() {
    roster.Add(this);
    if (playOnEnable) PlayOwn();
}

void ParticleSystem::OnDisable() {
    roster.Remove(this);
    particles.clear();
    isEmitting = isPaused = false;
}

void ParticleSystem::Play() {
    for (const auto& effect : GetComponentsInChildren<ParticleSystem>()) effect->PlayOwn();
}

void ParticleSystem::Stop() {
    // Only emission stops; particles in flight live out their time.
    for (const auto& effect : GetComponentsInChildren<ParticleSystem>()) effect->isEmitting = false;
}

void ParticleSystem::Pause() {
    for (const auto& effect : GetComponentsInChildren<ParticleSystem>()) effect->isPaused = true;
}

void ParticleSystem::PlayOwn() {
    // A paused effect with something left to do just goes on, without a restart. An inactive one
    // returns before the exchange and keeps its pause.
    if (!IsActiveAndEnabled() || (std::exchange(isPaused, false) && !IsDone())) return;
    isEmitting = true;
    time = owed = 0;
    emitted = 0;
    // Forgets the old place, so that spacing does not fill the jump to a new one, and lets prewarm
    // run again.
    lastPosition.reset();
}

void ParticleSystem::FlyTo(AnyObject destination) {
    target = destination.Get();
    // TrackTarget works the point out at the next Advance, before particles move or are drawn.
    targetPoint.reset();
    Play();
}

void ParticleSystem::FlyTo(Vec2 worldPoint) {
    target = nullptr;
    targetPoint = worldPoint;
    Play();
}

void ParticleSystem::Emit(int amount) {
    for (int i = 0; i < amount; ++i) Spawn({0, 0});
}

void ParticleSystem::AdvanceAll() {
    roster.ForEach("ParticleSystem", [](ParticleSystem& effect) {
        const float seconds = effect.unscaled ? Clock::UnscaledDeltaTime() : Clock::DeltaTime();
        if (!effect.IsPlaying() || seconds <= 0) return;
        float step = seconds * effect.simulationSpeed;
        if (effect.posesPerSecond > 0) {
            // Counted on the animators' clock, so that all that shares a rate moves on the same
            // frames.
            const auto pose =
                static_cast<std::int64_t>(std::floor(Clock::RealTime() * effect.posesPerSecond));
            // Time adds up while a pose is held and is then spent in one step. At 10 poses a
            // second and 60 frames, about six frames make a step of 0.1 seconds.
            effect.heldSeconds += step;
            if (pose == std::exchange(effect.shownPose, pose)) return;
            step = std::exchange(effect.heldSeconds, 0.f);
        }
        effect.Advance(step);
    });
}

void ParticleSystem::Advance(float seconds) {
    TrackTarget();
    // Nothing is born before the first frame, so that a new effect can still be put in its place.
    if (prewarm && loop && isEmitting && !lastPosition) {
        // Runs through the longest lifetime in small steps: about 20 for one second. EmitDue sets
        // lastPosition, so this happens once per start.
        for (float warmed = 0; warmed < lifetime.y; warmed += kPrewarmStep) {
            Move(kPrewarmStep);
            EmitDue(kPrewarmStep);
        }
    }
    // Moving comes before emitting, so that new particles are first drawn where they were born.
    const int died = Move(seconds);
    if (isEmitting) EmitDue(seconds);
    // Noted before the arrival handlers run, as they may start the effect again; End checks once
    // more.
    const bool hasEnded = IsDone();
    for (int i = 0; targetPoint && i < died && IsAlive(); ++i) Arrive();
    if (hasEnded && IsAlive()) End();
}

void ParticleSystem::Arrive() {
    const auto receiver = target ? target->GetComponent<IParticleTarget>() : nullptr;
    if (receiver) receiver->OnParticleArrived(*this);
    if (IsAlive()) arrived();
}

void ParticleSystem::TrackTarget() {
    // A point given to FlyTo directly is left as it is.
    if (!target) return;
    const Vec2 point = target->RawTransform().WorldPosition();
    const bool isOnScreen = IsOnScreenCanvas(RawObject());
    if (isOnScreen == IsOnScreenCanvas(*target)) {
        targetPoint = point;
    } else {
        // The effect and its target are in different spaces, so the point is converted to the
        // effect's.
        targetPoint = isOnScreen ? Camera::WorldToScreen(point) : Camera::ScreenToWorld(point);
    }
}

void ParticleSystem::EmitDue(float seconds) {
    time += seconds;
    const float progress = duration > 0 ? std::min(time / duration, 1.f) : 1;
    // Spreads count over the duration: with 10 over 2 seconds, 0.5 seconds give 2.5, so the third
    // is out. With no duration they come at once.
    for (; static_cast<float>(emitted) < progress * static_cast<float>(count); ++emitted) Emit(1);

    const Vec2 position = RawObject().RawTransform().WorldPosition();
    // Points from the new position back to the last one, and is zero on the first frame.
    const Vec2 back = std::exchange(lastPosition, position).value_or(position) - position;
    // Fractions carry over: a rate of 30 owes half a particle per 1/60 second, so one comes every
    // second frame. Moving 25 with spacing 10 owes 2.5 more.
    owed += rate * seconds + (spacing > 0 ? std::hypot(back.x, back.y) / spacing : 0);
    // Keeps a long jump or frame from asking for an endless number.
    owed = std::min<float>(owed, kMostParticles);
    // The random share scatters the particles along the path just travelled.
    for (; owed >= 1; --owed) Spawn(back * Pick({0, 1}));

    if (time < duration) return;
    isEmitting = loop;
    // Without a duration, emitted is kept, so a looping effect gives its count once and goes on
    // with rate and spacing alone.
    if (duration <= 0) return;
    time = 0;
    emitted = 0;
}

void ParticleSystem::Spawn(Vec2 shift) {
    // Particles beyond the limit are dropped, not put off: EmitDue counts them as emitted.
    if (ParticleCount() >= std::min<int>(maxParticles, kMostParticles)) return;
    const Transform& at = RawObject().RawTransform();
    const Rect area = at.LocalRect();
    const Vec2 point{area.x + Pick({0, area.width}), area.y + Pick({0, area.height})};
    // In world space the object's turn and scale are fixed into the particle at birth; in the
    // object's space they are left out here.
    const float turn = followsObject ? 0 : at.WorldRotation();
    const float scale = followsObject ? 1 : std::abs(at.WorldScale().y);
    const float angle = (direction + turn + Pick({-spread / 2, spread / 2})) * kRadiansPerDegree;
    particles.push_back({
        .position = followsObject ? point : at.ToWorld(point) + shift,
        .velocity = Vec2{std::cos(angle), std::sin(angle)} * (Pick(speed) * scale),
        .age = 0,
        .lifetime = Pick(lifetime),
        .size = Pick(particleSize) * scale,
        .rotation = spin == Vec2{0, 0} ? 0 : Pick({0, 360}),
        .spin = Pick(spin),
        .look = static_cast<unsigned>(random()),
    });
}

int ParticleSystem::Move(float seconds) {
    // An exponential makes drag independent of the frame rate: two half steps slow as much as a
    // whole one.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity.y += gravity * seconds;
        particle.velocity *= slowing;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.spin * seconds;
    }
    return static_cast<int>(std::erase_if(
        particles, [](const Particle& particle) { return particle.age >= particle.lifetime; }));
}

void ParticleSystem::End() {
    finished();
    // A finished handler may have destroyed the effect or played it again, and then stopAction
    // must not apply.
    if (!IsAlive() || !IsDone()) return;
    if (stopAction == StopAction::Hide) SetActive(false);
    if (stopAction == StopAction::Destroy) Destroy(Object());
}

float ParticleSystem::Pick(Vec2 range) {
    // The range runs from x to y: {2, 6} with a random 0.25 gives 3.
    return range.x + (range.y - range.x) * std::generate_canonical<float, 24>(random);
}

void ParticleSystem::Draw(DrawList& list) {
    if (sprites.empty() || particles.empty()) return;
    if (!followsObject) list.SetSpace({});
    const Transform& at = RawObject().RawTransform();
    // The target point is in world or screen space, so it is brought into the space the particles
    // live in.
    const Vec2 goal = !targetPoint    ? Vec2{0, 0}
                      : followsObject ? at.ToLocal(*targetPoint)
                                      : *targetPoint;

    for (const Particle& particle : particles) {
        const Sprite* sprite = sprites[particle.look % sprites.size()].Get();
        if (!sprite) continue;
        const float life = particle.age / particle.lifetime;
        // The pull changes only what is drawn, not the particle's position. At half its life a
        // particle is 0.125 of the way to the goal, and it gets there as it dies.
        const float pull = targetPoint ? Eased(Ease::InCubic, life) : 0;
        const float heading =
            facesMotion ? std::atan2(particle.velocity.y, particle.velocity.x) : 0;
        const Curve::Numbers growth = scaleCurve.At(life);
        // Makes the sprite's longer side equal to size: 64 by 32 at size 16 is scaled by 0.25, to
        // 16 by 8.
        const float fit = particle.size / std::max(sprite->Size().x, sprite->Size().y);
        const Matrix local = Matrix::Compose(particle.position + (goal - particle.position) * pull,
                                             particle.rotation + heading / kRadiansPerDegree,
                                             Vec2{growth[0], growth[1]} * fit);
        Color tint = colors.empty() ? DrawList::kWhite
                                    : colors[particle.look / sprites.size() % colors.size()];
        tint.a *= std::clamp(alphaCurve.At(life)[0], 0.f, 1.f);
        list.AddSprite(*sprite, sprite->Bounds(), local, tint);
    }
}

void ParticleSystem::Check(ContentReport& report) {
    Drawable::Check(report);
    report.Require(Curve(scaleOverLife, 1).IsNumeric() && Curve(alphaOverLife, 1).IsNumeric(),
                   "scaleOverLife and alphaOverLife take numbers");
    // Without either, EmitDue ends emission in its first step, and a rate would have no time to
    // act.
    report.Require(rate == 0 || loop || duration > 0, "A rate needs a duration, or loop");
}

}  // namespace corvane::engine
