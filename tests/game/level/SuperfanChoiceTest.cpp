#include "game/clans/public/ISuperfanSystem.h"
#include "game/clans/public/ISuperfanWallet.h"
#include "game/core/Core.h"
#include "game/level/boosters/screens/SuperfanPreboosterUI.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

using level::SuperfanType;

struct Wallet : clans::ISuperfanWallet {
    bool IsFeatureAvailable() const override { return true; }
    bool IsClanUnlocked() const override { return true; }
    int ClanUnlockLevel() const override { return 1; }
    persistence::SuperfanData& Data() override { return data; }
    void SaveData() override {}
    int GetSuperfanWalletCount(SuperfanType) override { return 2; }
    std::array<std::string, 4> BotIds() const override { return {}; }
    void Fetch(Action<bool>) override {}
    TimeSpan InviteCooldown() const override { return {}; }
    void OpenInvite() override {}

    persistence::SuperfanData data;
};

TEST(SuperfanChoice, EachStarterGiftBringsItsCharacterOnce) {
    DependencyResolver::Register<clans::ISuperfanSystem>();
    DependencyResolver::Register<clans::ISuperfanWallet, Wallet>();
    const auto choice = Spawn<level::SuperfanPreboosterUI>("<Canvas><SuperfanChoice/></Canvas>");
    const auto start = [&] {
        choice->ActivateSuperfanOnStart();
        return DependencyResolver::Require<clans::ISuperfanSystem>().activatedSuperfanId;
    };
    EXPECT_EQ(start(), SuperfanType::None);

    choice->FindWidget("btnScrollLeft")->Click();
    choice->GetComponentInChildren<Toggle>()->SetIsOn(true);
    EXPECT_EQ(start(), SuperfanType::Mimer);
    EXPECT_EQ(start(), SuperfanType::Mimer);
    EXPECT_EQ(start(), SuperfanType::None);
}

}  // namespace
}  // namespace corvane::test
