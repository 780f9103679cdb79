#include <algorithm>

#include "engine/ui/Image.h"
#include "game/core/Core.h"
#include "game/economy/public/CurrentReward.h"
#include "game/economy/rewards/RewardController.h"

namespace corvane::economy {

/// A box that rewards come in: closed, and as the two halves that it opens into.
struct RewardBoxMap {
    std::string id;
    Ref<Sprite> box;
    Ref<Sprite> boxTop;
    Ref<Sprite> boxBottom;
    FIELDS(id, box, boxTop, boxBottom)
};

class RewardBoxData : public Asset {
    ASSET(RewardBoxData, Asset, rewardBoxData)

public:
    std::vector<RewardBoxMap> rewardBoxData;
};

/// Dresses the popup's box as the one that the current reward names. With no such box, it keeps
/// its authored look for several rewards and goes for a single one.
class RewardBoxSpriteChanger : public Component {
    COMPONENT(RewardBoxSpriteChanger, Component, rewardBoxData, boxImage, boxTopImage,
              boxBottomImage)

    void OnEnable() override {
        const CurrentReward& current = CurrentReward::Instance();
        const auto& boxes = rewardBoxData->rewardBoxData;
        const auto box = std::ranges::find(boxes, current.rewardBoxId, &RewardBoxMap::id);
        if (box == boxes.end()) return SetActive(HoldsSeveral(current.Ids()));
        boxImage->SetSprite(box->box);
        boxTopImage->SetSprite(box->boxTop);
        boxBottomImage->SetSprite(box->boxBottom);
    }

    static bool HoldsSeveral(const std::vector<std::string>& ids) {
        if (ids.size() != 1) return !ids.empty();
        return RewardController::Me().GetRewards(ids.front()).size() > 1;
    }

    Ref<RewardBoxData> rewardBoxData;
    Ref<Image> boxImage;
    Ref<Image> boxTopImage;
    Ref<Image> boxBottomImage;
};

REGISTER(RewardBoxData);
REGISTER(RewardBoxSpriteChanger);

}  // namespace corvane::economy
