/*
 * Checks the merge event from its saved data up to its whole life cycle. The first tests work on
 * plain objects, parsed content, tiles, the counters and the screen stack without a running event.
 * The MergeLifecycle tests load the content, let the adapter choose an event and then skip the
 * clock past its end and its cooldown. Progress lives in the adapter's EventData, which both the
 * adapter's calls and the tests change. The content has to be loaded before an event can be
 * chosen, and an event must be running before its energy, tokens or rewards are touched.
 */
#include "engine/support/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/monetization/Purchases.h"
#include "game/economy/currency/CurrencyManager.h"
#include "game/economy/public/Grant.h"
#include "game/economy/public/RewardHandler.h"
#include "game/economy/rewards/RewardController.h"
#include "game/events/merge/adapter/MergeEventAdapter.h"
#include "game/events/merge/adapter/Screens.h"
#include "game/persistence/economy/CurrencySignals.h"
#include "support/Scene.h"

namespace corvane::merge {
namespace {

using persistence::CurrencyTypes;

constexpr double kDay = 86400;

TEST(MergeProgression, ANewEventClosesTheRunningOneAndListsEachRewardOnce) {
    MergeEventProgression data;
    data.AddNewEvent(3, {1}, {});
    // Event 3 is still running here, so adding 5 closes it by force. The repeated 2 in the
    // milestone list is dropped, which leaves two milestones.
    data.AddNewEvent(5, {1, 2, 2}, {10});
    EXPECT_EQ(data.GetEventById(3)->status, EventStatus::ForceClosed);
    const MergeEvent* current = data.GetCurrentEventProgression();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, 5);
    EXPECT_EQ(current->milestones.size(), 2u);
    EXPECT_EQ(current->GetStickerStatus(10), RewardStatus::Locked);
    EXPECT_EQ(data.playedEvents, (std::vector<std::uint8_t>{3, 5}));

    // Completing clears the running id but keeps the event in the list, so it can still be looked
    // up with its final status.
    data.CompleteCurrentEvent();
    EXPECT_EQ(data.eventId, 0);
    EXPECT_FALSE(data.GetCurrentEventProgression());
    EXPECT_EQ(data.GetEventById(5)->status, EventStatus::Completed);
}

TEST(MergeProgression, AStickerIsTakenOnlyOnceUnlockedAndTakesItsMilestoneTwinAlong) {
    MergeEventProgression data;
    // Id 7 is both a milestone and a sticker, while 8 is a sticker only. The pair is what the last
    // part of the test depends on.
    data.AddNewEvent(4, {7}, {7, 8});
    // A new sticker is locked and cannot be taken. The calls return a success flag with a message,
    // and a failure changes no status.
    EXPECT_EQ(data.PurchaseSticker(4, 7).second, "Sticker can't be Purchased");
    EXPECT_EQ(data.RewardSticker(9, 7).second, "Event Not Found");
    // Unclaimed is the state from which a sticker can be taken. Taking it moves sticker 7 and
    // milestone 7 to Claimed together, so the shared reward is not paid a second time through the
    // milestone.
    data.GetCurrentEventProgression()->CollectSpecialReward(7, RewardStatus::Unclaimed);
    EXPECT_TRUE(data.RewardSticker(4, 7).first);
    EXPECT_EQ(data.GetCurrentEventProgression()->GetMilestoneStatus(7), RewardStatus::Claimed);
    EXPECT_FALSE(data.RewardSticker(4, 7).first) << "a claimed sticker is not taken twice";
}

TEST(MergeProgression, ReadsWhatIsMissingAsItsDefault) {
    const auto data =
        TryFromJsonText<MergeEventProgression>(R"({"eventId": 3, "events": [{"id": 3}]})");
    ASSERT_TRUE(data);
    // The parsed value is const, so the lookup is made on a copy that can be changed. The text
    // gives only ids, yet the energy object exists and can be read without a check.
    auto copy = *data;
    const MergeEvent* current = copy.GetCurrentEventProgression();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->nextLevel, 1);
    EXPECT_EQ(current->energy->balance, 5u);
}

