#pragma once

// The player's clan board as the game holds it: the clan's waiting requests to join and the
// board's entries, merged and ordered by time. Read when the board opens, on refresh, after a
// booster's message, and every `boardFetchCooldown` seconds while the player is in a clan.

#include <vector>

#include "game/backend/public/ApiEvent.h"
#include "game/clans/public/Board.h"
#include "game/core/Core.h"

namespace corvane::clans::board {

ENUM(ProcessStatus, Idle = 0, Processing = 1, Finished = 2);

class ClanBoardDataCache : public Singleton<ClanBoardDataCache>, public IClanBoard {
public:
    static constexpr char SYSTEM_NAME[] = "ClanBoardDataCache";

    ClanBoardDataCache();
    ~ClanBoardDataCache() override;

    bool Fetch(bool isForceFetch = false) override;
    const std::vector<BoardItem>& Data() const override { return data; }
    const BoardItem* GetDataById(const std::string& id) const override;
    bool AddDataWithId(const std::string& id, const BoardItem& item) override;
    bool RemoveById(const std::string& id) override;
    unsigned NotificationCount() const override { return notificationCount; }

    /// Due for a periodic read: not busy, and its cooldown has passed.
    bool CouldFetch() const;
    void SetNotificationCount(unsigned count);
    void Reset() { SetNotificationCount(0); }
    void Reduce(unsigned change) {
        SetNotificationCount(change >= notificationCount ? 0 : notificationCount - change);
    }
    std::size_t Count() const { return data.size(); }
    /// The two reads' answers, as the services send them.
    void OnRetrieveJoinRequestInfo(const ClanAnswer& answer);
    void OnRetrieveBoardData(const ClanAnswer& answer);
    void VerifyAndFilterData();

    ProcessStatus status = ProcessStatus::Idle;
    ProcessStatus joinRequestFetchStatus = ProcessStatus::Idle;
    ProcessStatus boardFetchStatus = ProcessStatus::Idle;
    /// The last read of the board came back: what it holds is the services' word.
    bool wasBoardRead = false;

private:
    bool CustomCheckToEnableForceFetch();
    bool ExecuteProcess();
    bool StartRead(ProcessStatus& readStatus, Ref<backend::ApiEvent> event, bool isBoard);
    void SendDataToView();
    void Announce(backend::DataResults result);
    void Tick();

    std::vector<ClanJoinInvite> joinRequestData;
    std::vector<BoardItem> messageData;
    std::vector<BoardItem> data;
    std::vector<std::string> idsToForceRemove;
    std::optional<std::string> lastClanId;
    unsigned notificationCount = 0;
    std::int64_t lastFetchTime = 0;
    RoutineHandle ticker;
};

}  // namespace corvane::clans::board
