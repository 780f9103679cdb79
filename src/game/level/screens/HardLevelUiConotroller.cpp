/*
 * Swaps a screen's sprites and shows its extra marks according to whether the current level is
 * hard. It does so once on waking and again whenever a restaurant is selected.
 */
#include "game/level/screens/HardLevelUiConotroller.h"

#include "game/level/data/LevelDataLoader.h"
#include "game/persistence/level/ProgressSignals.h"

namespace corvane::level {

REGISTER(HardLevelUiConotroller);

void HardLevelUiConotroller::Awake() {
    // The normal sprites must be taken before the first restyling, or hard ones would be
    // remembered as normal. Both lists share their indices from here on.
    for (const auto& entry : hardLevelDataList) normalSprites.push_back(entry.widget->GetSprite());
    TryUpdateHardLevelUI();
}

void HardLevelUiConotroller::OnEnable() {
    Subscribe(RestaurantSelectedSignal::Get(), &HardLevelUiConotroller::TryUpdateHardLevelUI);
}

void HardLevelUiConotroller::TryUpdateHardLevelUI() {
    const bool isHard = LevelDataLoader::Me().IsHardLevel();
    for (std::size_t i = 0; i < normalSprites.size(); ++i) {
        hardLevelDataList[i].widget->SetSprite(isHard ? hardLevelDataList[i].hardLevelSprite
                                                      : normalSprites[i]);
    }
    ShowMarks(isHard);
}

void HardLevelUiConotroller::ShowMarks(bool isShown) {
    for (const auto& mark : widgetsListToEnableOnHardLevel) mark->SetActive(isShown);
}

}  // namespace corvane::level
