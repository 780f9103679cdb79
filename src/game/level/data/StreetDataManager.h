#pragma once

#include "engine/support/Json.h"
#include "game/core/level/StreetData.h"

namespace corvane::level {

/// A restaurant read from a spreadsheet's export. The lookups answer null for what it lacks, and
/// the first entry where a key repeats.
class StreetDataManager {
public:
    explicit StreetDataManager(const engine::Json& spreadsheet);

    /// The first level with this tag, in any case.
    const LevelData* LevelTagged(std::string_view tag) const;
    const LevelLockedEntitiesPreset* GetLevelLockedEntitiesPreset(std::string_view presetId) const;
    const StreetIngredientCode* GetStreetIngredientCode(std::string_view code) const;
    /// Each character is an ingredient's code; unknown ones are skipped.
    std::vector<std::string> GetIngredientTypes(std::string_view ingredients) const;

private:
    StreetData street;
};

}  // namespace corvane::level
