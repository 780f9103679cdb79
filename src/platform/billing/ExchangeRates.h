#pragma once

#include <string>

#include "engine/Engine.h"

// Each gives the units of `to` that one unit of `from` buys, or 0 if it cannot tell in time.
namespace corvane::platform {

/// From the exchange-rate service. Equal currencies are answered at once.
void FetchExchangeRate(const std::string& from, const std::string& to, engine::Action<float> done);

/// From the currency-conversion service.
void FetchConversionRate(const std::string& from, const std::string& to,
                         engine::Action<float> done);

}  // namespace corvane::platform
