#include "engine/animation/Skeleton.h"
#include "game/worldmap/characters/AnchorMeta.h"

namespace corvane::worldmap {

/// A passer-by, who walks a closed curve through its anchors and stops at them to act.
class BaseWorldCharacterController : public Component {
    COMPONENT(BaseWorldCharacterController, Component, skelAnimation, anchors, Speed)

public:
    void Check(ContentReport& report) override {
        report.Require(anchors.size() >= 2, "A path needs two anchors");
        for (AnchorMeta& anchor : anchors) {
            report.Require(anchor.DefaultAction(), "An anchor needs MoveForward or MoveBackward");
        }
    }

private:
    void OnEnable() override {
        if (anchors.size() >= 2) StartRoutine(Live());
    }

    AnchorMeta& AnchorAt(int index) {
        const int count = static_cast<int>(anchors.size());
        return anchors[(index % count + count) % count];
    }

    Routine Live() {
        GetTransform()->SetPosition(anchors.front().pos);
        co_await NextFrame();
        for (int at = 0;;) {
            const AnchorMeta::Choice choice = AnchorAt(at).SelectAnimation();
            if (choice.action == ActionType::None) co_return;
            const int step = HasFlag(choice.action, ActionType::Forward) -
                             HasFlag(choice.action, ActionType::Backward);
            skelAnimation->SetAnimation(0, choice.animation, step != 0);
            if (step == 0) {
                co_await Seconds(skelAnimation->DurationOf(choice.animation));
                continue;
            }
            AnchorAt(at).Reset();
            co_await Walk(at, step);
            at += step;
        }
    }

    /// Along a Catmull-Rom curve to the neighbouring anchor.
    Routine Walk(int from, int step) {
        const Vec2 before = AnchorAt(from - step).pos;
        const Vec2 start = AnchorAt(from).pos;
        const Vec2 end = AnchorAt(from + step).pos;
        const Vec2 after = AnchorAt(from + 2 * step).pos;
        const float seconds = std::max(glm::distance(start, end), 1.f) / Speed;
        skelAnimation->flipX = end.x < start.x;
        for (float t = 0; t < 1;) {
            t = std::min(1.f, t + Clock::DeltaTime() / seconds);
            const Vec2 square = 2.f * before - 5.f * start + 4.f * end - after;
            const Vec2 cube = 3.f * (start - end) + after - before;
            GetTransform()->SetPosition(start + (end - before + (square + cube * t) * t) * t / 2.f);
            co_await NextFrame();
        }
    }

    Ref<Skeleton> skelAnimation;
    std::vector<AnchorMeta> anchors;
    float Speed = 60;  ///< design pixels a second
};

REGISTER(BaseWorldCharacterController);

}  // namespace corvane::worldmap
