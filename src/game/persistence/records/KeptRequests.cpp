#include "game/persistence/Record.h"
#include "platform/http/KeptRequest.h"

namespace corvane::persistence {
namespace {

/// The device's one place for the ids of requests that wait for their answers, guarded as every
/// record is, so that a kill or a damaged file never gives a request that the services did a new
/// id. An id is on the disk before its request leaves, and an answer strikes it off with the
/// step that saves what the answer brings; in between, its changes wait in memory, so that a
/// request's id, what sends it again and the last answer's strike share one writing.
const Record<platform::WaitingRequests> keptRequests{"KeptRequests", {.waitsForARequest = true}};

const bool kept = [] {
    platform::KeptRequest::KeepIn(
        {.read = [] { return *keptRequests; },
         .write = [](const platform::WaitingRequests& waiting) { keptRequests.Set(waiting); }});
    return true;
}();

}  // namespace
}  // namespace corvane::persistence
