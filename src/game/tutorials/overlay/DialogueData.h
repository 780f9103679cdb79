#pragma once

#include "game/core/Core.h"

namespace corvane::tutorials {

/// What the guide says, and where.
struct DialogueData {
    std::string dialogueID;  ///< a text key; "<PlayerName>" in its text becomes the player's name
    std::string dialogue;    ///< shown if the key has no text
    /// A cell of the bubble's grid over the screen, counted from the bottom left.
    int xIndex = 0;
    int yIndex = 0;
    bool flip = false;  ///< the guide is on the right
    bool showOverlay = false;
    bool tapToContinue = false;
    FIELDS(dialogueID, dialogue, xIndex, yIndex, flip, showOverlay, tapToContinue)

    /// For the content check.
    void Check(ContentReport& report) const;
};

/// The values for "{0}", "{1}"... in texts that cannot know them beforehand, by text key.
class FTUEDynamicDialogueDataHolder : public Singleton<FTUEDynamicDialogueDataHolder> {
public:
    /// Values that are there already stay.
    void Add(const std::string& ftueId, std::vector<std::string> data);
    std::vector<std::string> GetDialogueData(const std::string& ftueId) const;

private:
    std::map<std::string, std::vector<std::string>> dynamicFtueDialogueData;
};

}  // namespace corvane::tutorials
