/*
 * Fills, times, empties and sells a bank of gems kept in one saved record. A won level's grant
 * turns its coins into gems and adds them; the steps registered here then let the win flow and the
 * map show the bank. Filling it can write two times, the end of a countdown and the end of the
 * rest after it, and a single timer serves whichever is running. A credited purchase or the end of
 * the countdown empties the bank. `PiggyBankState` is derived from the gem count and the limits
 * for the player's kind, so it must be recomputed when either changes.
 */
#include "game/piggybank/PiggyBank.h"

#include <cmath>
#include <memory>

#include "game/analytics/public/Analytics.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/analytics/public/FacebookAnalyticsWrapper.h"
#include "game/analytics/public/ZAVEventsManager.h"
#include "game/core/level/LevelMode.h"
#include "game/core/level/LevelScoreDataSO.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/monetization/Purchases.h"
#include "game/core/states/AutoPopupStep.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/WorldMapStateManager.h"
#include "game/core/time/ServerTime.h"
#include "game/core/time/TimeText.h"
#include "game/core/time/Timer.h"
#include "game/economy/public/Grant.h"
#include "game/level/public/FeatureUnlock.h"
#include "game/level/public/LevelWonStep.h"
#include "game/persistence/economy/RewardSignals.h"
#include "game/persistence/economy/Wallet.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/monetization/CurrencyConversionData.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"
#include "game/persistence/sync/DataMappings.h"
#include "game/piggybank/public/PiggyBankSignals.h"
#include "game/worldmap/public/FeatureType.h"

