/*
 * Builds event records from loose texts and numbers and hands them to the analytics channel. The
 * cloud and Firebase helpers both end in Send, which wraps the single event in the list that the
 * channel carries, one entry for each service addressed.
 */
#include "game/analytics/public/Analytics.h"

#include "engine/reflect/Codec.h"
#include "platform/http/Network.h"

namespace corvane::analytics {

double Widen(float number) { return engine::detail::WriteFloat(number).AsDouble(); }

void SendCloudEvent(std::string name, const Texts& texts, const Numbers& numbers) {
    ProviderAndDetails event{Provider::Amazon, std::move(name)};
    // Order is the only key here: the third text becomes the third attribute, with no name to tell
    // it apart.
    for (const std::string& text : texts) event.attributes.push_back({"", text});
    for (const double number : numbers) event.metrics.push_back({"", number});
    Send(std::move(event));
}

void SendFirebaseEvent(std::string name, std::vector<AnalyticsAttribute> attributes,
                       std::vector<AnalyticsMetric> metrics) {
    Send({Provider::Firebase, std::move(name), std::move(attributes), std::move(metrics)});
}

void Send(ProviderAndDetails event) { SendAnalyticsSignal::Get()->Invoke({{std::move(event)}}); }

std::string NetworkStatus() { return platform::Network::IsReachable() ? "wifi" : "not_reachable"; }

}  // namespace corvane::analytics
