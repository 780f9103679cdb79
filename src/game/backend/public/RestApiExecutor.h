#pragma once

#include <string>

#include "engine/scene/Callback.h"
#include "engine/support/Json.h"
#include "platform/http/HttpMessage.h"

namespace corvane::backend {

/// Sends one request with a JSON body, and reads the answer by its content type.
class RestApiExecutor {
public:
    /// The record is {"code", "resultCode", "resData"}, and on failure "error" too.
    using ApiCallback = engine::Action<bool /*isSuccess*/, const engine::Json& /*record*/>;
    /// Leaves the body's data, or a complaint, in `data`; false for the latter.
    using DataParser = bool (*)(const std::string& body, const std::string& encoding,
                                engine::Json& data);

    /// A path as `url` goes to the game's own services. The callback runs once, on a later frame.
    static void ExecuteApi(const std::string& method, const std::string& url,
                           const platform::HttpHeaders& headers, const engine::Json& data,
                           ApiCallback callback);
};

}  // namespace corvane::backend
