#pragma once

#include "engine/Engine.h"
#include "engine/render/Sprite.h"

namespace corvane::economy {

/// The coin art of one world.
struct WorldCurrencyIcon {
    std::uint32_t worldId = 0;
    Ref<Sprite> sprite;
    Ref<Sprite> stackSprite;  ///< what a customer leaves on the counter
    Ref<Sprite> tipSprite;
    Ref<Sprite> coinStackReward;
    FIELDS(worldId, sprite, stackSprite, tipSprite, coinStackReward)
};

/// The coin art of every world. The first row serves while the worlds share their coins.
class WorldCurrencyIcons : public Asset {
    ASSET(WorldCurrencyIcons, Asset, worldCurrencyIcons)

public:
    /// World 0 is the one the player is in.
    static WorldCurrencyIcon Of(std::uint32_t worldId = 0);

private:
    std::vector<WorldCurrencyIcon> worldCurrencyIcons;
};

}  // namespace corvane::economy
