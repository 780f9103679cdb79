/*
 * Looks up the event's pictures, sounds, rewards and customers, and checks that the content
 * bundles supply what is needed. The lookups go through First, and a miss comes back as a null
 * pointer or an empty reference instead of an error, so callers must test the result. The shared
 * holder and an event's own holder answer similar questions separately: neither falls back on the
 * other. The Check methods report gaps that the lookups would otherwise pass over quietly.
 */
#include "game/events/merge/content/Holders.h"

#include "game/core/localization/Localize.h"

namespace corvane::merge {

REGISTER(DishSpriteInfo);
REGISTER(MergeEventGenericAssets);
REGISTER(MergeEventSpecificAssets);
REGISTER(StickerHolderAsset);

namespace {

// When several entries match, the earliest in the list wins. The result points into the list
// itself, so it must not outlive the list or be kept across a change to it.
template <class T, class Match>
const T* First(const std::vector<T>& list, Match match) {
    for (const T& entry : list) {
        if (match(entry)) return &entry;
    }
    return nullptr;
}

}  // namespace

const SoundInfo* MergeEventGenericAssets::TryToGerSoundById(std::string_view soundId) const {
    return First(audios, [soundId](const SoundInfo& entry) { return entry.id == soundId; });
}

// Gives the entry even when its `allowed` is off; TryGetCustomerInfoByType reports that flag as
// well.
const CustomerInfo* MergeEventGenericAssets::GetCustomerInfoByType(CustomerTypes type) const {
    return First(customers, [type](const CustomerInfo& entry) { return entry.type == type; });
}

const CustomerInfo* MergeEventGenericAssets::TryGetCustomerInfoByType(CustomerTypes type,
                                                                      bool& isAllowed) const {
    const CustomerInfo* info = GetCustomerInfoByType(type);
    // The null test comes first, so a type with no entry sets the flag to false without reading
    // through the pointer.
    isAllowed = info && info->allowed;
    return info;
}

const RewardInfo* MergeEventGenericAssets::GetRewardInfoById(int rewardId) const {
    return First(rewards, [rewardId](const RewardInfo& entry) { return entry.id == rewardId; });
}

void MergeEventGenericAssets::Check(ContentReport& report) {
    // None is left out, as it is no real customer. The types are written out by hand, so a new one
    // is checked only once it is added here.
    for (const CustomerTypes type :
         {CustomerTypes::Regular, CustomerTypes::Royal, CustomerTypes::Loyal,
          CustomerTypes::Impatient, CustomerTypes::Indecisive}) {
        report.Require(GetCustomerInfoByType(type) != nullptr,
                       Format("no customer of the type {0}", EnumName(type)));
    }
    report.Require(dishSpriteInfo.operator bool(), "no dish pictures");
    report.Require(!tileColor.empty(), "no colour for the board's tiles");
}

const DishLevel* MergeDishItem::GetDishLevel(int level) const {
    return First(dishLevels, [level](const DishLevel& entry) { return entry.level == level; });
}

// An empty reference means either that the level has no entry or that its entry has no picture;
// GetDishLevel tells the two apart.
Ref<Sprite> MergeDishItem::GetSpriteByLevel(int level) const {
    const DishLevel* entry = GetDishLevel(level);
    return entry ? entry->sprite : Ref<Sprite>();
}

int MergeDishItem::MaxLevel() const {
    // The entries may stand in any order, so all are compared. A dish with no entries gives 0.
    int top = 0;
    for (const DishLevel& entry : dishLevels) top = std::max(top, entry.level);
    return top;
}

const MergeDishItem* DishSpriteInfo::GetDishLevelInventoryItem(std::string_view id) const {
    return First(spritesData, [id](const MergeDishItem& entry) { return entry.id == id; });
}

// Either step can miss, the dish or its level, and both give the same empty reference.
Ref<Sprite> DishSpriteInfo::GetSpriteForDishLevel(std::string_view id, int level) const {
    const MergeDishItem* dish = GetDishLevelInventoryItem(id);
    return dish ? dish->GetSpriteByLevel(level) : Ref<Sprite>();
}

void DishSpriteInfo::Check(ContentReport& report) {
    for (const MergeDishItem& dish : spritesData) {
        // A gap would end the chain early: merging stops at the first level with no picture.
        for (int level = 0; level <= dish.MaxLevel(); ++level) {
            report.Require(dish.GetSpriteByLevel(level).operator bool(),
                           Format("the dish {0} has no picture for level {1}", dish.id, level));
        }
    }
}

// Searches only the event's overrides, so null means that this event has no sound of its own under
// that id.
const SoundInfo* MergeEventSpecificAssets::TryToGerSoundById(std::string_view soundId) const {
    return First(soundOverride, [soundId](const SoundInfo& entry) { return entry.id == soundId; });
}

const RewardInfo* MergeEventSpecificAssets::GetRewardInfoById(int rewardId) const {
    return First(rewards, [rewardId](const RewardInfo& entry) { return entry.id == rewardId; });
}

const CustomerInfo* MergeEventSpecificAssets::TryGetCustomerInfoByType(CustomerTypes type,
                                                                       bool& isAllowed) const {
    const CustomerInfo* info =
        First(customerOverrides, [type](const CustomerInfo& entry) { return entry.type == type; });
    // A missing override says nothing against the type, so it counts as allowed, the opposite of
    // the shared holder's answer. Only an entry with `allowed` off bars it here.
    isAllowed = !info || info->allowed;
    return info;
}

std::string MergeEventSpecificAssets::Title() const {
    // The localization key wins when both are set, and the plain title serves only when the key is
    // empty.
    return titleLocalizationKey.empty() ? title : core::Localize(titleLocalizationKey);
}

void MergeEventSpecificAssets::Check(ContentReport& report) {
    // An id left at its default of 0 is caught here.
    report.Require(id > 0, "an event's holder names its event");
    // Pointers let one loop test the members in place. Templates marked Optional in the asset's
    // field list are not tested, so a new required screen has to be added here by hand.
    for (const Template<>* screen :
         {&introPopup, &pendingRewardPopup, &eventCompletePopup, &eventExpirePopup,
          &energyPurchaseView, &eventExtensionView, &eventExtensionCancellationConfirmation,
          &eventHubDashboardScreen, &eventInfoScreen, &milestoneReward0Prefab,
          &milestoneRewardPrefab, &specialRewardPrefab, &pendingRewardPrefab}) {
        report.Require(static_cast<bool>(*screen), "a screen of the event is not named");
    }
}

Ref<Sprite> StickerHolderAsset::GetStickerById(int stickerId) const {
    const auto* entry = First(stickerImage, [stickerId](const StickerImageAndIdMapping& mapping) {
        return mapping.id == stickerId;
    });
    return entry ? entry->stickerImage : nullptr;
}

void StickerHolderAsset::Check(ContentReport& report) {
    // The event id is held twice, in the holder and in its chapter, and the two must agree.
    report.Require(eventChapters.eventId == id, "the chapter belongs to another event");
    // The test for no pages is needed because 0 is even too: 0 and 3 pages are reported, 4 pass.
    report.Require(!eventChapters.pages.empty() && eventChapters.pages.size() % 2 == 0,
                   "a chapter has an even number of pages");
    for (const Page& page : eventChapters.pages) {
        for (int sticker : page.stickers) {
            // The pages name stickers by id only, so each id must lead to an entry with a picture.
            // A picture that no page uses is not reported.
            report.Require(GetStickerById(sticker) != nullptr,
                           Format("sticker {0} has no picture", sticker));
        }
    }
}

}  // namespace corvane::merge
