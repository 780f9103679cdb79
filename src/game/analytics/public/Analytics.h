#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Enum.h"
#include "game/core/signals/Channel.h"

namespace corvane::analytics {

/// The service an event is addressed to. Handlers of `All` hear every event.
ENUM(Provider, All, Amazon, Firebase);

using Texts = std::vector<std::string>;

/// A price kept as a float goes out as the decimal it stands for: 1.99, not 1.9900000095.
double Widen(float number);
template <class Number>
double Widen(Number number) {
    return static_cast<double>(number);
}

/// A list of numbers that takes any kind of number: `{count, world, seconds}`.
struct Numbers : std::vector<double> {
    Numbers(const std::vector<double>& numbers) : vector(numbers) {}
    template <class... T>
    requires(std::is_arithmetic_v<T>&&...) Numbers(T... numbers) : vector{Widen(numbers)...} {}
};

/// Firebase goes by these names; the cloud sink ignores them and goes by position.
struct AnalyticsAttribute {
    std::string name;
    std::string value;
};

struct AnalyticsMetric {
    template <class Number>
    AnalyticsMetric(std::string name, Number value) : name(std::move(name)), value(Widen(value)) {}

    std::string name;
    double value;
};

/// One event for one service.
struct ProviderAndDetails {
    Provider provider = Provider::All;
    std::string eventName;
    std::vector<AnalyticsAttribute> attributes;
    std::vector<AnalyticsMetric> metrics;
};

/// One happening, as each service is to hear of it.
struct AnalyticsSignalDetails {
    std::vector<ProviderAndDetails> providerAndDetails;
};

CHANNEL(SendAnalyticsSignal, AnalyticsSignalDetails);

/// Sends an event with positional values to the cloud sink, which takes five of each.
void SendCloudEvent(std::string name, const Texts& texts = {}, const Numbers& numbers = {});
void SendFirebaseEvent(std::string name, std::vector<AnalyticsAttribute> attributes = {},
                       std::vector<AnalyticsMetric> metrics = {});
void Send(ProviderAndDetails event);

/// Analytics numbers world 1 as 11, and its second restaurant as 1102.
constexpr unsigned ToWorldId(unsigned world) { return world + 10; }
constexpr unsigned ToRestaurantId(unsigned world, unsigned restaurant) {
    return ToWorldId(world) * 100 + restaurant;
}

/// "wifi" or "not_reachable".
std::string NetworkStatus();

}  // namespace corvane::analytics
