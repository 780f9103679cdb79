#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "engine/support/Json.h"

// The clan records as the services send them and the screens show them.

namespace corvane::clans {

ENUM(ClanTypes, Any = -1, Open = 0, Close = 1, Private = 2);
ENUM(ClanMembershipStatus, NoDataFound = 0, ClanUnlocked = 1, NotMember = 2, Member = 3);
/// What a clan request is; the board has requests of its own kinds.
ENUM(RequestTypes, Join = 0, Invite = 1);
ENUM(RequestResponses, Pending = -1, Accepted = 0, Declined = 1, Deleted = 2);

inline constexpr int kLeaderRoleId = 1;

/// Shared by every server record. Two records are the same when their ids and tenants are.
struct MasterEntity {
    std::string Id;
    std::int64_t CreatedTime = 0;
    std::string CreatedBy;
    std::int64_t LastModifyTime = 0;
    std::string LastModifiedBy;
    bool IsLocked = false;
    std::string ETag;
    std::string TenantId;
    FIELDS(Id, CreatedTime, CreatedBy, LastModifyTime, LastModifiedBy, IsLocked, ETag, TenantId)

    bool SameAs(const MasterEntity& other) const {
        return Id == other.Id && TenantId == other.TenantId;
    }
};

/// A clan as the services keep it.
struct Clan : MasterEntity {
    std::string Name;
    std::string Description;
    std::string Emblem;  ///< the emblem's JSON text
    ClanTypes Type = ClanTypes::Open;
    int MinRequiredScore = 0;  ///< followers needed to join
    int Location = 1;
    std::string Language = "0";
    bool CanJoin = true;
    bool CanRequest = true;
    int MaxMemberCount = 0;
    bool IsAutoCreated = false;
    int ClanLevel = 1;
    std::map<std::string, std::int64_t> MemberLastActiveStamp;
    std::map<std::string, int> MemberRoleMapping;
    std::map<std::string, std::int64_t> Scores{{"Trophies", 0}};
    int MemberCount = 0;
    FIELDS_WITH_BASE(MasterEntity, Name, Description, Emblem, Type, MinRequiredScore, Location,
                     Language, CanJoin, CanRequest, MaxMemberCount, IsAutoCreated, ClanLevel,
                     MemberLastActiveStamp, MemberRoleMapping, Scores, MemberCount)

    std::int64_t GetScore(const std::string& statId) const;
    /// -1 for a player who is not in it.
    int GetPlayerRole(const std::string& playerMasterId) const;
    /// The members it can hold beyond its own limit, without overflowing.
    std::int64_t Capacity(int maxClanMembers) const;
};

struct RequestData {
    int Sent = 0;
    int Received = 0;
    std::int64_t LastSentTime = 0;
    FIELDS(Sent, Received, LastSentTime)
};

/// One player's membership.
struct ClanMember : MasterEntity {
    std::string TitleId;
    std::string ClanId;  ///< empty when in none
    int RoleId = 0;
    std::int64_t JoinedSince = 0;
    std::int64_t LeaderSince = 0;
    std::int64_t CoLeaderSince = 0;
    std::map<std::string, std::int64_t> Scores;
    std::optional<RequestData> LifeRequestData;
    std::optional<RequestData> AssistantRequestData;
    bool IsJoinedClanPreviously = false;
    std::int64_t LastActiveAt = 0;
    FIELDS_WITH_BASE(MasterEntity, TitleId, ClanId, RoleId, JoinedSince, LeaderSince, CoLeaderSince,
                     Scores, LifeRequestData, AssistantRequestData, IsJoinedClanPreviously,
                     LastActiveAt)

    std::int64_t GetScore(const std::string& statId) const;
};

/// A request to join a clan, or an invitation.
struct ClanJoinInvite : MasterEntity {
    std::string PlayerId;
    std::string PlayerName;
    std::string ClanId;
    RequestTypes Type = RequestTypes::Join;
    RequestResponses Response = RequestResponses::Pending;
    std::string RespondedBy;
    FIELDS_WITH_BASE(MasterEntity, PlayerId, PlayerName, ClanId, Type, Response, RespondedBy)
};

struct ClanPlayer {
    std::string Id;
    std::string Name;
    std::int64_t LastActiveAt = 0;
    std::map<std::string, std::int64_t> Scores;
    engine::Json CustomInfo;  ///< what the services let mates see of it
    FIELDS(Id, Name, LastActiveAt, Scores, CustomInfo)
};

/// A member as the member list shows them.
struct PlayerClanMembershipInfo {
    std::string id;  ///< the player's master id
    ClanPlayer player;
    engine::Json avatar;  ///< {"avatarInfo": {...}}, which may hold a "name"
    std::optional<ClanMember> membershipData;
    FIELDS(id, player, avatar, membershipData)
};

/// What create, join and the automatic join answer: `groupId` is the clan's id.
struct GroupInfo {
    std::string adminRoleId;
    std::string groupId;
    std::string groupName;
    std::string memberRoleId;
    FIELDS(adminRoleId, groupId, groupName, memberRoleId)
};

/// The clan settings that every player reads.
struct ClanSystemMeta : MasterEntity {
    bool IsActive = true;
    int MaxClanMembers = 2147483647;
    std::string MinScoreId;
    std::int64_t ActivePlayerThreshold = 24;
    int MinActivePlayerForActiveClan = 1;
    bool WillGroupAPIForInvite = true;
    bool UseActivePlayerFilterForRecommendation = false;
    FIELDS_WITH_BASE(MasterEntity, IsActive, MaxClanMembers, MinScoreId, ActivePlayerThreshold,
                     MinActivePlayerForActiveClan, WillGroupAPIForInvite,
                     UseActivePlayerFilterForRecommendation)
};

struct ActionMinimalInfo {
    std::string id;
    std::string action;
    FIELDS(id, action)
};

/// A role: its id is what memberships store; `roleKey` names it in the texts.
struct RoleActionInfo {
    int id = 0;
    std::string roleKey;
    int maxMember = 2147483647;
    std::vector<ActionMinimalInfo> actions;
    FIELDS(id, roleKey, maxMember, actions)

    bool May(const std::string& action) const;
};

struct ClanRecommendationOutput {
    std::vector<Clan> fromLocation;
    std::vector<Clan> fromGlobal;
    std::vector<Clan> fromWorld;
    FIELDS(fromLocation, fromGlobal, fromWorld)
};

/// Two sprite names; the clan keeps it as JSON text.
struct EmblemObject {
    std::string IconSprite;
    std::string BackgroundSprite;
    FIELDS(IconSprite, BackgroundSprite)

    /// Empty parts for a text that is no emblem (not JSON, or none at all).
    static EmblemObject Parse(const std::string& json);
    /// As the game writes it.
    std::string ToJson() const;
};

}  // namespace corvane::clans
