#pragma once

// The piggy bank: won levels drop gems into it, and once it holds enough the player may break it
// by buying it. A full bank waits for a while, then empties and rests before it fills again.

#include "game/core/Core.h"
#include "game/core/states/StateEvent.h"
#include "game/persistence/Record.h"
#include "game/persistence/remote/FirebaseAsset.h"
#include "game/persistence/store/SyncableData.h"

namespace corvane::piggybank {

inline const flow::Event kOpenEvent{"OpenPiggyBank"};
inline const flow::Event kOpenInfoEvent{"OpenPiggyBankInfo"};
inline const flow::Event kShowCollectionEvent{"ShowPiggyBankCollection"};
inline constexpr char kScreenName[] = "piggy_bank";
inline constexpr char kInfoScreenName[] = "piggy_bank_info";

/// One value for a player who has paid, one for one who has not.
struct PayerNonPayerData {
    float payer = 0;
    float nonPayer = 0;
    float For(bool isPayer) const { return isPayer ? payer : nonPayer; }
    FIELDS(payer, nonPayer)
};

/// One product for a player who has paid, one for one who has not, on each platform.
struct PayerNonPayerSkuData {
    std::string payerSkuId;
    std::string nonPayerSkuId;
    std::string iOSPayerSkuId;
    std::string iOSNonPayerSkuId;
    std::string GetSkuId() const;
    FIELDS(payerSkuId, nonPayerSkuId, iOSPayerSkuId, iOSNonPayerSkuId)
};

struct PiggyBankData {
    bool killSwitch = false;  ///< true: on
    std::uint32_t unlockLevel = 0;
    float currencyMultiplier = 1;
    PayerNonPayerSkuData originalSku;
    PayerNonPayerSkuData discountedSku;
    PayerNonPayerData minimumAmount;
    PayerNonPayerData maximumAmount;
    PayerNonPayerData discountDuration;  ///< hours before the end that the discount is offered
    bool resetTimerSwitch = true;
    float resetTimerDuration = 0;  ///< hours
    float cooldownDuration = 0;    ///< hours
    float coinConversionValue = 1;
    bool useIAPConfigCoinConversionValue = false;
    std::string payerDiscountTagText;
    std::string nonPayerDiscountTagText;
    FIELDS(killSwitch, unlockLevel, currencyMultiplier, originalSku, discountedSku, minimumAmount,
           maximumAmount, discountDuration, resetTimerSwitch, resetTimerDuration, cooldownDuration,
           coinConversionValue, useIAPConfigCoinConversionValue, payerDiscountTagText,
           nonPayerDiscountTagText)
};

/// The remote values of the bank.
class PiggyBankConfigData : public persistence::FirebaseAsset {
    ASSET(PiggyBankConfigData, FirebaseAsset, PiggyBankData)

public:
    static Ref<PiggyBankConfigData> Me();
    void Check(ContentReport& report) override;
    /// The four products, normal and discounted, for payers and others.
    std::vector<std::string> ProductIds() const;

    piggybank::PiggyBankData PiggyBankData;
};

/// How full the bank is. `PlayAndFull`: a level carried it from above the minimum to full.
ENUM(PiggyBankAmountState, Empty, BelowMinimumLimit, AboveMinimumLimit, Full, PlayAndFull);

/// The bank's progress, kept under "PiggyBankData".
struct PiggyBankProgressData : persistence::SyncableData {
    std::uint32_t currencyCollected = 0;
    bool triggerAutoSurface = false;
    bool triggerAfterMinCross = false;
    bool triggerAfterMaxReached = false;
    std::string resetTimer;        ///< when a full bank empties; empty while none runs
    std::string cooldownEndTimer;  ///< when the rest after that ends
    FIELDS_WITH_BASE(SyncableData, currencyCollected, triggerAutoSurface, triggerAfterMinCross,
                     triggerAfterMaxReached, resetTimer, cooldownEndTimer)
};

inline const persistence::SyncedRecord<PiggyBankProgressData> piggyBankRecord{"PiggyBankData"};

/// Reads amounts, prices and flags off the record and the remote values.
class PiggyBankDataAccessor {
public:
    const PiggyBankData& Config() const { return PiggyBankConfigData::Me()->PiggyBankData; }
    const PiggyBankProgressData& ProgressData() const { return *piggyBankRecord; }

