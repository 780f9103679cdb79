#pragma once

#include <deque>
#include <map>

#include "game/backend/public/PlayerData.h"
#include "game/core/Core.h"
#include "platform/cloud/Cloud.h"

namespace corvane::account {

/// Uploads records in bunches, one request at a time. A key leaves the store's queue once the
/// backend has accepted the very value that the device holds.
class WriteManager : public Tracked {
public:
    using OnSuccess = backend::OnSuccess;
    using OnFailure = backend::OnFailure;

    /// The records that changed since their last upload.
    void WriteDataOnServer(OnSuccess success, OnFailure failure);
    void WriteAllDataToServer(OnSuccess success, OnFailure failure);
    /// Now, or when the running upload has ended.
    void WhenIdle(Action<> action);
    /// The answer to a bunch that went again by itself after a relaunch or with the network back:
    /// as for one on time, a key leaves the queue if the device still holds the value it carried.
    static void TakeLateAnswer(const platform::Cloud::LateAnswer& late);

private:
    struct Upload {
        std::string playerId;
        std::deque<backend::UpdateDataParameters> bunches;
        std::map<std::string, std::uint64_t> revisions;
        OnSuccess success;
        OnFailure failure;
    };

    void Begin(std::vector<std::string> keys, OnSuccess success, OnFailure failure);
    void SendNextBunch();
    void OnBunchAccepted();
    void End(std::optional<backend::ErrorInfo> error);

    std::optional<Upload> running;
    std::deque<Action<>> waiting;
};

}  // namespace corvane::account
