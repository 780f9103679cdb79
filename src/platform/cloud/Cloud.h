#pragma once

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
