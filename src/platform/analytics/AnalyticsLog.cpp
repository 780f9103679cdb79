#include "platform/analytics/AnalyticsLog.h"

#include <filesystem>
#include <utility>

#include "engine/Engine.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/device/Device.h"

namespace corvane::platform {

std::string AnalyticsLog::File(const char* age) const {
    return Format("{0}/analytics/{1}{2}.jsonl", Paths::Data(), service, age);
}

namespace {

struct Held {
    AnalyticsLog log;
    Json line;
};

struct Holds {
    std::vector<std::size_t> starts;  ///< where each open hold began in `lines`
    std::vector<Held> lines;
};

Holds& Holding() {
    static Holds holds;
    return holds;
}

}  // namespace

void AnalyticsLog::Write(std::string_view name, Json values) const {
    Json line = Json::Object(
        {{"time", Clock::UtcNow().ToIso()}, {"event", name}, {"values", std::move(values)}});
    Holds& holds = Holding();
    if (!holds.starts.empty()) return holds.lines.push_back({*this, std::move(line)});
    Append(line);
}

void AnalyticsLog::Append(const Json& line) const {
    const std::string file = File("");
    std::error_code error;
    if (std::filesystem::file_size(file, error) >= kMostBytes && !error) {
        std::filesystem::rename(file, File(".old"), error);
    }
    AppendToFile(file, line.Dump() + "\n");
}

void AnalyticsLog::Hold() { Holding().starts.push_back(Holding().lines.size()); }

void AnalyticsLog::Release(bool isKept) {
    Holds& holds = Holding();
    if (holds.starts.empty()) return;
    const std::size_t start = holds.starts.back();
    holds.starts.pop_back();
    if (!isKept)
        holds.lines.erase(holds.lines.begin() + static_cast<std::ptrdiff_t>(start),
                          holds.lines.end());
    if (!holds.starts.empty()) return;
    for (const Held& held : std::exchange(holds.lines, {})) held.log.Append(held.line);
}

std::vector<Json> AnalyticsLog::Read() const {
    std::vector<Json> lines;
    for (const char* age : {".old", ""}) {
        for (const std::string& text : Split(ReadFile(File(age)).value_or(""), '\n', true)) {
            if (auto line = Json::TryParse(text)) lines.push_back(std::move(*line));
        }
    }
    return lines;
}

std::string AnalyticsLog::DeviceHash() {
    return ToHex(Sha256("analytics:" + Device::UniqueIdentifier()));
}

}  // namespace corvane::platform
