// The lists that other folders join, as statics, to put their pages, buttons, cheats, resets and
// unlock handlers on the developer panel.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/support/Seams.h"
#include "engine/support/Strings.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/debug/public/DebugAccess.h"

namespace corvane::debug {
namespace {

/// The most that a box may hold: every count that the game keeps fits it, signed or not.
constexpr std::int64_t kMostWhole = 2'000'000'000;

// A function's static is made at first use, so an entry in another source file can register during
// static initialisation, whatever the order of the files. The list is complete before that entry's
// constructor ends, so at exit it outlives a static entry and Unlist still finds it.
template <class T>
std::vector<const T*>& Listed() {
    static std::vector<const T*> listed;
    return listed;
}

/// What the panel offers: nothing at all in a release build, whatever shows it.
template <class T>
const std::vector<const T*>& Offered() {
    // Entries register in a release build too; only the reading side comes out empty.
    static const std::vector<const T*> none;
    return kIsReleaseBuild ? none : Listed<T>();
}

template <class T>
void Unlist(const T* item) {
    std::erase(Listed<T>(), item);
}

template <class T>
std::vector<const T*> Sorted(bool (*before)(const T*, const T*)) {
    // Sorts a copy, since the order of registration across files is not fixed. Entries that
    // compare equal keep that order.
    std::vector<const T*> sorted = Offered<T>();
    std::ranges::stable_sort(sorted, before);
    return sorted;
}

// The first registered entry wins if two share a name; null means that none has it.
template <class T>
const T* Named(std::string_view name) {
    for (const T* item : Offered<T>()) {
        if (item->steps.name == name) return item;
    }
    return nullptr;
}

}  // namespace

DebugAction::DebugAction(Steps steps, std::source_location where) : steps(steps) {
    // The list holds this object's address, so the entry must stay where it is until its
    // destructor takes it out.
    Listed<DebugAction>().push_back(this);
    engine::NoteSeam("DebugAction", steps.label, where);
}
DebugAction::~DebugAction() { Unlist(this); }

std::vector<const DebugAction*> DebugAction::All() {
    return Sorted<DebugAction>([](const DebugAction* a, const DebugAction* b) {
        // Order decides first and the label breaks ties: (10, "Add"), (10, "Win"), (20, "Add").
        // The `string_view` makes labels compare by their text.
        return std::pair(a->steps.order, std::string_view(a->steps.label)) <
               std::pair(b->steps.order, std::string_view(b->steps.label));
    });
}

DebugCheat::DebugCheat(Steps steps, std::source_location where) : steps(steps) {
    Listed<DebugCheat>().push_back(this);
    engine::NoteSeam("DebugCheat", steps.label, where);
}
DebugCheat::~DebugCheat() { Unlist(this); }

std::vector<const DebugCheat*> DebugCheat::All() {
    // Cheats have no second key, so equal orders stay as registered.
    return Sorted<DebugCheat>(
        [](const DebugCheat* a, const DebugCheat* b) { return a->steps.order < b->steps.order; });
}

std::optional<CheatInput> DebugCheat::Read(std::string_view text, CheatInput::Kind kind) {
    const std::string trimmed = engine::Trim(text);
    if (trimmed.empty()) return std::nullopt;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    CheatInput input;
    if (kind == CheatInput::Kind::Decimal) {
        const auto [end, error] = std::from_chars(first, last, input.decimal);
        // The whole text must be used up, so "1.5x" is refused. `std::from_chars` also accepts
        // "inf" and "nan", which the last test turns away.
        if (error != std::errc() || end != last || !std::isfinite(input.decimal))
            return std::nullopt;
        return input;
    }
    const auto [end, error] = std::from_chars(first, last, input.whole);
    // "1.5" stops at the point and "+5" fails at the sign, so neither counts as a whole number.
    if (error != std::errc() || end != last) return std::nullopt;
    if (kind == CheatInput::Kind::Unsigned && input.whole < 0) return std::nullopt;
    // 2'000'000'000 itself still passes, and 2'000'000'001 does not.
    if (std::abs(input.whole) > kMostWhole) return std::nullopt;
    return input;
}

ProgressReset::ProgressReset(Steps steps, std::source_location where) : steps(steps) {
    Listed<ProgressReset>().push_back(this);
    engine::NoteSeam("ProgressReset", steps.name, where);
}
ProgressReset::~ProgressReset() { Unlist(this); }

std::vector<const ProgressReset*> ProgressReset::All() {
    return Sorted<ProgressReset>([](const ProgressReset* a, const ProgressReset* b) {
        // Ties are broken by `name`, the key that Find uses, and not by the label on the button.
        return std::pair(a->steps.order, std::string_view(a->steps.name)) <
               std::pair(b->steps.order, std::string_view(b->steps.name));
    });
}

const ProgressReset* ProgressReset::Find(std::string_view name) {
    return Named<ProgressReset>(name);
}

UnlockHandler::UnlockHandler(Steps steps, std::source_location where) : steps(steps) {
    Listed<UnlockHandler>().push_back(this);
    engine::NoteSeam("UnlockHandler", steps.name, where);
}
UnlockHandler::~UnlockHandler() { Unlist(this); }

const UnlockHandler* UnlockHandler::Find(std::string_view name) {
    return Named<UnlockHandler>(name);
}

}  // namespace corvane::debug
