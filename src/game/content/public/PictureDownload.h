#pragma once

#include <optional>
#include <string>

#include "game/core/Core.h"

namespace corvane::content {

/// Fetches a picture from an address into the cache folder as `cacheName` ("Deals/banner.png"),
/// with one attempt of at most `timeoutSeconds`. One already there is not fetched again. `done`
/// comes once, on a later frame, and says whether the file is there.
void FetchPicture(const std::string& url, const std::string& cacheName, double timeoutSeconds,
                  Action<bool> done);
/// The file of a cached picture, if it is there.
std::optional<std::string> CachedPicture(const std::string& cacheName);

}  // namespace corvane::content
