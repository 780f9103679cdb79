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

    /// Exactly one of the callbacks runs, on a later frame. Each call carries an id of its own,
    /// or the one that a `SameRequest` on this thread names (see `KeptRequest`).
    static void Call(std::string_view name, const engine::Json& request, Success success = {},
                     Failure failure = {});

    /// While it lives, the calls that this thread makes carry `id`: a request sent again after its
    /// answer was lost, under the id kept with what waits for it, is answered as the first time,
    /// and the services do nothing twice.
    class SameRequest {
    public:
        explicit SameRequest(std::string id);
        ~SameRequest();
        SameRequest(const SameRequest&) = delete;
        SameRequest& operator=(const SameRequest&) = delete;

    private:
        std::string before;
    };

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
