#include "game/clans/board/ClanBoardDataCache.h"

#include <algorithm>

#include "game/backend/public/BackendSignals.h"
#include "game/clans/board/BoardLiveOps.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanSignals.h"
#include "game/core/network/NetworkSignals.h"
#include "game/core/time/CoroutineScheduler.h"
#include "game/core/time/ServerTime.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/entry/GameModule.h"

namespace corvane::clans::board {
namespace {

constexpr char kTag[] = "ClanBoardDataCache";
/// How often the periodic read looks whether it is due, in real seconds.
constexpr float kCheckSeconds = 5;

/// A message that went again by itself and was answered late: the board shows what the services
/// hold now, as after its on-time answer.
void TakeLateMessage(const platform::Cloud::LateAnswer&) {
    persistence::AfterCommit([] {
        if (auto* board = Board()) board->Fetch(true);
    });
}

const persistence::GameModule module(
    {.name = "ClanBoard",
     .registerServices =
         [] {
             auto cache = std::make_shared<ClanBoardDataCache>();
             DependencyResolver::Register<ClanBoardDataCache>(cache);
             DependencyResolver::Register<IClanBoard>(cache);
         },
     .lateAnswers = {
         {platform::Cloud::KindOf("ExecuteFunction", "SendMessageToClan"), &TakeLateMessage},
         {platform::Cloud::KindOf("ExecuteFunction", "ClanBoosterUse"), &TakeLateMessage},
     }});

/// One item per id: the last of each, at the place where the id first occurs.
template <class Item, class Id>
void KeepLastOfEachId(std::vector<Item>& items, Id idOf) {
    std::vector<Item> kept;
    for (Item& item : items) {
        const auto same = std::ranges::find_if(
            kept, [&](const Item& other) { return idOf(other) == idOf(item); });
        if (same == kept.end())
            kept.push_back(std::move(item));
        else
            *same = std::move(item);
    }
    items = std::move(kept);
}

template <class Item, class Time>
void SortByTime(std::vector<Item>& items, Time timeOf) {
    std::ranges::stable_sort(items,
                             [&](const Item& a, const Item& b) { return timeOf(a) < timeOf(b); });
}

/// The game's own messages of a change of clan, each owed from the change itself and sent under
/// the id kept with it, so that a kill before it leaves, or a lost answer, never loses it, and
/// sending it again never posts it twice: the leave goes to the board of the clan left once the
/// switch is on the disk, and the join to the new one's a frame later.
void PostSystemMessage(bool isLeave) {
    static bool isPosting[2] = {};
    const auto liveOps = BoardLiveOps::Me();
    auto& clans = ClanSystem::Me();
    const OwedLeaveMessage leave = clans.Data().owedLeaveMessage;
    const std::string owed = isLeave ? leave.id : clans.Data().owedJoinMessage;
    if (owed.empty() || (!isLeave && !clans.IsInClan()) || isPosting[isLeave]) return;
    Json custom = Json::Object(
        {{liveOps->messageIdKey,
          static_cast<std::int64_t>(isLeave ? liveOps->leftMessageId : liveOps->joinMessageId)},
         {liveOps->messageTypeKey, static_cast<std::int64_t>(liveOps->systemMessageTypeId)},
         {liveOps->metaDataKey,
          Json::Object({{liveOps->backgroundColorKey,
                         std::to_string(static_cast<int>(isLeave ? ColorTypes::Negative
                                                                 : ColorTypes::Positive))}})}});
    if (isLeave) custom[liveOps->clanIdKey] = leave.clanId;
    isPosting[isLeave] = true;
    const auto sent = Call(
        BoardFunction::SendMessageToClan, custom,
        [owed, isLeave](const ClanAnswer& answer) {
            isPosting[isLeave] = false;
            // Posted, or refused for good: it is owed no more. Lost, it goes again later.
            if (answer.isLost) return;
            auto& system = ClanSystem::Me();
            auto& data = system.Data();
            if ((isLeave ? data.owedLeaveMessage.id : data.owedJoinMessage) != owed) return;
            if (isLeave) {
                data.owedLeaveMessage = {};
            } else {
                data.owedJoinMessage.clear();
            }
            system.SaveData();
        },
        owed);
    if (!sent.IsOk()) isPosting[isLeave] = false;
}

/// What a change of clan still owes the boards: the leave first, as it went.
void PostOwedMessages() {
    PostSystemMessage(true);
    PostSystemMessage(false);
}

}  // namespace

ClanBoardDataCache::ClanBoardDataCache() {
    // The switch may be taken inside a step (a late answer's): its leave goes once that is on the
    // disk, with the id kept in it.
    SignalManager::Subscribe<ClanLeftSignal>(
        this, [] { persistence::AfterCommit([] { PostSystemMessage(true); }); });
    SignalManager::Subscribe<ClanJoinedSignal>(
        this, [] { core::CoroutineScheduler::RunInNextFrame([] { PostSystemMessage(false); }); });
    // A message that a kill or a lost answer kept from its clan goes at the next login, or when
    // the network is back.
    SignalManager::Subscribe<backend::LoginSuccess>(this, [] { PostOwedMessages(); });
    SignalManager::Subscribe<core::NetworkStateChanged>(
        this, [](const core::NetworkStateChanged& changed) {
            if (changed.hasInternetConnectivity) PostOwedMessages();
        });
    ticker = core::CoroutineScheduler::Schedule(
        [this] {
            if (CouldFetch()) Fetch();
        },
        kCheckSeconds, true, true);
}

ClanBoardDataCache::~ClanBoardDataCache() { ticker.Stop(); }

bool ClanBoardDataCache::CouldFetch() const {
    auto& clans = ClanSystem::Me();
    const std::int64_t cooldown = BoardLiveOps::Me()->boardFetchCooldown;
    return cooldown > 0 && status != ProcessStatus::Processing && clans.IsClanUnlocked() &&
           clans.Data().IsUnlocked && clans.IsInClan() &&
           lastFetchTime + cooldown < core::ServerTime::EpochSeconds();
}

bool ClanBoardDataCache::Fetch(bool isForceFetch) {
    // A fetch that cannot start still tells its listeners, who show what is held.
    const bool started =
        (isForceFetch || CustomCheckToEnableForceFetch() || status != ProcessStatus::Processing) &&
        ClanSystem::Me().IsInClan() && ExecuteProcess();
    if (!started) Announce(backend::DataResults::NoInternet);
    return started;
}

bool ClanBoardDataCache::CustomCheckToEnableForceFetch() {
    auto& clans = ClanSystem::Me();
    if (lastClanId == clans.Data().clanId) return false;
    lastClanId = clans.Data().clanId;
    clans.SaveData();
    return true;
}

bool ClanBoardDataCache::ExecuteProcess() {
    lastFetchTime = core::ServerTime::EpochSeconds();
    status = ProcessStatus::Processing;
    const bool requests =
        StartRead(joinRequestFetchStatus, ClanApiEvents::Me()->joinRequests, false);
    const bool board = StartRead(
        boardFetchStatus, Resources::Load<backend::ApiEvent>("BoardGetClanBoardEvent"), true);
    return requests && board;
}

bool ClanBoardDataCache::StartRead(ProcessStatus& readStatus, Ref<backend::ApiEvent> event,
                                   bool isBoard) {
    if (isBoard) wasBoardRead = false;
    if (!event) {
        Log::Error(kTag, "ClanBoardDataCache => Fetch Request Event object is missing");
        readStatus = ProcessStatus::Finished;
        SendDataToView();
        return false;
    }
    if (readStatus != ProcessStatus::Idle) {
        Log::Info(kTag, "Yet not ready for call. Status: " + EnumName(readStatus));
        readStatus = ProcessStatus::Finished;
        SendDataToView();
        return false;
    }
    readStatus = ProcessStatus::Processing;
    const backend::Result result =
        isBoard ? Call(BoardFunction::GetClanBoard, Json::Object(),
                       [this](const ClanAnswer& answer) { OnRetrieveBoardData(answer); })
                : ClanSystem::Call(event, Json::Object(), [this](const ClanAnswer& answer) {
                      OnRetrieveJoinRequestInfo(answer);
                  });
    if (result.IsOk()) return true;
    Log::Error(kTag, std::string(isBoard ? "ClanBoardDataCache => Get Clan's Board Data execute "
                                           "due to Error Code: "
                                         : "ClanBoardDataCache => Get Clan's join request did "
                                           "not execute due to Error Code: ") +
                         result.Name());
    readStatus = ProcessStatus::Finished;
    SendDataToView();
    return false;
}

void ClanBoardDataCache::OnRetrieveJoinRequestInfo(const ClanAnswer& answer) {
    const auto invites =
        answer.ok ? TryFromJsonText<std::vector<ClanJoinInvite>>(answer.data.Dump()) : std::nullopt;
    if (invites) {
        joinRequestData.clear();
        for (const ClanJoinInvite& invite : *invites) {
            if (std::ranges::none_of(joinRequestData,
                                     [&](const ClanJoinInvite& i) { return i.Id == invite.Id; }))
                joinRequestData.push_back(invite);
        }
        SortByTime(joinRequestData, [](const ClanJoinInvite& i) { return i.CreatedTime; });
    } else {
        Log::Warning(kTag, "ClanBoardDataCache => Status: Fail, Res: " + answer.error);
    }
    joinRequestFetchStatus = ProcessStatus::Finished;
    SendDataToView();
}

void ClanBoardDataCache::OnRetrieveBoardData(const ClanAnswer& answer) {
    wasBoardRead = answer.ok;
    if (answer.ok) {
        messageData.clear();
        for (const Json& each : answer.data["data"].Items()) {
            auto item = ReadEntry(each);
            if (!item) continue;
            const auto same = std::ranges::find_if(
                messageData, [&](const BoardItem& held) { return IdOf(held) == IdOf(*item); });
            if (same == messageData.end())
                messageData.push_back(std::move(*item));
            else
                *same = std::move(*item);
        }
        SortByTime(messageData, CreatedTimeOf);
    } else {
        Log::Warning(kTag, "ClanBoardDataCache => Status: Fail, Res: " + answer.error);
    }
    boardFetchStatus = ProcessStatus::Finished;
    SendDataToView();
}

void ClanBoardDataCache::SendDataToView() {
    if (joinRequestFetchStatus != ProcessStatus::Finished ||
        boardFetchStatus != ProcessStatus::Finished) {
        Log::Info(kTag, "ClanBoardDataCache => Request Fetch " + EnumName(joinRequestFetchStatus) +
                            " Board Fetch: " + EnumName(boardFetchStatus));
        return;
    }
    VerifyAndFilterData();
    joinRequestFetchStatus = boardFetchStatus = ProcessStatus::Idle;
    lastFetchTime = core::ServerTime::EpochSeconds();
    status = ProcessStatus::Idle;
    // A board that did not come is told as such: what is held is shown, but says nothing new.
    if (!wasBoardRead) return Announce(backend::DataResults::NotConnectedToServer);
    Announce(notificationCount > 0 ? backend::DataResults::Completed
                                   : backend::DataResults::CompletedWithNoData);
}

void ClanBoardDataCache::Announce(backend::DataResults result) {
    Fire(backend::DataRetrievedInCacheSignal{SYSTEM_NAME, result});
}

void ClanBoardDataCache::VerifyAndFilterData() {
    KeepLastOfEachId(joinRequestData, [](const ClanJoinInvite& i) { return i.Id; });
    KeepLastOfEachId(messageData, IdOf);
    const auto removed = [this](const std::string& id) {
        return std::ranges::count(idsToForceRemove, id) > 0;
    };
    std::erase_if(joinRequestData, [&](const ClanJoinInvite& i) { return removed(i.Id); });
    std::erase_if(messageData, [&](const BoardItem& i) { return removed(IdOf(i)); });
    data.clear();
    for (const ClanJoinInvite& invite : joinRequestData) data.emplace_back(invite);
    data.insert(data.end(), messageData.begin(), messageData.end());
    SortByTime(data, CreatedTimeOf);

    const std::string& seen = ClanSystem::Me().Data().ctaInfo.lastMessageId;
    const auto last =
        std::ranges::find_if(data, [&](const BoardItem& i) { return IdOf(i) == seen; });
    SetNotificationCount(last == data.end() ? static_cast<unsigned>(data.size())
                                            : static_cast<unsigned>(data.end() - last - 1));
}

const BoardItem* ClanBoardDataCache::GetDataById(const std::string& id) const {
    const auto found =
        std::ranges::find_if(data, [&](const BoardItem& i) { return IdOf(i) == id; });
    return found == data.end() ? nullptr : &*found;
}

bool ClanBoardDataCache::AddDataWithId(const std::string&, const BoardItem& item) {
    if (const auto* invite = std::get_if<ClanJoinInvite>(&item))
        joinRequestData.push_back(*invite);
    else
        messageData.push_back(item);
    return true;
}

bool ClanBoardDataCache::RemoveById(const std::string& id) {
    if (std::ranges::count(idsToForceRemove, id) == 0) idsToForceRemove.push_back(id);
    const std::size_t before = joinRequestData.size() + messageData.size() + data.size();
    std::erase_if(joinRequestData, [&](const ClanJoinInvite& i) { return i.Id == id; });
    std::erase_if(messageData, [&](const BoardItem& i) { return IdOf(i) == id; });
    std::erase_if(data, [&](const BoardItem& i) { return IdOf(i) == id; });
    return joinRequestData.size() + messageData.size() + data.size() != before;
}

void ClanBoardDataCache::SetNotificationCount(unsigned count) {
    notificationCount = count;
    notificationCountChanged();
}

}  // namespace corvane::clans::board
