// The choosers of the clan form: every emblem, each ground with each sign, and the places, with a
// search among them.

#include "engine/assets/Template.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/clans/screens/ClanScreenModel.h"
#include "game/core/flow/StateEvent.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"

namespace corvane::clans {

namespace {

std::string ShortName(const Ref<Sprite>& sprite) {
    const std::string& name = sprite->Name();
    return name.substr(name.rfind('/') + 1);
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

/// One choice of a chooser: a tappable face and the tick of the current one.
class ClanChoiceCell : public Component {
    COMPONENT(ClanChoiceCell, Component, button, tick, Optional(emblem), Optional(label))

public:
    Ref<ui::UIWidget> button;
    Ref<GameObject> tick;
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
        for (const auto& background : emblems->backgrounds) {
            for (const auto& icon : emblems->icons) {
                const auto made = cell.Instantiate(grid);
                made->Object()->SetName(Format("emblem{0}", index++));
                made->shownEmblem = {ShortName(icon), ShortName(background)};
                made->emblem->Show(made->shownEmblem);
                made->tick->SetActive(made->shownEmblem.IconSprite == chosen.IconSprite &&
                                      made->shownEmblem.BackgroundSprite ==
                                          chosen.BackgroundSprite);
                cells.push_back(made);
            }
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return flow::Pop();
        for (const auto& made : cells) {
            if (!made || made->button != widget) continue;
            ClanScreenModel::ChosenEmblem() = made->shownEmblem;
            Fire<ClanChoiceMadeSignal>();
            return flow::Pop();
        }
    }

    Ref<ui::UIWidget> btnClose;
    Ref<GameObject> grid;
    Template<ClanChoiceCell> cell;
    std::vector<Ref<ClanChoiceCell>> cells;
};
REGISTER(ClanEmblemChooserUI);

/// The places, filtered by what is typed; the current one always stays in the list.
class ClanLocationChooserUI : public ui::UI {
    COMPONENT(ClanLocationChooserUI, UI, btnClose, searchInput, list, row)

    void OnInitialize() override {
        searchInput->onValueChanged.Add(this, &ClanLocationChooserUI::Show);
        Show({});
    }

    void Show(const std::string& match) {
        for (const auto& made : std::exchange(rows, {})) {
            if (made) Destroy(made->Object());
        }
        const int chosen = ClanScreenModel::ChosenLocation();
        for (const auto& location : ClanSystem::Me().locations) {
            const std::string name = LocationText(location.id);
            const bool fits = match.empty() || Lower(name).find(Lower(match)) != std::string::npos;
            if (!fits && location.id != chosen) continue;
            const auto made = row.Instantiate(list);
            made->Object()->SetName(Format("location{0}", location.id));
            made->locationId = location.id;
            made->label->SetText(name);
            made->tick->SetActive(location.id == chosen);
            rows.push_back(made);
        }
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnClose) return flow::Pop();
        for (const auto& made : rows) {
            if (!made || made->button != widget) continue;
            ClanScreenModel::ChosenLocation() = made->locationId;
            Fire<ClanChoiceMadeSignal>();
            return flow::Pop();
        }
    }

    Ref<ui::UIWidget> btnClose;
    Ref<InputField> searchInput;
    Ref<GameObject> list;
    Template<ClanChoiceCell> row;
    std::vector<Ref<ClanChoiceCell>> rows;
};
REGISTER(ClanLocationChooserUI);

}  // namespace corvane::clans
