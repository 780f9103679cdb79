// The two currency services, with fixed rates.
#include "engine/support/Strings.h"
#include "services/Services.h"

namespace corvane::services {
namespace {

using namespace engine;

// What one unit of each currency is worth in US dollars; Rate derives every other pair through the
// dollar.
const std::map<std::string, double> kDollarsPerUnit = {
    {"USD", 1}, {"EUR", 1.08}, {"GBP", 1.27}, {"JPY", 0.0067}};

std::string Parameter(const Exchange& exchange, const std::string& name) {
    const std::string& url = exchange.request.url;
    // Without a '?' find gives npos, and adding 1 wraps to 0, so the whole URL is searched. The
    // first match wins, and its value is returned without percent-decoding.
    for (const std::string& pair : Split(url.substr(url.find('?') + 1), '&')) {
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
    }
    return {};
}

/// `{key: rate}`, or `{}` for a currency that is not known.
Json Rate(const std::string& key, const std::string& from, const std::string& to) {
    if (!kDollarsPerUnit.contains(from) || !kDollarsPerUnit.contains(to)) return Json::Object();
    // From EUR to GBP this is 1.08 / 1.27, about 0.85.
    return Json::Object({{key, kDollarsPerUnit.at(from) / kDollarsPerUnit.at(to)}});
}

const Route latest("GET", "/rates/latest", [](const Exchange& exchange) {
    const std::string to = Parameter(exchange, "to");
    return JsonResponse(Json::Object({{"rates", Rate(to, Parameter(exchange, "from"), to)}}));
});

const Route convert("GET", "/rates/api/v7/convert", [](const Exchange& exchange) {
    const std::string pair = Parameter(exchange, "q");
    const std::size_t divider = pair.find('_');
    // "EUR_USD" splits into "EUR" and "USD" and is answered as {"EUR_USD": 1.08}, keyed by the
    // pair as it was sent.
    return JsonResponse(Rate(pair, pair.substr(0, divider), pair.substr(divider + 1)));
});

}  // namespace
}  // namespace corvane::services
