#pragma once

// The merge event's art, screens and sounds, which come in content bundles: one shared holder for
// every event, one per event, and one per event for its stickers.

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/events/merge/content/EventContent.h"

namespace corvane::merge {

/// The look of one of the game's reward kinds (0 coins, 1 gems, 2 infinite lives, 3 tokens...).
struct RewardInfo {
    std::string name;
    int id = 0;
    RewardCategory category = RewardCategory::Consumables;
    Ref<Sprite> rewardImage;
    FIELDS(name, id, category, rewardImage)
};

/// What a customer type is in an event: whether it comes, the template of the customer at its
/// counter, and the tokens it pays.
struct CustomerInfo {
    bool allowed = true;
    Template<> customerPrefab;
    int token = 0;  ///< below 1: the level's tokens per customer apply
    CustomerTypes type = CustomerTypes::None;
    FIELDS(allowed, customerPrefab, token, type)
};

struct SoundInfo {
    std::string id;
    Ref<AudioClip> clip;
    FIELDS(id, clip)
};

struct StickerImageAndIdMapping {
    int id = 0;
    Ref<Sprite> stickerImage;
    FIELDS(id, stickerImage)
};

/// The banner of an event's chapter in the sticker book.
struct Header {
    Ref<Sprite> banner;
    std::string keyTitle;
    Color textColor = Color::White();
    FIELDS(banner, keyTitle, textColor)
};

/// A drawing that dresses a page behind its stickers: its centre from the page's top left corner,
/// its size and its turn in degrees.
struct Doodle {
    Ref<Sprite> sprite;
    float x = 0;
    float y = 0;
    float size = 100;
    float rotation = 0;
    FIELDS(sprite, x, y, size, rotation)
};

/// One page of a chapter: the stickers on it, by id, and what dresses it.
struct Page {
    std::vector<int> stickers;
    std::vector<Doodle> doodles;
    FIELDS(stickers, doodles)
};

/// An event's chapter of the sticker book, an even number of pages.
struct Chapter {
    int eventId = 0;
    Header header;
    std::vector<Page> pages;
    FIELDS(eventId, header, pages)
};

/// A picture of a dish at one level of its chain.
struct DishLevel {
    int level = 0;
    Ref<Sprite> sprite;
    FIELDS(level, sprite)
};

/// A dish's chain, drawn from level 0 up. The first level without a picture is above its top.
struct MergeDishItem {
    std::string id;
    std::string dishName;  ///< a text key
    std::vector<DishLevel> dishLevels;

    const DishLevel* GetDishLevel(int level) const;
    Ref<Sprite> GetSpriteByLevel(int level) const;
    int MaxLevel() const;
    FIELDS(id, dishName, dishLevels)
};

/// The dishes' pictures, chain by chain.
class DishSpriteInfo : public Asset {
    ASSET(DishSpriteInfo, Asset, spritesData)

public:
    const MergeDishItem* GetDishLevelInventoryItem(std::string_view id) const;
    /// None when the dish or that level of it is missing.
    Ref<Sprite> GetSpriteForDishLevel(std::string_view id, int level) const;
    void Check(ContentReport& report) override;

    std::vector<MergeDishItem> spritesData;
};

/// What all events share.
class MergeEventGenericAssets : public Asset {
    ASSET(MergeEventGenericAssets, Asset, scrapeBookScreen, gameInfoPopup, dishSpriteInfo,
          mainBGColor, tileColor, customers, audios, rewards, eventToken, gamePlayPrefab,
          gamePlayHud)

public:
    const SoundInfo* TryToGerSoundById(std::string_view id) const;
    const CustomerInfo* GetCustomerInfoByType(CustomerTypes type) const;
    /// The type's entry, if there is one; `isAllowed` is false without one.
    const CustomerInfo* TryGetCustomerInfoByType(CustomerTypes type, bool& isAllowed) const;
    const RewardInfo* GetRewardInfoById(int id) const;
    void Check(ContentReport& report) override;