TEST(MergeTriggers, ComparePositionsPartByPart) {
    // The numbers are compared from left to right and the condition comes last. In the first row
    // they are equal, so Reach ranks below Complete. In the second, 3 against 2 decides before the
    // 0 against 5 and before the condition. A position ranks above a missing trigger.
    const struct {
        TriggerOptions position;
        std::optional<TriggerOptions> trigger;
        int comparison;
    } cases[] = {
        {{Condition::Reach, 1, 2, 5}, TriggerOptions{Condition::Complete, 1, 2, 5}, -1},
        {{Condition::Reach, 1, 3, 0}, TriggerOptions{Condition::Complete, 1, 2, 5}, 1},
        {{Condition::Reach, 2, 3, 7}, TriggerOptions{Condition::Reach, 2, 3, 7}, 0},
        {{Condition::Reach, 0, 0, 0}, std::nullopt, 1},
    };
    for (const auto& [position, trigger, comparison] : cases) {
        EXPECT_EQ(position.CompareTo(trigger), comparison) << position.ToString();
    }
    TriggerOptions parsed;
    // The first three parts survive the round trip, but a fourth part of 4 is written back as 1. A
    // part that is not a number, or an empty text, makes the parse return false.
    ASSERT_TRUE(TriggerOptions::TryParse("2.3.10.4", parsed));
    EXPECT_EQ(parsed.ToString(), "2.3.10.1");
    EXPECT_FALSE(TriggerOptions::TryParse("2.x", parsed));
    EXPECT_FALSE(TriggerOptions::TryParse("", parsed));
}

TEST(MergeTiles, ATimedCountStaysClearOfItsPicture) {
    for (const char* tile : {"MergeMilestoneTile", "MergeMilestoneTile0"}) {
        const auto made = test::Spawn(Format("<Canvas><{0}/></Canvas>", tile));
        const auto count = made->Find("count");
        count->GetComponent<Text>()->SetText("30m:00s");
        // The rectangles are read after a frame, so that the layout has taken in the new text.
        test::Step();
        EXPECT_FALSE(count->GetTransform()->WorldRect().Overlaps(
            made->Find("picture")->GetTransform()->WorldRect()))
            << tile;
        Destroy(made);
    }
}

TEST(MergeMenuHud, AClaimCountsInFromTheBalanceBeforeItAndTheNextShowReadsTheWallet) {
    // Called for its effect alone: the wallet has to exist before the counters that read it.
    economy::CurrencyManager::Me();
    const auto hud = test::Spawn(R"(<Canvas with="MergeEventMenuHudHandler" hudHolder="holder"
        coinImage="coinIcon" coinText="coinCount" gemText="gemCount" gemForce="gemIcon"
        coinForce="coinIcon" trailDuration="1.25">
      <Object name="holder" active="false">
        <Pill icon="icons/coin" iconName="coinIcon" labelName="coinCount"/>
        <Pill icon="icons/gem" iconName="gemIcon" labelName="gemCount"/>
      </Object>
    </Canvas>)");
    const auto holder = hud->Find("holder");
    const auto gems = hud->Find("gemCount")->GetComponent<Text>();
    const auto balance = [] {
        return std::to_string(economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency));
    };
    // Gems spent while the counters were away are not counted from.
    Fire(economy::CollectCurrencySignalData{economy::Gems(40)});
    const std::string before = balance();
    Fire<ShowHudInMerge>();
    EXPECT_TRUE(holder->IsActive());
    // The claim is credited before its trail starts, so the wallet is already 5 ahead. The counter
    // has to keep showing the earlier balance until the trail brings the gems in.
    Fire(economy::CollectCurrencySignalData{economy::Gems(5)});  // the claim pays its gems_5
    Fire(StartHudTrailSignal{.rewardId = "gems_5"});
    EXPECT_EQ(gems->GetText(), before);
    // These 20 gems arrive in the middle of the trail. After one second the count shows the
    // earlier balance plus 5, not plus 25, so it is worked out from the reward id and not from the
    // wallet.
    Fire(economy::CollectCurrencySignalData{economy::Gems(20)});
    test::RunFor(0.5);
    EXPECT_EQ(gems->GetText(), before) << "a purchase during the trail leaves the count alone";
    test::RunFor(0.5);
    EXPECT_EQ(gems->GetText(), std::to_string(std::stoi(before) + 5));
    test::RunFor(1.5);
    EXPECT_FALSE(holder->IsActive());
    // Enabling the counters again reads the wallet afresh, which brings in the 20 gems that the
    // trail left out.
    Fire<EnableHudSignal>();
    EXPECT_EQ(gems->GetText(), balance());
    Destroy(hud);
}

