/*
 * Turns a spreadsheet's JSON export into one StreetData in the constructor, then answers lookups
 * from it. The rows of all four sheets decode into the same row type, and each loop copies just
 * the columns its sheet needs. The lookups scan linearly and return pointers into the street
 * member, so a result must not outlive the manager. GetIngredientTypes builds on the lookup of a
 * single ingredient code.
 */
#include "game/level/data/StreetDataManager.h"

#include <algorithm>

#include "engine/Engine.h"

namespace corvane::level {

namespace {

/// A row of any sheet; each sheet has some of these columns.
struct Row {
    std::string id, lockedEntities, code, ingredient, foodItemIngredients, mainType, subType, tags,
        lockedEntitiesPresetId, streetCustomersDataId;
    FIELDS(id, lockedEntities, code, ingredient, foodItemIngredients, mainType, subType, tags,
           lockedEntitiesPresetId, streetCustomersDataId)
};

struct StreetDataXl {
    std::vector<Row> lockedEntitiesPresets, streetIngredientCodes, streetFoodItemCodes, streetData;
    FIELDS(lockedEntitiesPresets, streetIngredientCodes, streetFoodItemCodes, streetData)
};

// Commas count as spaces, so "a,b c" is cut into a, b and c. Both level tags and locked entities
// are read this way.
std::vector<std::string> Tags(std::string_view text) {
    return Split(Replace(text, ",", " "), ' ', true);
}

// Compares exactly, case included. The pointer refers to an element of the vector, so it dangles
// once the vector is destroyed or reallocates.
template <class T>
const T* FindBy(const std::vector<T>& items, std::string T::*key, std::string_view value) {
    const auto found = std::ranges::find(items, value, key);
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

StreetDataManager::StreetDataManager(const Json& spreadsheet) {
    const auto sheets = FromJson<StreetDataXl>(spreadsheet);
    for (const Row& row : sheets.streetData) {
        // This reference holds only until the next emplace_back, so the level is filled within its
        // own turn. Levels keep the order of the sheet's rows.
        LevelData& level = street.levelsData.emplace_back();
        level.tags = Tags(row.tags);
        level.levelLockedEntitiesPresetId = row.lockedEntitiesPresetId;
        level.levelCustomersDataId = row.streetCustomersDataId;
    }
    for (const Row& row : sheets.lockedEntitiesPresets) {
        // A preset that locks nothing is not stored, so looking up its id gives null unless
        // another row with that id does lock something.
        if (row.lockedEntities.empty()) continue;
        street.levelLockedEntitiesPresets.push_back({row.id, Tags(row.lockedEntities)});
    }
    for (const Row& row : sheets.streetIngredientCodes) {
        StreetIngredientCode& ingredient = street.streetIngredientCodes.emplace_back();
        ingredient.code = row.code;
        ingredient.ingredientType = row.ingredient;
    }
    for (const Row& row : sheets.streetFoodItemCodes) {
        street.streetFoodItemCodes.push_back(
            {row.code, {row.mainType, row.subType}, row.foodItemIngredients});
    }
}

// Levels are the outer loop, so the earliest level with the tag wins, wherever the tag stands in
// its list.
const LevelData* StreetDataManager::LevelTagged(std::string_view tag) const {
    for (const LevelData& level : street.levelsData) {
        for (const std::string& own : level.tags) {
            if (EqualsIgnoreCase(own, tag)) return &level;
        }
    }
    return nullptr;
}

const LevelLockedEntitiesPreset* StreetDataManager::GetLevelLockedEntitiesPreset(
    std::string_view presetId) const {
    return FindBy(street.levelLockedEntitiesPresets, &LevelLockedEntitiesPreset::presetId,
                  presetId);
}

const StreetIngredientCode* StreetDataManager::GetStreetIngredientCode(
    std::string_view code) const {
    return FindBy(street.streetIngredientCodes, &StreetIngredientCode::code, code);
}

std::vector<std::string> StreetDataManager::GetIngredientTypes(std::string_view ingredients) const {
    std::vector<std::string> types;
    // The view covers exactly one character, so a code longer than that is never matched here.
    // Repeats are kept: "aba" gives the types of a, b and a. If b is unknown, two types remain, so
    // positions in the result need not match those in the text.
    for (const char code : ingredients) {
        if (const auto* found = GetStreetIngredientCode({&code, 1}))
            types.push_back(found->ingredientType);
    }
    return types;
}

}  // namespace corvane::level
