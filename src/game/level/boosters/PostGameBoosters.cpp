// The boosters that rescue a lost level. Those that a video pays for take their amounts from its
// settings.

#include <algorithm>

#include "game/core/customers/CustomerSignals.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/level/boosters/Booster.h"
#include "game/level/boosters/BoosterManager.h"
#include "game/level/data/LevelDataLoader.h"
#include "game/level/goals/LevelGoalManager.h"
#include "game/level/offers/AdWatchReviveBoosterData.h"
#include "game/level/offers/Rescue.h"
#include "game/persistence/remote/LevelSettings.h"

namespace corvane::level {

namespace {

/// Clears the burnt food away, applies its rescue and is gone.
class PostGameBooster : public Booster {
    FIELDS_WITH_BASE(Booster, levelScoreData)

protected:
    virtual void Rescue() = 0;

    Ref<LevelScoreDataSO> levelScoreData;

private:
    // Enable is not overridden, so the booster stays Enabled until somebody else requests its
    // activation. The burnt food is dealt with before the rescue, and the request at the end makes
    // the effect a single step: nothing here waits for time to pass.
    void Activate() final {
        Fire<kitchen::RemoveBurntItemsSignal>();
        Fire<kitchen::ResetBurnTimersSignal>();
        Rescue();
        RequestDeactivation();
    }
};

/// Forgives the slip, and lets a customer who gave up wait again.
class SecondChancePostGameBooster : public PostGameBooster {
    COMPONENT(SecondChancePostGameBooster, PostGameBooster)

    void Rescue() override {
        LevelGoalManager::Instance()->UpdateTotalCustomersExited(SubGoalType::DontLoseCustomer);
        Fire<kitchen::FillCustomersPatienceMeterSignal>();
    }
};
REGISTER(SecondChancePostGameBooster);

/// Brings more customers, and the time to serve them where it is short.
class ExtraCustomerPostGameBooster : public PostGameBooster {
    COMPONENT(ExtraCustomerPostGameBooster, PostGameBooster, customersToAdd)

public:
    // Must give the right amount on a model that was never enabled, because ExtraCustomersOffered
    // asks the models directly.
    virtual int Customers() const { return customersToAdd; }

private:
    void Rescue() override {
        const auto extra = persistence::DataController<persistence::PostBoosterData>::Data()
                               ->GetPostBoosterDataCollection(BoosterTypes::ExtraCustomerPremium);
        // Time is added where little is left, the checkpoint itself included. With a checkpoint of
        // 10 and a supplement of 15, 8 seconds left adds 15 to totalTime and 12 adds nothing.
        // Without settings the time stays as it is, but the customers still come.
        if (extra && LevelDataLoader::Me().IsTg() &&
            levelScoreData->timeLeft <= static_cast<float>(extra->timeCheckPointInSeconds)) {
            levelScoreData->totalTime += static_cast<float>(extra->supplementaryTimeInSeconds);
        }
        // The total is raised before the signal, so its listeners find the new number. Both lines
        // ask Customers(), which keeps the total and the signal equal in the variant that
        // overrides it.
        levelScoreData->totalCustomers += Customers();
        Fire(customers::AddCustomersSignalData{Customers()});
    }

    int customersToAdd = 0;
};
REGISTER(ExtraCustomerPostGameBooster);

class AdWatchExtraCustomerBoosterView : public ExtraCustomerPostGameBooster {
    COMPONENT(AdWatchExtraCustomerBoosterView, ExtraCustomerPostGameBooster)

public:
    int Customers() const override {
        // The setting may have a fraction, which is cut off: 2.9 brings 2 customers.
        return TruncateToInt(
            AdWatchReviveBoosterData::Get()->GetBoosterValue(BoosterTypes::ExtraCustomerPremium));
    }
};
REGISTER(AdWatchExtraCustomerBoosterView);

/// Puts the time limit back, and cheers up everyone who waits.
class ExtraTimePostGameBooster : public PostGameBooster {
    COMPONENT(ExtraTimePostGameBooster, PostGameBooster)

    static constexpr float kExtraSeconds = 30;

    virtual float ExtraSeconds() const { return kExtraSeconds; }

    void Rescue() override {
        // The limit is moved and the time already passed is left alone: a limit of 120 becomes 150
        // with the default, or grows by the configured amount in the variant below.
        levelScoreData->totalTime += ExtraSeconds();
        Fire<kitchen::FillCustomersPatienceMeterSignal>();
    }
};
REGISTER(ExtraTimePostGameBooster);

class AdWatchExtraTimeBoosterView : public ExtraTimePostGameBooster {
    COMPONENT(AdWatchExtraTimeBoosterView, ExtraTimePostGameBooster)

    float ExtraSeconds() const override {
        return AdWatchReviveBoosterData::Get()->GetBoosterValue(BoosterTypes::ExtraTimePremium);
    }
};
REGISTER(AdWatchExtraTimeBoosterView);

}  // namespace

// Gives the largest number of customers that one of the manager's boosters would add, so models
// with 3 and 5 give 5, not 8. It is 0 without a manager or a model of this kind.
int ExtraCustomersOffered() {
    const auto boosters = BoosterManager::Instance();
    int most = 0;
    if (!boosters) return most;
    // The argument true takes in inactive children; the models are hidden and would otherwise be
    // passed over.
    for (const auto& model : boosters->GetComponentsInChildren<ExtraCustomerPostGameBooster>(true))
        most = std::max(most, model->Customers());
    return most;
}

}  // namespace corvane::level
