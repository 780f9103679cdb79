// The cards and pages of the screen that explains the boosters.

#include "engine/ui/Text.h"
#include "game/backend/public/PlayFabDataCache.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/boosters/screens/BoosterTexts.h"
#include "game/level/public/ISuperfanWallet.h"

namespace corvane::level {

namespace {

// Takes either the text from BoosterCountText, which may be capped as "999+", or the plain number
// from the superfan wallet; that is why the type of the count is left open.
template <class Count>
std::string YouHave(const Count& count) {
    return core::Localize("BoosterYouHave", count);
}

/// The screen. Its tab of superfans opens with the clans.
class BoosterInfoScreenView : public ui::UI {
    COMPONENT(BoosterInfoScreenView, UI, btnSuperFans, btnSuperFansDisabled)

    void OnInitialize() override {
        const auto* wallet = DependencyResolver::Resolve<ISuperfanWallet>();
        // The null test has to come first, since the two calls after it go through the pointer.
        const bool isOpen = wallet && wallet->IsClanUnlocked() && wallet->IsFeatureAvailable();
        btnSuperFans->SetActive(isOpen);
        // The two buttons exclude each other. Without a wallet both are hidden, so the greyed-out
        // one appears only where superfans exist but are still closed.
        btnSuperFansDisabled->SetActive(wallet && !isOpen);
    }

    Ref<GameObject> btnSuperFans;
    Ref<GameObject> btnSuperFansDisabled;
};
REGISTER(BoosterInfoScreenView);

/// One booster's card: the stock, or where it unlocks.
class BoosterInfoView : public Component {
    COMPONENT(BoosterInfoView, Component, boosterType, countText, unlockLevelText, padlock,
              unlockLevelTextOnLock)

    void Awake() override {
        // This one flag decides the whole card: the stock shows when it is true, the unlock hint
        // and the padlock when it is false. All the texts are filled in either way.
        const bool isUnlocked = GameBoosterInfoManager::IsBoosterUnlocked(boosterType);
        countText->SetText(YouHave(BoosterCountText(boosterType)));
        countText->Object()->SetActive(isUnlocked);
        unlockLevelText->SetText(BoosterUnlockHint(boosterType));
        unlockLevelText->Object()->SetActive(!isUnlocked);
        unlockLevelTextOnLock->SetText(BoosterLockText(boosterType));
        padlock->SetActive(!isUnlocked);
    }

    BoosterTypes boosterType = BoosterTypes::None;
    Ref<Text> countText;
    Ref<Text> unlockLevelText;
    Ref<GameObject> padlock;
    Ref<Text> unlockLevelTextOnLock;
};
REGISTER(BoosterInfoView);

/// One superfan's card: how many the player holds, as far as that can be known.
class SuperfanInfoView : public Component {
    COMPONENT(SuperfanInfoView, Component, superfanType, countText)

    void Awake() override {
        auto* wallet = DependencyResolver::Resolve<ISuperfanWallet>();
        // Without a wallet the card's text stays as it is.
        if (!wallet) return;
        // Either a login or a connection is enough to show a count. Only a player who is both
        // logged out and offline gets the message about the missing internet instead.
        const bool isKnown =
            backend::LoggedInPlayer().IsPlayerLoggedIn() || NetworkUtility::IsInternetConnection();
        countText->SetText(isKnown ? YouHave(wallet->GetSuperfanWalletCount(superfanType))
                                   : core::Localize("NoInternetText2"));
    }

    SuperfanType superfanType = SuperfanType::None;
    Ref<Text> countText;
};
REGISTER(SuperfanInfoView);

}  // namespace

}  // namespace corvane::level
