#pragma once

#include <string>
#include <vector>
#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"

namespace corvane::tutorials {

ENUM(DialogueBGType, Dialogue, Thought);
ENUM(CharacterIndex, CharOne, CharTwo, CharThree, CharFour);

/// One line of a story scene.
struct DialogueData {
    /// The speaker's place on the stage. Even places are on the left.
    int Speaker() const { return static_cast<int>(activeCharacterIndex); }
    /// What tells the lines of a scene apart in analytics: the last letter of the key.
    std::string Marker() const {
        return dialogueKey.empty() ? "" : std::string{dialogueKey.back()};
    }

    DialogueBGType dialogueBGType = DialogueBGType::Dialogue;
    std::string dialogue;  ///< shown when the key has no text
    std::string dialogueKey;
    CharacterIndex activeCharacterIndex = CharacterIndex::CharOne;
    std::string activeCharacterAnimation;
    std::string centerImageName;
    FIELDS(dialogueBGType, dialogue, dialogueKey, activeCharacterIndex, activeCharacterAnimation,
           centerImageName)
};

/// A story scene, which is due once its trigger level is won.
struct NarrativeData {
    int narrativeId = 0;
    int triggerLevel = 0;
    std::string rewardId;  ///< empty for none
    bool canSkip = false;
    std::vector<std::string> characterNames;
    std::vector<std::string> characterDisplayNames;
    std::vector<DialogueData> dialogueData;
    FIELDS(narrativeId, triggerLevel, rewardId, canSkip, characterNames, characterDisplayNames,
           dialogueData)
};

struct RestaurantData {
    unsigned restaurantId = 0;  ///< the position in its world
    std::vector<NarrativeData> narrativeData;
    FIELDS(restaurantId, narrativeData)
};

/// One world's story file.
struct WorldData {
    unsigned worldId = 0;
    std::vector<RestaurantData> restaurantData;
    FIELDS(worldId, restaurantData)
};

}  // namespace corvane::tutorials
