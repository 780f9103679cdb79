#include "game/ui/public/TapRefusal.h"

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/input/Collider.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/support/Clock.h"
#include "game/core/ui/SoundChannel.h"

namespace corvane::ui {

namespace {

/// Long enough for a second tap of a double tap, which may be the one that answers.
constexpr double kAnswerSeconds = 0.35;

/// A tap under way, and the sounds begun before it.
struct Tap {
    int id = 0;
    Vec2 start{0, 0};
    std::uint64_t soundsBefore = 0;
    Ref<GameObject> target;
    double endedAt = -1;
};

std::vector<Tap> taps;
std::uint64_t soundsAtLastFrame = 0;

/// The control under a point, or else the kitchen object; none for a bare background.
Ref<GameObject> TargetAt(Vec2 point) {
    if (const Ref<GameObject> hit = EventSystem::Raycast(point)) {
        return EventSystem::Reactive().empty() ? nullptr : hit;
    }
    const auto colliders = Collider::AllAt(Camera::ScreenToWorld(point));
    if (colliders.empty() || !colliders.front()) return nullptr;
    // A bare area of touch stands for what it lies in.
    const Ref<GameObject> area = colliders.front()->Object();
    return area->ChildCount() == 0 && area->Parent() ? area->Parent() : area;
}

void Watch() {
    const std::uint64_t sounds = Audio::SoundsBegun();
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == Touch::Phase::Began) {
            taps.push_back({touch.id, touch.position, soundsAtLastFrame, TargetAt(touch.position)});
            continue;
        }
        const auto tap = std::ranges::find(taps, touch.id, &Tap::id);
        if (tap == taps.end() || tap->endedAt >= 0) continue;
        const bool isDrag =
            glm::distance(touch.position, tap->start) >= EventSystem::DragThreshold();
        if (touch.phase == Touch::Phase::Canceled || isDrag) tap->target = nullptr;
        if (touch.IsOver()) tap->endedAt = Clock::RealTime();
    }
    std::erase_if(taps, [&](Tap& tap) {
        if (!tap.target || sounds > tap.soundsBefore) return tap.endedAt >= 0 || !tap.target;
        if (tap.endedAt < 0 || Clock::RealTime() - tap.endedAt < kAnswerSeconds) return false;
        RefuseTap(tap.target);
        return true;
    });
    soundsAtLastFrame = Audio::SoundsBegun();
}

const FrameHook watch(Phase::End, &Watch);

}  // namespace

void RefuseTap(AnyObject tapped, bool shake) {
    if (tapped.Get()) Log::Debug("Sound", "[Refused]: " + tapped.Get()->Name());
    SoundChannel::PlaySound(kSfxGroup, Resources::Load<AudioClip>("nope"));
    if (shake && tapped.Get()) Tween::Shake(tapped, 8, 0.3f).SetUnscaled();
}

}  // namespace corvane::ui
