/*
 * Runs the offer that follows a loss: the state counts the loss, starts the deal, music and
 * lesson, and the screen lets the player go on or give up. Stock and gems both go through
 * `UseBooster` and `ResumeGameplay`, while a video's success signal leads straight to
 * `GoOnPlaying`. Giving up ends in `TriggerFinalStateLogic`. Each way out sets `isDecided`, after
 * which clicks and refreshes do nothing while the screen closes.
 */
#include "game/level/offers/PostGameBoosterUI.h"

#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/SoundSignals.h"
#include "game/economy/public/Grant.h"
#include "game/level/boosters/GameBoosterInfoManager.h"
#include "game/level/boosters/screens/BoosterTexts.h"
#include "game/level/difficulty/QVDDAManager.h"
#include "game/level/hud/InGameHud.h"
#include "game/level/offers/AdWatchReviveBoosterView.h"
#include "game/level/offers/PostBoosterLTD.h"
#include "game/level/offers/Rescue.h"
#include "game/level/public/LevelEvents.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/remote/LevelSettings.h"
#include "game/ui/public/BGSoundIdHandler.h"

namespace corvane::level {

REGISTER(PostGameBoosterUI);

namespace {

using Stock = GameBoosterInfoManager;

int ContinuePrice() {
    return persistence::DataController<persistence::ContinueLevelDataVariable>::Data()
        ->continuePrice;
}

/// Shows the offer, with the HUD's score lifted above it while nothing else covers it.
class PostGameBoosterUIStateManager : public flow::StateManager {
    COMPONENT(PostGameBoosterUIStateManager, StateManager, tutorialDelay)

    void Enter(const flow::StateEvent& event) override {
        // Counted on entry and not in `Resume`, so a loss does not count twice when something
        // covers the offer for a while.
        ++ReappearanceLimitPerLevelData::Instance()->LevelFailCount;
        PostBoosterLTD::TryStart(GetRequiredBooster());
        // The appliances stay silent until `Exit`; `Pause` and `Resume` switch only the HUD's
        // highlight.
        ui::ApplianceSoundPauseSignal::Get()->Invoke({true});
        ui::PlayMusic(ui::BGSoundID::LevelFailBg, false);
        StateManager::Enter(event);
        Fire(HighlightHUD{true});
        if (Stock::IsFTUECompletedForBooster(GetRequiredBooster())) return;
        StartRoutine(TeachTheOffer());
    }

    Routine TeachTheOffer() {
        const auto canContinue = [this] {
            // A missing screen counts as not ready, so the lesson waits instead of reading a null
            // reference.
            const auto offer = Screen<PostGameBoosterUI>();
            return offer && offer->CanContinue();
        };
        co_await Seconds(tutorialDelay);
        // The back key may have turned the offer to its page of giving up: the lesson waits for
        // the offer to come back, and for its page to settle.
        while (!canContinue()) {
            co_await Until(canContinue);
            // The loop tests the page again after this delay: a player who turns it away in the
            // meantime sends the lesson back to waiting.
            co_await Seconds(tutorialDelay);
        }
        Raise(kPostBoosterTutorialEvent);
    }

    void Pause() override {
        StateManager::Pause();
        Fire(HighlightHUD{false});
    }

    void Resume() override {
        StateManager::Resume();
        Fire(HighlightHUD{true});
    }

    void Exit() override {
        StateManager::Exit();
        Fire(HighlightHUD{false});
        ui::ApplianceSoundPauseSignal::Get()->Invoke({false});
    }

