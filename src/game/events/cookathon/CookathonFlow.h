#pragma once

#include "game/core/states/StateEvent.h"

namespace corvane::cookathon {

inline const flow::Event kOpenCookathonEvent{"OpenCookathon"};
inline const flow::Event kOpenCookathonInfoEvent{"OpenCookathonInfo"};
inline const flow::State kCookathonState{"Cookathon"};
/// The label of the marathon's screens and their art.
inline constexpr char kCookathonLabel[] = "CE";
/// 1 once the marathon's content has been downloaded.
inline constexpr char kIsCookathonDownloadedKey[] = "IsCookathonDownloaded";

void StartCreditingStreamTime();

}  // namespace corvane::cookathon
