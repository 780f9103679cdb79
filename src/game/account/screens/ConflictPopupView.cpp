/*
 * Puts the two saves of a conflict side by side and passes on which one the player picks.
 * `OnEnable` takes the cloud's save from the last check and the device's from the live record, and
 * gives each card both, since the badge depends on the comparison. A choice leaves as a signal; no
 * save is changed here.
 */
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/PlayFabHandler.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/sync/WorldRestaurantDataSync.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"

namespace corvane::account {
namespace {

using persistence::CurrencyTypes;
using persistence::GameData;

std::uint32_t LevelsWon(const GameData& save) {
    std::uint32_t count = 0;
    for (const auto& restaurant : save.levelProgressData.levelProgressDetailsCollection) {
        // Levels count from 1, so a restaurant at level 3 has 2 wins. A stored 0 is raised to 1
        // first, as 0 - 1 would wrap around in an unsigned number: levels 3, 1 and 0 add up to 2.
        count += std::max(restaurant.level, 1u) - 1;
    }
    return count;
}

}  // namespace

/// One save at a glance.
class SaveCard : public Component {
    COMPONENT(SaveCard, Component, emblem, levelText, coinText, gemText, furthestBadge)

public:
    void Show(const GameData& save, const GameData& other) {
        const auto world = save.progress.lastUnlockedWorld;
        const auto restaurant = save.progress.lastUnlockedRestaurant;
        emblem->SetSprite(worldmap::RestaurantIconSelector::GetRestaurantIcon(
            persistence::WorldRestaurantDataSync::LiveOpsData()->GetRestaurantId(world,
                                                                                 restaurant)));
        levelText->SetText(
            core::Localize("ConflictLevel", save.levelProgressData.GetLevel(world, restaurant)));
        // Coins are asked for with the save's own last unlocked world, gems without one. Whether
        // there are world wallets is asked of the game and not of the save, so both cards follow
        // the same rule.
        coinText->SetText(Format("{0:n0}", save.currency.Get(CurrencyTypes::GrindCurrency,
                                                             economy::HasWorldWallets(), world)));
        gemText->SetText(
            Format("{0:n0}", save.currency.Get(CurrencyTypes::PremiumCurrency, false, 0)));
        // Strictly more, so at most one card has the badge: with 12 wins against 10 the first has
        // it, with 12 against 12 neither does.
        furthestBadge->SetActive(LevelsWon(save) > LevelsWon(other));
    }

private:
    Ref<Image> emblem;
    Ref<Text> levelText;
    Ref<Text> coinText;
    Ref<Text> gemText;
    Ref<GameObject> furthestBadge;
};

/// The device's save beside the cloud's. It closes only with a choice.
class ConflictPopupView : public ui::UI {
    COMPONENT(ConflictPopupView, UI, localSave, serverSave, btnUseLocal, btnUseServer, purchaseNote)

    void OnEnable() override {
        const ConflictResult& result = PlayFabHandler::Instance()->conflictManager.Result();
        const GameData& local = *persistence::gameDataRecord;
        // Without a cloud save in the result, the card shows the values of a default `GameData`.
        const GameData server = result.serverGameData.value_or(GameData{});
        localSave->Show(local, server);
        serverSave->Show(server, local);
        // What was paid here is kept whichever save the player keeps: the popup says so.
        const auto& missing = result.purchasesMissingFromServer;
        // Set both ways, so a note from an earlier opening doesn't stay when nothing is missing
        // this time.
        purchaseNote->SetActive(!missing.empty());
        if (!missing.empty())
            purchaseNote->SetText(core::Localize("ConflictPurchaseKept", Join(missing, ", ")));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        // Other widgets are ignored before the close below, which would otherwise end the popup
        // with no choice made.
        if (widget != btnUseLocal && widget != btnUseServer) return;
        flow::Close(*this);
        if (widget == btnUseLocal) Fire<backend::UseLocalDataFromConflictSignal>();
        if (widget == btnUseServer) Fire<backend::UseServerDataFromConflictSignal>();
    }

    Ref<SaveCard> localSave;
    Ref<SaveCard> serverSave;
    Ref<ui::UIWidget> btnUseLocal;
    Ref<ui::UIWidget> btnUseServer;
    Ref<Text> purchaseNote;
};

REGISTER(SaveCard);
REGISTER(ConflictPopupView);

}  // namespace corvane::account
