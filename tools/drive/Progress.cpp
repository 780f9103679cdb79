/*
 * Gathers the measures of a scripted run: frame times, peaks of draw calls and taps, and counts by
 * name. Frame times are kept as a histogram, from which Within reads the time a share of frames
 * stayed under. Named counts live in a file mapped as shared memory, which Count lengthens by one
 * tally for each new name.
 */
#include "game/core/drive/Progress.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace corvane::drive {

void Progress::CountFrame(double milliseconds, std::optional<int> drawCalls, bool isLoading) {
    const auto bucket = static_cast<std::size_t>(milliseconds / kMillisecondsPerBucket);
    // Frames too long for the histogram all land in its last bucket; `longestFrame` still has
    // their true time.
    ++frameTimes[std::min(bucket, frameTimes.size() - 1)];
    ++frames;
    longestFrame = std::max(longestFrame, milliseconds);
    if (!isLoading) longestFrameOutsideLoading = std::max(longestFrameOutsideLoading, milliseconds);
    if (!drawCalls) return;
    wereDrawCallsCounted = true;
    mostDrawCalls = std::max(mostDrawCalls, *drawCalls);
    mostDrawCallsSinceCheck = std::max(mostDrawCallsSinceCheck, *drawCalls);
}

void Progress::CountTap(double seconds) {
    std::shift_left(lastTaps.begin(), lastTaps.end(), 1);
    lastTaps.back() = seconds;
    // A tap exactly one second old is out: after taps at 0.5, 1.0 and 1.5 the count is 2.
    const auto inLastSecond =
        std::ranges::count_if(lastTaps, [&](double at) { return at > seconds - 1; });
    mostTapsInASecond = std::max(mostTapsInASecond, static_cast<int>(inLastSecond));
}

namespace {

// Gives the upper edge of the bucket where the share is reached. With 90 frames in bucket 0, 10 in
// bucket 2 and a share of 0.95, it passes three buckets and returns three widths. No frames give
// 0.
double Within(const Progress::FrameTimes& times, double share) {
    double count = 0;
    for (const std::int64_t frames : times) count += static_cast<double>(frames);
    std::size_t buckets = 0;
    for (double seen = 0; seen < share * count && buckets < times.size();) {
        seen += static_cast<double>(times[buckets++]);
    }
    return static_cast<double>(buckets) * Progress::kMillisecondsPerBucket;
}

}  // namespace

double Progress::FrameMilliseconds(double share) const { return Within(frameTimes, share); }

// `before` must be an earlier copy of these same counts, or the differences may be negative.
double Progress::FrameMillisecondsSince(const FrameTimes& before, double share) const {
    FrameTimes since = frameTimes;
    for (std::size_t bucket = 0; bucket < since.size(); ++bucket) since[bucket] -= before[bucket];
    return Within(since, share);
}

}  // namespace corvane::drive

namespace corvane::drive {

namespace {

/// This launch's view of the tally file.
struct TallyView {
    Progress::Tally* at = nullptr;
    std::size_t size = 0;
};

TallyView& View(const Progress& progress) {
    static TallyView view;
    if (view.size == progress.tallyCount) return view;
    if (view.at) munmap(view.at, view.size * sizeof(Progress::Tally));
    // Forgotten before mapping anew, so that a failed mmap leaves no pointer to unmapped memory.
    view = {};
    if (progress.tallyCount == 0) return view;
    void* const at = mmap(nullptr, progress.tallyCount * sizeof(Progress::Tally),
                          PROT_READ | PROT_WRITE, MAP_SHARED, progress.tallyFile, 0);
    if (at == MAP_FAILED) throw std::runtime_error("the tallies cannot be read");
    view = {static_cast<Progress::Tally*>(at), progress.tallyCount};
    return view;
}

}  // namespace

// The reference holds only until a new name is added, since that moves the mapping. Names are cut
// to fit with their closing zero, so long ones that begin alike share a count.
int& Progress::Count(std::string_view name) {
    const std::string_view kept = name.substr(0, sizeof(Tally::name) - 1);
    for (Tally& tally : std::span(View(*this).at, tallyCount)) {
        if (std::string_view(tally.name.data()) == kept) return tally.count;
    }
    if (tallyFile < 0) throw std::logic_error("the tallies have no file");
    const std::size_t grown = tallyCount + 1;
    if (ftruncate(tallyFile, static_cast<off_t>(grown * sizeof(Tally))) != 0) {
        throw std::runtime_error("no room for another tally");
    }
    // Raised only once the file is longer, as touching a mapped page beyond its end would kill the
    // process. The added bytes are zeros: the count starts at 0 and the name is terminated.
    tallyCount = grown;
    Tally& tally = View(*this).at[grown - 1];
    std::ranges::copy(kept, tally.name.begin());
    return tally.count;
}

std::span<const Progress::Tally> Progress::Tallies() const { return {View(*this).at, tallyCount}; }

}  // namespace corvane::drive
