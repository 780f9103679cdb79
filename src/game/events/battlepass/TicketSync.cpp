// The golden ticket's expiry goes to the player's information on the servers, until they have
// confirmed the value the record holds.

#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/AvailabilityChecker.h"
#include "game/core/signals/CommonSignals.h"
#include "game/events/battlepass/BattlePass.h"
#include "game/events/battlepass/public/BattlePassSignals.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/remote/DataController.h"

namespace corvane::battlepass {

class BattlePassTicketSync : public Asset {
    ASSET(BattlePassTicketSync, Asset, preChecker, expiryTimeToAzureDb)

public:
    void OnEnable() override {
        SignalManager::Subscribe<ReadyToStartGame>(this,
                                                   &BattlePassTicketSync::SyncDataWithServers);
        SignalManager::Subscribe<GoldenTicketPurchaseResponse>(
            this, [this](const GoldenTicketPurchaseResponse& answer) {
                if (answer.success) SyncDataWithServers();
            });
    }

    void SyncDataWithServers() {
        if (backend::IsPreConditionValid(preChecker)) UpdateValueToAzure();
    }

private:
    void UpdateValueToAzure() const {
        const EventListProgressData& record = BattlePassProgressData::Me().Record();
        if (record.azureExpiryTime == record.expiryTime) return;  // the servers hold it already
        const std::string key = CoreBattlePassConfigData::Me()->playerInfoKeyOnAzure;
        if (key.empty()) return;
        const std::int64_t sent = record.expiryTime;
        const auto answered = [sent](bool status, const backend::ApiAnswer& answer) {
            Log::Info(kTag, "ExpiryTimeToAzureDbResponse => Res: " + backend::Describe(answer));
            if (!status) {
                return Log::Error(kTag, "ExpiryTimeToAzureDbResponse=> Status: Fail, Res: " +
                                            backend::Describe(answer));
            }
            // The player may have bought another ticket while this one was on its way.
            auto& progress = BattlePassProgressData::Me();
            if (progress.Record().expiryTime == sent) progress.SetSyncInfo();
        };
        const Json payload = Json::Object({{key, std::to_string(sent)}});
        const backend::Result result =
            backend::ApiEventInvoker::Invoke(expiryTimeToAzureDb, answered, payload);
        if (result.IsOk()) return;
        Log::Error(kTag,
                   "Update Expiry Time is not synced with Server. Process failed with Error "
                   "Code: " +
                       result.Name());
    }

    backend::Checkers preChecker;
    Ref<backend::ApiEvent> expiryTimeToAzureDb;
};

REGISTER(BattlePassTicketSync);

namespace {

/// The expiry that went again by itself and was taken late is the servers' now, as the on-time
/// answer records it: unless another ticket was bought meanwhile.
void TakeLateExpiry(const platform::Cloud::LateAnswer& late) {
    if (!late.request || !std::holds_alternative<Json>(backend::LateAnswerOf(late))) return;
    const std::string key = CoreBattlePassConfigData::Me()->playerInfoKeyOnAzure;
    const Json& info = (*late.request)["FunctionParameter"]["data"]["customInfo"];
    auto& progress = BattlePassProgressData::Me();
    if (key.empty() || info[key].AsString() != std::to_string(progress.Record().expiryTime)) return;
    progress.SetSyncInfo();
}

const persistence::GameModule module(
    {.name = "BattlePassTicketSync",
     .registerServices = [] { persistence::DataController<BattlePassTicketSync>::Data(); },
     .lateAnswers = {
         {platform::Cloud::KindOf("ExecuteFunction", "UpdateCustomInfo"), &TakeLateExpiry}}});

}  // namespace

}  // namespace corvane::battlepass
