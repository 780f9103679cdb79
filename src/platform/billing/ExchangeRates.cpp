#include "platform/billing/ExchangeRates.h"

#include "engine/support/Settings.h"
#include "platform/http/Http.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr double kTimeoutSeconds = 5;
/// The currency-conversion service's key, unless a setting gives another.
constexpr char kConversionKey[] = "e07b2c91d4f6a3085bc17e9d2a64f0c3";

void FetchNumber(const std::string& url, const std::string& pointer, Action<float> done) {
    Http::Get(url, kTimeoutSeconds, [pointer, done](const HttpResponse& response) {
        const Json answer = Json::TryParse(response.body).value_or(Json());
        const Json* rate = response.IsSuccess() ? answer.At(pointer) : nullptr;
        if (!rate) {
            Log::Warning("Billing", Format("Exchange rate fetch failed: {0}", response.status));
            return done(0);
        }
        done(static_cast<float>(rate->AsDouble(ParseDouble(rate->AsString()).value_or(0))));
    });
}

}  // namespace

void FetchExchangeRate(const std::string& from, const std::string& to, Action<float> done) {
    if (from == to) return done(1);
    FetchNumber(Format("{0}/latest?from={1}&to={2}", Settings::Get("ExchangeRates_Url", "/rates"),
                       EscapePath(from), EscapePath(to)),
                "/rates/" + to, done);
}

void FetchConversionRate(const std::string& from, const std::string& to, Action<float> done) {
    const std::string pair = from + "_" + to;
    FetchNumber(Format("{0}/api/v7/convert?q={1}&compact=ultra&apiKey={2}",
                       Settings::Get("CurrencyConversion_Url", "/rates"), EscapePath(pair),
                       EscapePath(Settings::Get("CurrencyConversion_Key", kConversionKey))),
                "/" + pair, done);
}

}  // namespace corvane::platform
