/*
 * Starts levels with a character chosen on the prebooster screen and checks which one is
 * activated, and for how long the gift lasts.
 */
#include "game/core/Core.h"
#include "game/level/boosters/screens/SuperfanPreboosterUI.h"
#include "game/level/public/ISuperfanSystem.h"
#include "game/level/public/ISuperfanWallet.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using level::SuperfanType;

struct Wallet : level::ISuperfanWallet {
    bool IsFeatureAvailable() const override { return true; }
    bool IsClanUnlocked() const override { return true; }
    int ClanUnlockLevel() const override { return 1; }
    persistence::SuperfanData& Data() override { return data; }
    void SaveData() override {}
    int GetSuperfanWalletCount(SuperfanType) override { return 2; }
    std::array<std::string, 4> BotIds() const override { return {}; }
    void Fetch(Action<bool>) override {}
    TimeSpan InviteCooldown() const override { return {}; }
    void OpenInvite(const Component&) override {}

    // Data() returns this object by reference, so what one start changes is seen by the next
    // without any saving.
    persistence::SuperfanData data;
};

TEST(SuperfanChoice, EachStarterGiftBringsItsCharacterOnce) {
    // Registered before the screen is spawned, so that both services can already be resolved by
    // then.
    DependencyResolver::Register<level::ISuperfanSystem>();
    DependencyResolver::Register<level::ISuperfanWallet, Wallet>();
    const auto choice = Spawn<level::SuperfanPreboosterUI>("<Canvas><SuperfanChoice/></Canvas>");
    // Does what a level start does, then reads the character from the shared system.
    const auto start = [&] {
        choice->ActivateSuperfanOnStart();
        return DependencyResolver::Require<level::ISuperfanSystem>().activatedSuperfanId;
    };
    EXPECT_EQ(start(), SuperfanType::None);

    choice->FindWidget("btnScrollLeft")->Click();
    choice->GetComponentInChildren<Toggle>()->SetIsOn(true);
    // Two starts bring Mimer and the third brings None, although the wallet goes on answering 2
    // and the toggle was not touched again.
    EXPECT_EQ(start(), SuperfanType::Mimer);
    EXPECT_EQ(start(), SuperfanType::Mimer);
    EXPECT_EQ(start(), SuperfanType::None);
}

}  // namespace
}  // namespace corvane::test
