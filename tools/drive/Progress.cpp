#include "game/core/drive/Progress.h"

#include <algorithm>

namespace corvane::drive {

void Progress::CountFrame(double milliseconds, int drawCalls, bool isLoading) {
    const auto bucket = static_cast<std::size_t>(milliseconds / kMillisecondsPerBucket);
    ++frameTimes[std::min(bucket, frameTimes.size() - 1)];
    ++frames;
    longestFrame = std::max(longestFrame, milliseconds);
    if (!isLoading) longestFrameOutsideLoading = std::max(longestFrameOutsideLoading, milliseconds);
    mostDrawCalls = std::max(mostDrawCalls, drawCalls);
}

void Progress::CountTap(double seconds) {
    std::shift_left(lastTaps.begin(), lastTaps.end(), 1);
    lastTaps.back() = seconds;
    const auto inLastSecond =
        std::ranges::count_if(lastTaps, [&](double at) { return at > seconds - 1; });
    mostTapsInASecond = std::max(mostTapsInASecond, static_cast<int>(inLastSecond));
}

double Progress::FrameMilliseconds(double share) const {
    std::size_t buckets = 0;
    for (double seen = 0; seen < share * static_cast<double>(frames);) {
        seen += static_cast<double>(frameTimes[buckets++]);
    }
    return static_cast<double>(buckets) * kMillisecondsPerBucket;
}

}  // namespace corvane::drive

namespace corvane::drive {

int& Progress::Count(std::string_view name) {
    const std::string_view kept = name.substr(0, sizeof(Tally::name) - 1);
    for (Tally& tally : tallies) {
        if (std::string_view(tally.name.data()) == kept) return tally.count;
        if (tally.name[0] == 0) {
            std::ranges::copy(kept, tally.name.begin());
            return tally.count;
        }
    }
    throw std::length_error("no room for another tally");
}

}  // namespace corvane::drive
