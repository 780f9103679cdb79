/*
 * Makes a clan name by drawing one half from each of two lists and recording both as used in the
 * shared title data. A request goes from reading the stored lists, through a draw in each
 * NameRotation, to saving the new lists and handing over the name. The resolver keeps both
 * rotations between requests, and falls back on them when the stored lists cannot be read.
 */
#include "game/clans/core/AutoJoinClanNames.h"

#include <algorithm>
#include <memory>

#include "engine/support/Json.h"
#include "engine/support/Random.h"
#include "engine/support/Strings.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "platform/cloud/Cloud.h"

namespace corvane::clans {

namespace {

constexpr char kTag[] = "AutoJoinClanNameResolver";

// The outcome is just logged: a failed save doesn't hold back the name, but other players may then
// draw the same half.
void SaveUsed(const char* key, const std::string& value) {
    const engine::Json request = engine::Json::Object(
        {{"FunctionName", "SetClanNameInformation"},
         {"FunctionParameter", engine::Json::Object({{"key", key}, {"value", value}})}});
    platform::Cloud::Call(
        "ExecuteFunction", request,
        [](const engine::Json& answer) {
            engine::Log::Info(kTag, "title data saved " + answer.Dump());
        },
        [](const platform::CloudError& error) {
            engine::Log::Warning(kTag, "playfab error : " + error.ErrorMessage);
        });
}

}  // namespace

void NameRotation::ReadUsed(const std::string& stored) {
    if (!stored.empty()) used = engine::Split(stored, ',');
}

std::vector<std::string> NameRotation::Free() const {
    std::vector<std::string> free = configured;
    for (const std::string& name : used) {
        // One occurrence goes for each use, so a name configured twice can be drawn twice in a
        // round: A, B, A with A used leaves B, A.
        if (const auto found = std::ranges::find(free, name); found != free.end())
            free.erase(found);
    }
    // A whole round has been given out: it starts again.
    return free.empty() ? configured : free;
}

std::string NameRotation::Take(std::size_t index) {
    const std::vector<std::string> free = Free();
    if (free.empty()) return {};
    // The remainder keeps any index within the list.
    std::string name = free[index % free.size()];
    used.push_back(name);
    // With A, B, C configured and A, C used, only B is free; taking it makes three used, and the
    // list is cleared for the next round.
    if (used.size() == configured.size()) used.clear();
    return name;
}

std::string NameRotation::UsedText() const { return engine::Join(used, ","); }

void AutoJoinClanNameResolver::GetName(engine::Action<const std::string&> done) {
    const auto liveOps = ClanLiveOpsData::Me();
    // The lists are taken from the settings on each request, so changed settings apply from the
    // next name on.
    first.configured = liveOps->AutoJoinClanFirstNames;
    last.configured = liveOps->AutoJoinClanLastNames;
    const auto pick = [this, done] {
        const auto freeFirst = first.Free().size();
        const auto freeLast = last.Free().size();
        // The upper bound is at least 1, which keeps the range valid for an empty list; Take then
        // adds an empty half.
        const std::string name = first.Take(engine::Random::Stream("clans").Range(
                                     0, int(std::max<std::size_t>(freeFirst, 1)))) +
                                 last.Take(engine::Random::Stream("clans").Range(
                                     0, int(std::max<std::size_t>(freeLast, 1))));
        SaveUsed(kAutoJoinFirstNamesKey, first.UsedText());
        SaveUsed(kAutoJoinLastNamesKey, last.UsedText());
        done(name);
    };
    const engine::Json request = engine::Json::Object(
        {{"Keys", engine::Json::Array({kAutoJoinFirstNamesKey, kAutoJoinLastNamesKey})}});
    // The answer works on this object's fields, so the resolver must live until it arrives.
    platform::Cloud::Call(
        "GetTitleData", request,
        [this, pick](const engine::Json& answer) {
            first.ReadUsed(answer["Data"][kAutoJoinFirstNamesKey].AsString());
            last.ReadUsed(answer["Data"][kAutoJoinLastNamesKey].AsString());
            pick();
        },
        [pick](const platform::CloudError&) { pick(); });
}

}  // namespace corvane::clans
