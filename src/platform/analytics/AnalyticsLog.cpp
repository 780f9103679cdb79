#include "platform/analytics/AnalyticsLog.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/device/Device.h"

namespace corvane::platform {

std::string AnalyticsLog::File(const char* age) const {
    return Format("{0}/analytics/{1}{2}.jsonl", Paths::Data(), service, age);
}

void AnalyticsLog::Write(std::string_view name, Json values) const {
    const std::string file = File("");
    std::error_code error;
    if (std::filesystem::file_size(file, error) >= kMostBytes && !error) {
        std::filesystem::rename(file, File(".old"), error);
    }
    const Json line = Json::Object(
        {{"time", Clock::UtcNow().ToIso()}, {"event", name}, {"values", std::move(values)}});
    AppendToFile(file, line.Dump() + "\n");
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
