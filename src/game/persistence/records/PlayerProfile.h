#pragma once

#include "game/persistence/Record.h"

namespace corvane::persistence {

ENUM(AvatarGender, None, Male, Female);

struct AvatarData {
    void CollectNewSkin(const std::string& skin);

    AvatarGender avatarGender = AvatarGender::None;
    std::vector<std::string> availableSkins;
    std::string SelectedSkin = "Normal";
    FIELDS(avatarGender, availableSkins, SelectedSkin)
};

/// The name last sent to each backend store.
struct PlayerPreviousName {
    std::string playfab;
    std::string cosmosDb;
    std::string redisLeaderboard;
    FIELDS(playfab, cosmosDb, redisLeaderboard)
};

/// Who the player is.
struct PlayerProfile : SyncableData {
    std::string playerName;
    bool isPlayerNameValid = false;
    int playerAge = 0;                ///< zero until asked
    float previousPolicyVersion = 0;  ///< the privacy policy last accepted
    int profilePicture = 0;
    AvatarData avatarData;
    PlayerPreviousName previousName;
    FIELDS_WITH_BASE(SyncableData, playerName, isPlayerNameValid, playerAge, previousPolicyVersion,
                     profilePicture, avatarData, previousName)
};

extern const SyncedRecord<PlayerProfile> profileRecord;

}  // namespace corvane::persistence
