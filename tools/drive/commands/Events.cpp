// `expect events SERVICE NAME COUNT [KEY JSON]`: how often an analytics log holds an event, or
// holds it with this value. A NAME with blanks in it stands in double quotes.

#include "game/core/drive/Driver.h"
#include "platform/analytics/AnalyticsLog.h"

namespace corvane::drive {

namespace {

const Command expectEvents("expect events", [](Driver&, const Arguments& arguments) {
    const std::string line = arguments.Rest(1);
    std::string name = arguments.Word(1);
    std::size_t restAt = name.size();
    if (line.starts_with('"')) {
        const std::size_t end = line.find('"', 1);
        if (end == std::string::npos) throw Failure("the event's name has no closing quote");
        name = line.substr(1, end - 1);
        restAt = end + 1;
    }
    const Arguments rest(std::string_view(line).substr(restAt));
    const auto lines = platform::AnalyticsLog(arguments.Word(0).c_str()).Read();
    const auto count = std::ranges::count_if(lines, [&](const Json& entry) {
        return entry["event"] == name &&
               (rest.Count() < 3 || entry["values"][rest.Word(1)] == Json::Parse(rest.Rest(2)));
    });
    if (count != RoundToInt(rest.Number(0))) throw Failure(Format("there are {0}", count));
});

}  // namespace

}  // namespace corvane::drive
