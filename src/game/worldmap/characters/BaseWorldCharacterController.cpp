/*
 * Moves a figure round a ring of anchors for as long as it has something to do. Live asks the
 * anchor for an action, plays it on the spot or hands over to Walk, and then asks again. The
 * position index grows or shrinks freely, and AnchorAt wraps it.
 */
#include "game/worldmap/characters/BaseWorldCharacterController.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace corvane::worldmap {

namespace {

/// As many as a passer-by's clips pose.
constexpr float kStepsPerSecond = 30;

}  // namespace

REGISTER(BaseWorldCharacterController);
REGISTER(PlayerWorldCharacterController);

void BaseWorldCharacterController::Check(ContentReport& report) {
    report.Require(anchors.size() >= 2, "A path needs two anchors");
    for (AnchorMeta& anchor : anchors) {
        report.Require(anchor.DefaultAction(), "An anchor needs MoveForward or MoveBackward");
    }
}

void BaseWorldCharacterController::OnEnable() {
    if (anchors.size() >= 2) StartRoutine(Live());
}

AnchorMeta& BaseWorldCharacterController::AnchorAt(int index) {
    const int count = static_cast<int>(anchors.size());
    // The remainder of a negative index is negative in C++, hence the second step: with 4 anchors,
    // -1 gives -1, then 3.
    return anchors[(index % count + count) % count];
}

Routine BaseWorldCharacterController::Live() {
    GetTransform()->SetPosition(anchors.front().pos);
    co_await NextFrame();
    for (int at = 0;;) {
        const AnchorMeta::Choice choice = AnchorAt(at).SelectAnimation();
        if (choice.action == ActionType::None) co_return;
        // MoveForward (1025) holds the flag 1 and gives 1, MoveBackward (1026) holds 2 and gives
        // -1, and Selfie (32) gives 0, which means staying.
        const int step = HasFlag(choice.action, ActionType::Forward) -
                         HasFlag(choice.action, ActionType::Backward);
        skelAnimation->SetAnimation(0, choice.animation, step != 0);
        if (step == 0) {
            co_await Seconds(skelAnimation->DurationOf(choice.animation));
            continue;
        }
        // The anchor's counts start afresh on leaving, so its actions are available on the next
        // visit.
        AnchorAt(at).Reset();
        co_await Walk(at, step);
        at += step;
    }
}

Routine BaseWorldCharacterController::Walk(int from, int step) {
    const Vec2 before = AnchorAt(from - step).pos;
    const Vec2 start = AnchorAt(from).pos;
    const Vec2 end = AnchorAt(from + step).pos;
    const Vec2 after = AnchorAt(from + 2 * step).pos;
    // A distance of 300 at speed 60 takes 5 seconds. The minimum of 1 keeps the time above zero
    // when two anchors coincide.
    const float seconds = std::max(glm::distance(start, end), 1.f) / Speed;
    skelAnimation->flipX = end.x < start.x;
    std::int64_t shownPose = -1;
    for (float t = 0; t < 1;) {
        t = std::min(1.f, t + Clock::DeltaTime() / seconds);
        // A step is shown on the frames on which the figure's clips pose: between them it
        // stands as it was, and is not drawn again.
        const auto pose =
            static_cast<std::int64_t>(std::floor(Clock::RealTime() * kStepsPerSecond));
        // Time runs on every frame, but the position changes only with a new pose. The last step
        // is always shown, so the walk ends exactly on the anchor.
        if (pose != std::exchange(shownPose, pose) || t >= 1) {
            const Vec2 square = 2.f * before - 5.f * start + 4.f * end - after;
            const Vec2 cube = 3.f * (start - end) + after - before;
            GetTransform()->SetPosition(start + (end - before + (square + cube * t) * t) * t / 2.f);
        }
        co_await NextFrame();
    }
}

void PlayerWorldCharacterController::UseThisCharacter(Ref<Skeleton> character) {
    character->Object()->SetParent(playerHolder);
    character->GetTransform()->SetPosition({0, 0});
    // Live and Walk read this member afresh at each use, so they go on with the new figure.
    skelAnimation = character;
}

}  // namespace corvane::worldmap
