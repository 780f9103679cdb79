// The choosers of the clan form: every emblem, each ground with each sign, and the places, with a
// search among them.

#include "engine/animation/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanScreenModel.h"
#include "game/core/localization/Localize.h"
#include "game/core/states/StateEvent.h"
#include "game/core/states/StateManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::clans {

namespace {

// Cuts off the folder: for "icons/lion", rfind gives 5 and the text from 6 on is "lion". A name
// without a slash comes back whole, because npos + 1 wraps round to 0. These short names are what
// the chooser compares with the chosen emblem and stores in it.
std::string ShortName(const Ref<Sprite>& sprite) {
    const std::string& name = sprite->Name();
    return name.substr(name.rfind('/') + 1);
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

/// One choice of a chooser: a tappable face and the tick of the current one.
class ClanChoiceCell : public Component {
    COMPONENT(ClanChoiceCell, Component, button, tick, Optional(emblem), Optional(label))

public:
    /// The tick springs up on the choice and shrinks away from the one it replaces.
    void Select(bool isSelected, bool animate) {
        const auto animator = tick->GetComponent<Animator>();
        // Without an animation to play, the tick is simply put in its final state. A prefab whose
        // tick has no Animator works the same way, just without movement.
        if (!animate || !animator) return tick->SetActive(isSelected);
        if (isSelected) {
            tick->SetActive(true);
            animator->SetTrigger("Selected");
        } else {
            // The callback runs when the animation is over, and by then the cell may be gone, for
            // example because a new search rebuilt the rows. It therefore holds its own reference
            // to the tick instead of using the cell, and checks it before hiding the tick.
            const Ref<GameObject> shown = tick;
            animator->SetTrigger("Unselected", {shown.Get(), [shown] {
                                                    if (shown) shown->SetActive(false);
                                                }});
        }
    }

    Ref<ui::UIWidget> button;
    Ref<GameObject> tick;
    // Optional, as is the label, because both choosers share this cell: the emblem chooser fills
    // emblem and shownEmblem, the location chooser fills label and locationId.
    Ref<ClanEmblemView> emblem;
    Ref<Text> label;
    EmblemObject shownEmblem;
    int locationId = 0;
};
REGISTER(ClanChoiceCell);

/// Every ground with every sign; a tap chooses and goes back to the form.
class ClanEmblemChooserUI : public ui::UI {
    COMPONENT(ClanEmblemChooserUI, UI, btnClose, grid, cell)

    void OnInitialize() override {
        const auto emblems = ClanEmblems::Me();
        const EmblemObject& chosen = ClanScreenModel::ChosenEmblem();
        int index = 0;
        // Grounds form the outer loop, so all signs of one ground stand together. With 4 signs,
        // the cell of ground 1 and sign 2 is named "emblem6" (1 * 4 + 2).
        for (const auto& background : emblems->backgrounds) {
            for (const auto& icon : emblems->icons) {
                const auto made = cell.Instantiate(grid);
                made->Object()->SetName(Format("emblem{0}", index++));
                made->shownEmblem = {ShortName(icon), ShortName(background)};
                made->emblem->Show(made->shownEmblem);
                const bool isChosen = made->shownEmblem.IconSprite == chosen.IconSprite &&
                                      made->shownEmblem.BackgroundSprite == chosen.BackgroundSprite;
                // Passing isChosen twice animates the tick of the current emblem as the chooser
                // opens, while the other ticks are hidden at once.
                made->Select(isChosen, isChosen);
                if (isChosen) selected = made;
                cells.push_back(made);
            }
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return flow::Close(*this);
        // A tap moves the choice; the chooser stays until it is closed, and the form then shows
        // the last one.
        for (const auto& made : cells) {
            // A tap on the cell that is already selected matches nothing here, so it neither
            // replays the animation nor fires the signal.
            if (!made || made->button != widget || made == selected) continue;
            made->Select(true, true);
            // Nothing is selected yet when the model's emblem matched none of the cells, so there
            // may be no old tick to shrink.
            if (selected) selected->Select(false, true);
            selected = made;
            // The model is written before the signal fires, so that whoever handles the signal
            // reads the new choice.
            ClanScreenModel::ChosenEmblem() = made->shownEmblem;
            Fire<ClanChoiceMadeSignal>();
            return;
        }
    }

    Ref<ui::UIWidget> btnClose;
    Ref<GameObject> grid;
    Template<ClanChoiceCell> cell;
    std::vector<Ref<ClanChoiceCell>> cells;
    Ref<ClanChoiceCell> selected;
};
REGISTER(ClanEmblemChooserUI);

/// The places, filtered by what is typed; the current one always stays in the list.
class ClanLocationChooserUI : public ui::UI {
    COMPONENT(ClanLocationChooserUI, UI, btnClose, searchInput, list, row)

    void OnInitialize() override {
        // Each change of the typed text rebuilds the whole list through Show. The direct call
        // below fills it the first time, with an empty match that lets every place through.
        searchInput->onValueChanged.Add(this, &ClanLocationChooserUI::Show);
        Show({});
    }

    void Show(const std::string& match) {
        // The selected row is one of those destroyed below, so the reference is dropped first and
        // set again only when the chosen place gets its new row.
        selected = {};
        // The exchange empties rows before the old cells are destroyed, so the member never lists
        // cells of the previous search.
        for (const auto& made : std::exchange(rows, {})) {
            if (made) Destroy(made->Object());
        }
        const int chosen = ClanScreenModel::ChosenLocation();
        for (const auto& location : ClanSystem::Me().locations) {
            const std::string name = LocationText(location.id);
            // The search looks at the localized name, anywhere in it and whatever the case: "IT"
            // finds both "Italy" and "United Kingdom".
            const bool fits = match.empty() || Lower(name).find(Lower(match)) != std::string::npos;
            if (!fits && location.id != chosen) continue;
            const auto made = row.Instantiate(list);
            made->Object()->SetName(Format("location{0}", location.id));
            made->locationId = location.id;
            made->label->SetText(name);
            // No animation here, since the rows are made anew with every change of the text and
            // the tick would spring up again each time.
            made->Select(location.id == chosen, false);
            if (location.id == chosen) selected = made;
            rows.push_back(made);
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return flow::Close(*this);
        for (const auto& made : rows) {
            if (!made || made->button != widget || made == selected) continue;
            made->Select(true, true);
            if (selected) selected->Select(false, true);
            selected = made;
            // Show reads this value on its next run, so the place tapped now is the one that later
            // searches keep in the list.
            ClanScreenModel::ChosenLocation() = made->locationId;
            Fire<ClanChoiceMadeSignal>();
            return;
        }
    }

    Ref<ui::UIWidget> btnClose;
    Ref<InputField> searchInput;
    Ref<GameObject> list;
    Template<ClanChoiceCell> row;
    std::vector<Ref<ClanChoiceCell>> rows;
    Ref<ClanChoiceCell> selected;
};
REGISTER(ClanLocationChooserUI);

}  // namespace corvane::clans
