/*
 * Checks small visual effects and the components that fit objects and cameras to the screen. Each
 * test builds its object in a scene, mostly from markup, lets simulated time or frames pass where
 * the effect needs them, and then looks at the resulting state: a position, a scale, a flag or a
 * number of children. Effects that create objects are also checked for removing them again. The
 * fitter tests set the global screen size before they spawn anything, as the fitting depends on
 * it.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/core/ui/ParticleFader.h"
#include "game/core/ui/TrailAnimationHandler.h"
#include "game/ui/effects/AnimProbability.h"
#include "game/ui/effects/GratificationHandler.h"
#include "game/ui/effects/GrayscaleHelper.h"
#include "game/ui/effects/NumberAnimator.h"
#include "support/Scene.h"

namespace corvane::ui {

namespace {

using namespace test;

TEST(NumberAnimator, RunsDownWithoutPassingItsEnds) {
    std::vector<std::uint64_t> shown;
    // The value lies above the signed 64-bit maximum of about 9.2e18, and a double cannot hold its
    // last digit. Counting through either type could therefore wrap or round.
    constexpr std::uint64_t kHuge = 18'000'000'000'000'000'001u;
    Spawn<NumberAnimator>()->AnimateCount(kHuge, 40, [&](std::uint64_t n) { shown.push_back(n); });
    RunFor(1.1);
    // Equal neighbours pass this check, but a wrapped or overshooting value would show up as a
    // rise and fail it.
    EXPECT_TRUE(std::ranges::is_sorted(shown, std::greater()));
    EXPECT_LE(shown.front(), kHuge);
    EXPECT_EQ(shown.back(), 40u);
}

TEST(TrailAnimationHandler, ASecondRequestTakesOverTheFlight) {
    AnimationData data;
    data.trailObject = Template<>("IconAmount");
    const auto handler = Spawn<TrailAnimationHandler>();
    const auto counter = Spawn(R"(<Object pos="400 0"/>)");
    std::string arrived;
    // Both requests come before a frame has run. The second must replace the first completely: one
    // trail object, one arrival, and no callback for the flight that was dropped.
    handler->BeginTrailAnimation(handler, counter, data, [&] { arrived += "first"; });
    handler->BeginTrailAnimation(handler, counter, data, [&] { arrived += "second"; });
    EXPECT_EQ(handler->Object()->ChildCount(), 1);
    RunFor(1);
    EXPECT_EQ(arrived, "second");
    EXPECT_EQ(handler->Object()->ChildCount(), 0);
}

// Supplies the step that a handler leaves to its subclass, which is to bring the wallet into view.
// It is registered so that the markup below can spawn it by name.
class WalletShower : public GratificationHandler {
    COMPONENT(WalletShower, GratificationHandler)
    void HandleWalletView(Ref<GameObject> wallet) override { wallet->SetActive(true); }
};
REGISTER(WalletShower);

TEST(GratificationHandler, CoinsLightUpTheirWalletAndClearAway) {
    const auto handler = Spawn<WalletShower>(R"(<WalletShower>
        <Field name="coinTrailInfo" particle="FlyEffect" walletView="wallet"/>
        <Animator name="wallet" x="500" with="ParticleCollision" active="false"/></WalletShower>)");
    handler->RunCoinFlyby(handler);
    // The wallet starts inactive, and FindObject does not return inactive objects, so the lookup
    // has to follow the flyby that switches it on.
    const auto wallet = FindObject("wallet")->GetComponent<Animator>();
    EXPECT_TRUE(RunUntil([&] { return wallet->GetBool("isHighlighted"); }));
    RunFor(2);
    EXPECT_FALSE(wallet->GetBool("isHighlighted"));
    // The one child left is the wallet itself; the objects that flew are gone.
    EXPECT_EQ(handler->Object()->ChildCount(), 1);
}

TEST(ParticleFader, AnInterruptedFadeLeavesTheSpeedAsItWas) {
    const auto fader = Spawn<ParticleFader>(R"(<SteamEffect name="steam" with="ParticleFader">
        <Field name="particleSystemData"><Item particleSystem="steam" maxValue="20"/></Field>
      </SteamEffect>)");
    fader->FadeIn();
    RunFor(0.2);
    // The fade out begins while the fade in is still under way. The speed restored at the end must
    // be the one from before both fades, not a value caught midway.
    fader->FadeOut();
    RunFor(5);
    EXPECT_EQ(fader->GetComponent<ParticleSystem>()->simulationSpeed, 1);
    EXPECT_EQ(fader->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

TEST(ScreenFitters, TheFirstRowThatSuitsTheScreenIsApplied) {
    // 2340x1080 is 2.17 wide, within 0.3 of the second row's 2:1, so it gets scale 2. 1920x1080 is
    // 1.78 and would suit that row too, but the first row suits it as well and comes earlier,
    // giving 3. 1440x1080 is 1.33 and suits neither, so the scale stays 1.
    const std::tuple<int, int, float> cases[] = {{2340, 1080, 2}, {1920, 1080, 3}, {1440, 1080, 1}};
    for (const auto& [width, height, scale] : cases) {
        Screen::SetSize(width, height);
        const auto object = Spawn(R"(<ObjectScaler x="7"><Field name="objectSettings">[
            {"objects": [{"objectToScale": ".", "objectScale": "3 3"}]},
            {"screenWidth": 2, "screenHeight": 1, "ratioRange": 0.3,
             "objects": [{"objectToScale": ".", "objectScale": "2 2"}]}]</Field></ObjectScaler>)");
        EXPECT_EQ(object->GetTransform()->Scale().x, scale);
        // The rows set only a scale, so the position from the markup has to survive.
        EXPECT_EQ(object->GetTransform()->Position().x, 7);
    }
}

TEST(ScreenFitters, CamerasAreSizedForAnExactShapeOrARange) {
    // Neither camera's row names a screen shape. 1920 gives 1.78 and suits both components; 2000
    // gives 1.85, which only CameraResizer tolerates; 1440 gives 1.33 and leaves both cameras at
    // their own size.
    const std::tuple<int, bool, bool> cases[] = {
        {1920, true, true}, {2000, false, true}, {1440, false, false}};
    for (const auto& [width, isExact, isInRange] : cases) {
        Screen::SetSize(width, 1080);
        const auto first = Spawn<Camera>(R"(<Camera with="CameraOrthoChanges">
            <Field name="orthographicInfo">[{"orthoSize": 600}]</Field></Camera>)");
        const auto second = Spawn<Camera>(R"(<Camera with="CameraResizer">
            <Field name="resolutionSettings">[{"cameraSize": 700}]</Field></Camera>)");
        Step();
        EXPECT_EQ(first->OrthographicSize() == 600, isExact) << width;
        EXPECT_EQ(second->OrthographicSize() == 700, isInRange) << width;
    }
}

TEST(VisualTouches, GreyTurnTiltAndShine) {
    const auto grey =
        Spawn<GrayscaleHelper>(R"(<Image with="GrayscaleHelper" applyOnEnable="true"/>)");
    const auto turning = Spawn(R"(<RotateScript speed="90"/>)");
    const auto tilted = Spawn(R"(<Gyro x="10" gyroX="1" gyroY="1" lerpValue="1"/>)");
    const auto shine = Spawn<Image>(
        R"(<UIShineController size="200 50" offset="0.5"><Image name="shine"/></UIShineController>)");
    RunFor(1);
    // A positive speed turns towards negative angles: 90 degrees a second for one second gives
    // -90, with some room for the length of a frame.
    EXPECT_NEAR(turning->GetTransform()->Rotation(), -90, 2);
    EXPECT_EQ(tilted->GetTransform()->Position(), Vec2(15, 0));
    EXPECT_FLOAT_EQ(shine->GetTransform()->Position().x, 50);
    EXPECT_TRUE(grey->GetComponent<Image>()->isGrey);
    // The effect is already on through applyOnEnable. Enabling it again must not stack, as a
    // single disable has to clear it.
    grey->EnableGrayscale();
    grey->DisableGrayScale();
    EXPECT_FALSE(grey->GetComponent<Image>()->isGrey);
}

TEST(DisableOnAnimationEnd, AClipHidesItsObjectAtItsEvent) {
    // The event gives no time of its own. The checks after 0.5 and 1.5 seconds place it around the
    // end of the one-second clip.
    UseContent({{"Gone.clips.xml",
                 R"(<Clips><Clip name="Go" length="1"><Event name="Disable"/></Clip></Clips>)"},
                {"ui/Common.clips.xml", "<Clips/>"}});
    const auto object = Spawn(R"(<Animator with="DisableOnAnimationEnd" clips="Gone" play="Go"/>)");
    RunFor(0.5);
    EXPECT_TRUE(object->IsActive());
    RunFor(1);
    EXPECT_FALSE(object->IsActive());
}

TEST(AnimProbability, TheFirstEntryTakesWhatNoRangeHolds) {
    // "wave" holds draws 51 to 100 and "rest" holds practically none, so the lower half falls to
    // "rest" as the first entry. That makes about 200 waves in 400 draws; the standard deviation
    // is 10, so a margin of 40 rarely fails by chance.
    const AnimProbabilityDistribution idles{{{"rest", 0, 0}, {"wave", 51, 100, 2, 4}}};
    int waves = 0;
    for (int draw = 0; draw < 400; ++draw) {
        const AnimProbabilityData& idle = idles.GetRandomAnim();
        waves += idle.animName == "wave";
        // The upper loop bound is exclusive: "wave" with 2 and 4 gives 2 or 3 loops.
        EXPECT_THAT(idle.GetAnimationLoopCount(),
                    testing::AllOf(testing::Ge(idle.minLoop), testing::Lt(4)));
    }
    EXPECT_NEAR(waves, 200, 40);
}

TEST(TrailCollider, ShowsItsImpactWhenAParticleArrives) {
    const auto trail = Spawn<ParticleSystem>(
        R"(<FlyEffect with="TrailCollider"><Object name="likeImpactObj" active="false"/></FlyEffect>)");
    trail->FlyTo(Spawn(R"(<Object x="500"/>)"));
    // Two frames are too few for the flight to arrive, so this catches an impact shown at the
    // start.
    Step(2);
    EXPECT_FALSE(FindObject("likeImpactObj"));
    EXPECT_TRUE(RunUntil([] { return bool(FindObject("likeImpactObj")); }));
}

}  // namespace

}  // namespace corvane::ui
