/*
 * Chooses the pictures and amount text of a reward and puts them into a template. Boosters and
 * coins have their own pictures, and other types are looked up by the name of their enum value.
 */
#include "game/persistence/economy/RewardLooks.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/time/TimeText.h"
#include "game/persistence/economy/WorldCurrencyIcons.h"

namespace corvane::economy {

Ref<Sprite> RewardIcon(const Reward& reward) {
    // A booster reward with an unknown name falls through to the picture of its type.
    if (const auto booster = reward.Booster()) return BoosterIcon(*booster);
    if (reward.type == RewardType::GrindCurrency) {
        return WorldCurrencyIcons::Of(reward.World()).coinStackReward;
    }
    const auto own = Resources::Load<Sprite>("rewards/" + EnumName(reward.type));
    // A type without a picture of its own shows the gift.
    return own ? own : Resources::Load<Sprite>("icons/gift");
}

Ref<Sprite> RewardPieceIcon(const Reward& reward) {
    switch (reward.type) {
        case RewardType::GrindCurrency: return WorldCurrencyIcons::Of(reward.World()).sprite;
        case RewardType::PremiumCurrency: return Resources::Load<Sprite>("icons/gem");
        default: return RewardIcon(reward);
    }
}

Ref<Sprite> BoosterIcon(persistence::BoosterTypes booster) {
    // A booster that a video pays for looks like the one that gems pay for.
    std::string name = EnumName(booster);
    // Cuts the two letters of the ending, so both variants load the same file.
    if (name.ends_with("Ad")) name.resize(name.size() - 2);
    return Resources::Load<Sprite>("boosters/" + name);
}

std::string RewardQuantityText(const Reward& reward) {
    if (!reward.IsTimed()) return ToString(reward.Quantity);
    // The quantity is in minutes but the text is made from seconds: 90 becomes 5400.
    return GetRemainingTimeIn2digit(TimeSpan::FromMinutes(reward.Quantity).TotalSeconds());
}

void ShowRewardLook(GameObject& look, const Reward& reward) {
    // Either child may be absent, and the other is still filled in.
    if (const auto icon = look.Find("icon"))
        icon->GetComponent<Image>()->SetSprite(RewardIcon(reward));
    if (const auto amount = look.Find("amount")) {
        amount->GetComponent<Text>()->SetText(RewardQuantityText(reward));
    }
}

}  // namespace corvane::economy