TEST(MergeScreens, AScreenClosedTwiceInOneFrameClosesOnlyItselfAndTakesNoMoreTaps) {
    test::Spawn(R"(<Object with="UIView"/>)");  // the event's screens are kept from now on
    // Searches the scene again at each call, so a popup that has been destroyed in the meantime
    // drops out of the count.
    const auto openPopups = [] {
        std::vector<Ref<UIView>> open;
        for (const auto& view : FindObjectsOfType<UIView>()) {
            if (view->screen == EventScreen::InternetPopup) open.push_back(view);
        }
        return open;
    };
    ShowScreen(EventScreen::InternetPopup);
    test::Step();
    ASSERT_EQ(openPopups().size(), 1u);
    const Ref<UIView> beneath = openPopups()[0];
    ShowDialog(EventScreen::InternetPopup);
    test::Step();
    const auto both = openPopups();
    ASSERT_EQ(both.size(), 2u);
    // The search promises no order, so the dialog is found as the one that is not the first popup.
    const Ref<UIView> dialog = both[0] == beneath ? both[1] : both[0];

    // Two taps on its close in one frame: until the frame ends, the leaving screen still stands.
    dialog->OnCloseButtonClick();
    const auto group = dialog->Object()->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    // Closing takes effect at the end of the frame. Until then input is switched off on the
    // leaving screen, and a second close on it must not be passed on to the popup beneath.
    EXPECT_FALSE(group->interactable);
    dialog->OnCloseButtonClick();
    test::Step();
    EXPECT_FALSE(dialog);
    ASSERT_TRUE(beneath);
    EXPECT_TRUE(beneath->Object()->IsActive());

    // A screen beneath that closes itself leaves the one over it alone.
    ShowDialog(EventScreen::InternetPopup);
    test::Step();
    // The reverse case: the lower screen closes while a dialog covers it. Closing whatever is on
    // top would remove the wrong one.
    beneath->OnCloseButtonClick();
    test::Step();
    EXPECT_FALSE(beneath);
    EXPECT_EQ(openPopups().size(), 1u);
    // Clears the dialog that is still open, so that no popup is left for the tests that follow.
    Fire<ResetAllScreenSignal>();
    test::Step();
}

TEST(MergeContent, NamesWhatIsWrongWithADocument) {
    // The document parses although its content breaks many rules at once, since the rules are
    // checked by ContentProblems and not by the parser. For example, a basket in row 3 lies
    // outside a grid whose rows are 0 to 2, and the levels begin at 2 with no level 1.
    auto data = *TryFromJsonText<EventCoreData>(R"({"events": [{"id": 0, "duration": 60,
        "gridSize": {"rows": 3, "columns": 3}, "groceryBasketLocation": {"rows": 3, "columns": 0},
        "customerProbability": [{"type": 2, "probability": 1}],
        "rewards": {"milestones": [{"id": 1, "tokenRequired": 5}], "special": [{"id": 1}]},
        "levels": {"levels": [{"levelNo": 2, "customerCount": {"min": 1, "max": 1}}]}}]})");
    const auto problems = ContentProblems(data);
    for (const char* expected :
         {"ids run from 1", "basket lies outside", "without gaps", "nothing is asked for",
          "no patience for the customer type Royal", "milestone 1 has no reward group",
          "sticker 1 shares its id", "lacks step 1"}) {
        // The check lists all these problems in one run instead of stopping at the first.
        // Fragments are matched, so the rest of a message can be reworded.
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& problem) {
            return Contains(problem, expected);
        })) << expected;
    }
}

/// The shipped configuration and content: events 1 and 2, the older first, a day's cooldown.
struct MergeLifecycle : testing::Test, Tracked {
    void SetUp() override {
        economy::CurrencyManager::Me();
        // Open to a player of any progress.
        Core().unlockTrigger = EventTrigger{.isSingleTriggerValue = true, .triggerValue = 0};
        // The content must be there before the adapter chooses an event from it.
        ASSERT_TRUE(ResourcesManager::Me().StartDownloadMetaData());
        SignalManager::Subscribe<ScreenChangeSignal>(
            this, [this](const ScreenChangeSignal& signal) { screens.push_back(signal.Screen); });
    }

    static MergeEventAdapter& Adapter() { return MergeEventAdapter::Me(); }
    // Returns a reference into the loaded asset, so what a test writes here, such as switching an
    // event off, is what the adapter reads next.
    static MergeEventLiveOpsInfo& Core() {
        return Resources::Load<MergeCoreFirebaseConfig>("RemoteConfig/MergeCoreConfigCore")
            ->liveOpsInfo;
    }

    /// Starts the chosen event, as the start-up chain does once it is unlocked.
    static void StartChosen() {
        Adapter().CheckCurrentInfo();
        // A failed assertion leaves only this helper and not the test that called it.
        ASSERT_TRUE(Adapter().CurrentEvent());
    }

    std::vector<EventScreen> screens;
};

