// The boosters that are chosen before a level and last for all of it.

#include "game/core/kitchen/Food.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/kitchen/ServeSignals.h"
#include "game/core/level/ScoreCategory.h"
#include "game/level/boosters/Booster.h"

namespace corvane::level {

namespace {

using kitchen::PreparableEntity;
using kitchen::PreparationStatus;

/// Treats the food that is in the kitchen, and from then on each item that `Stage` announces.
template <class Stage>
class FoodBooster : public Booster {
protected:
    virtual void Treat(const Ref<PreparableEntity>& food) = 0;

private:
    void Activate() final {
        Subscribe<Stage>([this](const Stage& stage) { Treat(stage.preparableEntity); });
        for (const auto& food : kitchen::AllPreparables()) Treat(food);
    }
};

/// Food is ready the moment it starts to cook.
class InstaCookBooster : public FoodBooster<kitchen::PreparationStartedSignal> {
    COMPONENT(InstaCookBooster, Booster)

    void Treat(const Ref<PreparableEntity>& food) override {
        if (Status() != BoosterStatus::Paused &&
            kitchen::StatusOf(food) == PreparationStatus::Preparing) {
            kitchen::CompletePreparation(food);
        }
    }
};
REGISTER(InstaCookBooster);

/// Food never burns.
class BurnProoferBooster : public FoodBooster<kitchen::PreparableEntityCreatedSignal> {
    COMPONENT(BurnProoferBooster, Booster)

    void Treat(const Ref<PreparableEntity>& food) override {
        if (kitchen::StatusOf(food) != PreparationStatus::Ruined) kitchen::SetCanRuin(food, false);
    }
};
REGISTER(BurnProoferBooster);

/// Books some payments a second time, in a category of its own.
class PriceDoublerBooster : public Booster {
    COMPONENT(PriceDoublerBooster, Booster, scoreCategoriesForDoublingList,
              coinDoublerScoreCategory)

    void Activate() override { Subscribe(&PriceDoublerBooster::OnPayment); }

    void OnPayment(const kitchen::CustomerPaymentData& payment) {
        if (payment.scoreCategory == coinDoublerScoreCategory) return;
        if (std::ranges::count(scoreCategoriesForDoublingList, payment.scoreCategory) == 0) return;
        Fire(kitchen::CustomerPaymentData{coinDoublerScoreCategory, payment.amount});
    }

    std::vector<Ref<ScoreCategory>> scoreCategoriesForDoublingList;
    Ref<ScoreCategory> coinDoublerScoreCategory;
};
REGISTER(PriceDoublerBooster);

}  // namespace

}  // namespace corvane::level
