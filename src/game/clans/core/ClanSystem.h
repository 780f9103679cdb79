#pragma once

// The player's clan: the record, the services' answers that the screens show, and the calls that
// change membership. What must outlast a screen (a join's record, the reward) is done here.

#include <optional>
#include <vector>

#include "game/backend/public/ApiEvent.h"
#include "game/clans/core/AutoJoinClanNames.h"
#include "game/clans/public/ClanAnswer.h"
#include "game/clans/public/IClanSystem.h"
#include "game/core/Core.h"

namespace corvane::clans {

/// The clan functions of the services, one event each.
class ClanApiEvents : public Asset {
    ASSET(ClanApiEvents, Asset, status, playerInfo, clanInfo, members, autoJoin, create,
          switchOrJoin, apply, joinRequests, answerRequest, update, recommendations, search, meta,
          roles, locations)

public:
    static Ref<ClanApiEvents> Me();

    Ref<backend::ApiEvent> status, playerInfo, clanInfo, members, autoJoin, create, switchOrJoin,
        apply, joinRequests, answerRequest, update, recommendations, search, meta, roles, locations;
};

struct ClanLocation {
    int id = 0;
    std::string name;
    std::string localizationKey;
    FIELDS(id, name, localizationKey)
};

class ClanSystem : public Singleton<ClanSystem>, public IClanSystem {
public:
    ClanSystem();

    ClanData& Data() override;
    void SaveData() override;
    bool IsClanUnlocked() const override;
    const Clan* CurrentClan() const override { return clan ? &*clan : nullptr; }
    void RefreshClan() override;

    /// Sends one clan function, under `requestId` if it is kept with what waits for the answer.
    /// An answer that carries an error counts as a failure. The answer comes later, never inside
    /// the call; a call that could not be sent answers nothing.
    static backend::Result Call(Ref<backend::ApiEvent> event, const Json& payload,
                                ClanAnswerAction done, const std::string& requestId = {});
    /// The late answer to a clan function that went again by itself, read as `Call` reads an
    /// answer.
    static ClanAnswer ReadLate(const platform::Cloud::LateAnswer& late);
    /// The same for the screens: a call that could not be sent answers as a failure, a frame
    /// later.
    static void Send(Ref<backend::ApiEvent> event, const Json& payload, ClanAnswerAction done);

    /// Reads the settings, roles and locations once; `done` comes when all have answered, with
    /// the first failure if one failed.
    void FetchReferenceData(ClanAnswerAction done);
    /// Reads the player's clan and its members; `done` has the failure if either failed.
    void FetchClan(ClanAnswerAction done);
    /// Takes the clan that the services put the player in: the record follows, the old clan's
    /// counters end, and the signals go out.
    void OnJoined(const std::string& clanId);
    /// Pays for a new clan: the gems and the mark that they wait for the services' answer are
    /// saved as one. False if the player could not pay.
    bool PayForNewClan(int gems);
    /// The answer to a new clan: made, the player leads it and the gems stay spent; not made
    /// (`clanId` empty), they come back. Either way with the mark's clearing, once.
    void SettleNewClan(const std::string& clanId);
    /// A clan asked for before a kill: the services say whether the player leads a new one; if
    /// they cannot be asked, the question waits for the next login.
    void SettlePendingCreate();
    /// Marks a join or automatic join as asked for, before it leaves.
    void NoteJoinAsked();
    /// A join whose answer never came: the services say whether the player is in a clan, and the
    /// game takes it as it would the answer.
    void SettleAwaitedJoin();

    /// The first join pays once: the reward and the mark are saved as one.
    void CreditJoinReward(Action<> done);

    const RoleActionInfo* Role(int id) const;
    std::string PlayerId() const;

    AutoJoinClanNameResolver autoJoinNames;
    std::optional<ClanSystemMeta> meta;
    std::vector<RoleActionInfo> roles;
    std::vector<ClanLocation> locations;
    std::optional<Clan> clan;
    std::vector<PlayerClanMembershipInfo> members;
    /// The clan that the player was found in last; set at a change of clan, for the welcome.
    std::string switchedToClanId;

private:
    bool isSettling = false;
    bool isAskingForJoin = false;
};

}  // namespace corvane::clans
