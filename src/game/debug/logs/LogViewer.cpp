// The testers' log viewer: the captured lines filtered by level and text, one line in full with a
// copy button, and the export of them all to a file of the data folder.

#include "engine/host/Clipboard.h"
#include "engine/support/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/debug/console/OnscreenLogPrint.h"
#include "game/debug/logs/AdditionalLogData.h"
#include "game/debug/logs/LogExport.h"

namespace corvane::debug {

/// One line of the list: its level's colour and its text, cut short.
class LogInfoUI : public Component {
    COMPONENT(LogInfoUI, Component, backgroundImage, text, maxCharLength)

public:
    // The list reuses its cells, so each call sets the colour, the kept line and the text anew.
    void UpdateUI(Color color, const LogData& line) {
        backgroundImage->color = color;
        full = line;
        // Counted and cut in characters, since a cut by bytes could split a UTF-8 letter. With the
        // limit at 180, a text of 180 is shown whole and one of 181 becomes its first 180 and
        // "...".
        const auto characters = DecodeUtf8(line.info);
        const bool isLong = int(characters.size()) > maxCharLength;
        const std::string shown =
            isLong ? EncodeUtf8(characters.substr(0, maxCharLength)) + "..." : line.info;
        text->SetText(line.time + "  " + shown);
    }

    Color Colour() const { return backgroundImage->color; }

    Ref<Image> backgroundImage;
    Ref<Text> text;
    int maxCharLength = 180;
    // The uncut line, which LogUIManager hands to the details when the row is tapped.
    LogData full;
};
REGISTER(LogInfoUI);

/// One line in full, with its stack, and a button that copies it.
class LogDetailsUI : public Component {
    COMPONENT(LogDetailsUI, Component, text, topPanelBg, scrollRect, btnCopy, btnCloseDetails)

public:
    // Fills the panel before switching it on, so it does not appear with the line shown before.
    void ShowUI(const std::string& log, const std::string& stacktrace, Color color) {
        topPanelBg->color = color;
        text->SetText(log + "\n\n" + std::string(64, '-') + "\n\n" + stacktrace);
        Object()->SetActive(true);
    }

private:
    void OnEnable() override { ui::HearTaps(*this, {this, &LogDetailsUI::OnTap}); }
    // Back to the top, so that the next line opened is read from its start.
    void OnDisable() override { scrollRect->SetNormalizedPosition({0, 0}); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget == btnCloseDetails) Object()->SetActive(false);
        // Copies the text as shown: the line, the row of dashes and the stack.
        if (widget == btnCopy) Clipboard::SetText(text->GetText());
    }

    Ref<Text> text;
    Ref<Image> topPanelBg;
    Ref<ScrollView> scrollRect;
    Ref<ui::UIWidget> btnCopy;
    Ref<ui::UIWidget> btnCloseDetails;
};
REGISTER(LogDetailsUI);

/// Saves every captured line, with a description before and the game's context after, to a file
/// of the folder "Logs" of the data folder. Nothing leaves the device.
class SaveUI : public Component {
    COMPONENT(SaveUI, Component, fileNameInput, descriptionInput, resultText, btnSaveLocally,
              btnCloseSave)

public:
    // Takes the lines straight from LogManager without a filter, so the viewer's level switches
    // and search do not narrow the file. The name is trimmed first, so one made of spaces counts
    // as missing.
    void OnClickSaveLocally() {
        const SavedLogs saved = LocalLogWriter::WriteLogs(
            LogManager::Instance().GetLogs(), AdditionalLogData::GetData(),
            Trim(fileNameInput->GetText()), descriptionInput->GetText(), Clock::Now());
        if (saved.path.empty()) {
            // A missing name is shown as a plain request; the other errors are set into the
            // general problem message.
            const bool isName = saved.error == "DebugLogsNeedName";
            resultText->SetText(
                isName ? core::Localize(saved.error)
                       : core::Localize("DebugLogsProblem", core::Localize(saved.error)));
            return;
        }
        // The clipboard gets the path of the file, not its contents.
        Clipboard::SetText(saved.path);
        resultText->SetText(core::Localize("DebugLogsCopied", saved.path));
    }

    void OnClickClose() {
        Object()->SetActive(false);
        fileNameInput->SetText("");
        descriptionInput->SetText("");
        resultText->SetText("");
    }

private:
    void OnEnable() override { ui::HearTaps(*this, {this, &SaveUI::OnTap}); }
    // Only the result is cleared here. The typed name and description are cleared by OnClickClose,
    // so they outlast the panel being switched off in another way.
    void OnDisable() override { resultText->SetText(""); }

    void OnTap(Ref<ui::UIWidget> widget) {
        if (widget == btnSaveLocally) OnClickSaveLocally();
        if (widget == btnCloseSave) OnClickClose();
    }

