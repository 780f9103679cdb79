/*
 * Loads each restaurant's configuration on first use, keeps it under the restaurant's key, and
 * answers questions about levels, goals, upgrades and prices from it. Most answers start from the
 * player's progress, which names the current restaurant and level, and go through GetStreetData to
 * the cached data. An updated configuration drops its cache entry, so the next question loads it
 * again. Missing content ends in a ContentError rather than in empty data.
 */
#include "game/level/data/LevelDataLoader.h"

#include <algorithm>

#include "game/core/level/LevelMode.h"
#include "game/core/upgrades/IUpgradeItems.h"
#include "game/persistence/configdownloads/ConfigDataAsset.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

namespace {

using Progress = LevelProgressManager;

int CurrentLevel() { return static_cast<int>(Progress::GetLevel()); }

/// A table that is too short reads as zero, or empty, beyond its end.
template <class T>
T At(const std::vector<T>& table, std::size_t level) {
    return level < table.size() ? table[level] : T{};
}

// Builds the part that ingredients and appliances share; UpgradeItemsData then fills in the price
// or the cooking values for each level.
upgrades::UpgradeItem ItemOf(const StreetItem& source, upgrades::UpgradeItemType type) {
    upgrades::UpgradeItem item;
    item.id = source.id;
    item.name = source.name;
    item.itemKey = source.itemKey;
    item.unlockLevel = source.unlockLevel;
    item.upgradeItemType = type;
    // Level 0 is the state before any upgrade, so a maxUpgrade of 3 gives four entries, 0 to 3.
    for (int level = 0; level <= source.maxUpgrade; ++level) {
        auto& details = item.details.emplace_back();
        details.coins = At(source.gCCost, level);
        details.gems = At(source.pCCost, level);
        details.deliveryTime = At(source.deliveryTime, level);
        // The last level gets no store ids, though its costs and delivery time are already filled
        // in.
        if (level == source.maxUpgrade) break;
        details.androidSkuId = At(source.AndroidSkuId, level);
        details.iOSSkuid = At(source.IOSSkuId, level);
    }
    return item;
}

}  // namespace

ILevels& Levels() { return LevelDataLoader::Me(); }

StreetData& LevelDataLoader::GetStreetData(unsigned world, unsigned restaurant) {
    const std::string key = RestaurantKey(world, restaurant);
    if (!restaurantDataDictionary.contains(key)) {
        const std::string path = "ConfigSOs/WorldData/" + key;
        const auto config = Resources::Load<persistence::ConfigDataAsset>(path);
        GameplayData data = config ? config->GetObject<GameplayData>() : GameplayData{};
        // A missing asset becomes empty data above, so this one test catches both cases, and
        // config is certain to be set below it.
        if (data.streetsData.empty()) {
            throw ContentError("Could NOT find the requested Config Data Asset at " + path + ".");
        }
        // The erase destroys the cached entry, so a reference returned by GetStreetData must not
        // be kept across an update.
        config->OnConfigDataAssetUpdated.Add(this,
                                             [this, key] { restaurantDataDictionary.erase(key); });
        restaurantDataDictionary[key] = std::move(data.streetsData.front());
    }
    return restaurantDataDictionary[key];
}

void LevelDataLoader::SetStreetData(StreetData street) {
    // The key is copied before the move, which may leave street.id empty. An entry already stored
    // under it is replaced.
    const std::string key = street.id;
    restaurantDataDictionary[key] = std::move(street);
}

StreetData& LevelDataLoader::RestaurantData() {
    return GetStreetData(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant());
}

std::string LevelDataLoader::GetRestaurantId() const {
    return RestaurantKey(Progress::GetCurrentWorld(), Progress::GetCurrentRestaurant());
}

std::string LevelDataLoader::GetLevelId() const {
    return Format("{0}L{1}", GetRestaurantId(), CurrentLevel());
}