namespace corvane::piggybank {

REGISTER(PiggyBankConfigData);

namespace {

constexpr char kTag[] = "PB";

// No value means that no such timer is set; callers take it that way and do not report it.
std::optional<DateTime> ParseTime(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return DateTime::TryParse(text);
}

// Whole seconds and no zone; this is the text that `ParseTime` reads back from the record.
std::string TimeText(DateTime time) { return time.ToString("yyyy-MM-ddTHH:mm:ss"); }

// Stored ends and the hours left until them both come from this clock, so they stay comparable.
DateTime Now() { return core::ServerTime::OptionBasedTime(); }

/// Whether a won level may drop its gems into the bank.
bool ShowPiggyBank() {
    // Asked at the grant and again before the collection screen. A level that fills the bank still
    // passes the second time, because the rest does not count until the countdown's own time is
    // cleared.
    const auto& bank = PiggyBankController::Me().PBDataAccessor;
    return bank.FeatureActive() && !bank.IsUnderCooldown() &&
           level::CurrentLevelMode() != level::LevelMode::CalendarWave;
}

// Made before the store announces its data, which is when the bank reads its own.
const persistence::GameModule module({.name = "PiggyBank",
                                      .forceResolve = [] { PiggyBankController::Me(); }});

/// Between a won level and its win screen, the bank shows the gems that the level dropped in.
const level::LevelWonStep afterWin("PiggyBank", [] {
    if (!ShowPiggyBank()) return false;
    return flow::Raise(level::kLevelWonStepsState, kShowCollectionEvent);
});

/// The first time the bank is open, the map celebrates it before it opens the bank.
const flow::AutoPopupStep onUnlock("PiggyBankUnlock", [](flow::WorldMapStateManager&) {
    if (!PiggyBankController::Me().CanShowEventUnlockAnimation()) {
        return flow::AutoPopupResult::Pass;
    }
    Fire(worldmap::ShowFeatureUnlockAnimation{worldmap::FeatureType::PiggyBank});
    return flow::AutoPopupResult::Shown;
});

/// The map opens the bank by itself once it is open, and when a fill first crosses the minimum or
/// first becomes full.
const flow::AutoPopupStep onMap("PiggyBank", [](flow::WorldMapStateManager& map) {
    // Not a plain query: a yes is written to the record, so ask once per chance to open the bank.
    if (!PiggyBankController::Me().CanAutoSurface()) return flow::AutoPopupResult::Pass;
    map.Raise(kOpenEvent);
    return flow::AutoPopupResult::Shown;
});

/// The gems of a bought bank: those banked when it was tapped, or, for a purchase without that
/// note, those banked now.
std::uint32_t GemsOf(const monetization::IAPCallback& purchase) {
    // The fallback is set first, so a note that cannot be read leaves the banked count in place.
    std::uint32_t gems = piggyBankRecord->currencyCollected;
    if (!purchase.payload.empty()) {
        try {
            gems = static_cast<std::uint32_t>(std::stoul(purchase.payload));
        } catch (const std::exception&) {
            Log::Warning(kTag, "a purchase carries no gem count: " + purchase.payload);
        }
    }
    // A quantity below 1 counts as one bank: 500 gems give 500 for a quantity of 0 and 1000 for 2.
    return gems * static_cast<std::uint32_t>(std::max(purchase.quantityPurchased, 1));
}

void SendPurchaseAnalytics(const monetization::IAPCallback& purchase, std::uint32_t banked,
                           std::uint32_t granted) {
    const auto& bank = PiggyBankController::Me().PBDataAccessor;
    analytics::ZAVEventsManager::TrackEvent(
        "piggyBank_open",
        {{"payer_variant_id", bank.IsPayer() ? 1 : 0},
         {"gems_value", double(banked)},
         {"time_locked", core::ServerTime::Now().ToString()},
         {"iap_id", purchase.skuId},
         {"currency_id", std::string("PremiumCurrency")},
         {"currency_amount", double(granted)},
         {"currency_balance",
          double(economy::Balance(persistence::CurrencyTypes::PremiumCurrency))}});
    Fire(analytics::CustomAWSAnalytics{
        "gems_sourced", {"piggy_bank", purchase.skuId, "iap_purchase"}, {double(granted)}});
    // The bank's own report of the purchase, beside the store's. The store counts the purchase
    // once it is granted, after this; the count here is already the same as the store's.
    const int purchases = persistence::gameDataRecord->analyticsData.totalPurchaseCompleted +
                          purchase.quantityPurchased;
    analytics::SendFirebaseEvent("buy_iap",
                                 {{"SkuId", purchase.skuId}, {"StoreType", "Piggy_Bank"}},
                                 {{"DollerPrice", purchase.price},
                                  {"TotalPurchaseCount", purchases},
                                  {"LocalPrice", purchase.localPrice},
                                  {"Quantity", purchase.quantityPurchased}});
    analytics::FacebookAnalyticsWrapper::TriggerFBIAPEvent(purchase.skuId, purchase.price);
}

/// Breaking the bank: its products are listed under the feature in the store's catalogue.
const monetization::IAPCallbackReceiver receiver(
    monetization::Feature::PiggyBank, [](const monetization::IAPCallback& purchase) {
        // Read before the grant, which sets the banked count to 0 and would leave a purchase
        // without a note with nothing.
        const std::uint32_t gems = GemsOf(purchase);
        PiggyBankController::Me().GrantPurchase(gems);
        // Undoes the multiplication in `GemsOf` to report one bank's content beside the total:
        // 1000 for two banks is reported as 500 banked and 1000 granted.
        SendPurchaseAnalytics(purchase, gems / std::max(purchase.quantityPurchased, 1), gems);
    });

}  // namespace

// --- remote values

Ref<PiggyBankConfigData> PiggyBankConfigData::Me() {
    return persistence::DataController<PiggyBankConfigData>::Data();
}

void PiggyBankConfigData::Check(ContentReport& report) {
    FirebaseAsset::Check(report);
    const auto& data = PiggyBankData;
    // `GemsForCoins` divides by this value.
    report.Require(data.coinConversionValue > 0, "coinConversionValue must be above 0");
    report.Require(data.currencyMultiplier > 0, "currencyMultiplier must be above 0");
    // Strictly below, or no amount could lie between breakable and full.
    report.Require(data.minimumAmount.payer < data.maximumAmount.payer &&
                       data.minimumAmount.nonPayer < data.maximumAmount.nonPayer,
                   "minimumAmount must lie under maximumAmount");
    for (const auto& id : ProductIds()) {
        report.Require(!id.empty(), "each of the four products needs an id");
    }
}

std::vector<std::string> PiggyBankConfigData::ProductIds() const {
    const auto& data = PiggyBankData;
    return {data.originalSku.payerSkuId, data.originalSku.nonPayerSkuId,
            data.discountedSku.payerSkuId, data.discountedSku.nonPayerSkuId};
}

// The store here speaks the Android ids; the other platforms' ids are kept for the remote values.
std::string PayerNonPayerSkuData::GetSkuId() const {
    return monetization::IsPremiumUser() ? payerSkuId : nonPayerSkuId;
}

// --- the read view

bool PiggyBankDataAccessor::IsPayer() const { return monetization::IsPremiumUser(); }

bool PiggyBankDataAccessor::FeatureActive() const {
    // The unlock level is counted in the first restaurant of the first world, wherever the player
    // is now.
    return Config().killSwitch &&
           level::IsConditionMet({.world = 1, .restaurant = 1, .level = Config().unlockLevel});
}

std::string PiggyBankDataAccessor::DiscountTagText() const {
    return IsPayer() ? Config().payerDiscountTagText : Config().nonPayerDiscountTagText;
}

// The two times encode the phase. Both set: the countdown of a full bank is running. Only the
// cooldown set: the bank is resting. Neither set: it fills freely or has no countdown.
bool PiggyBankDataAccessor::IsUnderCooldown() const {
    return !ProgressData().cooldownEndTimer.empty() && ProgressData().resetTimer.empty();
}

// The discount covers the last hours of the countdown. With a countdown of 24 hours and a duration
// of 6, it starts 18 hours in, at exactly 6 hours left, and stops once the end has passed.
bool PiggyBankDataAccessor::ShouldShowDiscountedPrice() const {
    const auto end = ParseTime(ProgressData().resetTimer);
    if (!end) return false;
    const double hours = (*end - Now()).TotalHours();
    return hours >= 0 && hours <= DiscountTimer();
}

std::string PiggyBankDataAccessor::PurchaseSKUId() const {
    return ShouldShowDiscountedPrice() ? DiscountSkuId() : SkuId();
}

float PiggyBankDataAccessor::CoinConversionValue() const {
    if (Config().useIAPConfigCoinConversionValue) {
        return float(monetization::PremiumToGrindCurrencyConversionFactor());
    }
    return Config().coinConversionValue;
}

std::string PiggyBankDataAccessor::GetCurrencyDataBasedOnState() const {
    switch (PiggyBankController::Me().PiggyBankState) {
        case PiggyBankAmountState::Empty: return core::LocalizeOr("PiggyLimitIndicator1", "Empty");
        case PiggyBankAmountState::Full:
        case PiggyBankAmountState::PlayAndFull: return core::LocalizeOr("Key_Full", "Full");
        default: return std::to_string(CurrencyCollected());
    }
}

// --- the controller

PiggyBankController::PiggyBankController() {
    SignalManager::Subscribe<monetization::PlayerIAPDataLoaded>(this,
                                                                &PiggyBankController::Initialize);
    SignalManager::Subscribe<persistence::DidCompleteServerToLocalSync>(
        this, &PiggyBankController::LoadProgressData);
    // The gems go in with the won level, in its grant; the screen after it only counts them.
    SignalManager::Subscribe<level::LevelEndGrantSignal>(this, [this](const auto& end) {
        // Noted before the gems go in, and for a lost level too, so the collection screen can
        // count up from the old amount.
        heldBeforeLastWin = PBDataAccessor.CurrencyCollected();
        if (!end.isWon || !ShowPiggyBank()) return;
        AddLevelCoins(Resources::Only<level::LevelScoreDataSO>()->GetScoreToCurrency(false));
    });
}

// Loading starts a timer just for a full bank. The second call also picks up a rest that was under
// way when the game closed; if both calls schedule, the later one replaces the earlier timer.
void PiggyBankController::Initialize() {
    LoadProgressData();
    CheckAndStartTimer();
}

void PiggyBankController::LoadProgressData() {
    SetBankDataState();
    UpdateStateAndStartReactivation();
}

// Works out the state for the banked gems plus `value` and stores nothing. With a minimum of 100
// and a maximum of 500, 450 + 80 is `PlayAndFull`, since the bank was above the minimum before; 90
// + 450 is plain `Full`, since it was not.
PiggyBankAmountState PiggyBankController::UpdateState(std::uint32_t value) {
    const auto& bank = PBDataAccessor;
    const auto before = PiggyBankState;
    const float total = float(bank.CurrencyCollected()) + float(value);
    if (total <= 0) return PiggyBankAmountState::Empty;
    if (total >= bank.MaxAmount()) {
        return before == PiggyBankAmountState::AboveMinimumLimit && value > 0
                   ? PiggyBankAmountState::PlayAndFull
                   : PiggyBankAmountState::Full;
    }
    return total >= bank.MinAmount() ? PiggyBankAmountState::AboveMinimumLimit
                                     : PiggyBankAmountState::BelowMinimumLimit;
}

// With nothing added, `PlayAndFull` cannot result, so a recomputed full bank settles to `Full`.
void PiggyBankController::SetBankDataState() { PiggyBankState = UpdateState(0); }

PiggyBankAmountState PiggyBankController::UpdateCurrencyAndGetState(std::uint32_t value) {
    // The state comes before the addition because `UpdateState` adds `value` itself. The other way
    // round, 450 + 80 would be judged as 610.
    PiggyBankState = UpdateState(value);
    piggyBankRecord->currencyCollected += value;
    UpdateStateAndStartReactivation();
    return PiggyBankState;
}

// Trims a full bank to its capacity, so 530 gems under a maximum of 500 become 500, and starts its
// countdown. With the switch off or a duration of 0 there is no countdown, and the bank stays full
// until it is bought.
void PiggyBankController::UpdateStateAndStartReactivation() {
    auto& record = *piggyBankRecord;
    if (PBDataAccessor.PiggyBankFull()) {
        const auto cap = static_cast<std::uint32_t>(std::max(PBDataAccessor.MaxAmount(), 0.f));
        record.currencyCollected = std::min(record.currencyCollected, cap);
        const auto& config = PBDataAccessor.Config();
        if (config.resetTimerSwitch && config.resetTimerDuration > 0) StartReactivationTimer();
    }
    // Saves for a bank that is not full as well, and comes last so that the times written by
    // `StartReactivationTimer` are included.
    piggyBankRecord.Save();
}

void PiggyBankController::StartReactivationTimer() {
    auto& record = *piggyBankRecord;
    // Each further win with a full bank comes through here again; the test keeps it from pushing
    // the end back.
    if (record.resetTimer.empty()) {
        const auto& config = PBDataAccessor.Config();
        const DateTime end = Now().AddSeconds(config.resetTimerDuration * 3600.0);
        record.resetTimer = TimeText(end);
        // The rest is measured from the end of the countdown. With 24 and 12 hours, the bank
        // empties after 24 and fills again after 36.
        record.cooldownEndTimer = TimeText(end.AddSeconds(config.cooldownDuration * 3600.0));
        Log::Info(kTag, "End timer: " + record.resetTimer +
                            " | Cooldown timer: " + record.cooldownEndTimer);
    }
    CheckAndStartTimer();
}

void PiggyBankController::CheckAndStartTimer() {
    const auto& record = *piggyBankRecord;
    // The countdown is looked at first because both times are set while it runs; the rest has its
    // turn once `resetTimer` is cleared.
    if (const auto end = ParseTime(record.resetTimer)) {
        StopTimer();
        timerId = core::Timer::Me().Schedule({*end,
                                              {this, &PiggyBankController::OnResetTimerTick},
                                              {this, &PiggyBankController::OnResetTimerEnd}});
    } else if (!record.cooldownEndTimer.empty()) {
        StartCooldownTimer();
    }
}

// Shares `timerId` with the countdown, so the old timer is removed first. The rest has no tick,
// just an end.
void PiggyBankController::StartCooldownTimer() {
    StopTimer();
    const auto end = ParseTime(piggyBankRecord->cooldownEndTimer);
    if (!end) return;
    timerId =
        core::Timer::Me().Schedule({*end, {}, {this, &PiggyBankController::OnCooldownTimerEnd}});
}

void PiggyBankController::StopTimer() {
    // An id of 0 means no timer. The exchange clears it along with the removal, so a second call
    // does nothing.
    if (timerId != 0) core::Timer::Me().Remove(std::exchange(timerId, 0));
}

void PiggyBankController::OnResetTimerTick(TimeSpan remaining, float) {
    FireTimerEvent(core::GetRemainingTimeIn2digit(remaining.TotalSeconds()), false);
}

void PiggyBankController::FireTimerEvent(std::string time, bool ended) {
    Fire(PiggyBankTimerEventSignal{std::move(time), ended});
}

void PiggyBankController::OnResetTimerEnd() {
    // A bank being bought is not emptied under the purchase: its end waits for the answer.
    if (isPurchasing) {
        // `EndPurchase` runs this method again if the bank still has its countdown then.
        expiryHeld = true;
        return;
    }
    Log::Info(kTag, "Reset timer ended");
    FireTimerEvent({}, true);
    ResetProgress(false);
}

void PiggyBankController::OnCooldownTimerEnd() {
    Log::Info(kTag, "Cooldown timer ended");
    // With this time gone `IsUnderCooldown` turns false, and won levels drop gems again.
    piggyBankRecord->cooldownEndTimer.clear();
    piggyBankRecord.Save();
    Fire<PiggyBankCooldownUpdated>();
}

// After an expiry the cooldown time stays in the record, which is what starts the rest; after a
// purchase it is cleared, and the bank can fill at once. `triggerAutoSurface` survives both, so
// the opening that marks the unlock does not repeat, while crossing the minimum or the maximum can
// open the bank anew.
void PiggyBankController::ResetProgress(bool purchaseSuccess) {
    auto& record = *piggyBankRecord;
    record.currencyCollected = 0;
    record.triggerAfterMinCross = false;
    record.triggerAfterMaxReached = false;
    record.resetTimer.clear();
    // Needs the count to be 0 already, or the state would describe the gems that were just
    // removed.
    SetBankDataState();
    if (purchaseSuccess) {
        record.cooldownEndTimer.clear();
    } else {
        piggyBankRecord.Save();
        Fire<PiggyBankCooldownUpdated>();
        StartCooldownTimer();
    }
    piggyBankRecord.Save();
}

void PiggyBankController::BeginPurchase() { isPurchasing = true; }

void PiggyBankController::EndPurchase() {
    // Lowered before the held expiry is replayed, or `OnResetTimerEnd` would hold it again.
    isPurchasing = false;
    // A credited purchase has cleared `resetTimer`, so a late expiry cannot put a freshly bought
    // bank to rest. The held flag is dropped in either case.
    if (std::exchange(expiryHeld, false) && !piggyBankRecord->resetTimer.empty()) {
        OnResetTimerEnd();
    }
}

void PiggyBankController::GrantPurchase(std::uint32_t gems) {
    // Shared by the reward's callback, the step that empties the bank and the report. The report
    // holds its own copy, so the flag outlives this method.
    const auto credited = std::make_shared<bool>(false);
    economy::Run({.name = "piggy_bank",
                  .Execute =
                      [&] {
                          Fire(economy::DynamicRewardSignal{
                              {.type = economy::RewardType::PremiumCurrency,
                               .Quantity = static_cast<int>(gems)},
                              {},
                              {this, [credited](auto&&...) { *credited = true; }},
                              {this, [](auto&&...) {
                                   Log::Error(kTag, "Failed to give piggybank rewards");
                               }}});
                          // Emptied only once the gems are with the player, and in the same save.
                          if (*credited) {
                              ResetProgress(true);
                              // The countdown of the bought bank would otherwise still run and end
                              // on the new, empty one.
                              StopTimer();
                              expiryHeld = false;
                          }
                      },
                  // The bank breaks on screen once the purchase around it is on disk.
                  .Report = [credited] { Fire(PiggyBankPurchaseComplete{*credited}); }});
}

// At 100 coins to a gem and a multiplier of 1, 250 coins make 2.5 and give 2 gems, while 350 make
// 3.5 and give 4.
std::uint32_t PiggyBankController::GemsForCoins(int coins) const {
    const float raw = float(coins) / PBDataAccessor.CoinConversionValue() *
                      PBDataAccessor.Config().currencyMultiplier;
    const double gems = std::nearbyint(double(raw));
    // A negative result becomes 0 here, since converting it to an unsigned number would be
    // undefined.
    return gems > 0 ? static_cast<std::uint32_t>(gems) : 0;
}

PiggyBankAmountState PiggyBankController::AddLevelCoins(int coins) {
    const std::uint32_t gems = GemsForCoins(coins);
    const auto state = UpdateCurrencyAndGetState(gems);
    // Counts the win even if its coins rounded to 0 gems.
    ++collectionsThisRun;
    Log::Info(kTag, Format("GemCount: {0} gems added to the bank; {1} in it", gems,
                           PBDataAccessor.CurrencyCollected()));
    return state;
}

// Says yes the first time the bank is open, even with nothing in it, and after that when a limit
// is newly crossed. A fill that jumps from 50 past both limits sets both flags in one call and
// opens the bank once.
bool PiggyBankController::CanAutoSurface() {
    auto& record = *piggyBankRecord;
    bool crossed = false;
    // The test for an empty bank matters where the minimum is 0, as 0 gems would then pass for
    // breakable.
    if (!record.triggerAfterMinCross && PBDataAccessor.PiggyBankBreakable() &&
        !PBDataAccessor.PiggyBankEmpty()) {
        record.triggerAfterMinCross = crossed = true;
    }
    if (!record.triggerAfterMaxReached && PBDataAccessor.PiggyBankFull() &&
        !PBDataAccessor.PiggyBankEmpty()) {
        record.triggerAfterMaxReached = crossed = true;
    }
    if (crossed) piggyBankRecord.Save();
    if (!PBDataAccessor.FeatureActive() || PBDataAccessor.IsUnderCooldown()) return false;
    // `triggerAutoSurface` remembers that the map has opened the bank before; without a new
    // crossing, that is enough to stay quiet.
    if (!crossed && record.triggerAutoSurface) return false;
    record.triggerAutoSurface = true;
    piggyBankRecord.Save();
    return true;
}

// Says yes at most once per run, as `UnlockAnimationTriggered` is not saved. Once the map has
// opened the bank by itself, the saved `triggerAutoSurface` keeps the answer at no in later runs
// too.
bool PiggyBankController::CanShowEventUnlockAnimation() {
    if (!PBDataAccessor.FeatureActive() || piggyBankRecord->triggerAutoSurface ||
        UnlockAnimationTriggered) {
        return false;
    }
    UnlockAnimationTriggered = true;
    return true;
}

// `PiggyBankState` still reflects the old capacity here, while `PiggyBankFull` uses the present
// one. If 500 gems filled a bank of 500 and the limit is now 1000, the two disagree: the gems
// stay, both times are dropped, and the bank goes on filling. Recomputing the state before this
// comparison would hide the change.
void PiggyBankController::CheckAndFixPayerStatusChange() {
    const bool wasFull = PiggyBankState == PiggyBankAmountState::Full ||
                         PiggyBankState == PiggyBankAmountState::PlayAndFull;
    if (!wasFull || PBDataAccessor.PiggyBankFull()) return;
    SetBankDataState();
    auto& record = *piggyBankRecord;
    record.triggerAfterMinCross = false;
    record.triggerAfterMaxReached = false;
    record.resetTimer.clear();
    record.cooldownEndTimer.clear();
    StopTimer();
    Fire(RefreshPiggyBankTimerSignal{false});
    piggyBankRecord.Save();
}

std::optional<double> PiggyBankController::HoursLeft() const {
    const auto end = ParseTime(piggyBankRecord->resetTimer);
    if (!end) return std::nullopt;
    // An end that has passed but is not yet handled, as during a purchase, gives 0 and not a
    // negative number.
    return std::max((*end - Now()).TotalHours(), 0.0);
}

}  // namespace corvane::piggybank
