#include "engine/animation/Animator.h"
#include "engine/render/Screen.h"
#include "game/ui/effects/GratificationHandler.h"
#include "game/ui/effects/NumberAnimator.h"
#include "game/ui/effects/ParticleFader.h"
#include "game/ui/effects/TrailAnimationHandler.h"
#include "support/Scene.h"

namespace corvane::ui {

namespace {

using namespace test;

TEST(NumberAnimator, RunsDownWithoutPassingItsEnds) {
    std::vector<std::uint64_t> shown;
    constexpr std::uint64_t kHuge = 18'000'000'000'000'000'001u;
    Spawn<NumberAnimator>()->AnimateCount(kHuge, 40, [&](std::uint64_t n) { shown.push_back(n); });
    RunFor(1.1);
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
    handler->BeginTrailAnimation(handler, counter, data, [&] { arrived += "first"; });
    handler->BeginTrailAnimation(handler, counter, data, [&] { arrived += "second"; });
    EXPECT_EQ(handler->Object()->ChildCount(), 1);
    RunFor(1);
    EXPECT_EQ(arrived, "second");
    EXPECT_EQ(handler->Object()->ChildCount(), 0);
}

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
    const auto wallet = FindObject("wallet")->GetComponent<Animator>();
    EXPECT_TRUE(RunUntil([&] { return wallet->GetBool("isHighlighted"); }));
    RunFor(2);
    EXPECT_FALSE(wallet->GetBool("isHighlighted"));
    EXPECT_EQ(handler->Object()->ChildCount(), 1);
}

TEST(ParticleFader, AnInterruptedFadeLeavesTheSpeedAsItWas) {
    const auto fader = Spawn<ParticleFader>(R"(<SteamEffect name="steam" with="ParticleFader">
        <Field name="particleSystemData"><Item particleSystem="steam" maxValue="20"/></Field>
      </SteamEffect>)");
    fader->FadeIn();
    RunFor(0.2);
    fader->FadeOut();
    RunFor(5);
    EXPECT_EQ(fader->GetComponent<ParticleSystem>()->simulationSpeed, 1);
    EXPECT_EQ(fader->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

TEST(ScreenFitters, TheFirstRowThatSuitsTheScreenIsApplied) {
    const std::tuple<int, int, float> cases[] = {{2340, 1080, 2}, {1920, 1080, 3}, {1440, 1080, 1}};
    for (const auto& [width, height, scale] : cases) {
        Screen::SetSize(width, height);
        const auto object = Spawn(R"(<ObjectScaler x="7"><Field name="objectSettings">[
            {"objects": [{"objectToScale": ".", "objectScale": "3 3"}]},
            {"screenWidth": 2, "screenHeight": 1, "ratioRange": 0.3,
             "objects": [{"objectToScale": ".", "objectScale": "2 2"}]}]</Field></ObjectScaler>)");
        EXPECT_EQ(object->GetTransform()->Scale().x, scale);
        EXPECT_EQ(object->GetTransform()->Position().x, 7);
    }
}

}  // namespace

}  // namespace corvane::ui
