/*
 * Checks how superfan gifts are counted, merged, uploaded and asked for, and how the profile popup
 * changes the worn skin. The wallet tests share the one SuperfanSystem that Me() returns: they
 * write its Data() fields to set up a situation, call the system, then read back its answers, the
 * fields and the signals it sent. What one step leaves in those fields is seen by the next. Days
 * and cooldowns are tested by setting the server time or skipping the clock instead of waiting.
 */
#include "engine/ui/Text.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/QuestEligibility.h"
#include "game/clans/public/SuperfanSignals.h"
#include "game/clans/superfans/SuperfanSystem.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/core/time/ServerTime.h"
#include "game/core/ui/UIWidget.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/persistence/sync/DataMappings.h"
#include "support/Scene.h"

namespace corvane::clans {
namespace {

using persistence::GiftData;

// The sent time also serves as the gift's identity here: consumedFansIds and SentTimes both refer
// to gifts by it. The character is carried in the report, not in a field of its own.
GiftData Gift(std::int64_t sentTime, int character, std::string sender = "mate") {
    GiftData gift;
    gift.sender = std::move(sender);
    gift.receiver = "me";
    gift.sentTime = sentTime;
    gift.report = Json::Object({{"characterId", character}});
    return gift;
}

// Keeps the wallet's order, so a comparison also checks where a merged gift was placed.
std::vector<std::int64_t> SentTimes(const persistence::SuperfanData& data) {
    std::vector<std::int64_t> times;
    for (const auto& gift : data.superfanWallet) times.push_back(gift.sentTime);
    return times;
}

TEST(SuperfanWallet, TheHelpAllowanceOpensOnAnyLaterDay) {
    // 2026-12-26 is a Saturday.
    struct Case {
        const char* counted;
        const char* checked;
        bool isReset;
    };
    const Case cases[] = {
        {"2026-12-26T10:00:00", "2026-12-26T23:00:00", false},  // the same day
        {"2026-12-26T10:00:00", "2026-12-27T00:10:00", true},   // Saturday, then Sunday
        {"2026-12-25T10:00:00", "2026-12-27T09:00:00", true},   // Friday, then Sunday
        {"2026-12-21T10:00:00", "2026-12-28T09:00:00", true},   // a Monday, then the next
    };
    for (const auto& [counted, checked, isReset] : cases) {
        core::ServerTime::SetServerTime(*DateTime::TryParse(counted));
        auto& system = SuperfanSystem::Me();
        // The cases share one system, so the count and date of the case before would otherwise
        // carry over into this one.
        system.Data().helpSentInDay = 0;
        system.Data().helpCountDate = 0;
        for (int i = 0; i < 20; ++i) system.UpdateHelpQuotaInfo();
        EXPECT_FALSE(system.HelpSentQuotaAvailable()) << counted;

        int reopened = 0;
        Tracked owner;
        // Subscribed after the twenty helps, so just the move to the checked time and the question
        // after it can add to the count.
        SignalManager::Subscribe<core::SuperfanQuotaSignal>(
            &owner, [&](const core::SuperfanQuotaSignal& signal) {
                reopened += signal.canSendHelp ? 1 : 0;
            });
        core::ServerTime::SetServerTime(*DateTime::TryParse(checked));
        // The calendar day decides, not the hours passed: from Saturday 10:00 to Sunday 00:10 is
        // 14 hours and 10 minutes and opens the quota, while 13 hours within Saturday do not.
        EXPECT_EQ(system.HelpSentQuotaAvailable(), isReset) << counted << " " << checked;
        EXPECT_EQ(reopened, isReset ? 1 : 0) << checked;
    }
}

TEST(SuperfanWallet, TheTwentiethHelpClosesTheDayAndSaysSo) {
    auto& system = SuperfanSystem::Me();
    int closed = 0;
    Tracked owner;
    SignalManager::Subscribe<core::SuperfanQuotaSignal>(
        &owner,
        [&](const core::SuperfanQuotaSignal& signal) { closed += signal.canSendHelp ? 0 : 1; });
    for (int i = 0; i < 19; ++i) system.UpdateHelpQuotaInfo();
    EXPECT_TRUE(system.HelpSentQuotaAvailable());
    EXPECT_EQ(closed, 0);
    system.UpdateHelpQuotaInfo();
    EXPECT_FALSE(system.HelpSentQuotaAvailable());
    EXPECT_EQ(closed, 1);
    // This request has five places and no helpers, so it would otherwise be open; the used-up
    // quota is the answer that wins.
    EXPECT_EQ(system.CheckForSendHelp("someone", {}, 5), SuperfanSystem::HelpState::QuotaUsedUp);
}

TEST(SuperfanWallet, AMateRequestTakesHelpUntilItIsFull) {
    using State = SuperfanSystem::HelpState;
    // Own and Helped depend on the player's id, so the cases need the one the clan system really
    // gives.
    const std::string me = ClanSystem::Me().PlayerId();
    const struct {
        const char* what;
        std::string requester;
        std::vector<std::string> helpers;
        std::size_t most;
        State state;
    } cases[] = {
        {"the player's own", me, {}, 3, State::Own},
        {"helped by the player, and full since", "mate", {"a", me}, 2, State::Helped},
        {"full", "mate", {"a", "b"}, 2, State::Full},
        {"one place left", "mate", {"a"}, 2, State::Open},
    };
    // The second and third cases both have two of two places taken. With the player among the
    // helpers the answer is Helped, so that check has to come before the one for Full.
    for (const auto& it : cases) {
        EXPECT_EQ(SuperfanSystem::Me().CheckForSendHelp(it.requester, it.helpers, it.most),
                  it.state)
            << it.what;
    }
}

TEST(SuperfanWallet, GiftsFromTheServicesAreTakenOnceAndUsedOnesStayUsed) {
    auto& system = SuperfanSystem::Me();
    auto& data = system.Data();
    data.superfanWallet = {Gift(100, 1, "sfbot-mira"), Gift(200, 2)};
    // A gift addressed to "default" instead of "me" still stays in the wallet and is counted
    // below.
    data.superfanWallet[0].receiver = "default";
    data.lastReceivedSentTime = 200;
    data.totalReceived = 1;
    // Gift 300 is marked used before it arrives, so the merge has to respect an id that is not in
    // the wallet yet.
    data.consumedFansIds = {300};

    std::vector<std::int64_t> announced;
    Tracked owner;
    SignalManager::Subscribe<SendClanHelpReceivedSignal>(
        &owner, [&](const SendClanHelpReceivedSignal& signal) {
            for (const auto& gift : signal.superfanData) announced.push_back(gift.sentTime);
        });
    persistence::SuperfanData cloud;
    // Already in hand (200), used up in a level (300), new (301, 302), and one that no one sent.
    cloud.superfanWallet = {Gift(200, 2), Gift(300, 1), Gift(301, 1), Gift(302, 2),
                            Gift(303, 1, "")};
    ASSERT_TRUE(system.MergeServerGifts(cloud));
    // Of the five offered, 200 is a duplicate and 303 has no sender; the other three are appended
    // in the order they came.
    EXPECT_EQ(SentTimes(data), (std::vector<std::int64_t>{100, 200, 300, 301, 302}));
    // Character 1 has the gifts 100, 300 and 301, and taking off the used one leaves 2.
    EXPECT_EQ(system.GetSuperfanWalletCount(level::SuperfanType::Beatboxer), 2) << "300 is used";
    // The used gift is still announced and counted as received, which takes the total from 1 to 4.
    EXPECT_EQ(announced, (std::vector<std::int64_t>{300, 301, 302}));
    EXPECT_EQ(data.totalReceived, 4);

    // The same answer again brings nothing, even after the used gift left with an upload.
    announced.clear();
    const auto uploaded = Json::Parse(system.ReadForUpload());
    EXPECT_EQ(uploaded["superfanWallet"].Size(), 4u);
    EXPECT_TRUE(uploaded["consumedFansIds"].Items().empty());
    // The cloud still offers 300, but the wallet no longer holds it, so a search for duplicates
    // there cannot be what keeps it out. The merge returns true even though it adds nothing.
    ASSERT_TRUE(system.MergeServerGifts(cloud));
    EXPECT_EQ(SentTimes(data), (std::vector<std::int64_t>{100, 200, 301, 302}));
    EXPECT_TRUE(announced.empty());
}

TEST(SuperfanWallet, TheUploadLeavesOutUsedGiftsAndGiftsWithoutASender) {
    auto& system = SuperfanSystem::Me();
    auto& data = system.Data();
    data.superfanWallet = {Gift(1, 1), Gift(2, 2, ""), Gift(3, 1)};
    data.consumedFansIds = {3};
    data.consumeCount = 4;
    // Goes through the general upload mapping, so it also covers the link between the data key and
    // the superfan system.
    const auto text = persistence::LocalToServerDataMapping::ReadLocalDataToWriteOnServer(
        {SuperfanSystem::kDataKey});
    const Json uploaded = Json::Parse(*text.Find(SuperfanSystem::kDataKey));
    ASSERT_EQ(uploaded["superfanWallet"].Size(), 1u);
    EXPECT_EQ(uploaded["superfanWallet"].Items()[0]["sentTime"], Json(1));
    EXPECT_EQ(uploaded["consumeCount"], Json(0));
    // Preparing the upload prunes the local wallet too, not just the text that is sent.
    EXPECT_EQ(SentTimes(data), (std::vector<std::int64_t>{1}));
}

TEST(SuperfanWallet, TheGiftingPickFollowsTheActiveWeights) {
    SuperFanLiveOps settings;
    settings.defaultSuperfanId = 1;
    settings.superfanGiftingConfigs = {
        {"Beatboxer", true, 1, 70}, {"Off", false, 3, 50}, {"Mimer", true, 2, 30}};
    EXPECT_EQ(settings.GiftingWeightTotal(), 100);
    // Rolls start at zero and run over the active weights in list order: 0 to 69 fall to character
    // 1, and 70 is the first to fall to character 2.
    for (const auto& [roll, character] : {std::pair{0, 1}, {69, 1}, {70, 2}, {99, 2}}) {
        EXPECT_EQ(settings.GiftedCharacter(roll), character) << roll;
    }
    settings.superfanGiftingConfigs = {{"Off", false, 3, 50}};
    EXPECT_EQ(settings.GiftedCharacter(0), 1) << "none active: the default";
    // The lookup accepts a name in another case, and an unknown name gives null instead of the
    // default character.
    ASSERT_NE(SuperfanSystem::LiveOps()->GetSuperFanConfigData("beatboxer"), nullptr);
    EXPECT_EQ(SuperfanSystem::LiveOps()->GetSuperFanConfigData("beatboxer")->name, "Beatboxer");
    EXPECT_EQ(SuperfanSystem::LiveOps()->GetSuperFanConfigData("juggler"), nullptr);
}

TEST(SuperfanWallet, TheCooldownOfTheLastRequestGoesOnAfterALaunch) {
    const std::int64_t now = core::ServerTime::EpochSeconds();
    auto& system = SuperfanSystem::Me();
    // The cooldown lasts an hour, so a request made ten minutes ago leaves fifty.
    system.Data().lastRequestTime = now - 10 * 60;
    system.Start();
    EXPECT_FALSE(system.CanRequest());
    EXPECT_NEAR(system.ticker.Remaining().TotalSeconds(), 50 * 60, 2);

    int completed = 0;
    system.ticker.cooldownCompletedEvent.Add(Action<>{&system, [&] { ++completed; }});
    // Goes five seconds past the end, then runs for a second so that the completion event can
    // arrive.
    Clock::Skip(50 * 60 + 5);
    test::RunFor(1);
    EXPECT_TRUE(system.CanRequest());
    EXPECT_EQ(completed, 1);
}

TEST(SuperfanWallet, ALaunchLongAfterTheRequestStartsNoCooldown) {
    auto& system = SuperfanSystem::Me();
    system.Data().lastRequestTime = core::ServerTime::EpochSeconds() - 2 * 3600;
    system.Start();
    EXPECT_TRUE(system.CanRequest());
    // Two hours is past the one-hour cooldown, and the rest must read as zero, not as minus an
    // hour.
    EXPECT_EQ(system.ticker.Remaining().TotalSeconds(), 0);
}

TEST(SuperfanWallet, ARequestWantsRoomInTheWallet) {
    auto& system = SuperfanSystem::Me();
    auto settings = SuperfanSystem::LiveOps();
    for (int i = 0; i < 10; ++i) system.Data().superfanWallet.push_back(Gift(i + 1, 1));
    // This setting lets a request go out while some places are free, but it does not help when all
    // ten are taken.
    settings->canRequestIfNotEnoughEmptySlot = true;
    EXPECT_EQ(system.CheckRequest(true), SuperfanSystem::Refusal::AllSlotsFilled);
    system.Data().superfanWallet.resize(7);
    EXPECT_EQ(system.CheckRequest(true), SuperfanSystem::Refusal::None) << "three may come";
    settings->canRequestIfNotEnoughEmptySlot = false;
    EXPECT_EQ(system.FreeSlots(), 3);
    EXPECT_EQ(system.CheckRequest(true), SuperfanSystem::Refusal::NotEnoughSlots);
    // The wallet stays short of room from here on, so the next two answers show the order of the
    // checks: the cooldown comes before the room, and the connection before both.
    system.Data().lastRequestTime = core::ServerTime::EpochSeconds();
    system.ticker.SetupTickerForSuperfanRequest();
    EXPECT_EQ(system.CheckRequest(true), SuperfanSystem::Refusal::Cooldown);
    EXPECT_EQ(system.CheckRequest(false), SuperfanSystem::Refusal::NoInternet);
}

TEST(PlayerProfile, TheSkinPickerGoesThroughTheOwnedSkinsAndKeepsTheChoice) {
    // Just Gala is listed as available; the picker adds Normal itself, which makes the two counted
    // below.
    persistence::profileRecord->avatarData.availableSkins = {"Gala"};
    persistence::profileRecord->avatarData.SelectedSkin = "";
    const auto screen = test::Spawn("<Canvas><PlayerProfilePopup/></Canvas>");
    test::Step(2);
    const auto count = [&] { return screen->Find("skinCount")->GetComponent<Text>()->GetText(); };
    const auto shows = [&](const char* name) { return screen->Find(name)->IsActive(); };
    const auto next = screen->Find("btnNextSkin")->GetComponent<ui::UIWidget>();
    EXPECT_EQ(count(), "1/2") << "Normal comes first, and is worn";
    EXPECT_TRUE(shows("btnNextSkin"));
    EXPECT_FALSE(shows("btnPreviousSkin"));

    int changes = 0;
    Tracked owner;
    SignalManager::Subscribe<profile::SkinChangedSignal>(&owner, [&](const auto&) { ++changes; });
    next->Click();
    test::Step(1);
    EXPECT_EQ(count(), "2/2");
    EXPECT_FALSE(shows("btnNextSkin"));
    EXPECT_TRUE(shows("btnPreviousSkin"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(persistence::profileRecord->avatarData.SelectedSkin, "Gala");
    // No frame is run after this click, so the text, the stored choice and the signal must all
    // have changed by the time Click returns.
    screen->Find("btnPreviousSkin")->GetComponent<ui::UIWidget>()->Click();
    EXPECT_EQ(count(), "1/2");
    EXPECT_EQ(persistence::profileRecord->avatarData.SelectedSkin, "Normal");
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace corvane::clans
