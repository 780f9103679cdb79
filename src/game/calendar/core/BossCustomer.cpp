// The boss of a calendar day's last wave: walks in, and glowers while anybody waits unhappily.

#include "engine/animation/Skeleton.h"
#include "game/calendar/core/KVRManager.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/customers/Customers.h"
#include "game/core/level/LevelSignals.h"

namespace corvane::calendar {

/// Part of the level's scene; it goes away in every wave but the boss's, and in the story.
class BossCustomer : public Component {
    COMPONENT(BossCustomer, Component, figure, targetPosition, walkAnimation, idleAnimation,
              angryAnimation)

    static constexpr float kSpeed = 400;  ///< units a second

    // The spawn clock drives the walk, while changes of emotion and customers leaving drive the
    // mood. A departure matters too, as it may take away the last unhappy customer.
    void OnEnable() override {
        Subscribe<level::CustomerSpawnTimeStartedSignal>([this] { OnClockStarted(); });
        Subscribe<level::CustomerSpawnTimeStoppedSignal>([this] { SetMoving(false); });
        Subscribe<customers::CustomerEmotionChangeSignal>([this] { CheckMood(); });
        Subscribe<customers::CustomerExitSignal>([this] { CheckMood(); });
    }

    void OnClockStarted() {
        // In any wave but the boss's the whole object is destroyed at the first clock start, so
        // nothing below runs for it.
        if (!KVRManager::Me().IsBossWave()) return Destroy(Object());
        SetMoving(true);
        // The clock can stop and start again within a wave. Only the first start shows the figure
        // and launches the walk; later ones merely resume, or a second routine would move the same
        // transform.
        if (std::exchange(hasWalkedIn, true)) return;
        figure->Object()->SetActive(true);
        figure->SetAnimation(0, walkAnimation, true);
        StartRoutine(WalkIn());
    }

    // Stops the figure's animation together with its movement, so it does not step on the spot
    // while the clock stands.
    void SetMoving(bool isMoving) {
        speedMultiplier = isMoving ? 1.0f : 0.0f;
        figure->isPaused = !isMoving;
    }

    Routine WalkIn() {
        const auto transform = GetTransform();
        while (true) {
            const Vec2 position = transform->LocalPosition();
            const Vec2 way = targetPosition - position;
            const float step = Clock::DeltaTime() * kSpeed;
            // Ends the walk once the rest fits into one frame's step. At 0.02 seconds a frame that
            // is 8 units. It prevents overshooting, and also keeps a zero-length vector from
            // reaching `normalize`.
            if (glm::length(way) <= step) break;
            transform->SetLocalPosition(position + glm::normalize(way) * step * speedMultiplier);
            co_await NextFrame();
        }
        transform->SetLocalPosition(targetPosition);
        hasArrived = true;
        CheckMood();
    }

    /// Angry while any customer at the counter is sad or angry.
    void CheckMood() {
        // Emotions that change during the walk are ignored, so the walk animation is not replaced
        // before the boss stands at its place.
        if (!hasArrived) return;
        bool isUnhappy = false;
        for (const auto& customer : customers::ServableCustomers()) {
            // Relies on the order of the enum: whatever comes after Normal counts as unhappy.
            isUnhappy |= customers::EmotionOf(customer) > customers::CustomerEmotion::Normal;
        }
        if (isUnhappy == isAngry && figure->Current(0)) return;
        isAngry = isUnhappy;
        figure->SetAnimation(0, isAngry ? angryAnimation : idleAnimation, true);
    }

    Ref<Skeleton> figure;
    // In the parent's space, as it is compared with the local position.
    Vec2 targetPosition{};
    std::string walkAnimation = "Walk";
    std::string idleAnimation = "Wait";
    std::string angryAnimation = "Fume";
    float speedMultiplier = 1;
    // Set when the walk begins; `hasArrived` follows when it ends.
    bool hasWalkedIn = false;
    bool hasArrived = false;
    bool isAngry = false;
};
REGISTER(BossCustomer);

}  // namespace corvane::calendar
