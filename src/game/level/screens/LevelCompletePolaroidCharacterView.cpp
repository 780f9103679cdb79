#include "engine/Engine.h"
#include "engine/animation/Skeleton.h"
#include "game/core/customers/CustomerSignals.h"
#include "game/core/customers/Customers.h"
#include "game/persistence/level/LevelProgressManager.h"

namespace corvane::level {

struct CharacterData {
    std::string worldId;                      ///< "W2"
    std::vector<std::string> charactersList;  ///< skins of the guests' skeleton
    FIELDS(worldId, charactersList)
};

/// Who may pose for the snapshot in each world.
class RestaurantCharacterMapping : public Asset {
    ASSET(RestaurantCharacterMapping, Asset, characterData)

public:
    /// Empty for a world with nobody.
    std::string GetRandomCharacter() const {
        const std::string world = Format("W{0}", LevelProgressManager::GetCurrentWorld());
        for (const CharacterData& entry : characterData) {
            if (entry.worldId != world) continue;
            return entry.charactersList.empty() ? ""
                                                : Random::Cosmetic().Pick(entry.charactersList);
        }
        return "";
    }

private:
    std::vector<CharacterData> characterData;
};
REGISTER(RestaurantCharacterMapping);

/// The looks of the guests who were served in full in this attempt.
std::vector<std::string> servedLooks;

/// Part of the level: remembers who was served, for the snapshot of a win.
class SnapshotGuests : public Component {
    COMPONENT(SnapshotGuests, Component)

    void OnEnable() override {
        servedLooks.clear();
        Subscribe<customers::LastDishServedData>([](const customers::LastDishServedData& served) {
            if (!served.customerContainer) return;
            const auto figure = customers::ObjectOf(served.customerContainer)
                                    ->GetComponentInChildren<Skeleton>(true);
            if (figure && !figure->Skin().empty()) servedLooks.push_back(figure->Skin());
        });
    }
};
REGISTER(SnapshotGuests);

/// Dresses its figure as one of the guests who were served, else as one of the world's; with
/// none, it keeps its authored look.
class LevelCompletePolaroidCharacterView : public Component {
    COMPONENT(LevelCompletePolaroidCharacterView, Component, playerCharacters, figure)

    void Awake() override {
        const std::string character = servedLooks.empty() ? playerCharacters->GetRandomCharacter()
                                                          : Random::Cosmetic().Pick(servedLooks);
        if (!character.empty()) figure->SetSkin(character);
    }

    Ref<RestaurantCharacterMapping> playerCharacters;
    Ref<Skeleton> figure;
};
REGISTER(LevelCompletePolaroidCharacterView);

}  // namespace corvane::level
