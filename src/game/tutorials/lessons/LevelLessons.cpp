// The lessons that interrupt a level, which lies paused beneath them.

#include "engine/support/Preferences.h"
#include "game/core/customers/Customers.h"
#include "game/core/input/InputMapDataSO.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/tutorials/DueTutorials.h"
#include "game/level/public/BoosterStock.h"
#include "game/tutorials/lessons/InGameFTUETriggerManager.h"
#include "game/tutorials/lessons/LessonStateManager.h"

namespace corvane::tutorials {
namespace {

Ref<GameObject> Subject() { return InGameFTUETriggerManager::Instance()->Subject(); }

int TapsToTrash() {
    const auto gesture = Resources::Only<core::InputMapDataSO>()->TrashInput();
    return gesture == core::GameplayInputType::OnDoubleClick ? 2 : 3;
}

/// A lesson with a `subjectHighlight` on something that is known only when it starts.
class SubjectLessonStateManager : public LessonStateManager {
    COMPONENT(SubjectLessonStateManager, LessonStateManager, subjectHighlight)

protected:
    Highlights HighlightsWith(Ref<Transform> subject) const {
        Highlights all = OnEntities(highlights);
        if (subject) all.insert(all.begin(), subjectHighlight.On(subject));
        return all;
    }

private:
    HighlightInfo subjectHighlight;
};
REGISTER(SubjectLessonStateManager);

/// Explains throwing away, in the words that fit the player's gesture for it.
class FTUEInGameTriggerStateManager : public SubjectLessonStateManager {
    COMPONENT(FTUEInGameTriggerStateManager, SubjectLessonStateManager, tripleTapDialogueID)

protected:
    std::optional<Highlights> Prepare() override {
        if (TapsToTrash() > 2) dialogue.dialogueID = tripleTapDialogueID;
        const Ref<Transform> subject = Subject() ? Subject()->GetTransform() : nullptr;
        return HighlightsWith(subject);
    }

private:
    std::string tripleTapDialogueID;
};
REGISTER(FTUEInGameTriggerStateManager);

/// Waits until the player has made that gesture on the burnt item.
class FTUEBurntFoodStateManager : public FTUEInGameTriggerStateManager {
    COMPONENT(FTUEBurntFoodStateManager, FTUEInGameTriggerStateManager, gestureSeconds)

    void OnTapped() override {
        if (Clock::RealTime() - firstTapOnHighlightTime >= gestureSeconds) highlightTapsCount = 0;
        if (highlightTapsCount == 0) firstTapOnHighlightTime = Clock::RealTime();
        if (++highlightTapsCount < TapsToTrash()) return;
        const Ref<GameObject> item = Subject();
        Fire<kitchen::RemoveBurntItemsSignal>();
        kitchen::TrashItem(item);
        // The lesson took the player's hands: food that is ready gets its full time again
        // before it burns, so that nothing is lost to the lesson itself.
        Fire<kitchen::ResetBurnTimersSignal>();
        Finish();
    }

    float gestureSeconds = 0.5f;
    int highlightTapsCount = 0;
    double firstTapOnHighlightTime = 0;
};
REGISTER(FTUEBurntFoodStateManager);

/// Has the player cheer a sad customer up with the booster.
class FTUEChocoBerryBoosterStateManager : public SubjectLessonStateManager {
    COMPONENT(FTUEChocoBerryBoosterStateManager, SubjectLessonStateManager)

    std::optional<Highlights> Prepare() override {
        playerPref = level::BoosterStock::GetFTUEPlayerPref(level::BoosterTypes::Chocoberry);
        for (const auto& guest : customers::ServableCustomers()) {
            if (customers::EmotionOf(guest) != customers::CustomerEmotion::Sad) continue;
            return HighlightsWith(customers::OrderCallout(guest));
        }
        return std::nullopt;
    }
};
REGISTER(FTUEChocoBerryBoosterStateManager);

/// Reminds the player that a loyal customer need not be kept waiting.
class LoyalCustomerFtueStateManager : public SubjectLessonStateManager {
    COMPONENT(LoyalCustomerFtueStateManager, SubjectLessonStateManager)

    /// A guest who has left by now needs no reminder, and that one is not counted.
    std::optional<Highlights> Prepare() override {
        const Ref<GameObject> subject = Subject();
        const auto guest = customers::CustomerOn(subject);
        if (!guest) return std::nullopt;
        Preferences::SetInt(kLoyalCustomerCountPref,
                            Preferences::GetInt(kLoyalCustomerCountPref) + 1);
        return HighlightsWith(customers::OrderCallout(guest));
    }
};
REGISTER(LoyalCustomerFtueStateManager);

}  // namespace
}  // namespace corvane::tutorials
