#pragma once

#include "game/backend/periodic/ApiCooldownHandler.h"
#include "game/backend/public/ApiEvent.h"
#include "game/backend/public/AvailabilityChecker.h"

namespace corvane::backend {

/// Server data that is fetched again and again. `PeriodicApiExecutor` runs every such asset.
class PeriodicExecution : public Asset {
    ASSET(PeriodicExecution, Asset, preExecutionCheck, fetchInLoad, isFetchPeriodically, cooldown)

public:
    bool CanRunAtLoad() const { return fetchInLoad; }
    bool CanRunPeriodically() const { return isFetchPeriodically && Cooldown() > 0; }
    /// Whether it is due, and its checks pass.
    bool CouldFetch() const;
    /// Whether a request went out.
    virtual bool Fetch(bool isForceFetch = false);

    /// Every answer.
    Event<bool /*status*/, const ApiAnswer&> processCompleteEvent;

protected:
    /// Seconds between fetches.
    virtual std::int64_t Cooldown() const { return cooldown; }
    virtual bool ExecuteProcess() = 0;
    void StampFetch();

private:
    Checkers preExecutionCheck;
    bool fetchInLoad = false;
    bool isFetchPeriodically = false;
    std::int64_t cooldown = 0;
    std::int64_t lastFetchTimeStamp = 0;
};

/// Fetches by an API event.
class PeriodicApiExecutionScriptable : public PeriodicExecution {
    ASSET(PeriodicApiExecutionScriptable, PeriodicExecution, cooldownHandler, event, eventId,
          customPayload)

public:
    /// A forced fetch ignores the API's cooldown, but not the checks.
    bool Fetch(bool isForceFetch = false) override;

protected:
    virtual bool CustomCheckToEnableForceFetch() const { return false; }
    virtual void OnAnswer(bool status, const ApiAnswer& answer) {
        processCompleteEvent(status, answer);
    }

    Json customPayload;

private:
    bool ExecuteProcess() override;

    Ref<ApiCooldownHandler> cooldownHandler;
    Ref<ApiEvent> event;
    std::string eventId;
};

/// Fetches straight from the cloud backend. The next read is due a cooldown after the answer.
class CloudDataReader : public PeriodicExecution {
    ASSET(CloudDataReader, PeriodicExecution)

protected:
    void Read(const char* call, const Json& request);
    /// An override decodes the answer, and then calls `OnFetchComplete`.
    virtual void SuccessCallback(const Json& answer) { OnFetchComplete(true, answer); }
    void OnFetchComplete(bool isSuccess, const ApiAnswer& data);

private:
    void FailureCallback(const platform::CloudError& error);
};

/// Reads the objects that an entity publishes.
class EntityDataReader : public CloudDataReader {
    ASSET(EntityDataReader, CloudDataReader, entityId, entityType)

protected:
    bool ExecuteProcess() override;

    std::string entityId;
    std::string entityType;
};

/// Reads some of the player's keys.
class UserDataReader : public CloudDataReader {
    ASSET(UserDataReader, CloudDataReader, keysToRead)

protected:
    bool ExecuteProcess() override;

    std::vector<std::string> keysToRead;
};

}  // namespace corvane::backend
