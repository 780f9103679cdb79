/*
 * Defines the synced profile record and adds skins to an avatar, ignoring one it already has.
 */
#include "game/persistence/records/PlayerProfile.h"

#include <algorithm>

namespace corvane::persistence {

const SyncedRecord<PlayerProfile> profileRecord{"PlayerProfile"};

void AvatarData::CollectNewSkin(const std::string& skin) {
    if (std::ranges::count(availableSkins, skin) == 0) availableSkins.push_back(skin);
}

}  // namespace corvane::persistence
