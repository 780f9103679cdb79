#include "game/upgrades/UpgradePictures.h"

namespace corvane::upgrades {

REGISTER(UpgradePictures);

namespace {

Ref<Sprite> BasePicture(std::string_view id) {
    for (const auto& catalogue : Resources::LoadAll<UpgradePictures>()) {
        for (const UpgradeItemData& entry : catalogue->upgradeItemData) {
            if (entry.id == id) return entry.art;
        }
    }
    return {};
}

}  // namespace

Ref<Sprite> UpgradePictures::Of(const UpgradeItem& item) {
    const Ref<Sprite> base = BasePicture(item.id);
    if (!base) return {};
    for (int level = item.currentUpgrade + (item.IsInDelivery() ? 1 : 0); level > 0; --level) {
        const auto sprite = Resources::Load<Sprite>(Format("{0}-{1}", base->Path(), level));
        if (sprite) return sprite;
    }
    return base;
}

}  // namespace corvane::upgrades
