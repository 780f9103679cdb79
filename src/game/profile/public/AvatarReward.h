#pragma once

#include <string>

namespace corvane::profile {

/// Opens the screen that shows the avatar in a skin just won, with the reward's picture, and
/// offers to wear it. Whoever hands out a skin, such as the battle pass, calls it.
void ShowAvatarReward(const Component& from, const std::string& skin, const std::string& rewardId);

}  // namespace corvane::profile
