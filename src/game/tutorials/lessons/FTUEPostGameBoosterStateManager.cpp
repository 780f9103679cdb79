/*
 * Prepares the lesson shown over a booster offer after a loss. The base class calls Prepare once
 * its delay has run out, and an empty answer makes it close the state. Otherwise the preference
 * and dialogue chosen here are what the base shows and, at the end, marks as taught.
 */
#include "game/level/public/BoosterStock.h"
#include "game/persistence/level/LevelScreens.h"
#include "game/tutorials/lessons/LessonStateManager.h"

namespace corvane::tutorials {
namespace {

struct BoosterFTUEDialogueData {
    level::BoosterTypes boosterType = level::BoosterTypes::None;
    std::string dialogueID;
    FIELDS(boosterType, dialogueID)
};

/// After a loss, has the player play on with the booster that is offered. It is the guide's treat,
/// and never costs gems.
class FTUEPostGameBoosterStateManager : public LessonStateManager {
    COMPONENT(FTUEPostGameBoosterStateManager, LessonStateManager, boosterDialogueData)

    std::optional<Highlights> Prepare() override {
        using Stock = level::BoosterStock;
        const auto offer = FindObjectOfType<level::IBoosterOffer>();
        const level::BoosterTypes type = offer->RequiredBooster();
        if (!offer->CanContinue() || !Stock::IsBoosterUnlocked(type)) {
            return std::nullopt;
        }
        // Stock is topped up only when there is none, and checked again because the lesson needs a
        // booster to use.
        if (!Stock::IsBoosterAvailable(type)) Stock::SetDefaultBoosterCountToWallet(type);
        if (!Stock::IsBoosterAvailable(type)) return std::nullopt;
        // Must be set before the lesson can end, since Finish writes 1 to this key.
        playerPref = Stock::GetFTUEPlayerPref(type);
        const auto words =
            std::ranges::find(boosterDialogueData, type, &BoosterFTUEDialogueData::boosterType);
        // A booster without an entry keeps the dialogue already set on the state.
        if (words != boosterDialogueData.end()) dialogue.dialogueID = words->dialogueID;
        return LessonStateManager::Prepare();
    }

    std::vector<BoosterFTUEDialogueData> boosterDialogueData;
};
REGISTER(FTUEPostGameBoosterStateManager);

}  // namespace
}  // namespace corvane::tutorials
