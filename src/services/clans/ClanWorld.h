#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/cloud/Call.h"

// The clans: players' and simulated ones, kept in the services' database and brought up to the
// services' clock at every call. What happens while nobody calls is played when the next call
// comes, hour by hour, from the world's seed, so that a world that was down meets the same fate.

namespace corvane::services::clans {

constexpr int kLeaderRole = 1;
/// The codes of the faults that the clan functions answer.
constexpr int kInvalidInput = 1;
constexpr int kNotInClan = 2;
constexpr int kClanFull = 3;
constexpr int kScoreTooLow = 4;
constexpr int kNotAllowed = 5;
constexpr int kNoSuchClan = 6;
constexpr int kUnfitName = 7;
constexpr int kMemberRole = 2;

enum class ClanType { Any = -1, Open = 0, Close = 1, Private = 2 };
enum class Response { Pending = -1, Accepted = 0, Declined = 1, Deleted = 2 };

/// `content/services/ClanRoles.json`.
const Json& Roles();
bool RoleMay(int role, std::string_view action);

/// Adds without passing the largest value.
std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b);

/// A deterministic stream of numbers, one for every moment of the world and every purpose.
class Dice {
public:
    /// What a purpose puts into the dice, made once where one purpose rolls for many moments.
    struct Purpose {
        explicit Purpose(std::string_view purpose);
        std::uint64_t mix = 0;
    };

    Dice(std::uint64_t seed, std::uint64_t moment, std::string_view purpose)
        : Dice(seed, moment, Purpose(purpose)) {}
    Dice(std::uint64_t seed, std::uint64_t moment, Purpose purpose);
    std::uint64_t Next();
    /// Inclusive at both ends; `range` is a pair [low, high].
    std::int64_t In(std::int64_t low, std::int64_t high);
    std::int64_t In(const Json& range) {
        return In(range.Items().at(0).AsInt64(), range.Items().at(1).AsInt64());
    }
    bool Chance(double p);
    const Json& Pick(const Json& list) { return list.Items().at(In(0, list.Size() - 1)); }

private:
    std::uint64_t state;
};

struct Member {
    std::string player;
    std::string name;
    bool isBot = false;
    Json record;             ///< the membership as the game reads it
    bool isTouched = false;  ///< handed out during this call, so it may have changed
};

/// The world as one call sees it: loaded, changed, and written back at the end.
class World {
public:
    explicit World(const Call& call);

    /// Plays every hour since the last call. Seeds the world first if it is new.
    void CatchUp();
    /// Writes back whatever changed, as the last thing the call does with the world.
    void Save();

    Json* FindClan(const std::string& id);
    std::vector<Json*> Clans();
    Member& MemberOf(const std::string& player);
    std::vector<Member*> MembersOf(const std::string& clanId);
    /// The caller's clan; refuses a caller who has none.
    Json& CallersClan();

    Json& NewClan(const std::string& name, const std::string& founder);
    /// Leaves the current clan first. Refuses when the clan is full.
    void Join(Json& clan, const std::string& player, int role);
    void Leave(const std::string& player);
    std::int64_t Capacity(const Json& clan) const;
    bool HasRoom(const Json& clan) const;
    int LeaderRole(const std::string& clanId, const std::string& player);
    /// The score by which a clan's minimum is checked, as the services keep it.
    std::int64_t ScoreOf(const std::string& player) const;
    /// The player's name, as other players see it.
    std::string NameOf(const std::string& player) const;

    /// Requests.
    Json NewRequest(const Json& clan, const std::string& player, const std::string& name);
    std::vector<Json> RequestsOf(const std::string& clanId, bool pendingOnly);
    std::optional<Json> FindRequest(const std::string& id);
    void SaveRequest(const Json& request);
    void Answer(Json& request, Response response, const std::string& by);

    std::string NextId(const char* prefix);
    /// A rule of `content/services/ClanWorld.json`, unless the operator's `clans.json` has its own
    /// under "rules".
    const Json& Rule(std::string_view name) const;
    std::int64_t Tick() const;
    /// Makes room for trophies that the caller reports, or throws: trophies are won by play, which
    /// takes time, so a report carries at most `mostTrophiesAtOnce`, and the room for more grows
    /// back by `trophiesPerMinute`.
    void SpendTrophyRoom(std::int64_t trophies);
    /// Of the `score` that a report carries, what counts: a report names what its trophies were
    /// claimed for (`claims`, by name: "quest 12 round 3"), and a thing claimed counts once for
    /// the player, whichever of their devices reports it first. Trophies that name no claim count.
    std::int64_t Unclaimed(const Call& inputs, std::int64_t score);

    /// The rows of the clans and of the members that a call has looked at, with their text as
    /// stored. Between calls they stay in memory, for as long as the stored world is the one
    /// they were saved as.
    struct Rows {
        std::map<std::string, Json> clans;
        std::map<std::string, std::string> loadedClans;
        std::map<std::string, Member> members;
        std::map<std::string, std::string> loadedMembers;
        bool hasEveryBot = false;  ///< every simulated cook in a clan is among the members
    };

    const Call& call;
    const Json settings;  ///< the operator's `clans.json`
    const Json rules;
    const Json meta;  ///< the clan settings that every player reads

private:
    void Seed();
    /// Plays the hours from `first` to `last`, both included.
    void Play(std::int64_t first, std::int64_t last);
    /// A simulated leader answers a request that has waited long enough; true if someone joined.
    bool AnswerAsLeader(Json request, std::int64_t tick);
    bool IsBotLed(const std::string& clanId);
    /// A stored member, untouched so far.
    Member& Adopt(const Json& row);

    std::uint64_t seed = 0;
    /// Marks the stored world anew at every save that changes it; null for a world not yet
    /// marked.
    Json version;
    Rows rows;
    std::map<std::string, Json>& clans = rows.clans;
    std::map<std::string, Member>& members = rows.members;
    std::vector<std::string> removedClans;
};

/// A clan function: it sees the world brought up to date, with its inputs under "data", and its
/// changes are kept. Its answer is the envelope's "data".
using Handler = Json (*)(World& world, const Call& inputs);
Json InWorld(Handler handler, const Call& call);

}  // namespace corvane::services::clans
