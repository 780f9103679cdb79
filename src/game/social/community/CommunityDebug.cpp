// What the developer panel may do to the community popup: start it afresh.

#include "game/core/debug/DebugProgress.h"
#include "game/social/community/CommunityPopup.h"

namespace corvane::social {
namespace {

const debug::ProgressReset reset({.name = "Community", .label = "Community popup", .reset = [] {
                                      communityRecord.Set({});
                                  }});

}  // namespace
}  // namespace corvane::social
