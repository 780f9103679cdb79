/*
 * Runs scripted tutorials inside a whole game and checks when their steps end, what they lock, and
 * what they leave behind. The first four tests hand step markup to the fixture's Start and then
 * fire the signals that play would cause. Progress is read back from two fixture fields: a string
 * that grows by the marker of a step as it ends, and a count of sequences that ran to their end.
 * The later tests leave Start aside and drive the overlays directly, or provoke lessons through
 * play and flow events.
 */
#include "engine/support/Preferences.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/states/OnTop.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/core/tutorials/TutorialStatus.h"
#include "game/customers/CustomerManager.h"
#include "game/kitchen/public/InteractionFilter.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/tutorials/overlay/DialogueManager.h"
#include "game/tutorials/overlay/HighlightManager.h"
#include "game/tutorials/sequences/FTUEManager.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using namespace tutorials;
using kitchen::InteractionFilter;

const flow::Event kLoyalCustomerLesson{"StartLoyalCustomerTutorial"};

class Tutorials : public WholeGame, public Tracked {
protected:
    void Start(const std::string& steps) {
        // The subscription comes before the sequence runs because steps can end inside
        // ExecuteFTUESequence, with no frame in between; a later subscription would lose their
        // markers.
        SignalManager::Subscribe(this, &Tutorials::OnMarker);
        const auto sequence =
            Spawn<FTUESequenceData>("<FTUESequenceData>" + steps + "</FTUESequenceData>");
        FTUEManager::Me()->ExecuteFTUESequence(*sequence, [this] { ++completions; });
    }
    // Markers are single letters, so the string shows the order of the steps as well as which ones
    // ended.
    void OnMarker(const analytics::FTUEAnalyticsSignal& marker) { passed += marker.CustomAttrib1; }

    std::string passed;  ///< the markers of the steps that have ended
    // Counts sequences that reached their end; one that is replaced midway does not add to it.
    int completions = 0;
};

TEST_F(Tutorials, AStepEndsOnlyOnItsOwnEventAndTarget) {
    const auto pan = Spawn("<FTUEEntity ftueID='pan'/>");
    // This ID differs from the other only in its capital, so the test also fails if IDs are
    // compared without regard to case.
    const auto other = Spawn("<FTUEEntity ftueID='Pan'/>");
    Start(R"(<FTUEStepData analyticsMarker="a"/>
             <FTUEStepData until="Placed" analyticsMarker="b"/>
             <FTUEStepData until="Placed" eventTargetID="pan" analyticsMarker="c">
               <LockInteractionFTUEAction ftueEntityID="pan"/>
             </FTUEStepData>)");
    // Step b waits for Placed with no target. Placed on pan has a target and Click is another
    // event, so neither ends it and the string stays at "a". Pan is not interactive yet either,
    // because only step c's action opens it.
    Fire(FTUEEventSignal{FTUEEventType::Placed, pan});
    Fire(FTUEEventSignal{FTUEEventType::Click});
    EXPECT_EQ(passed, "a");
    EXPECT_FALSE(InteractionFilter::IsInteractive(pan));

    // The bare Placed ends b and starts c. The Placed on `other` then reaches c, which wants pan,
    // and must be ignored.
    Fire(FTUEEventSignal{FTUEEventType::Placed});
    Fire(FTUEEventSignal{FTUEEventType::Placed, other});
    EXPECT_EQ(passed, "ab");
    EXPECT_TRUE(InteractionFilter::IsInteractive(pan));
    EXPECT_FALSE(InteractionFilter::IsInteractive(other));

    // The matching target ends the last step, which completes the sequence and lifts the lock from
    // everything else.
    Fire(FTUEEventSignal{FTUEEventType::Placed, pan});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(InteractionFilter::IsInteractive(other));
    EXPECT_FALSE(TutorialStatus::IsFTUERunning);
}

