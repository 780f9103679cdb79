#pragma once

#include <vector>

namespace corvane::drive {

class Driver;

/// As a static, a feature's part in `campaign`: it runs on the idle map before each level, and does
/// there what a player who never pays would.
struct CampaignErrand {
    using Run = void (*)(Driver&);
    explicit CampaignErrand(Run run) { All().push_back(run); }

    static void RunAll(Driver& driver) {
        for (const Run run : All()) run(driver);
    }

private:
    static std::vector<Run>& All() {
        static std::vector<Run> errands;
        return errands;
    }
};

}  // namespace corvane::drive
