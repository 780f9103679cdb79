/*
 * Runs the shop screen: it builds a card per item, keeps one item selected, and shows that item's
 * offer, delivery countdown or finished state. Selection travels by signals: a tapped card sends a
 * pre-selection, PreSelectItem answers with an unselection and a selection, and both cards and
 * panel react to these. A purchase is paid first and starts its delivery only when the spend
 * succeeds. Data and language updates lead back to UpdateUI, which rebuilds the cards only if the
 * item list itself has changed.
 */
#include "game/upgrades/mart/UpgradeSystemUi.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/economy/EconomyEvents.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/AdSignals.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/time/TimeText.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/level/LevelProgressManager.h"
#include "game/persistence/remote/UpgradeMartSettings.h"
#include "game/persistence/worldmap/RestaurantIconSelector.h"
#include "game/persistence/worldmap/WorldMapData.h"
#include "game/upgrades/UpgradeAnalytics.h"
#include "game/upgrades/UpgradeSystemManager.h"
#include "game/upgrades/public/UpgradePictures.h"
#include "game/upgrades/recommendations/RecommendedSystemManager.h"

namespace corvane::upgrades {

REGISTER(UpgradeSystemUi);

namespace {

using Progress = level::LevelProgressManager;

constexpr double kSecondsPerMinute = 60;

/// The first upgrades that the tutorial funnel counts, by the level reached in the first
/// restaurant.
struct FunnelStep {
    unsigned level;
    const char* itemId;
    const char* step;
};
constexpr FunnelStep kFunnelSteps[] = {{2, "Ptg", "116_upgrade_free_griddle"},
                                       {2, "Plt", "117_upgrade_free_plate"},
                                       {5, "Cld", "410_upgrade_coladispenser"}};

void ReportStep(std::string step) { Fire(analytics::FTUEAnalyticsSignal{std::move(step), "", ""}); }

void ReportFunnelStep(const UpgradeItem& item) {
    // Only an item's first upgrade counts: "Ptg" is reported at level 2 while its currentUpgrade
    // is 0, and no longer once that is 1.
    if (item.currentUpgrade > 0) return;
    for (const auto& [level, itemId, step] : kFunnelSteps) {
        if (level == Progress::GetLevel(1, 1) && item.id == itemId) ReportStep(step);
    }
}

std::string CountdownText(double seconds) {
    // Exactly 60 seconds still reads as seconds. Below that, 0.3 would round to 0 but is shown as
    // 1, so a running countdown never reads zero.
    if (seconds > kSecondsPerMinute) return core::GetRemainingTimeIn2digit(seconds);
    return core::Localize("Timer3", std::max(RoundToInt(seconds), 1));
}

bool MaySpend(const std::vector<economy::Currency>& price) {
    using Conversion = persistence::DataController<persistence::UpgradeMartCurrencyConversionPopup>;
    // With the conversion popup enabled a short balance is let through to the spend. Otherwise
    // every part must be covered: 100 coins and 5 gems fail with only 4 gems in the wallet.
    return Conversion::Data()->showCurrencyConversionPopup ||
           std::ranges::all_of(price, [](const auto& part) {
               return economy::Balance(part.type, part.worldId) >= part.count;
           });
}

void ShowCost(ui::UIWidget& widget, int amount) {
    widget.SetActive(amount != 0);
    widget.SetText(Format("{0:n0}", amount));
}

}  // namespace

void UpgradeSystemUi::OnEnable() {
    UI::OnEnable();
    Subscribe(UpgradeItemSelectionSignal::Get(), &UpgradeSystemUi::SelectItem);
    Subscribe(UpgradeItemPreSelectionSignal::Get(), &UpgradeSystemUi::PreSelectItem);
    Subscribe(UpgradeItemDeliveryCompletedSignal::Get(), &UpgradeSystemUi::DidCompleteDelivery);
    Subscribe(UpgradeItemDeliveryProgressSignal::Get(), [this](const Shared<UpgradeItem>& item) {
        if (item == currentItem) ShowCountdown();
    });
    Subscribe<UpgradeMartWatchAdClicked>([this] {
        TrackUpgradeEvent(*currentItem, currentItem->currentUpgrade,
                          {{"speed_up_type", "ad_speedup"}});
    });
    // The selection signal must be subscribed by now, because the first UpdateUI calls Init, which
    // sends it to set currentItem. Data updates are subscribed afterwards, so one sent during this
    // first fill does not start another.
    UpdateUI();
    Subscribe(UpgradeDataUpdateSignal::Get(), &UpgradeSystemUi::UpdateUI);
    Subscribe<core::OnLanguageChanged>(&UpgradeSystemUi::UpdateUI);
    StartRoutine(SnapToCurrentItem());
}

void UpgradeSystemUi::Init() {
    // Recorded before the cards are built: a card may send its preview signal from Init, and an
    // UpdateUI that follows from it must find the list current, or it would start building again.
    shownItems = UpgradeSystemManager::Me().Items();
    for (const auto& card : std::exchange(cards, {})) Destroy(card->Object());
    for (const auto& item : shownItems) {
        const auto card = upgradeItem.Instantiate(upgradeScrollParent);
        card->Init(item);
        cards.push_back(card);
    }
    restaurantIcon->SetSprite(worldmap::RestaurantIconSelector::GetCurrentRestaurantIcon());
    const auto recommended = RecommendedSystemManager::Me().CurrentRecommendation;
    // Sent straight as a selection, since the old cards are gone and need no unselection. Without
    // a recommendation the first item is taken, so the restaurant must have at least one.
    UpgradeItemSelectionSignal::Get()->Invoke(recommended ? recommended : shownItems.at(0));
}

Routine UpgradeSystemUi::SnapToCurrentItem() {
    co_await RealSeconds(spawnDelay);
    scrollListSnap->SnapToCenter(GetUpgradeItemUI(currentItem));
    // Lets the drone come for deliveries that had already finished when the shop opened.
    Fire<DeliveryPopupOpenOnUpgradeSignal>();
}

Ref<UpgradeItemUi> UpgradeSystemUi::GetUpgradeItemUI(const Shared<UpgradeItem>& item) const {
    for (const auto& card : cards) {
        if (card->upgradeItem == item) return card;
    }
    return {};
}

void UpgradeSystemUi::UpdateUI() {
    // Another restaurant, or a restore from the cloud, brings other items.
    if (shownItems != UpgradeSystemManager::Me().Items()) Init();
    const auto* restaurant =
        worldmap::WorldMapDataSO::FindRestaurant(Progress::GetCurrentRestaurantId());
    if (restaurant) headerText->SetText(restaurant->GetLocalizedRestaurantName());
    // Walks a copy, because SetUI can send the preview signal, and a listener that leads back to
    // Init would replace the cards during the loop.
    for (const auto& card : std::vector(cards)) card->SetUI();
    UpdateItem();
}

void UpgradeSystemUi::PreSelectItem(const Shared<UpgradeItem>& item) {
    // A second tap on the selected card changes nothing; otherwise the intro would replay and the
    // tutorial's free price would be lost.
    if (item == currentItem) return;
    // Must come first, as the selection overwrites currentItem and the old card would keep its
    // frame.
    UpgradeItemUnselectionSignal::Get()->Invoke(currentItem);
    UpgradeItemSelectionSignal::Get()->Invoke(item);
}

void UpgradeSystemUi::SelectItem(const Shared<UpgradeItem>& item) {
    currentItem = item;
    isSkipShownAsFree = false;
    deliveryCompletedVFX->SetActive(false);
    fullyUpgradedFx->SetActive(false);
    itemAnimator->Play("Intro");
    UpdateItem();
}

void UpgradeSystemUi::UpdateItem() {
    // An update may arrive while Init is still building the first cards, before anything is
    // selected.
    if (!currentItem) return;
    const UpgradeItem& item = *currentItem;
    const bool isForSale = !item.IsMaxLevel() && !item.IsInDelivery();
    upgradeItemInfoTitle->SetText(DisplayName(item));
    imgItem->SetSprite(UpgradePictures::Of(item));
    itemInfo->Show(item);
    itemInfo->SetActive(!item.IsInDelivery());
    buyButton->SetActive(isForSale);
    deliveryInfo->SetActive(isForSale);
    fullyUpgradedPanel->SetActive(item.IsMaxLevel());
    ShowCountdown();
    if (isForSale) ShowOffer();
    if (item.IsMaxLevel()) ShowFullyUpgradedPanel();
}

void UpgradeSystemUi::ShowOffer() {
    const UpgradeItemDetails& next = currentItem->Next();
    // The button reads as free only if both prices are zero; 0 coins and 3 gems is still a paid
    // upgrade.
    buyLabel->SetKey(next.coins != 0 || next.gems != 0 ? "UpgradeBtn" : "FreeBtn");
    ShowCost(*coins, next.coins);
    ShowCost(*gems, next.gems);
    const double minutes = UpgradeSystemManager::Me().NextDeliveryMinutes(*currentItem);
    deliveryTime->SetText(next.deliveryTime != 0
                              ? core::Localize("AdTimeReductionText", RoundToInt(minutes))
                              : core::Localize("UpgradeInstant"));
}

void UpgradeSystemUi::ShowCountdown() {
    const UpgradeItem& item = *currentItem;
    // The time has run out but the item is still in delivery, and offline it cannot be completed:
    // the notice replaces a countdown that would stand at its end.
    const bool waitsForServer = item.IsInDelivery() && item.timeRemainingForDelivery == 0 &&
                                UpgradeSystemManager::Me().InOfflineMode();
    const bool isCounting = item.IsInDelivery() && !waitsForServer;
    noInternet->SetActive(waitsForServer);
    countdown->SetActive(isCounting);
    skipButtons->SetActive(isCounting);
    if (!isCounting) {
        isSkipShownAsFree = false;
        return;
    }
    // deliveryTime is in minutes, the remaining time in seconds. For 5 minutes the total is 300,
    // and 75 seconds left fill the meter to 0.75. The lower bound of 1 prevents a division by
    // zero.
    const double total = std::max(item.Next().deliveryTime * kSecondsPerMinute, 1.0);
    countdownText->SetText(CountdownText(item.timeRemainingForDelivery));
    countdownMeter->SetFillAmount(static_cast<float>(1 - item.timeRemainingForDelivery / total));
    gemsRequiredToUpgradeNow->SetText(
        ToString(isSkipShownAsFree ? 0 : persistence::GemsRequiredToUpradeNow(item)));
}

void UpgradeSystemUi::ShowFullyUpgradedPanel() {
    // The mark lives on the item and is saved below, so the celebration plays once per item and
    // not on each visit.
    if (std::exchange(currentItem->hasMaxUpgradeSeqPlayed, true)) return;
    fullyUpgradedPanel->GetComponent<Animator>()->Play("FullyUpgraded");
    fullyUpgradedFx->SetActive(true);
    UpgradeSystemManager::Me().SaveData();
}

void UpgradeSystemUi::DidCompleteDelivery(const Shared<UpgradeItem>& item) {
    if (item != currentItem) return;
    // Switched off first, so that an effect still active from an earlier delivery starts over.
    deliveryCompletedVFX->SetActive(false);
    deliveryCompletedVFX->SetActive(true);
    itemAnimator->Play("Intro");
}

void UpgradeSystemUi::ShowSpeedupButtonFTUE() {
    // The flag keeps the 0 in place when the next countdown tick rewrites the price.
    isSkipShownAsFree = true;
    gemsRequiredToUpgradeNow->SetText("0");
    buyButton->SetActive(false);
    skipButtons->SetActive(true);
}

void UpgradeSystemUi::Upgrade() {
    // Held separately, because the spend may succeed after another card has been selected, and the
    // delivery must start for the item that was paid for.
    const auto item = currentItem;
    if (item->IsMaxLevel() || item->IsInDelivery()) return;
    // Without separate wallets for each world, coins are taken from world 1.
    const unsigned world = economy::HasWorldWallets() ? Progress::GetCurrentWorld() : 1;
    const std::vector price{economy::Coins(item->Next().coins, world),
                            economy::Gems(item->Next().gems)};
    ReportFunnelStep(*item);
    if (!MaySpend(price)) return OpenIAPStore();

    // Read before the spend, whose success may raise currentUpgrade at once; the event below must
    // name the level the purchase started from.
    const int level = item->currentUpgrade;
    const auto startDelivery = [item] {
        Fire<monetization::IapOpenScreenName>();
        Fire<UpgradeItemStartSignal>();
        UpgradeViaTimerSignal::Get()->Invoke(item);
    };
    Fire(monetization::IapOpenScreenName{UpgradeSystemManager::kScreenName});
    economy::Spend({.currencies = price,
                    .source = "kitchen_upgrade",
                    .itemPurchased = item->name,
                    .itemMeta = Format("level_{0}", level),
                    .Success = startDelivery});
    TrackUpgradeEvent(*item, level,
                      {{"currency_id_1", price[0].type},
                       {"currency_amount_1", price[0].count},
                       {"currency_id_2", price[1].type},
                       {"currency_amount_2", price[1].count}});
}

void UpgradeSystemUi::UpgradeNow() {
    // Tracked before the signal, which ends the delivery and with it the gem price and level being
    // reported.
    TrackUpgradeEvent(*currentItem, currentItem->currentUpgrade,
                      {{"speed_up_type", "Gems"},
                       {"currency_id", "PremiumCurrency"},
                       {"currency_amount", persistence::GemsRequiredToUpradeNow(*currentItem)}});
    UpgradeViaGemsSignal::Get()->Invoke(currentItem);
}

void UpgradeSystemUi::OpenIAPStore() {
    Fire(monetization::IapOpenScreenName{UpgradeSystemManager::kScreenName});
    flow::Raise(*this, economy::kOpenStoreEvent);
}

void UpgradeSystemUi::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == buyButton) {
        Upgrade();
    } else if (widget == gemsInfo) {
        UpgradeNow();
    } else if (widget == gemHUD) {
        Fire(analytics::ButtonClickValues{{"gem_store_mini", UpgradeSystemManager::kScreenName},
                                          {}});
        OpenIAPStore();
    } else if (widget == backButton) {
        // The tutorial's marker is used for one close only; the exchange makes later closes report
        // the general one.
        ReportStep(std::exchange(upgradeFTUEOngoing, false) ? upgradeMartFTUECloseMarker
                                                            : upgradeMartGeneralCloseMarker);
        flow::Close(*this);
    }
}

}  // namespace corvane::upgrades