    Ref<InputField> fileNameInput;
    Ref<InputField> descriptionInput;
    Ref<Text> resultText;
    Ref<ui::UIWidget> btnSaveLocally;
    Ref<ui::UIWidget> btnCloseSave;
};
REGISTER(SaveUI);

/// The list of captured lines. A change of the level switches shows at the next rebuild.
class LogUIManager : public ui::UI {
    COMPONENT(LogUIManager, UI, list, scrollRect, logToggle, warningToggle, errorToggle,
              searchInput, btnRefresh, btnSave, btnClear, btnTop, btnBottom, btnConsole, logDetails,
              saveUI, logBackgroundColor, warningBackgroundColor, errorBackgroundColor, countText)

public:
    // Rebuilds the list from a fresh copy of the captured lines. An empty argument means the text
    // now in the search field, so InitLogs("") keeps a search that is typed there. Lines captured
    // later do not show until the next call.
    void InitLogs(std::string searchString) {
        if (searchString.empty()) searchString = searchInput->GetText();
        logs = LogManager::Instance().GetLogs(GetSelectedLogTypes(), searchString);
        countText->SetText(core::Localize("DebugLogsCount", logs.size()));
        // `logs` must be replaced before this, because OnFill looks its rows up there by index.
        list->Show(int(logs.size()), {this, &LogUIManager::OnFill});
    }

    // Builds the mask that GetLogs takes: Log and Error on give 1 | 4 = 5. With all three off the
    // mask is 0, which lets no line through.
    int GetSelectedLogTypes() const {
        return (logToggle->IsOn() ? int(CapturedLogType::Log) : 0) |
               (warningToggle->IsOn() ? int(CapturedLogType::Warning) : 0) |
               (errorToggle->IsOn() ? int(CapturedLogType::Error) : 0);
    }

    Color GetColorForLogType(CapturedLogType type) const {
        if (type == CapturedLogType::Warning) return warningBackgroundColor;
        if (type == CapturedLogType::Log) return logBackgroundColor;
        return errorBackgroundColor;
    }

private:
    void OnInitialize() override {
        searchInput->onValueChanged.Add(this, &LogUIManager::OnSearchInput);
        // The first fill, without which the list would stay empty until a search or a button.
        InitLogs("");
    }

    void OnFill(Ref<GameObject> cell, int index) {
        const LogData& line = logs.at(index);
        cell->GetComponent<LogInfoUI>()->UpdateUI(GetColorForLogType(line.logType), line);
    }

    void OnSearchInput(const std::string& input) { InitLogs(input); }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnRefresh) {
            // The field is emptied first, since InitLogs("") would otherwise pick the old search
            // up from it again.
            searchInput->SetText("");
            InitLogs("");
        } else if (widget == btnClear) {
            // Empties the shared store, so a later export lacks these lines too. The on-screen
            // console keeps the lines it has already taken, as they are in its own queue. The
            // search text stays and applies to the rebuilt list.
            LogManager::Instance().ClearLogs();
            InitLogs("");
        } else if (widget == btnSave) {
            saveUI->SetActive(true);
        } else if (widget == btnConsole) {
            ToggleLogConsole();
        } else if (widget == btnTop) {
            // A vertical position of 0 is the top of the list and 1 the bottom.
            scrollRect->SetNormalizedPosition({0, 0});
        } else if (widget == btnBottom) {
            scrollRect->SetNormalizedPosition({0, 1});
        } else if (const auto row = widget->Object()->GetComponent<LogInfoUI>()) {
            // The tapped widget was none of the buttons but a row. Its own copy of the line is
            // used, so no index into `logs` is needed, and the panel takes the row's colour.
            logDetails->ShowUI(row->full.info, row->full.stackstrace, row->Colour());
        }
    }

    Ref<RecyclingList> list;
    Ref<ScrollView> scrollRect;
    Ref<Toggle> logToggle;
    Ref<Toggle> warningToggle;
    Ref<Toggle> errorToggle;
    Ref<InputField> searchInput;
    Ref<ui::UIWidget> btnRefresh;
    Ref<ui::UIWidget> btnSave;
    Ref<ui::UIWidget> btnClear;
    Ref<ui::UIWidget> btnTop;
    Ref<ui::UIWidget> btnBottom;
    Ref<ui::UIWidget> btnConsole;
    Ref<LogDetailsUI> logDetails;
    Ref<GameObject> saveUI;
    Ref<Text> countText;
    Color logBackgroundColor{1, 1, 1, 1};
    Color warningBackgroundColor{1, 0.9f, 0.6f, 1};
    Color errorBackgroundColor{1, 0.75f, 0.72f, 1};
    // The lines of the last InitLogs call, in list order; a cell's index is an index into this.
    std::vector<LogData> logs;
};
REGISTER(LogUIManager);

}  // namespace corvane::debug
