/*
 * Checks that the guide's lines have text, and keeps the values that fill the numbered gaps in
 * them.
 */
#include "game/tutorials/overlay/DialogueData.h"

#include "engine/assets/ContentReport.h"
#include "game/core/localization/Localize.h"

namespace corvane::tutorials {

void DialogueData::Check(ContentReport& report) const {
    report.Require(!core::LocalizeOr(dialogueID, dialogue).empty(),
                   Format("The dialogue '{0}' has no text", dialogueID));
}

void FTUEDynamicDialogueDataHolder::Add(const std::string& ftueId, std::vector<std::string> data) {
    // The first values for an id win; `try_emplace` leaves them alone and the new ones are dropped
    // with an error.
    if (dynamicFtueDialogueData.try_emplace(ftueId, std::move(data)).second) return;
    Log::Error("FTUE", Format("NOT adding - FTUE id: {0} is already present in the dialogue data "
                              "dictionary",
                              ftueId));
}

std::vector<std::string> FTUEDynamicDialogueDataHolder::GetDialogueData(
    const std::string& ftueId) const {
    const auto found = dynamicFtueDialogueData.find(ftueId);
    if (found != dynamicFtueDialogueData.end()) return found->second;
    Log::Error("FTUE", Format("Dialogue data for FTUE id: {0} NOT found.", ftueId));
    // With no values to put in, the bubble shows the text with its gaps unfilled.
    return {};
}

}  // namespace corvane::tutorials
