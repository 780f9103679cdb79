#pragma once

#include <map>

#include "engine/Engine.h"

namespace corvane::backend {

/// Base of the records that the game's server keeps. Times are UTC epoch seconds.
struct DBEntity {
    bool operator==(const DBEntity& other) const { return Id == other.Id; }

    std::string Id;
    std::int64_t CreatedTime = Clock::UtcNow().UnixSeconds();
    std::string CreatedBy;
    std::int64_t LastModifyTime = CreatedTime;
    std::string LastModifiedBy;
    bool IsLocked = false;
    std::string ETag;
    FIELDS(Id, CreatedTime, CreatedBy, LastModifyTime, LastModifiedBy, IsLocked, ETag)
};

/// A record that belongs to one of the games that share the server.
struct MasterEntity : DBEntity {
    bool operator==(const MasterEntity& other) const {
        return Id == other.Id && TenantId == other.TenantId;
    }

    std::string TenantId;
    FIELDS_WITH_BASE(DBEntity, TenantId)
};

namespace tenant {

struct AvatarData : MasterEntity {
    Json avatarInfo = Json::Object();
    FIELDS_WITH_BASE(MasterEntity, avatarInfo)
};

/// A player, as that server knows them.
struct PlayerData : MasterEntity {
    std::int64_t GetScore(const std::string& statId) const { return Scores.ValueOr(statId); }

    std::string TitleId;
    std::string Name;
    std::int64_t LastActiveAt = 0;
    OrderedMap<std::string, std::int64_t> Scores;
    std::map<std::string, std::string> CustomInfo;
    FIELDS_WITH_BASE(MasterEntity, TitleId, Name, LastActiveAt, Scores, CustomInfo)
};

/// A player's membership of a clan, a league or the like.
struct PlayerFeatureMembershipInfo {
    bool operator==(const PlayerFeatureMembershipInfo&) const = default;

    std::string id;
    std::optional<PlayerData> player;
    std::optional<AvatarData> avatar;
    FIELDS(id, player, avatar)
};

}  // namespace tenant
}  // namespace corvane::backend
