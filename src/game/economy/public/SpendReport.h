#pragma once

#include <source_location>

#include "game/analytics/public/Analytics.h"
#include "game/persistence/economy/CurrencySignals.h"

namespace corvane::economy {

/// As a static in the feature that sells something for currency: adds its own values to the cloud
/// report of the spend ("gems_sunk"), after the amount and the context of the mode being played.
struct SpendReportDetail {
    using Add = void (*)(const CurrencyConsumer& spend, analytics::Texts& texts,
                         analytics::Numbers& numbers);
    explicit SpendReportDetail(Add add,
                               std::source_location where = std::source_location::current());
};

}  // namespace corvane::economy
