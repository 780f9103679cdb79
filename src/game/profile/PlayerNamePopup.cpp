// Once in the campaign, the map offers the player a change of name.

#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/persistence/Record.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "game/worldmap/public/IconEnableConditionResolver.h"

namespace corvane::profile {

const flow::Event kAskNameEvent{"AskPlayerName"};

/// Whether the offer is made, and from where in the campaign.
class PlayerNamePopupConfig : public persistence::FirebaseAsset {
    ASSET(PlayerNamePopupConfig, FirebaseAsset, isEnabled, unlockCondition)

public:
    // Off by default, so no offer is made until the configuration turns it on.
    bool isEnabled = false;
    persistence::UnlockCondition unlockCondition;
};

REGISTER(PlayerNamePopupConfig);

struct PlayerNamePopupProgress : persistence::SyncableData {
    // Set when the offer is made and not cleared by the step, which is what limits it to one time.
    bool hasAutoPopupShown = false;
    FIELDS_WITH_BASE(SyncableData, hasAutoPopupShown)
};

namespace {

const persistence::SyncedRecord<PlayerNamePopupProgress> progressRecord{"PlayerNamePopup"};

const flow::AutoPopupStep step("PlayerName", [](flow::WorldMapStateManager& map) {
    const auto config = persistence::DataController<PlayerNamePopupConfig>::Data();
    // Any one of these reasons is enough to pass. The flag is then left alone, so the offer can
    // still be made on a later run of the step.
    if (!config->isEnabled || progressRecord->hasAutoPopupShown ||
        !worldmap::IconEnableConditionResolver::IsUnlockConditionMet(config->unlockCondition)) {
        return flow::AutoPopupResult::Pass;
    }
    // Saved before the event goes out, so a game closed while the question shows does not ask
    // again. The flag records the offer, not that a name was chosen.
    progressRecord->hasAutoPopupShown = true;
    progressRecord.Save();
    map.Raise(kAskNameEvent);
    return flow::AutoPopupResult::Shown;
});

}  // namespace

}  // namespace corvane::profile
