/*
 * Runs particle effects frame by frame and judges them by ParticleCount and by the arrivals they
 * announce. Each test spawns its effect from markup whose numbers decide the count to expect.
 */
#include "engine/animation/ParticleSystem.h"

#include "support/Scene.h"

namespace corvane::test {

TEST(ParticleSystem, EveryFlyingParticleArrivesAndThenTheEffectGoes) {
    const auto effect = Spawn<ParticleSystem>(R"(<FlyEffect count="7" stopAction="Destroy"/>)");
    int arrivals = 0;
    effect->arrived.Add([&] { ++arrivals; });
    const auto counter = GameObject::Create("counter");
    effect->FlyTo(counter);
    RunFor(0.5);
    // The target goes while all seven are in flight; they must arrive all the same. The pause
    // comes next, so that 3 s can pass without losing one.
    Destroy(counter);

    effect->Pause();
    RunFor(3);
    EXPECT_EQ(effect->ParticleCount(), 7);
    effect->Play();
    EXPECT_TRUE(RunUntil([&] { return !effect; }, 1));
    EXPECT_EQ(arrivals, 7);
}

TEST(ParticleSystem, ATrailGrowsWithDistanceAndNotByBeingPlaced) {
    const auto trail = Spawn<ParticleSystem>(R"(<TrailEffect spacing="10"/>)");
    trail->GetTransform()->SetPosition({500, 0});
    Step(5);
    EXPECT_EQ(trail->ParticleCount(), 0);
    // A move of 105 in one frame at a spacing of 10 leaves 10 particles; the remaining 5 are too
    // short for another.
    trail->GetTransform()->SetPosition({605, 0});
    Step();
    EXPECT_EQ(trail->ParticleCount(), 10);
}

TEST(ParticleSystem, APosedEffectStandsBetweenItsPosesAndKeepsItsPace) {
    // Particles live 5 s and the test runs for one, so none dies and the count changes only when a
    // pose emits. At 30 a second and ten poses a second, a pose may hold back up to 3, which is
    // the tolerance below.
    auto spawn = [](const std::string& poses) {
        return Spawn<ParticleSystem>(R"(<ParticleSystem rate="30" loop="true" lifetime="5 5"
                                                        speed="50 50" posesPerSecond=")" +
                                     poses + R"("/>)");
    };
    const auto posed = spawn("10");
    const auto everyFrame = spawn("0");
    int poses = 0;
    for (int frame = 0, shown = posed->ParticleCount(); frame < 60; ++frame) {
        Step();
        poses += std::exchange(shown, posed->ParticleCount()) != shown;
    }
    EXPECT_GE(poses, 9);
    EXPECT_LE(poses, 11);
    // What it held back it takes in its next pose.
    EXPECT_NEAR(posed->ParticleCount(), everyFrame->ParticleCount(), 3);
}

}  // namespace corvane::test
