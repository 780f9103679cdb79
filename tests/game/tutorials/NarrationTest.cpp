/*
 * Plays narrated scenes in the whole game, and checks separately when a restaurant's story counts
 * as finished. The fixture is itself the data source: Open registers it with the resolver and
 * raises the opening event, after which the game asks it for the scene. Scripted taps then move
 * through the lines while a subscriber collects a mark for each one shown.
 */
#include "game/core/states/OnTop.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/tutorials/narrative/NarrationSignals.h"
#include "game/tutorials/narrative/NarrativeDataController.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using namespace tutorials;
using enum CharacterIndex;
using worldmap::Place;

/// Plays a scene of its own, as a feature other than the restaurants' story would.
struct Narration : WholeGame, INarrationDataController, Tracked {
    std::optional<NarrativeData> GetCurrentNarrativeData() override { return scene; }

    void Open() {
        // Has to be in place before the event is raised, or the screen would take its scene from
        // another source.
        NarrationDataResolver::Me().NarrationDataController = this;
        NarrationDataResolver::Me().NeedBackground = false;
        flow::Raise(kOpenNarrativeEvent);
    }

    void OnLine(const OnDialogueShownEvent& line) { markers += line.dialoguekey; }

    // The scene has gaps on purpose: an empty name, a character called Nobody, a picture that
    // cannot be shown, and a last line with no picture at all.
    std::optional<NarrativeData> scene = NarrativeData{
        .characterNames = {"Poppy", "", "Nobody", "Player"},
        .characterDisplayNames = {"Poppy", "", "A stranger", "Nell"},
        .dialogueData = {{{}, "Hello <PlayerName>", "line_a", CharOne, "Juggle", "story/book"},
                         {{}, "Boo", "line_b", CharThree, "Talk", "story/missing"},
                         {DialogueBGType::Thought, "Hm", "line_c", CharFour, "Talk", ""}}};
    std::string markers;
};

TEST_F(Narration, EveryLineIsShownOnceWhateverIsMissingAndHoweverFastTheTaps) {
    SignalManager::Subscribe(this, &Narration::OnLine);
    persistence::profileRecord->playerName = "Ada";
    Open();
    // The taps come early and in pairs, to tempt the screen into skipping a line. The last speaker
    // is listed as "Nell" but must appear as "Ada", because the Player character takes the name in
    // the profile.
    Run({"wait 0.1",
         "back",
         "until normalDialogueUi",
         "wait 0.5",
         "expect text Hello Ada",
         "expect not btnSkip",
         "expect alphaBg",
         "expect narrationImage",
         "back",
         "back",
         "wait 0.5",
         "expect text A stranger",
         "expect not narrationImage",
         "tap btnNextLine",
         "wait 0.5",
         "expect thoughtDialogueUi",
         "expect not normalDialogueUi",
         "expect text Ada",
         "back",
         "back",
         "until WorldMap"});
    // Each line is announced exactly once and in order, however the taps fell.
    EXPECT_EQ(markers, "abc");
}

TEST_F(Narration, AnotherFeaturesSceneDoesNotUseUpTheRestaurants) {
    scene->canSkip = true;
    Open();
    level::LevelProgressManager::SetLevel(5);
    // After the skipped scene the restaurant's own story must still be told, and its progress must
    // not have moved on to 5.
    Run({"tap btnSkip", "wait 3", "expect text Mr Crumb"});
    EXPECT_LT(Place::Current().NarrativeId(), 5);
}

TEST_F(Narration, WithNothingToTellItClosesAgain) {
    // The source now answers with no scene, and the screen has to give way to the map by itself.
    scene.reset();
    Open();
    Run({"until WorldMap 1"});
}

TEST(StoryData, ARestaurantsStoryIsFinishedByItsOwnMilestones) {
    NarrativeDataController& story = NarrativeDataController::Me();
    // One level past the restaurant's last milestone. That alone does not finish the story: the
    // narrative id must also move past the last scene, which the increment below does.
    level::LevelProgressManager::SetLevel(story.GetMilestoneData({1, 1}).back().level + 1);
    level::LevelProgressManager::SetNarrativeId();
    EXPECT_FALSE(story.IsNarrativeFinishedForRestaurant({1, 1}));
    level::LevelProgressManager::IncrementNarrativeId();
    EXPECT_TRUE(story.IsNarrativeFinishedForRestaurant({1, 1}));
    EXPECT_FALSE(story.IsNarrativeFinishedForRestaurant({2, 1}));
}

}  // namespace
}  // namespace corvane::test
