// The golden ticket: its state, its screen and perks, its card in the store and the thanks.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/PassLooks.h"
#include "game/events/battlepass/PassScreenState.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/economy/LifeSystem.h"

namespace corvane::battlepass {

namespace {

// Sells the golden ticket and thanks the player for it. The store card only raises the event that
// opens the ticket's screen, and the purchase itself starts from that screen's button. A failed
// answer gives the button back, while a successful ticket response sets a static flag and closes
// the screen. The state reads that flag as it exits and raises the thanks, which closes itself
// after a wait. The flag has to be set before the close, or the exit would find nothing to thank
// for.
const flow::State kThanksState{"GoldenTicketThanks"};

}  // namespace

/// The golden ticket's state: a purchase made while it was open is thanked for once it closes.
class GoldenTicketPurchaseStateManager : public BPScreenStateManager {
    COMPONENT(GoldenTicketPurchaseStateManager, BPScreenStateManager)

public:
    void Exit() override {
        BPScreenStateManager::Exit();
        // This state is gone: the pass thanks the player over what it leaves.
        if (std::exchange(purchasedGoldenTicket, false)) {
            flow::Raise(BPController::Me(), kShowGratificationEvent);
        }
    }

    // Static because the view that learns of the purchase and the state that acts on it share no
    // reference to each other.
    static inline bool purchasedGoldenTicket = false;
};
REGISTER(GoldenTicketPurchaseStateManager);

/// What the golden ticket gives, and its price.
class GoldenTicketPurchaseView : public ui::UI {
    COMPONENT(GoldenTicketPurchaseView, UI, getButton, priceText, subscriberMultiplierText,
              livesDescriptionText, livesText, deliveryTimeReductionText)

    void OnInitialize() override {
        Fire(analytics::CustomAWSAnalytics{
            "pop_up",
            {kTicketScreenName, "", "", ToString(BattlePassProgressData::Me().CurrentEventId())},
            {}});
        UpdateUI();
    }

    void OnEnable() override {
        Subscribe<GoldenTicketPurchaseResponse>(&GoldenTicketPurchaseView::OnPurchaseComplete);
        Subscribe(monetization::IAPCallbackSignal::Get(), &GoldenTicketPurchaseView::OnAnswer);
    }

    // The price is set before the config is looked up, so it shows even when no event is
    // configured; the perk texts then stay as they were.
    void UpdateUI() {
        std::string price = monetization::PriceOf(BPController::Me().SkuId());
        // Only a price that ends in ".00" is shortened: "$5.00" becomes "$5", while "$4.99" or
        // "5.00 €" stays whole.
        if (price.ends_with(".00")) price.resize(price.size() - 3);
        priceText->SetText(price);
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        if (!config) return;
        const auto& paid = config->battlePassPaidTierData;
        // Short drops needless decimals, so a multiplier of 2 reads "2x" and one of 1.5 reads
        // "1.5x".
        subscriberMultiplierText->SetText(
            core::Localize("BattlePassPerkFollowers", Short(paid.subscriberMultiplier) + "x"));
        livesDescriptionText->SetText(core::Localize("BattlePassPerkLives", paid.livesRewardCount,
                                                     economy::LifeSystem::Me().Max()));
        livesText->SetText(ToString(paid.livesRewardCount));
        deliveryTimeReductionText->SetText(core::Localize(
            "BattlePassPerkDeliveries", Short(paid.upgradeTimeReductionPercent) + "%"));
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != getButton) return;
        // Blocked before the purchase starts, so that a second tap cannot start another while the
        // first is unanswered. OnAnswer unblocks it on failure; on success the screen closes
        // instead.
        getButton->SetState(ui::WidgetState::NOT_INTERACTIVE);
        SendButton("bp_gt_activate", kTicketScreenName);
        monetization::Buy(BPController::Me().SkuId());
    }

    // Handles failures of this ticket's product only. Answers for other products are ignored, and
    // a success is left to OnPurchaseComplete, which waits for the pass's own response.
    void OnAnswer(const monetization::IAPCallback& result) {
        if (result.skuId != BPController::Me().SkuId() || result.success) return;
        Log::Error(kTag, "GoldentTicket purchase failed");
        // An offline failure raises no result popup from here, but the button still comes back
        // below so the player can try again.
        if (!monetization::WasOffline(result)) monetization::ShowPurchaseResult(false);
        getButton->SetState(ui::WidgetState::INTERACTIVE);
    }

    void OnPurchaseComplete(const GoldenTicketPurchaseResponse& response) {
        if (!response.success) return;
        // Set before the close, because the state's Exit reads it.
        GoldenTicketPurchaseStateManager::purchasedGoldenTicket = true;
        flow::Close(*this);
    }

    Ref<ui::UIWidget> getButton;
    Ref<Text> priceText;
    Ref<Text> subscriberMultiplierText;
    Ref<Text> livesDescriptionText;
    Ref<Text> livesText;
    Ref<Text> deliveryTimeReductionText;
};
REGISTER(GoldenTicketPurchaseView);

/// The thanks for a ticket: it plays, waits a little and closes itself.
class BPGoldenTicketGratificationView : public ui::UI {
    COMPONENT(BPGoldenTicketGratificationView, UI, waitTime)

    void OnInitialize() override { StartRoutine(CloseLater()); }

    // Closes by state rather than by view, once waitTime seconds have passed since the screen was
    // initialized.
    Routine CloseLater() {
        co_await Seconds(waitTime);
        flow::Close(kThanksState);
    }

    float waitTime = 7;
};
REGISTER(BPGoldenTicketGratificationView);

/// The perks of the ticket, in words.
class BPPerkTextWidget : public Component {
    COMPONENT(BPPerkTextWidget, Component, perk, textKey)

    void OnEnable() override {
        const EventListData* config = BPController::Me().GetCurrentEventConfigData();
        if (!config) return;
        const auto& paid = config->battlePassPaidTierData;
        // Lives are a count and go through LocalizeCount as a whole number; the other perks are
        // passed as ready-made text with their sign attached.
        if (perk == "lives") {
            return GetComponent<Text>()->SetText(
                core::LocalizeCount(textKey, static_cast<long long>(paid.livesRewardCount)));
        }
        // Every perk name other than "lives" and "followers" falls through to the delivery time
        // reduction, so a new perk needs its own branch here.
        const std::string value = perk == "followers"
                                      ? Short(paid.subscriberMultiplier) + "x"
                                      : Short(paid.upgradeTimeReductionPercent) + "%";
        GetComponent<Text>()->SetText(core::Localize(textKey, value));
    }

    std::string perk;
    std::string textKey;
};
REGISTER(BPPerkTextWidget);

/// The golden ticket's card in the store: the price, and a tap that opens the ticket's screen.
class BPIAPBundle : public Component {
    COMPONENT(BPIAPBundle, Component, buyButton, price)

    void OnEnable() override {
        // The same shortening as on the ticket's screen, so the card and the screen show the same
        // price.
        std::string shown = monetization::PriceOf(BPController::Me().SkuId());
        if (shown.ends_with(".00")) shown.resize(shown.size() - 3);
        price->SetText(shown);
        ui::HearTaps(*this, {this, &BPIAPBundle::OnTap});
    }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget->Is(buyButton)) Buy();
    }

    // Buys nothing itself: it reports the tap and opens the ticket's screen, where the purchase is
    // made.
    void Buy() {
        SendButton(kTicketScreenName, "iap_store");
        flow::Raise(*this, kOpenTicketEvent);
    }

    Ref<Button> buyButton;
    Ref<Text> price;
};
REGISTER(BPIAPBundle);

}  // namespace corvane::battlepass