    float tutorialDelay = 0;
};
REGISTER(PostGameBoosterUIStateManager);

}  // namespace

void PostGameBoosterUI::OnInitialize() {
    // Fixed for the life of the screen, so that the text, the stock, the purchase and the play-on
    // all mean the same booster. `Refresh` reads it and so must come after.
    requiredBoosterType = GetRequiredBooster();
    boosterIcon->SetSprite(economy::BoosterIcon(requiredBoosterType));
    descriptionText->SetText(core::Localize("OfferDescription", BoosterName(requiredBoosterType)));
    priceText->SetText(ToString(ContinuePrice()));
    Refresh();
}

void PostGameBoosterUI::OnEnable() {
    Subscribe<UpdateBoosterSignal>(&PostGameBoosterUI::Refresh);
    // The video's own step has played the level on already.
    Subscribe<OnBoosterAdWatchSuccessSignal>([this] { GoOnPlaying(); });
}

void PostGameBoosterUI::Refresh() {
    // After the decision the last look stays, so a stock update caused by the purchase does not
    // redraw a closing screen.
    if (isDecided) return;
    const bool isOffer = currentScreenState == LevelLoseState::BOOSTER_SCREEN;
    const int stock = Stock::GetBoosterCount(requiredBoosterType);
    headingText->SetText(core::Localize(isOffer ? "OfferHeading" : "OfferGiveUpHeading"));
    walletCountText->SetText(core::Localize("BoosterYouHave", stock));
    // The count and the price exclude each other: a stock of 2 shows the count, a stock of 0 the
    // price.
    walletCountText->Object()->SetActive(stock > 0);
    goGemIcon->SetActive(stock <= 0);
    continueButton->SetActive(isOffer);
    keepPlayingButton->SetActive(!isOffer);
    adButton->SetActive(isOffer && AdWatchReviveBoosterView::CanShowAd());
}

void PostGameBoosterUI::OnClick(Ref<ui::UIWidget> widget) {
    if (isDecided) return;
    if (widget == keepPlayingButton) ShowPage(LevelLoseState::BOOSTER_SCREEN);
    LevelLoseBase::OnClick(widget);
    // Comes after the base class has handled the click, so that it draws the page that
    // `currentScreenState` names by then.
    if (widget == keepPlayingButton || widget == quitButton) Refresh();
}

void PostGameBoosterUI::OnContinueButtonClicked() {
    if (Stock::IsBoosterAvailable(requiredBoosterType)) return UseBooster(0);
    // Read once and handed on, so that the sum spent is also the sum reported, even if the remote
    // price changes meanwhile.
    const int gems = ContinuePrice();
    Fire(monetization::IapOpenScreenName{"buy_booster"});
    economy::Spend({
        .currencies = {economy::Gems(gems)},
        .source = "booster_purchase",
        .itemPurchased = CreateBoosterNameAttribute(requiredBoosterType),
        .Success = {this, [this, gems] { OnPaid(gems); }},
    });
}

void PostGameBoosterUI::OnPaid(int gems) {
    // Set before the signals below, since the grant can call `Refresh` through a stock update. The
    // booster is granted before `UseBooster` enables it, and from there a purchase takes the same
    // path as stock.
    isDecided = true;
    Fire<monetization::IapOpenScreenName>();
    // Marked as met, so that a bought booster does not bring the starting stock with it.
    Fire(CollectBoosterSignal{{requiredBoosterType, 1, true}, "gems", static_cast<float>(gems)});
    UseBooster(gems);
}

void PostGameBoosterUI::UseBooster(int gemsPaid) {
    Fire(EnableBoosterSignal{{requiredBoosterType}});
    ResumeGameplay(gemsPaid);
}

void PostGameBoosterUI::ResumeGameplay(int gemsPaid) {
    // The loss does not stand, and what the play-on tells goes with it: in the step that pays for
    // the play-on, where there is one.
    economy::Run({.name = "level_played_on", .Execute = [this, gemsPaid] {
                      // Closes the offered loss before the level goes back to play; otherwise the
                      // next launch could still count it.
                      SettlePlayOn(requiredBoosterType, gemsPaid);
                      GoOnPlaying();
                  }});
}

void PostGameBoosterUI::GoOnPlaying() {
    isDecided = true;
    ui::PlayMusic(ui::BGSoundIdHandler::GetKitchenBGSoundID());
    flow::Raise(*this, kApplyPostGameBoosterEvent);
}

void PostGameBoosterUI::TriggerFinalStateLogic() {
    // Set first, because settling the loss fires signals while this screen is still alive.
    isDecided = true;
    LoseForGood(*this);
}

}  // namespace corvane::level
