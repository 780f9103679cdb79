/*
 * Checks the easing curves by value, and tweens by running the clock and reading the object they
 * move. Tweens are set up in a chain of calls and then advance by themselves with each frame;
 * callbacks count or log what ended. Several tests change or destroy the object after its tween
 * was made, since what a tween reads when is part of what they check.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/Looks.h"
#include "support/Scene.h"

namespace corvane::test {

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Step jumps, so the limit of 0.05 between neighbouring points cannot hold for it.
        if (ease == Ease::Step) continue;
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.05)
                << EnumName(ease);
        }
    }
    // Halfway, the cubic is at 0.125 and the square at 0.25. OutBack overshoots its end before
    // settling on it.
    EXPECT_LT(Eased(Ease::InCubic, 0.5f), Eased(Ease::InQuad, 0.5f));
    EXPECT_GT(Eased(Ease::OutBack, 0.8f), 1);
}

TEST(Tween, StartsFromTheValueAfterItsDelayAndYoyosBack) {
    const auto at = GameObject::Create("box")->GetTransform();
    int completions = 0;
    const Tween tween = Tween::MoveX(at, 200, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    tween.SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Set after the tween was made but within its delay, so the tween must start from 100, not
    // from 0. After 1 s, half of it delay, it is halfway to 200, at 150. Both loops are over at
    // 2.5 s, with x back at 100, y never touched and one completion for the two.
    at->SetPosition({100, 7});

    RunFor(1);
    EXPECT_NEAR(at->Position().x, 150, 2);
    RunFor(2);
    EXPECT_EQ(at->Position(), Vec2(100, 7));
    EXPECT_TRUE(tween.IsDone());
    EXPECT_EQ(completions, 1);
}

TEST(Tween, OnlyUnscaledOnesRunWhileTheGameIsPaused) {
    const auto box = GameObject::Create("box");
    Clock::SetTimeScale(0);
    Tween::Scale(box, 2, 0.1f);
    Tween::Fade(box, 0, 0.1f).SetUnscaled();
    RunFor(0.5);
    EXPECT_EQ(box->GetTransform()->Scale().x, 1);
    EXPECT_EQ(Looks::AlphaOf(*box), 0);
}

TEST(Tween, KillingCompletesOnlyWhenAsked) {
    const auto box = GameObject::Create("box");
    std::string log;
    Tween::MoveX(box, 100, 1).SetId("slide").OnComplete([&] { log += "slid "; });
    Tween::Rotate(box, 90, 1).OnComplete([&] { log += "turned "; });
    Step(2);

    // Killed with `true`, the move jumps to its end and calls back. The rotation is killed without
    // it and stays where two frames took it, at about 3 degrees, with no callback.
    Tween::KillId("slide", true);
    Tween::KillAll(box);
    RunFor(2);
    EXPECT_EQ(log, "slid ");
    EXPECT_EQ(box->GetTransform()->Position().x, 100);
    EXPECT_LT(box->GetTransform()->Rotation(), 10);
}

TEST(Tween, ASequenceKeepsItsOrderAndRepeats) {
    const auto box = GameObject::Create("box");
    std::vector<Vec2> seen;
    const auto look = [&] { seen.push_back(box->GetTransform()->Position()); };
    Tween::Sequence(box.Get())
        .Append(Tween::MoveX(box, 10, 0.1f))
        .Join(Tween::MoveY(box, 20, 0.3f))
        .AppendCallback(look)
        .AppendInterval(0.1f)
        .Append(Tween::Path(box, {{50, 0}, {70, 70}}, 0.2f))
        .AppendCallback(look)
        .SetLoops(2);
    RunFor(2);
    EXPECT_THAT(seen, testing::ElementsAre(Vec2(10, 20), Vec2(70, 70), Vec2(10, 20), Vec2(70, 70)));
}

TEST(Tween, EndsSilentlyWhenItsObjectIsDestroyedUnderIt) {
    const auto box = GameObject::Create("box");
    // The callback destroys the box at the very moment when the joined move, of no length, is due
    // on it. The sequence must count as done without calling OnComplete.
    const Tween sequence = Tween::Sequence(box.Get())
                               .AppendCallback([=] { DestroyImmediate(box); })
                               .Join(Tween::MoveX(box, 1, 0))
                               .OnComplete([] { FAIL(); });
    Step(3);
    EXPECT_TRUE(sequence.IsDone());
}

TEST(Tween, OverlappingPunchesLeaveTheScaleAsItWas) {
    const auto box = GameObject::Create("box");
    // Each punch starts four frames after the last. One that took the scale it found for the
    // resting scale would leave the box a little off, and five would add up.
    for (int i = 0; i < 5; ++i, Step(4)) Tween::Punch(box);
    RunFor(1);
    EXPECT_EQ(box->GetTransform()->Scale(), Vec2(1, 1));
}

}  // namespace corvane::test
