// What the content check asks of the story scenes.

#include "game/core/localization/Localize.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/tutorials/narrative/NarrativeDataController.h"
#include "game/tutorials/narrative/screen/NarrationCharacter.h"

namespace corvane::tutorials {

namespace {

/// Empty if the line can be played.
std::string FaultOf(const DialogueData& line, const NarrativeData& scene) {
    if (core::LocalizeOr(line.dialogueKey, line.dialogue).empty()) return "has no text";
    if (!line.centerImageName.empty() && !Resources::Load<Sprite>(line.centerImageName)) {
        return "shows an unknown picture";
    }
    // Has to come before the name is looked up, as `operator[]` does not check the index.
    if (line.Speaker() >= std::ssize(scene.characterNames)) return "has no speaker";
    const std::string& speaker = scene.characterNames[line.Speaker()];
    // The check looks at the figure for a default avatar, where the screen uses the one from the
    // player's profile.
    const Template<Skeleton> figure =
        speaker == kPlayerCharacter
            ? Resources::Only<profile::PlayerCharacterData>()->GetPlayerPrefab({})
            : Template<Skeleton>("characters/" + speaker);
    if (!figure.Exists()) return "has an unknown speaker";
    // On the stage a missing animation falls back to idle without a word, so this is where a
    // misspelt name shows up.
    return figure.Prototype()->HasAnimation(line.activeCharacterAnimation)
               ? ""
               : "has an unknown animation";
}

void CheckStory(worldmap::Place place, ContentReport& report) {
    const std::string file =
        Format("tutorials/Configs/NarrativeData/W{0}/config.json", place.world);
    // A restaurant without a story yields an empty list and passes.
    for (const NarrativeData& scene : NarrativeDataController::Me().StoryOf(place)) {
        for (const std::string& fault : SceneFaults(scene)) report.Error({file}, fault);
    }
}

const ContentRule rule(
    [](ContentReport& report) {
        // Positions count from 1, so three restaurants are checked as 1, 2 and 3. Going world by
        // world lets `StoryOf` reuse the config it has loaded.
        for (const auto& world : worldmap::Table()->worlds) {
            for (unsigned position = 1; position <= world.restaurants.size(); ++position) {
                CheckStory({world.WorldId, position}, report);
            }
        }
    },
    {"NarrativeData"});

}  // namespace

std::vector<std::string> SceneFaults(const NarrativeData& scene) {
    std::vector<std::string> faults;
    // A scene may do without a reward; an id that is given has to be known.
    if (!scene.rewardId.empty() && !economy::IsKnownReward(scene.rewardId)) {
        faults.push_back("There is no reward " + scene.rewardId);
    }
    for (const DialogueData& line : scene.dialogueData) {
        // `FaultOf` stops at the first fault, so a line with several is listed once and shows the
        // next after the first is mended.
        const std::string fault = FaultOf(line, scene);
        if (!fault.empty()) faults.push_back(line.dialogueKey + " " + fault);
    }
    return faults;
}

}  // namespace corvane::tutorials
