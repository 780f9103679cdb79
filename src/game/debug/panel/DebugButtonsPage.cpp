/*
 * Fills a page with a button for each registered action or reset, as `lists` says, and runs the
 * entry behind a tapped button. Awake stores each button at the index of its entry in the sorted
 * list. OnTap turns the tapped button back into that index and reads the list anew, so both must
 * use the same list in the same order.
 */
#include "game/debug/panel/DebugButtonsPage.h"

#include <algorithm>
#include <cctype>

#include "engine/support/Boundary.h"
#include "game/core/debug/DebugPanel.h"
#include "game/core/debug/DebugProgress.h"
#include "game/core/ui/UI.h"
#include "game/economy/public/Grant.h"

namespace corvane::debug {

REGISTER(DebugButtonsPage);

namespace {

constexpr char kResetSection[] = "Start a feature again from nothing";

/// A reset and its quit: the feature's records change as one, so that a kill halfway leaves none
/// of them half new.
void RunReset(const ProgressReset& reset) {
    Log::Info("Debug", Format("Resetting {0}", reset.steps.name));
    economy::Run({.name = "debug_reset", .Execute = [&reset] { reset.steps.reset(); }});
    Frame::RequestQuit();
}

/// "Win level" is the button "debugWinLevel", for scripts to tap.
std::string ButtonName(std::string_view label) {
    // Characters that are neither letters nor digits are dropped, and the next one kept is raised
    // to upper case: "add 5 coins" gives "debugAdd5Coins".
    std::string name = "debug";
    bool isWordStart = true;
    for (const char c : label) {
        // The cast matters, because `std::isalnum` is undefined for a negative `char`.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            isWordStart = true;
            continue;
        }
        name += isWordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        isWordStart = false;
    }
    return name;
}

void RunAction(const DebugAction& action) {
    Log::Info("Debug", Format("Debug action: {0}", action.steps.label));
    action.steps.run();
    if (action.steps.needsRestart) Frame::RequestQuit();
}

}  // namespace

void DebugButtonsPage::Awake() {
    ui::HearTaps(*this, {this, &DebugButtonsPage::OnTap});
    if (lists == Lists::Actions) {
        const std::vector<const DebugAction*> actions = DebugAction::All();
        for (std::size_t i = 0; i < actions.size(); ++i) {
            // A section is made when its first button needs it, so the sections stand in the order
            // of their first actions.
            AddButton(actions[i]->steps.section, actions[i]->steps.label, static_cast<int>(i));
        }
        return;
    }
    const std::vector<const ProgressReset*> resets = ProgressReset::All();
    for (std::size_t i = 0; i < resets.size(); ++i) {
        AddButton(kResetSection, resets[i]->steps.label, static_cast<int>(i));
    }
}

// The title doubles as the object's name, which is how the next button of the same section finds
// the group made here.
Ref<GameObject> DebugButtonsPage::SectionNamed(const std::string& title) {
    for (const Ref<GameObject>& child : groups->Children()) {
        if (child->Name() == title) return child;
    }
    const Ref<GameObject> made = section.Instantiate(groups);
    made->SetName(title);
    made->Find("title")->GetComponent<Text>()->SetText(title);
    return made;
}

void DebugButtonsPage::AddButton(const std::string& sectionTitle, const std::string& label,
                                 int index) {
    const Ref<ui::UIWidget> made = button.Instantiate(SectionNamed(sectionTitle)->Find("buttons"));
    made->Object()->SetName(ButtonName(label));
    made->SetText(label);
    // Grows the list to hold `index` and never shrinks it: index 2 in a list of one makes it three
    // long.
    buttons.resize(std::max<std::size_t>(buttons.size(), index + 1));
    buttons[index] = made;
}

void DebugButtonsPage::OnTap(Ref<ui::UIWidget> widget) {
    const auto at = std::ranges::find(buttons, widget);
    if (at == buttons.end()) return;
    const auto index = static_cast<std::size_t>(at - buttons.begin());
    if (lists == Lists::Actions) {
        const std::vector<const DebugAction*> actions = DebugAction::All();
        // The list is read at the tap and may be shorter than it was in Awake, hence the bound.
        if (index < actions.size()) Guard("a debug action", [&] { RunAction(*actions[index]); });
        return;
    }
    const std::vector<const ProgressReset*> resets = ProgressReset::All();
    if (index < resets.size()) Guard("a progress reset", [&] { RunReset(*resets[index]); });
}

}  // namespace corvane::debug