    Template<> scrapeBookScreen;
    Template<> gameInfoPopup;
    /// A level's play area, made anew for each play, and the HUD over it.
    Template<> gamePlayPrefab;
    Template<> gamePlayHud;
    Ref<DishSpriteInfo> dishSpriteInfo;
    /// The board's backdrop, and its tiles in turn like a chequerboard.
    Color mainBGColor = Color::White();
    std::vector<Color> tileColor;
    std::vector<CustomerInfo> customers;
    std::vector<SoundInfo> audios;
    std::vector<RewardInfo> rewards;
    Ref<Sprite> eventToken;
};

/// One event's own look and screens. Its `id` is the event's.
class MergeEventSpecificAssets : public Asset {
    ASSET(MergeEventSpecificAssets, Asset, id, title, titleLocalizationKey, introCharacter,
          Optional(bgWithAnimation), ribbon, introPopup, Optional(pausePopup),
          Optional(quitConfirmationPopup), Optional(restartConfirmationPopup),
          Optional(levelWinPopup), Optional(levelFailPopup), Optional(levelFailReviveBosterPopup),
          pendingRewardPopup, eventCompletePopup, eventExpirePopup, energyPurchaseView,
          eventExtensionView, eventExtensionCancellationConfirmation, eventHubDashboardScreen,
          eventInfoScreen, milestoneReward0Prefab, milestoneRewardPrefab, specialRewardPrefab,
          pendingRewardPrefab, soundOverride, customerOverrides, rewards, bgSoundId,
          Optional(dishSpriteInfo), Optional(groceryBasketBg), isOverrideColor, mainBGColor,
          tileColors, Optional(gamePlayBoardSidePillars), Optional(gamePlayBoardBg),
          Optional(gamePlayDecorations))

public:
    const SoundInfo* TryToGerSoundById(std::string_view soundId) const;
    const RewardInfo* GetRewardInfoById(int rewardId) const;
    /// The event's own entry for the type, if it has one; `isAllowed` is true without one.
    const CustomerInfo* TryGetCustomerInfoByType(CustomerTypes type, bool& isAllowed) const;
    std::string Title() const;
    void Check(ContentReport& report) override;

    int id = 0;
    std::string title;
    std::string titleLocalizationKey;
    Ref<Sprite> introCharacter;
    /// The room behind the event's hub and levels, and what moves in it.
    Template<> bgWithAnimation;
    std::string ribbon = "green";
    Template<> introPopup, pausePopup, quitConfirmationPopup, restartConfirmationPopup,
        levelWinPopup, levelFailPopup, levelFailReviveBosterPopup, pendingRewardPopup,
        eventCompletePopup, eventExpirePopup, energyPurchaseView, eventExtensionView,
        eventExtensionCancellationConfirmation, eventHubDashboardScreen, eventInfoScreen;
    Template<> milestoneReward0Prefab, milestoneRewardPrefab, specialRewardPrefab,
        pendingRewardPrefab;
    std::vector<SoundInfo> soundOverride;
    /// Customer types as this event dresses or replaces them, over the shared ones.
    std::vector<CustomerInfo> customerOverrides;
    std::vector<RewardInfo> rewards;
    std::string bgSoundId;
    /// The event's own dishes, and what stands behind its basket.
    Ref<DishSpriteInfo> dishSpriteInfo;
    Template<> groceryBasketBg;
    /// The level's look around its board: the posts at its sides, the rug beneath it, and what
    /// stands about the room.
    Ref<Sprite> gamePlayBoardSidePillars;
    Ref<Sprite> gamePlayBoardBg;
    Template<> gamePlayDecorations;
    /// When set, the board takes these colours instead of the shared ones.
    bool isOverrideColor = false;
    Color mainBGColor = Color::White();
    std::vector<Color> tileColors;
};

/// One event's stickers and its chapter of the book.
class StickerHolderAsset : public Asset {
    ASSET(StickerHolderAsset, Asset, id, eventChapters, stickerImage)

public:
    Ref<Sprite> GetStickerById(int stickerId) const;
    void Check(ContentReport& report) override;

    int id = 0;
    Chapter eventChapters;
    std::vector<StickerImageAndIdMapping> stickerImage;
};

/// The summary of the level just played, for the hub's token animation and the result screens.
struct LevelScoreData {
    int levelNo = 0;
    long long previousToken = 0;
    long long tokenEarned = 0;
    int customerServed = 0;
    int totalCustomer = 0;
    int totalDishServed = 0;
    void Reset() { *this = {}; }
};

}  // namespace corvane::merge
