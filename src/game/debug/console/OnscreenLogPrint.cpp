// The developers' console over the game: the newest lines of the log in the top-left corner, a
// pause, a search, and a save to a text file of the data folder.

#include "game/debug/console/OnscreenLogPrint.h"

#include "engine/support/Paths.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/debug/console/LogConsole.h"

namespace corvane::debug {

// Polls the log rather than listening to it: Update asks LogManager for what came after `seen` and
// hands it to `console`, which decides what is on display. This class only draws that and maps
// buttons to it.
class OnscreenLogPrint : public ui::UI {
    COMPONENT(OnscreenLogPrint, UI, view, logText, logScroll, searchField, btnSaveConsole, btnPause,
              btnUnPause, btnSearch, btnReset, queueSize, fileName)

public:
    std::string FilePath() const { return Paths::Data() + "/" + fileName; }

    Ref<GameObject> view;  ///< shown while the console prints

private:
    void OnInitialize() override {
        console.queueSize = queueSize;
        // Starting from the present count leaves out lines captured before this console was made.
        seen = LogManager::Instance().CapturedCount();
        searchField->onValueChanged.Add(this, &OnscreenLogPrint::OnSearchTyped);
        ShowButtons();
    }

    void Update() override {
        const std::vector<LogData> lines = LogManager::Instance().CapturedSince(seen);
        if (lines.empty()) return;
        seen += lines.size();
        for (const LogData& line : lines) console.HandleLog(line);
        if (view->IsActive()) ShowLines();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnSaveConsole) console.SaveLogsToFile(FilePath());
        if (widget == btnPause) console.Pause();
        if (widget == btnUnPause) console.UnPause();
        if (widget == btnSearch) console.Search();
        if (widget == btnReset) {
            // Reset empties only the console's copy of the search text, so the field is emptied as
            // well to keep the two alike.
            console.Reset();
            searchField->SetText("");
        }
        // Reset and Search change the lines and the flags without drawing anything, so both are
        // redrawn after a click.
        ShowLines();
        ShowButtons();
    }

    void OnSearchTyped(const std::string& text) { console.search = text; }

    void ShowLines() {
        // Read before SetText, since new text can change the height that the position is relative
        // to. At 0.995 the view follows new lines; at 0.6 it is left where the reader scrolled.
        const bool isAtBottom = logScroll->NormalizedPosition().y >= 0.99f;
        logText->SetText("\n" + Join(console.logs, "\n"));
        if (isAtBottom) logScroll->SetNormalizedPosition({0, 1});
    }

    void ShowButtons() {
        // Search sets `paused` too, so without the `searching` test the unpause button would show
        // during a search. Then only Reset is offered of these four.
        btnPause->Object()->SetActive(!console.searching && !console.paused);
        btnUnPause->Object()->SetActive(!console.searching && console.paused);
        btnSearch->Object()->SetActive(!console.searching);
        btnReset->Object()->SetActive(console.searching);
    }

    Ref<Text> logText;
    Ref<ScrollView> logScroll;
    Ref<InputField> searchField;
    Ref<ui::UIWidget> btnSaveConsole;
    Ref<ui::UIWidget> btnPause;
    Ref<ui::UIWidget> btnUnPause;
    Ref<ui::UIWidget> btnSearch;
    Ref<ui::UIWidget> btnReset;
    std::size_t queueSize = 200;
    std::string fileName = "OnscreenLogs.txt";
    LogConsole console;
    std::uint64_t seen = 0;
};
REGISTER(OnscreenLogPrint);

namespace {

Ref<OnscreenLogPrint>& Console() {
    static Ref<OnscreenLogPrint> console;
    return console;
}

}  // namespace

void ToggleLogConsole() {
    if (!Console()) {
        // The first call returns once the console is made, so the template's own state of `view`
        // stands; going on would flip it at once.
        Console() = Template<OnscreenLogPrint>("DebugLogConsole").Instantiate();
        DontDestroyOnLoad(Console());
        return;
    }
    // Only `view` is switched, not the component's own object, so Update can go on feeding the
    // queue.
    Console()->view->SetActive(!Console()->view->IsActive());
}

}  // namespace corvane::debug
