#pragma once

#include <cstddef>
#include <memory>

#include "platform/http/HttpMessage.h"

namespace corvane::platform {

/// One request on one transport, advanced a little every frame.
class Transfer {
public:
    virtual ~Transfer() = default;

    /// Sets `response` once it is over. With `untilDone` it does not return before.
    virtual void Advance(bool untilDone) = 0;
    bool IsOver() const { return response.result != HttpResult::InProgress; }

    HttpResponse response;
    std::size_t received = 0;
    std::size_t expected = 0;
    bool isAnswered = false;
};

/// A transfer over the real network; `request.url` is a whole address.
std::shared_ptr<Transfer> MakeCurlTransfer(HttpRequest request);

}  // namespace corvane::platform
