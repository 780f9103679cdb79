// `expect events SERVICE NAME COUNT [KEY JSON]`: how often an analytics log holds an event, or
// holds it with this value.

#include "game/core/drive/Driver.h"
#include "platform/analytics/AnalyticsLog.h"

namespace corvane::drive {

namespace {

const Command expectEvents("expect events", [](Driver&, const Arguments& arguments) {
    const auto lines = platform::AnalyticsLog(arguments.Word(0).c_str()).Read();
    const auto count = std::ranges::count_if(lines, [&](const Json& line) {
        return line["event"] == arguments.Word(1) &&
               (arguments.Count() < 4 ||
                line["values"][arguments.Word(3)] == Json::Parse(arguments.Rest(4)));
    });
    if (count != RoundToInt(arguments.Number(2))) throw Failure(Format("there are {0}", count));
});

}  // namespace

}  // namespace corvane::drive
