// What the developer panel may do to the merge event: start it afresh.

#include "game/debug/public/DebugProgress.h"
#include "game/events/merge/content/Progression.h"

namespace corvane::merge {
namespace {

const debug::ProgressReset reset({.name = "MergeEvent", .label = "Merge event", .reset = [] {
                                      mergeEventRecord.Set({});
                                  }});

}  // namespace
}  // namespace corvane::merge