TEST_F(MergeLifecycle, AClaimIsToldAsEarnedOnlyWhenItsRewardWasCredited) {
    economy::RewardController::Me();
    StartChosen();
    std::vector<std::string> told;
    SignalManager::Subscribe<analytics::CustomAWSAnalytics>(
        this, [&told](const analytics::CustomAWSAnalytics& event) {
            told.push_back(event.analyticsEventType);
        });
    // Coins with trophies that cannot be had: the group fails, and its coins are not told.
    const economy::RewardHandler noTrophies(economy::RewardType::Trophies,
                                            [](const economy::Reward&) { return false; });
    Adapter().HandleReward("clan_quest_1");
    Adapter().HandleReward("gems_5");
    // The exact list shows two things: the failed group adds no entry, not even for its coins, and
    // the paid gems add one.
    EXPECT_THAT(told, testing::ElementsAre("gems_sourced"));
}

TEST_F(MergeLifecycle, TheFirstEventStartsAtOnceAndTheNextADayAfterItsEnd) {
    StartChosen();
    EXPECT_EQ(Adapter().CurrentEvent()->id, 1);
    EXPECT_EQ(Adapter().CurrentEvent()->energy->balance, 40u) << "its starting energy";
    EXPECT_FALSE(Adapter().CheckCurrentEventExpiry());
    // The event lasts three days, so this skip lands on its end.
    Clock::Skip(3 * kDay);
    EXPECT_TRUE(Adapter().CheckCurrentEventExpiry());
    // Expiring sets the event's status and also stores its id under the preference key.
    Adapter().ExpireCurrentEvent();
    EXPECT_EQ(Adapter().EventData().GetEventById(1)->status, EventStatus::Expired);
    EXPECT_EQ(Preferences::GetInt(kLastCompletedEventKey), 1);

    // One minute short of a day there is no event to choose, and id 0 says so. The 61 seconds
    // after it make the gap 86401 seconds, one past the cooldown, and event 2 comes up as new.
    Clock::Skip(kDay - 60);
    EXPECT_EQ(Adapter().GetActiveEventId().eventId, 0) << "the cooldown runs from its end";
    Clock::Skip(61);
    const EventChoice next = Adapter().GetActiveEventId();
    EXPECT_EQ(next.eventId, 2);
    EXPECT_TRUE(next.isNew);
}

TEST_F(MergeLifecycle, AnEventSwitchedOffAfterItsEndIsClosedAndLetsTheNextOneIn) {
    StartChosen();
    Clock::Skip(3 * kDay + 60);
    // The first entry belongs to event 1. Its end passed a minute ago but it was not expired, so
    // the next check closes it by force and leaves no event running during the cooldown.
    Core().eventStatus[0].isActive = false;
    Adapter().CheckCurrentInfo();
    EXPECT_EQ(Adapter().EventData().GetEventById(1)->status, EventStatus::ForceClosed);
    EXPECT_EQ(Adapter().EventData().eventId, 0);
    Clock::Skip(kDay + 60);
    Adapter().CheckCurrentInfo();
    ASSERT_TRUE(Adapter().CurrentEvent());
    EXPECT_EQ(Adapter().CurrentEvent()->id, 2);
}

TEST_F(MergeLifecycle, TheEndShowsWhatIsWaitingFirstAndRunsOnce) {
    StartChosen();
    // An unlocked but unclaimed reward makes the end flow open the pending rewards screen first.
    // The second run adds no further screen.
    Adapter().EventData().UnlockMilestone(1);
    Adapter().ExecuteEndFlow();
    Adapter().ExecuteEndFlow();
    EXPECT_EQ(screens, std::vector{EventScreen::PendingRewards});
    EXPECT_TRUE(Adapter().IsEligibleForExtensionDeal()) << "levels remain and it was not offered";
    // The offer is made once for an event: with this mark set, levels left to play no longer make
    // it eligible.
    Adapter().CurrentEvent()->isEventExtensionShowed = true;
    EXPECT_FALSE(Adapter().IsEligibleForExtensionDeal());
}

TEST_F(MergeLifecycle, WhatTheTokensReachedWaitsThoughTheHubNeverMarkedIt) {
    StartChosen();
    MergeEvent& current = *Adapter().CurrentEvent();
    Adapter().EventData().UnlockMilestone(1);
    // Six tokens reach the sticker's goal, but its status has not been updated. The count
    // therefore has to look at the tokens as well as the stored statuses, giving milestone 1 and
    // the sticker.
    current.CollectToken(6);  // a level won, and the game closed before the hub opened
    EXPECT_EQ(Adapter().GetUnclaimedRewardCount(), 2) << "the first milestone and the sticker";
    current.CollectSpecialReward(101, RewardStatus::Claimed);
    EXPECT_EQ(Adapter().GetUnclaimedRewardCount(), 1);
}

