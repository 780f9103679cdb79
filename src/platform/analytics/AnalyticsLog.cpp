/*
 * Writes events as lines of JSON, keeping them in memory while a hold is open. All services share
 * one stack of holds, each an index into one list of lines, so ending a hold drops or hands back
 * the tail of that list. With no hold open, lines go to Append, which queues them for the disk and
 * moves a full file aside.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <filesystem>
#include <map>
#include <utility>

#include "engine/Engine.h"
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "platform/device/Device.h"

namespace corvane::platform {

std::string AnalyticsLog::File(std::string_view service, const char* age) {
    return Format("{0}/analytics/{1}{2}.jsonl", Paths::Data(), service, age);
}

namespace {

struct Holds {
    std::vector<std::size_t> starts;  ///< where each open hold began in `lines`
    std::vector<Json> lines;          ///< each `{"log": service, "line": ...}`
};

Holds& Holding() {
    static Holds holds;
    return holds;
}

Json Cut(Holds& holds, std::size_t start) {
    Json cut = Json::Array();
    for (std::size_t i = start; i < holds.lines.size(); ++i) cut.Push(std::move(holds.lines[i]));
    holds.lines.resize(start);
    return cut;
}

}  // namespace

void AnalyticsLog::Write(std::string_view name, Json values) const {
    Json line = Json::Object(
        {{"time", Clock::UtcNow().ToIso()}, {"event", name}, {"values", std::move(values)}});
    Holds& holds = Holding();
    if (holds.starts.empty()) return Append(service, line);
    holds.lines.push_back(Json::Object({{"log", service}, {"line", std::move(line)}}));
}

// Behind the records saved before it, so that no line reaches the log ahead of a step it follows.
void AnalyticsLog::Append(std::string_view service, const Json& line) {
    WriteBehindRecords(
        [file = File(service, ""), old = File(service, ".old"), text = line.Dump() + "\n"] {
            std::error_code error;
            // For a missing file, `file_size` returns the largest value and sets the error, so
            // without the second test it would count as full. The size is taken before the new
            // line is added, so a file can pass the limit by that line.
            if (std::filesystem::file_size(file, error) >= kMostBytes && !error) {
                // Replaces the older file, whose lines are then gone.
                std::filesystem::rename(file, old, error);
            }
            AppendToFile(file, text);
        });
}

void AnalyticsLog::Hold() { Holding().starts.push_back(Holding().lines.size()); }

Json AnalyticsLog::Release(bool isKept) {
    Holds& holds = Holding();
    if (holds.starts.empty()) return Json::Array();
    const std::size_t start = holds.starts.back();
    holds.starts.pop_back();
    // Takes along what inner holds kept since this one began. With holds starting at 0 and 2 and
    // five lines, dropping the inner leaves two; keeping it leaves all five to the outer, which
    // may still drop them.
    if (!isKept) Cut(holds, start);
    if (!holds.starts.empty()) return Json::Array();
    return Cut(holds, 0);
}

Json AnalyticsLog::Take() {
    Holds& holds = Holding();
    if (holds.starts.empty()) return Json::Array();
    const std::size_t start = holds.starts.back();
    holds.starts.pop_back();
    // The lines leave the list even inside an outer hold, so they are lost unless the caller
    // passes them on.
    return Cut(holds, start);
}

void AnalyticsLog::Tell(const Json& lines) {
    Holds& holds = Holding();
    if (holds.starts.empty()) return Send(lines, "");
    for (const Json& line : lines.Items()) holds.lines.push_back(line);
}

void AnalyticsLog::Send(const Json& lines, std::string_view batch, bool mayBeThere) {
    // How many lines of the batch each log holds already, counted only where some may be.
    std::map<std::string, std::size_t, std::less<>> there;
    for (const Json& held : lines.Items()) {
        const std::string service = held["log"].AsString();
        if (mayBeThere && !there.contains(service)) {
            // Counted once per service, before this call adds lines of its own to that log, which
            // would otherwise be counted too.
            there[service] = std::ranges::count_if(
                Read(service), [batch](const Json& line) { return line["batch"] == batch; });
        }
        // Lines are written in order, so those already there are the first of the batch: with five
        // to send and two found, two are skipped and three written.
        if (std::size_t& left = there[service]; left > 0) {
            --left;
            continue;
        }
        Json line = held["line"];
        if (!batch.empty()) line["batch"] = batch;
        Append(service, line);
    }
}

std::vector<Json> AnalyticsLog::Read() const { return Read(service); }

std::vector<Json> AnalyticsLog::Read(std::string_view service) {
    // Lines that Append has queued may not be in the file yet.
    WaitForWritesBehind();
    std::vector<Json> lines;
    for (const char* age : {".old", ""}) {
        for (const std::string& text :
             Split(ReadFile(File(service, age)).value_or(""), '\n', true)) {
            // A line that does not parse, such as one cut short by a kill, is passed over.
            if (auto line = Json::TryParse(text)) lines.push_back(std::move(*line));
        }
    }
    return lines;
}

std::string AnalyticsLog::DeviceHash() {
    return ToHex(Sha256("analytics:" + Device::UniqueIdentifier()));
}

}  // namespace corvane::platform
