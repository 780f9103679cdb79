#pragma once

namespace corvane::ui {

/// The followers' tab was tapped; their owner reports how many there are.
struct SubscriberTabTappedSignal {};

}  // namespace corvane::ui