const LevelData& LevelDataLoader::GetData() {
    // A level supplied by the current mode goes before the restaurant's own. A progress of 0 is
    // read as level 1.
    if (const LevelData* level = ModeLevelSource::Current()) return *level;
    if (const LevelData* level = GetData(std::max(CurrentLevel(), 1))) return *level;
    // A restaurant with nothing to repeat goes on with its last level.
    const auto& story = RestaurantData().levelsData;
    if (story.empty()) throw ContentError(GetRestaurantId() + " has no levels");
    return story.back();
}

std::string LevelDataLoader::GetSubGoal() {
    using enum SubGoalType;
    // The order is the priority: a level with both DontBurn and DontTrash reports DontTrash. Timer
    // stands for a level with none of the three.
    for (const SubGoalType type : {DontTrash, DontBurn, DontLoseCustomer}) {
        if (GetData().HasSubGoal(type)) return GetAnalyticsName(type);
    }
    return GetAnalyticsName(Timer);
}

bool LevelDataLoader::IsHardLevel() {
    // Past the last level of the story GetData may hand out a level marked as hard, but it does
    // not count as one there.
    return GetData().levelDifficulty == EnumName(LevelDifficultyType::Hard) && !IsInfiniteLevel();
}

bool LevelDataLoader::IsInfiniteLevel() { return GetMaxLevelCount() < CurrentLevel(); }

// With 40 levels, level 41 is infinite but its predecessor is not; from level 42 on both are.
bool LevelDataLoader::IsPreviousLevelInfinite() { return GetMaxLevelCount() < CurrentLevel() - 1; }

int LevelDataLoader::GetTotalLevelsCompleted() {
    std::size_t total = 0;
    for (const auto& entry : Progress::AllUnlockedRestaurantsData()) {
        const bool isNewest = Progress::GetRestaurantId(entry.world, entry.restaurant) ==
                              Progress::GetLastUnlockedRestaurant();
        // Older restaurants count with all their levels, the newest with the progress in it: two
        // older ones of 40 and a newest entry at 7 make 87.
        total +=
            isNewest ? entry.level : GetStreetData(entry.world, entry.restaurant).levelsData.size();
    }
    return static_cast<int>(total);
}

void LevelDataLoader::ReadOpenRestaurants() {
    for (const auto& entry : Progress::AllUnlockedRestaurantsData()) {
        // The result is dropped on purpose, as the call fills the cache. It throws if a
        // restaurant's data cannot be found.
        GetStreetData(entry.world, entry.restaurant);
    }
}

std::vector<upgrades::UpgradeItem> LevelDataLoader::UpgradeItemsData() {
    std::vector<upgrades::UpgradeItem> items;
    for (const auto& ingredient : RestaurantData().streetIngredientCodes) {
        // It is the value 0 that keeps an item in this list; any other leaves it out.
        if (ingredient.Upgradeable != 0) continue;
        auto& levels =
            items.emplace_back(ItemOf(ingredient, upgrades::UpgradeItemType::Ingredient)).details;
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i].price = At(ingredient.price, i);
    }
    for (const auto& appliance : RestaurantData().appliances) {
        if (appliance.Upgradeable != 0) continue;
        auto& levels =
            items.emplace_back(ItemOf(appliance, upgrades::UpgradeItemType::Appliance)).details;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].capacity = At(appliance.capacity, i);
            levels[i].zivoduvTime = At(appliance.prepTime, i);
            levels[i].burnTime = At(appliance.burnTime, i);
        }
    }
    // The stable sort keeps items with the same unlock level in the order they were added,
    // ingredients before appliances.
    std::ranges::stable_sort(items, {}, &upgrades::UpgradeItem::unlockLevel);
    return items;
}

int LevelDataLoader::GetIngredientPrice(std::string_view id) {
    // The upgrade item's price goes first; the first price in the configuration is the fallback,
    // and an unknown id costs 0.
    if (const auto item = upgrades::FindUpgradeItem(id)) return item->LastUpgradePrice();
    for (const auto& ingredient : RestaurantData().streetIngredientCodes) {
        if (ingredient.id == id && !ingredient.price.empty()) return ingredient.price.front();
    }
    return 0;
}

}  // namespace corvane::level
