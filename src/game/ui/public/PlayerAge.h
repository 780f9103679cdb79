#pragma once

namespace corvane::ui {

inline constexpr int kUnderAgeThreshold = 13;

/// By the age given at the age gate; true until it has been asked.
bool IsChild();
/// Whether ads must treat the player as under age: a child, or anyone who has declined
/// personalised ads.
bool IsUnderAgeForAds();

}  // namespace corvane::ui