TEST_F(MergeLifecycle, TheWalletSpendsWhatItReadsAndSaysWhenItCannot) {
    Fire(economy::CollectCurrencySignalData{economy::Gems(50), "test"});
    const auto gems = economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency);
    EXPECT_EQ(Adapter().GetCurrencyWalletBalance(1), gems);
    // One more than the balance, the smallest price that cannot be paid.
    auto tooDear = Adapter().WalletPrice(1, static_cast<int>(gems) + 1);
    ASSERT_TRUE(tooDear);
    // Switched off so that the refused payment only reports Short.
    tooDear->openStoreOnFailure = false;
    EXPECT_EQ(economy::Run({.name = "test", .price = *tooDear}), economy::GrantResult::Short);
    EXPECT_EQ(economy::Run({.name = "test", .price = *Adapter().WalletPrice(1, 10)}),
              economy::GrantResult::Done);
    // Only the 10 gems of the second payment are gone, so the refused one took nothing.
    EXPECT_EQ(economy::CurrencyManager::Get(CurrencyTypes::PremiumCurrency), gems - 10);
    EXPECT_FALSE(Adapter().WalletPrice(7, 1)) << "a currency the event does not take";
    EXPECT_FALSE(Adapter().WalletPrice(1, -1));
}

TEST_F(MergeLifecycle, EnergyBoughtMayPassTheMaximumAndSpendingNeverGoesBelowZero) {
    StartChosen();
    // The event starts with 40 energy, so buying 50 gives 90. CanAdd is then false, though the
    // purchase itself was not cut down to the maximum.
    Adapter().PurchaseEnergy(50);
    EXPECT_EQ(Adapter().EnergyBalance(), 90u);
    EXPECT_FALSE(Adapter().CanAdd());
    // A request above the balance is refused as a whole. The balance is unsigned, so taking 91
    // from 90 would wrap round to a huge number.
    EXPECT_FALSE(Adapter().ConsumeEnergy(91));
    EXPECT_TRUE(Adapter().ConsumeEnergy(90));
    EXPECT_EQ(Adapter().EnergyBalance(), 0u);
}

TEST_F(MergeLifecycle, AnExtensionPaidAfterItsOfferClosedStillExtendsTheEvent) {
    StartChosen();
    Clock::Skip(3 * kDay + 60);
    Adapter().ExpireCurrentEvent();  // the offer was given up
    monetization::IAPCallback purchase;
    purchase.skuId = "merge_extension_2d";
    purchase.success = true;
    // The payload is the id of the event the purchase was made for, which is how an event that is
    // no longer running can be found and brought back.
    purchase.payload = "1";
    ASSERT_TRUE(monetization::IAPCallbackReceiver::Deliver(purchase));
    const MergeEvent* current = Adapter().CurrentEvent();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, 1);
    // Two days are 2 * 24 * 60 = 2880 minutes. The clock stands a minute past the first end, so
    // the event is open again only because of them.
    EXPECT_EQ(current->eventExtensionMinutes, 2880);
    EXPECT_FALSE(Adapter().CheckCurrentEventExpiry()) << "the extension replaces its end";
    // Read from the stored record and not from the adapter, which shows that the extension was
    // written through.
    EXPECT_TRUE(mergeEventRecord->GetEventById(1)->eventExtendedOn > 0) << "and it is saved";
}

TEST_F(MergeLifecycle, AnExtensionWhosePayloadNamesNoEventExtendsTheRunningOne) {
    // An empty text, a leading letter, a trailing letter and a number too large for a 32-bit
    // integer. None is accepted as an id, and the purchase still has to be honoured.
    for (const char* payload : {"", "x1", "1x", "99999999999"}) {
        SCOPED_TRACE(payload);
        StartChosen();
        // Set back to zero so that each pass proves its own extension and not the one left by the
        // pass before.
        Adapter().CurrentEvent()->eventExtensionMinutes = 0;
        monetization::IAPCallback purchase{.skuId = "merge_extension_2d", .success = true};
        purchase.payload = payload;
        ASSERT_TRUE(monetization::IAPCallbackReceiver::Deliver(purchase));
        EXPECT_EQ(Adapter().CurrentEvent()->eventExtensionMinutes, 2880);
    }
}

}  // namespace
}  // namespace corvane::merge
