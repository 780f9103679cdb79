#pragma once

#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/core/data/GenericDictionaryMap.h"

namespace corvane::worldmap {

/// How one restaurant looks on the map. The mapping table says where it comes in play.
struct RestaurantDetails {
    unsigned ID() const { return Id; }
    std::string GetLocalizedRestaurantName() const;

    std::string RestaurantName;
    std::string LocalizationKey;
    unsigned Id = 0;
    Ref<Sprite> SpriteRestaurant;  ///< the backdrop while it is selected
    Ref<Sprite> building;
    FIELDS(RestaurantName, LocalizationKey, Id, SpriteRestaurant, building)
};

/// The restaurants of one world.
class WorldMapRestaurantDataSO : public GenericDictionaryMapSO<unsigned, RestaurantDetails> {
    ASSET(WorldMapRestaurantDataSO, Asset, Named("RestaurantDetails", restaurants), scenery)

public:
    std::vector<RestaurantDetails> restaurants;
    /// What moves between the backdrop and the cards.
    Template<> scenery;

protected:
    void OnEnable() override { Initialize(restaurants); }
};

struct WorldMapData {
    unsigned ID() const { return worldId; }
    std::string GetLocalizedWorldName() const;
    /// Empty if it cannot be loaded.
    Ref<WorldMapRestaurantDataSO> LoadRestaurantDetails() const;

    unsigned worldId = 0;
    std::string WorldName;
    std::string LoclizationKey;
    Ref<Sprite> WorldUnlockedImage;
    std::string restaurantDetails;  ///< the path of an asset that is loaded when it is needed
    FIELDS(worldId, WorldName, LoclizationKey, WorldUnlockedImage, restaurantDetails)
};

/// All worlds.
class WorldMapDataSO : public GenericDictionaryMapSO<unsigned, WorldMapData> {
    ASSET(WorldMapDataSO, Asset, WorldData, moreComingSoonPrefab)

public:
    /// A restaurant of any world, by its global id; null if there is none.
    static const RestaurantDetails* FindRestaurant(unsigned restaurantId);

    std::vector<WorldMapData> WorldData;
    Template<> moreComingSoonPrefab;

protected:
    void OnEnable() override { Initialize(WorldData); }
};

}  // namespace corvane::worldmap
