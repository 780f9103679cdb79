#pragma once

#include "game/backend/api/PayloadCheck.h"
#include "game/backend/public/Result.h"

namespace corvane::backend {

/// On the bus for every answer that a plain `IOHandler` sees.
struct ApiAnalyticsSignal {
    std::string eventName;
    std::vector<std::string> attrib;
    std::vector<double> matric;
};

/// Builds and checks the payload of an API, and sees its answers before the caller does. Every
/// payload starts afresh. As it is, it sends the caller's data and reports answers to analytics.
class IOHandler : public Asset {
    ASSET(IOHandler, Asset)

public:
    /// Empty, and logged, if the payload is not valid.
    std::optional<Json> ValidateAndGetData(const Json& customData) const;
    virtual void HandleResponse(const std::string& apiName, bool status, const ApiAnswer& answer);

protected:
    virtual Json GetData(const Json& customData) const;
    virtual void Validate(const Json& /*payload*/, PayloadCheck&) const {}
};

}  // namespace corvane::backend
