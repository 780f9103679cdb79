/*
 * Keeps two sets of values: the last fetched, held in memory, and the active, read from a file on
 * first use. Fetch fills the first, Activate copies it over the second and saves it, and GetValue
 * reads the second alone.
 */
#include "platform/config/RemoteConfig.h"

#include <optional>
#include <stdexcept>

#include "engine/scene/Frame.h"
#include "engine/support/Clock.h"
#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"
#include "engine/support/Strings.h"
#include "platform/http/Http.h"

namespace corvane::platform {

using namespace engine;

namespace {

constexpr const char* kPath = "/config";
constexpr double kTimeoutSeconds = 10;

std::optional<Json> fetched;
double fetchedAt = 0;

std::string ActiveFile() { return Paths::Data() + "/remote-values.json"; }

Json& Active() {
    static Json values = Json::TryParse(ReadFile(ActiveFile()).value_or("")).value_or(Json());
    return values;
}

// Posted rather than called here, so that the caller's callback does not run inside its own call.
void AnswerNextFrame(Action<bool> done, bool answer) {
    Frame::Post([done, answer] { done(answer); });
}

template <class T>
T Fitting(const std::optional<T>& value, const char* kind) {
    if (!value) throw std::invalid_argument(std::string("the value is not ") + kind);
    return *value;
}

}  // namespace

std::int64_t ConfigValue::LongValue() const {
    return StringValue.empty() ? 0 : Fitting(ParseInt64(StringValue), "a whole number");
}

void RemoteConfig::CheckDependencies(Action<bool> done) { AnswerNextFrame(done, true); }

void RemoteConfig::Fetch(double cacheSeconds, Action<bool> done) {
    // With a `cacheSeconds` of 60, values 59 seconds old answer true without a request; at 60 they
    // are asked for again.
    if (fetched && Clock::RealTime() - fetchedAt < cacheSeconds) return AnswerNextFrame(done, true);
    Http::Get(kPath, kTimeoutSeconds, [done](const HttpResponse& response) {
        auto values = response.IsSuccess() ? Json::TryParse(response.body) : std::nullopt;
        // A failed fetch leaves the earlier values and their time as they were.
        if (!values || !values->IsObject()) return done(false);
        fetched = std::move(values);
        fetchedAt = Clock::RealTime();
        done(true);
    });
}

void RemoteConfig::Activate(Action<bool> done) {
    // Compared by content, so a second call without new values answers false and leaves the file
    // alone.
    const bool isChange = fetched && *fetched != Active();
    if (isChange) {
        Active() = *fetched;
        WriteFile(ActiveFile(), Active().Dump());
    }
    AnswerNextFrame(done, isChange);
}

ConfigValue RemoteConfig::GetValue(std::string_view key) {
    const Json* value = Active().Find(key);
    if (!value || value->IsNull()) return {};
    // Anything but a string becomes its JSON text, so 5 and "5" both give a LongValue of 5.
    return {value->IsString() ? value->AsString() : value->Dump(), ValueSource::RemoteValue};
}

}  // namespace corvane::platform