    bool IsPayer() const;
    bool FeatureActive() const;
    float MinAmount() const { return Config().minimumAmount.For(IsPayer()); }
    float MaxAmount() const { return Config().maximumAmount.For(IsPayer()); }
    float DiscountTimer() const { return Config().discountDuration.For(IsPayer()); }
    std::string DiscountTagText() const;
    std::string SkuId() const { return Config().originalSku.GetSkuId(); }
    std::string DiscountSkuId() const { return Config().discountedSku.GetSkuId(); }
    std::uint32_t CurrencyCollected() const { return ProgressData().currencyCollected; }
    bool PiggyBankEmpty() const { return CurrencyCollected() == 0; }
    bool PiggyBankBreakable() const { return MinAmount() <= float(CurrencyCollected()); }
    bool PiggyBankFull() const { return MaxAmount() <= float(CurrencyCollected()); }
    bool IsUnderCooldown() const;
    bool ShouldShowDiscountedPrice() const;
    std::string PurchaseSKUId() const;
    float CoinConversionValue() const;
    /// "Empty", "Full", or the number of gems.
    std::string GetCurrencyDataBasedOnState() const;
};

class PiggyBankController : public Singleton<PiggyBankController> {
public:
    PiggyBankController();

    /// Reads the record and starts what timer it holds.
    void Initialize();
    void LoadProgressData();
    /// Adds a level's gems, up to the bank's capacity, and says how full it now is.
    PiggyBankAmountState UpdateCurrencyAndGetState(std::uint32_t value);
    /// Whether the map may open the bank by itself now; records why it did.
    /// The gems that a won level's coins drop into the bank: halves round to the even neighbour.
    std::uint32_t GemsForCoins(int coins) const;
    /// Drops a won level's gems into the bank.
    PiggyBankAmountState AddLevelCoins(int coins);
    bool CanAutoSurface();
    bool CanShowEventUnlockAnimation();
    /// Drops the countdown if the player's kind changed the bank's capacity.
    void CheckAndFixPayerStatusChange();

    /// A purchase of the bank is under way: the countdown may not empty it meanwhile.
    void BeginPurchase();
    /// The store has answered; an expiry held meanwhile takes effect now.
    void EndPurchase();
    /// Credits the gems of a paid bank and empties it, as one: a failed credit keeps the gems.
    void GrantPurchase(std::uint32_t gems);

    /// Hours left of the countdown, if one runs.
    std::optional<double> HoursLeft() const;

    PiggyBankAmountState PiggyBankState = PiggyBankAmountState::Empty;
    PiggyBankDataAccessor PBDataAccessor;
    bool UnlockAnimationTriggered = false;
    /// Levels whose gems the bank has taken in this run.
    int collectionsThisRun = 0;
    /// What the bank held before the last won level's gems dropped in, for its screen to count
    /// up from.
    std::uint32_t heldBeforeLastWin = 0;

private:
    void SetBankDataState();
    PiggyBankAmountState UpdateState(std::uint32_t value);
    void UpdateStateAndStartReactivation();
    void StartReactivationTimer();
    void CheckAndStartTimer();
    void StartCooldownTimer();
    void StopTimer();
    void OnResetTimerTick(TimeSpan remaining, float progress);
    void OnResetTimerEnd();
    void OnCooldownTimerEnd();
    void ResetProgress(bool purchaseSuccess);
    void FireTimerEvent(std::string time, bool ended);

    int timerId = 0;
    bool isPurchasing = false;
    bool expiryHeld = false;
};

}  // namespace corvane::piggybank
