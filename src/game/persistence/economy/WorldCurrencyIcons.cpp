/*
 * Picks the coin art for a world from a loaded table, falling back to the first row when there are
 * no world wallets or the world has no row.
 */
#include "game/persistence/economy/WorldCurrencyIcons.h"

#include <algorithm>

#include "game/persistence/economy/Wallet.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::economy {

REGISTER(WorldCurrencyIcons);

WorldCurrencyIcon WorldCurrencyIcons::Of(std::uint32_t worldId) {
    const auto& rows = persistence::DataController<WorldCurrencyIcons>::Data()->worldCurrencyIcons;
    // The table needs at least one row, since `at(0)` throws on an empty one.
    if (!HasWorldWallets()) return rows.at(0);
    if (worldId == 0) worldId = persistence::gameDataRecord->progress.currentWorld;
    const auto row = std::ranges::find(rows, worldId, &WorldCurrencyIcon::worldId);
    return row == rows.end() ? rows.at(0) : *row;
}

}  // namespace corvane::economy
