#pragma once

#include "game/backend/api/IOHandler.h"

namespace corvane::backend {

/// Wraps a payload as the multi-tenant server wants it: the caller under "user", and under "data"
/// the game, the environment, the handler's own fields and the caller's.
class MultiTenantIOHandler : public IOHandler {
    ASSET(MultiTenantIOHandler, IOHandler)

public:
    /// Logs it; these calls are not reported to analytics.
    void HandleResponse(const std::string& apiName, bool status, const ApiAnswer& answer) override;

protected:
    /// What goes under "data" beside the game and the environment.
    virtual Json Fields(const Json& customData) const { return customData; }
    virtual void ValidateFields(const Json& /*data*/, PayloadCheck&) const {}
    /// `base`, with the members of `over` added or in place of its own.
    static Json Merged(Json base, const Json& over);

private:
    Json GetData(const Json& customData) const final;
    void Validate(const Json& payload, PayloadCheck& check) const final;
};

}  // namespace corvane::backend
