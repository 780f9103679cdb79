/*
 * Decides when a periodic read is due and carries it out. `CouldFetch` compares the last stamp
 * with the cooldown, while `Fetch` looks only at the checkers before it runs the subclass's
 * `ExecuteProcess`. The subclass sets the stamp: API executions do so when they send, cloud
 * readers when the answer or error arrives.
 */
#include "game/backend/periodic/PeriodicExecution.h"

#include "game/core/time/ServerTime.h"

namespace corvane::backend {

REGISTER(PeriodicExecution);
REGISTER(PeriodicApiExecutionScriptable);
REGISTER(CloudDataReader);
REGISTER(EntityDataReader);
REGISTER(UserDataReader);

bool PeriodicExecution::CouldFetch() const {
    // The comparison is strict: with a stamp of 100 and a cooldown of 30, 130 is still too early.
    // It comes first, so the checkers run, and log, only once the time is up.
    return lastFetchTimeStamp + Cooldown() < core::ServerTime::EpochSeconds() &&
           IsPreConditionValid(preExecutionCheck);
}

bool PeriodicExecution::Fetch(bool) {
    return IsPreConditionValid(preExecutionCheck) && ExecuteProcess();
}

void PeriodicExecution::StampFetch() { lastFetchTimeStamp = core::ServerTime::EpochSeconds(); }

bool PeriodicApiExecutionScriptable::Fetch(bool isForceFetch) {
    // A forced fetch neither asks the cooldown nor registers with it. Otherwise the attempt is
    // registered before the checkers run, so it counts even if they then refuse it.
    if (!isForceFetch && !CustomCheckToEnableForceFetch()) {
        if (!cooldownHandler->IsApiPassCoolDown(eventId)) return false;
        cooldownHandler->RegisterApiCall(eventId);
    }
    return PeriodicExecution::Fetch(isForceFetch);
}

bool PeriodicApiExecutionScriptable::ExecuteProcess() {
    // Stamped before the call, so one that is refused or fails also waits out `Cooldown()` before
    // it is due again.
    StampFetch();
    const Result result = ApiEventInvoker::Invoke(
        event, {this, &PeriodicApiExecutionScriptable::OnAnswer}, customPayload);
    if (!result.IsOk())
        Log::Info(Name(), "Api did not execute due to Error Code: " + result.Name());
    return result.IsOk();
}

void CloudDataReader::Read(const char* call, const Json& request) {
    platform::Cloud::Call(call, request, {this, &CloudDataReader::SuccessCallback},
                          {this, &CloudDataReader::FailureCallback});
}

void CloudDataReader::OnFetchComplete(bool isSuccess, const ApiAnswer& data) {
    // Failures are stamped as well, which keeps a failing read from being due again at the next
    // wake-up within its cooldown.
    StampFetch();
    processCompleteEvent(isSuccess, data);
}

void CloudDataReader::FailureCallback(const platform::CloudError& error) {
    Log::Warning(Name(), "Data read Error: " + error.GenerateErrorReport());
    OnFetchComplete(false, error);
}

bool EntityDataReader::ExecuteProcess() {
    // Without both parts nothing is sent or stamped, so the read stays due.
    if (entityId.empty() || entityType.empty()) return false;
    Read("GetObjects",
         Json::Object({{"Entity", Json::Object({{"Id", entityId}, {"Type", entityType}})}}));
    return true;
}

bool UserDataReader::ExecuteProcess() {
    // No keys means no request, rather than one with an empty list.
    if (keysToRead.empty()) return false;
    Read("GetUserData", Json::Object({{"Keys", ToJson(keysToRead)}}));
    return true;
}

}  // namespace corvane::backend
