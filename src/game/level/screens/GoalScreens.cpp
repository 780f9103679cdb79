// The two screens that explain goals: all of them before play, and the one that failed after it.

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/customers/Customers.h"
#include "game/core/kitchen/KitchenSignals.h"
#include "game/core/level/LevelSignals.h"
#include "game/core/ui/ScreenUIController.h"
#include "game/core/ui/SoundSignals.h"
#include "game/core/ui/UI.h"
#include "game/level/goals/LevelGoalManager.h"

namespace corvane::level {

/// The strip that sweeps across the kitchen with the level's goals.
class GoalScreenUIController : public ui::ScreenUIController {
    COMPONENT(GoalScreenUIController, ScreenUIController, skipButtonTap)

    void Show() override {
        ScreenUIController::Show();
        ui::PlaySound(ui::SFXSoundID::StripEntry);
        ui::HearTaps(*this, {this, &GoalScreenUIController::OnTap});
    }

    void OnTap(Ref<ui::UIWidget> widget) {
        // Taps on the screen's other widgets arrive here too and are ignored.
        if (widget->Is(skipButtonTap)) Fire<OnLevelGoalSkipButtonPressed>();
    }

    void Close(bool destroy) override {
        ui::PlaySound(ui::SFXSoundID::StripExit);
        ScreenUIController::Close(destroy);
    }

    Ref<Button> skipButtonTap;
};
REGISTER(GoalScreenUIController);

// How the failure of one kind of sub-goal is presented. The list is searched by `subGoalType` and
// the first match is used, so a second entry of the same type would never show.
struct SubGoalUIInfo {
    SubGoalType subGoalType = SubGoalType::DontLoseCustomer;
    Ref<Sprite> sprite;
    std::string textKey;
    Vec2 highlightOffset{0, 0};  ///< from the culprit's own position to its middle
    float highlightScale = 1;
    FIELDS(subGoalType, sprite, textKey, highlightOffset, highlightScale)
};

/// Puts a spotlight on what failed a sub-goal, and says why.
class SubGoalFailedScreenUIController : public ui::ScreenUIController {
    COMPONENT(SubGoalFailedScreenUIController, ScreenUIController, info, image, reason, highlight0,
              highlight1, subGoalUIInfoList)

    void SetData() override {
        // The failure is read from the goal manager, not handed in. Without one, or without an
        // entry for its type, the screen keeps the texts, sprites and positions it already has.
        const auto failed = LevelGoalManager::Instance()->TryGetFailedSubGoal();
        if (!failed) return;
        const auto look =
            std::ranges::find(subGoalUIInfoList, failed->subGoalType, &SubGoalUIInfo::subGoalType);
        if (look == subGoalUIInfoList.end()) return;
        reason->SetKey(look->textKey);
        image->SetSprite(look->sprite);

        // The offset is added before the conversion, so it is measured in world units, not in
        // screen units. The sign of the resulting y then places the words: they keep their
        // distance from the middle and take the opposite side. With the words at 300, a culprit at
        // y 120 sends them to -300, and one at -120 to 300.
        const Vec2 culprit = Camera::WorldToScreen(PlaceOf(*failed) + look->highlightOffset);
        highlight0->SetWorldPosition(culprit);
        highlight0->SetScale(look->highlightScale);
        // The words go in the other half of the screen.
        info->SetPosition({0, std::copysign(info->Position().y, -culprit.y)});

        const auto bin = kitchen::ActiveTrashCan();
        // The second spotlight marks the bin, and only for a trashing failure. There may be no
        // active bin, so its position is read only after a check; for other failures it is still
        // moved, but stays hidden.
        highlight1->SetActive(bin && failed->subGoalType == SubGoalType::DontTrash);
        if (bin)
            highlight1->SetWorldPosition(
                Camera::WorldToScreen(bin->GetTransform()->WorldPosition()));
    }

    // The customer comes first, then the burnt item, then the trashed one. A result that names
    // none of them gives the world's origin, so the spotlight still has a place.
    static Vec2 PlaceOf(const LevelSubGoalResultData& failed) {
        if (failed.customerContainer) return customers::FigurePosition(failed.customerContainer);
        const auto item = failed.burntObject ? failed.burntObject : failed.trashedObject;
        return item ? item->GetTransform()->WorldPosition() : Vec2{0, 0};
    }

    Ref<Transform> info;
    Ref<Image> image;
    Ref<Text> reason;
    Ref<Transform> highlight0;
    Ref<Transform> highlight1;
    std::vector<SubGoalUIInfo> subGoalUIInfoList;
};
REGISTER(SubGoalFailedScreenUIController);

}  // namespace corvane::level
