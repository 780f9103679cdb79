#include "game/debug/logs/AdditionalLogData.h"

#include "engine/support/Format.h"
#include "engine/support/ProgramVersion.h"
#include "engine/support/Settings.h"
#include "game/account/public/AccountSignals.h"
#include "game/backend/public/ApiCatalog.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/ui/GameUIInteractionBlockManager.h"
#include "game/core/worldmap/WorldMapSignals.h"
#include "game/debug/overlay/StateMachineDebug.h"
#include "game/persistence/configdownloads/AWSConfig.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/sync/GameDataManager.h"

namespace corvane::debug {
namespace {

// Line has already ended the last line, so the first break here makes an empty line above the
// rule, and the two after it make one below.
void AppendLine(std::string& text) {
    text += "\n-----------------------------------------------\n\n";
}

void Line(std::string& text, const std::string& line) { text += line + "\n"; }

void AddPlayfabData(std::string& text) {
    Line(text, "Playfab id: " + backend::LoggedInPlayer().CurrentPlayerId);
    AppendLine(text);
}

void AddEnvironmentData(std::string& text) {
    // The config may be null, and the export must still work then: the environment is written as
    // "NONE".
    const auto aws = persistence::AWSConfig::GetInstance();
    Line(text, "Application version: " + std::string(kVersion));
    Line(text, Format("AWS environment: {0}",
                      aws ? EnumName(aws->DeploymentEnvironment) : std::string("NONE")));
    Line(text, "Firebase environment: " + engine::Settings::Get("Cloud_TitleId", "ZIVODUV"));
    Line(text, "Azure environment: " + backend::BackendEnvironment());
    AppendLine(text);
}

void AddProgressData(std::string& text) {
    // These three lines come from the saved record and the three after the empty line from
    // LevelProgressManager. Keeping the groups apart lets a reader see where the two differ.
    const auto& progress = persistence::gameDataRecord->progress;
    Line(text, Format("Last unlocked world: {0}", progress.lastUnlockedWorld));
    Line(text, Format("Last unlocked restaurant: {0}", progress.lastUnlockedRestaurant));
    Line(text,
         Format("Level: {0}", persistence::gameDataRecord->levelProgressData.GetLevel(
                                  progress.lastUnlockedWorld, progress.lastUnlockedRestaurant)));
    Line(text, "");
    using level::LevelProgressManager;
    Line(text, Format("Current restaurant id: {0}", LevelProgressManager::GetCurrentRestaurant()));
    Line(text, Format("Current world: {0}", LevelProgressManager::GetCurrentWorld()));
    Line(text, Format("Current level: {0}", LevelProgressManager::GetLevel()));
    AppendLine(text);
}

void AddLoginData(std::string& text) {
    Line(text, Format("LastSessionLoginWith : {0}",
                      EnumName(persistence::GameDataManager::LastSessionLoginWith())));
    // Without a value for this session the line is left out, rather than written with an empty
    // type.
    if (const auto used = account::SessionAuthType()) {
        Line(text, Format("AuthTypeUsed : {0}", EnumName(*used)));
    }
    AppendLine(text);
}

void AddStateMachineData(std::string& text) {
    // The object is local and new for each export, so it is updated before its stack state is
    // read.
    StateMachineDebug machine;
    machine.UpdatePossibleStateMachineEvents();
    Line(text, "------- State machine data ------");
    Line(text, "");
    Line(text, machine.GetOpenStateMachineStackState());
}

void AddUIInteractionBlockerData(std::string& text) {
    Line(text, "");
    Line(text, "------- GameUIInteractionBlockManager data ------");
    Line(text, Format("GameUIInteractionBlockManager -> IsOn: {0}",
                      ui::GameUIInteractionBlockManager::IsUiBlockerOn() ? "True" : "False"));
    const auto holds = Fire(worldmap::WorldMapHoldsQuery{});
    // The test asks whether there is an answer, not whether it is true. No answer gives no line,
    // while an answer of false gives "IsOn: False"; testing the value alone would mix up the two.
    // The scroll line below works the same way.
    if (holds.isTrailBlockerOn) {
        Line(text, Format("WorldMapTrailManager blocker -> IsOn: {0}",
                          *holds.isTrailBlockerOn ? "True" : "False"));
    }
    if (holds.isRestaurantScrollOn) {
        Line(text, Format("WorldMapController sroll rect -> enabled: {0}",
                          *holds.isRestaurantScrollOn ? "True" : "False"));
    }
}

}  // namespace

std::string AdditionalLogData::GetData() {
    std::string text = "\n\n\nAdditional Info\n\n";
    AppendLine(text);
    AddPlayfabData(text);
    AddEnvironmentData(text);
    AddProgressData(text);
    AddLoginData(text);
    // This section ends without a rule, which is why the next one begins with an empty line of its
    // own.
    AddStateMachineData(text);
    AddUIInteractionBlockerData(text);
    return text;
}

}  // namespace corvane::debug
