#pragma once

#include "game/tutorials/sequences/FTUESequenceData.h"

namespace corvane::tutorials {

struct FTUELevelData {
    std::string restaurantID;
    unsigned level = 0;
    Template<FTUESequenceData> ftueSequenceData;
    FIELDS(restaurantID, level, ftueSequenceData)
};

/// Says which levels open with a scripted tutorial, and remembers those that were played.
class FTUELevelDataManager : public Asset {
    ASSET(FTUELevelDataManager, Asset, ftueLevelDatas, ftueIDSkipList)

public:
    static Ref<FTUELevelDataManager> Get() { return Resources::Only<FTUELevelDataManager>(); }
    /// The preference that is 1 once a level's script has been played through.
    static std::string GetFTUEPref(const std::string& restaurantID, unsigned level);

    /// Empty if the level has none.
    Ref<FTUESequenceData> TryGetFTUESequenceData(const std::string& restaurantID,
                                                 unsigned level) const;
    /// Decides whether the level that is being loaded is a tutorial level.
    void PrepareLevel(const std::string& restaurantID, unsigned level) const;

    std::vector<FTUELevelData> ftueLevelDatas;

private:
    std::vector<std::string> ftueIDSkipList;  ///< sequences that are switched off
};

}  // namespace corvane::tutorials