TEST_F(Tutorials, TheEventThatStartsASequenceDoesNotEndItsFirstStep) {
    // The sequence is started from inside the dispatch of the very Click its first step waits for.
    // That step may count only events fired after it began, so no marker appears. The check on
    // IsFTUERunning keeps a further event from starting the sequence again.
    SignalManager::Subscribe<FTUEEventSignal>(this, [this] {
        if (!TutorialStatus::IsFTUERunning)
            Start("<FTUEStepData until='Click' analyticsMarker='a'/>");
    });
    Fire(FTUEEventSignal{FTUEEventType::Click});
    EXPECT_EQ(passed, "");
}

TEST_F(Tutorials, AReplacedSequenceLeavesNothingBehind) {
    // This step starts a one-second delay that ends in a Delay event, and the sequence put in its
    // place waits for just that event. If the old timer survived, it would fire within the two
    // seconds run below, end the new step and raise the count to 1.
    Start(R"(<TellStep say="TutorialOrder"><FTUEEventDelayFTUEAction delay="1"/></TellStep>)");
    Start("<FTUEStepData until='Delay'/>");
    RunFor(2);
    EXPECT_FALSE(DialogueManager::Me()->IsOpen());
    EXPECT_FALSE(HighlightManager::Me()->IsOpen());
    EXPECT_TRUE(TutorialStatus::IsFTUERunning);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tutorials, AScriptCanCookPlateAndServeByItself) {
    Run({"play W1R1 1"});
    const auto counter = FindObjectOfType<customers::CustomerManager>();
    // The serving actions at the end of the script need a guest who can be served, so the test
    // stops here if none turns up.
    ASSERT_TRUE(RunUntil([&] { return !counter->ServableCustomers().empty(); }));
    // The first step is ended by its own first action; the bubble after it must still be closed.
    Start(R"(<FTUEStepData until="Placed" eventTargetID="Burger" analyticsMarker="a">
               <CreateFoodItemFTUEAction pfFoodItem="Burger" placeOnFTUEID="plate1"
                                         pfFoodItemIngredientListInPlate="Bun"/>
               <DialogueFTUEAction dialogueID="TutorialOrder"/>
             </FTUEStepData>
             <FTUEStepData until="PreparationComplete" eventTargetID="Pty" analyticsMarker="b">
               <PrepareFoodItemFTUEAction ftueEntityID="Pty"/>
             </FTUEStepData>
             <FTUEStepData until="Placed" eventTargetID="Pty" analyticsMarker="c">
               <PlaceFoodItemFTUEAction foodItemToPlaceID="Pty" foodItemToPlaceOnID="plate1"/>
             </FTUEStepData>
             <FTUEStepData until="Click"/>
             <FTUEStepData>
               <ServeFTUEAction kind="ServeFoodItem" foodItemFTUEEntityID="Burger"/>
               <ServeFTUEAction kind="CustomerServe"/>
               <ServeFTUEAction kind="DestroyCalloutDish"/>
               <ServeFTUEAction kind="ShowCalloutTick"/>
               <ServeFTUEAction kind="DisableCalloutTick"/>
               <ServeFTUEAction kind="CustomerHappyExit"/>
             </FTUEStepData>)");
    // Each of the first three steps performs the very thing it waits for, so all three have ended
    // by the time Start returns. The step waiting for Click then holds the sequence, which lets
    // the plate be checked before the dish is served.
    EXPECT_EQ(passed, "abc");
    EXPECT_FALSE(DialogueManager::Me()->IsOpen());
    // Pause does nothing while the sequence is running; the same tap opens the menu below, once
    // the sequence is over.
    Run({"wait 1", "expect plate1/Burger", "tap btnPause", "expect Gameplay"});

    Fire(FTUEEventSignal{FTUEEventType::Click});
    Run({"wait 2", "expect not plate1/Burger", "expect text 1/4", "tap btnPause", "expect Pause"});
}

