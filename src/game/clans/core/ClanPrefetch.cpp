#include "game/clans/core/ClanPrefetch.h"

#include "game/backend/public/DataPrefetch.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/time/CoroutineScheduler.h"

namespace corvane::clans {
namespace {

backend::ApiDataResponse ResponseOf(const ClanAnswer& answer) {
    return {.Status = answer.ok, .Object = answer.data, .ErrorMessage = answer.error};
}

/// The settings, roles and locations, which the clan keeps once read.
class ClanReferenceRead final : public backend::IDataPrefetchObject {
public:
    void Fetch(Done done) override {
        ClanSystem::Me().FetchReferenceData(
            [done](const ClanAnswer& answer) { done(ResponseOf(answer)); });
    }
};

/// The player's clan and its members; nothing to read while the player is in none.
class ClanRead final : public backend::IDataPrefetchObject {
public:
    void Fetch(Done done) override {
        auto& system = ClanSystem::Me();
        if (!system.IsInClan()) {
            core::CoroutineScheduler::RunInNextFrame(
                [done] { done({.ErrorMessage = "The player is in no clan"}); });
            return;
        }
        system.FetchClan([done](const ClanAnswer& answer) { done(ResponseOf(answer)); });
    }
};

}  // namespace

void PrefetchClanReads(ClanSystem& system) {
    if (!system.IsClanUnlocked()) return;
    backend::PrefetchData(typeid(ClanReferenceRead), std::make_shared<ClanReferenceRead>());
    backend::PrefetchData(typeid(ClanRead), std::make_shared<ClanRead>(),
                          ClanLiveOpsData::Me()->ApiRefetchTimeInSeconds);
}

}  // namespace corvane::clans
