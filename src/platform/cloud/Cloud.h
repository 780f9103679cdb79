#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"
#include "platform/cloud/CloudErrorCode.h"

namespace corvane::platform {

/// A call that the backend refused, or that never reached it.
struct CloudError {
    std::string GenerateErrorReport() const;

    CloudErrorCode Error = CloudErrorCode::Unknown;
    std::string ErrorMessage;
    std::string ApiEndpoint;
};

/// The client of the cloud backend. The answer to a login opens the session that later calls use.
class Cloud {
public:
    using Success = engine::Action<const engine::Json&>;
    using Failure = engine::Action<const CloudError&>;

    /// Exactly one of the callbacks runs, on a later frame. A call carries `requestId`, kept with
    /// what waits for its answer (see `KeptRequest`), or else an id of its own.
    static void Call(std::string_view name, const engine::Json& request, Success success = {},
                     Failure failure = {}, const std::string& requestId = {});

    /// The answer to a kept call that went again after a relaunch or with the network back, where
    /// nothing that first asked for it still waits: the data of one that succeeded, else why it
    /// was refused (`RequestTooOld` for one older than the services keep answers for).
    struct LateAnswer {
        std::string id;
        const engine::Json* data = nullptr;
        const CloudError* error = nullptr;
        /// What the call asked, as it went.
        const engine::Json* request = nullptr;
    };
    using LateAnswerTaker = std::function<void(const LateAnswer&)>;
    /// What a feature does with a late answer to its kind of call: `kind` as `KindOf` names it, or
    /// as the feature named it when it kept the call's id itself. The taker runs before the call
    /// is struck off, so a kill while it saves leaves the call to go again. A call that an earlier
    /// version kept, with nothing that sends it again, is dropped at the first round after a
    /// login, and its taker hears of it as refused for being too old (`RequestTooOld`).
    static void TakeLateAnswers(const std::string& kind, LateAnswerTaker take);
    /// What names a cloud call among those kept: its name, and a function's.
    static std::string KindOf(std::string_view name, std::string_view function = {});
    /// Sends again, one after another in the order they first went, every kept call of the player
    /// logged in that still waits for its answer and is not out now, each under its id; each
    /// answer goes to its kind's taker, and with none is logged and struck off all the same. A
    /// call with no answer again stops the round, and waits for the next.
    static void SendKeptAgain();

    static bool IsClientLoggedIn();
    /// These three are empty while nobody is logged in.
    static std::string PlayerId();
    static std::string EntityId();
    static std::string EntityType();
    /// Also drops any login that is still under way.
    static void ForgetAllCredentials();

    /// The setting `Cloud_TitleId`.
    static std::string TitleId();
};

}  // namespace corvane::platform