TEST_F(Tutorials, TheBubbleFillsInValuesAndTheName) {
    const auto shown = [](std::string text) {
        // The bubble shows the text passed in, while the values for its placeholders are looked up
        // by the dialogue ID.
        DialogueManager::Me()->ShowDialogue(
            {.dialogueID = "NoSuchKey", .dialogue = std::move(text)});
        return DialogueManager::Me()
            ->Object()
            ->Find("dialogueText")
            ->GetComponent<Text>()
            ->GetText();
    };
    FTUEDynamicDialogueDataHolder::Me().Add("NoSuchKey", {"tea", "cake"});
    persistence::profileRecord->playerName = "Robin";
    // Placeholders go by index and not by position: {1} takes "cake" and {0} takes "tea". Both
    // occurrences of the name tag are replaced.
    EXPECT_EQ(shown("{1} and {0}, <PlayerName>? <PlayerName>!"), "cake and tea, Robin? Robin!");
    persistence::profileRecord->playerName = "";
    // An empty player name falls back to a default one.
    EXPECT_EQ(shown("<PlayerName>"), "Nell");
}

TEST_F(Tutorials, TimedOverlaysCloseByThemselvesAndGiveWayToOpenOnes) {
    int closed = 0;
    // The second pass asks for overlays that are already open. Four callbacks are handed over but
    // just two may run, one for each overlay.
    for (int i = 0; i < 2; ++i) {
        HighlightManager::Me()->ShowHighlightForDuration({{}}, 1, [&] { ++closed; });
        DialogueManager::Me()->ShowDialogueForDuration({}, 1, [&] { ++closed; });
    }
    RunFor(1.1);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(HighlightManager::Me()->IsOpen() || DialogueManager::Me()->IsOpen());
}

TEST_F(Tutorials, ManyTrashingsGiveOneLessonAndOneDueUnderThePauseMenuComesOnceItCloses) {
    Run({"play W1R1 4"});
    // Clearing the preference makes the lesson count as not yet taught, so that trashing food can
    // bring it up.
    Preferences::SetInt(kTrashFoodPref, 0);
    const auto trash = [] { Fire(kitchen::TrashingSignal{GameObject::Create("scraps")}); };
    // Three trashings fall within 0.9 seconds, so the later ones can arrive before the first has
    // led to its lesson.
    for (int i = 0; i < 3; ++i) {
        trash();
        RunFor(0.3);
    }
    Run({"until TrashFoodTutorial", "wait 1"});
    // An event the lesson is not waiting for must leave it open. After it is followed, two more
    // seconds in Gameplay show that the other trashings queued no further lesson.
    Fire(FTUEEventSignal{FTUEEventType::CustomerOrderPlaced});
    Run({"expect TrashFoodTutorial", "follow 1", "wait 2", "expect Gameplay"});
    EXPECT_TRUE(IsTaught(kTrashFoodPref));

    // Its second comes due with the menu over the level: never over the menu, and once.
    Preferences::SetInt(kTrashFoodPref, 0);
    trash();
    Run({"tap btnPause", "wait 2", "expect Pause", "expect not TrashFoodTutorial", "tap btnResume",
         "until TrashFoodTutorial 2", "follow 1", "wait 2", "expect Gameplay"});
    EXPECT_TRUE(IsTaught(kTrashFoodPref));
}

TEST_F(Tutorials, ALessonAboutAGuestWhoHasGoneClosesUncounted) {
    Run({"play W1R2 4"});
    // The count is kept in preferences and need not start at zero, so it is compared with its
    // value from before the lesson.
    const int shown = Preferences::GetInt(kLoyalCustomerCountPref);
    // Raising the event by hand opens the lesson with no guest for it to be about.
    flow::Raise(kLoyalCustomerLesson);
    Run({"wait 1", "expect Gameplay", "expect not LoyalCustomerTutorial", "tap btnPause"});
    EXPECT_EQ(Preferences::GetInt(kLoyalCustomerCountPref), shown);
}

}  // namespace
}  // namespace corvane::test
