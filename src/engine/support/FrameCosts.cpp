/*
 * Measures nested scopes with a stack of open ones and a table of totals by name. CostScope::Begin
 * pushes a scope and End pops it, passes its time to the parent and books it under its name. Each
 * thread has its own ledger, so Clear and Largest touch only the calling thread's.
 */
#include "engine/support/FrameCosts.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

namespace corvane::engine {

namespace {

struct Open {
    std::string what;
    std::chrono::steady_clock::time_point start;
    // Holds the full times of direct children, which already contain anything deeper.
    double inner = 0;  ///< milliseconds of the scopes within it
};

struct Ledger {
    std::vector<Open> open;
    std::unordered_map<std::string, FrameCosts::Cost> costs;
};

Ledger& TheLedger() {
    thread_local Ledger ledger;
    return ledger;
}

}  // namespace

void FrameCosts::SwitchOn(bool on) {
    isOn = on;
    Clear();
}

// Open scopes stay on the stack, so one that is running now is booked in full after the clear.
void FrameCosts::Clear() { TheLedger().costs.clear(); }

std::vector<FrameCosts::Cost> FrameCosts::Largest(std::size_t count) {
    std::vector<Cost> all;
    for (const auto& [what, cost] : TheLedger().costs) all.push_back(cost);
    std::ranges::sort(all, std::ranges::greater{}, &Cost::ownMilliseconds);
    if (all.size() > count) all.resize(count);
    return all;
}

void CostScope::Begin(std::string_view what) {
    isCounting = true;
    TheLedger().open.push_back({std::string(what), std::chrono::steady_clock::now(), 0});
}

void CostScope::End() {
    Ledger& ledger = TheLedger();
    if (ledger.open.empty()) return;  // switched off and on within the scope
    Open done = std::move(ledger.open.back());
    ledger.open.pop_back();
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - done.start)
            .count();
    if (!ledger.open.empty()) ledger.open.back().inner += milliseconds;
    FrameCosts::Cost& cost = ledger.costs[done.what];
    cost.what = done.what;
    ++cost.times;
    // With 10 ms in total and 4 ms in children, 6 ms are its own.
    cost.ownMilliseconds += milliseconds - done.inner;
    // A scope within one of the same name is already in its total.
    if (std::ranges::none_of(ledger.open,
                             [&](const Open& outer) { return outer.what == done.what; }))
        cost.milliseconds += milliseconds;
}

}  // namespace corvane::engine
