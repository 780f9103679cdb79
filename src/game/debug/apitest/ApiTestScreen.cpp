// A developers' screen for calling the backend's APIs by hand: pick one, fill its fields, add
// fields of your own, run it through the game's own services client and read its answer.

#include "engine/host/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/public/ApiCatalog.h"
#include "game/core/localization/Localize.h"
#include "game/core/ui/UI.h"
#include "game/debug/apitest/ApiTest.h"
#include "game/debug/public/DebugAccess.h"

namespace corvane::debug {

class TestUIManager;

/// One API of the list.
class ApiButton : public Component {
    // The label is optional, hence the null check in Setup; a button without one still works,
    // since a click reads myApiInfo.
    COMPONENT(ApiButton, Component, Optional(eventName))

public:
    void Setup(int index, backend::ApiListing api) {
        this->index = index;
        myApiInfo = std::move(api);
        Object()->SetName(myApiInfo.id);
        if (eventName) eventName->SetText(ButtonLabel(myApiInfo.id));
    }

    int index = 0;
    backend::ApiListing myApiInfo;

private:
    Ref<Text> eventName;
};
REGISTER(ApiButton);

/// One key and the value typed for it.
class CustomInput : public Component {
    COMPONENT(CustomInput, Component, label, input, placeholder)

public:
    // The type only limits what the field accepts while typing; it is not stored, and GetValue
    // returns text in every case.
    void Setup(const std::string& customData, FieldDataTypes dataType) {
        key = customData;
        label->SetText(customData);
        placeholder->SetText(core::Localize("DebugApiValueFor", customData));
        Object()->SetName(customData);
        using Content = InputField::ContentType;
        // The keyboard has no decimal mode: a decimal takes any text, so that "-1.5" can be typed.
        input->contentType = dataType == FieldDataTypes::IntegerNumber  ? Content::Integer
                             : dataType == FieldDataTypes::Alphanumeric ? Content::Alphanumeric
                                                                        : Content::Standard;
    }

    const std::string& GetKey() const { return key; }
    std::string GetValue() const { return input->GetText(); }

private:
    Ref<Text> label;
    Ref<InputField> input;
    Ref<Text> placeholder;
    // Kept apart from the label, so the payload and the row search do not depend on the text
    // shown.
    std::string key;
};
REGISTER(CustomInput);

class TestUIManager : public ui::UI {
    COMPONENT(TestUIManager, UI, eventButtonHolder, eventButtonTemplate, dataItemHolder,
              dataItemTemplate, apiName, keyInfo, resultText, btnExecute, btnAddField,
              btnRemoveField, btnCopyResult, fields)

public:
    // Rows of the previous API are destroyed first, including those added by hand, so that none of
    // them slips into the new payload. The last answer stays on screen until another replaces it.
    void SetupEventCustomData(const backend::ApiListing& api) {
        selectedApi = api;
        apiName->SetText(api.id);
        DestroyRows();
        for (const CustomFieldInfoP& field : fields->FieldsOf(api.id))
            AddNewCustomField(field.fieldName, field.type);
        ButtonInteractions();
    }

    void OnExecuteButton() {
        // Access is asked for again at the moment of the call, so a screen left open cannot run an
        // API once the tools have been switched off.
        if (!selectedApi || !DebugEnabled()) return;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const auto& row : dataItems) {
            // Values are read here and not while typing, so the payload holds what the fields show
            // at the press. An empty value is still sent; only an empty key is dropped.
            if (row) rows.emplace_back(row->GetKey(), row->GetValue());
        }
        // The returned result only tells whether the call could start; the backend's own answer
        // arrives through ApiResponse.
        const backend::Result result = backend::ApiEventInvoker::Invoke(
            selectedApi->apiEvent, {this, &TestUIManager::ApiResponse}, BuildPayload(rows));
        const std::string line =
            "Api " + selectedApi->apiName + " is Exectuted Result " + result.Name() + ".";
        Log::Write(result.IsOk() ? Log::Level::Info : Log::Level::Warning, "ApiTest", line);
        // A call that could not start has no answer to wait for: say why on the screen as well.
        if (!result.IsOk()) ShowAnswer(Format("<color=#c0392b>{0}</color>", line));
    }

    void ApiResponse(bool isSuccess, const backend::ApiAnswer& answer) {
        ShowAnswer(DescribeAnswer(isSuccess, answer));
    }

private:
    void OnInitialize() override {
        keyInfo->onValueChanged.Add(this, &TestUIManager::OnKeyValueChanged);
        int index = 0;
        for (backend::ApiListing& api : backend::ListApis()) {
            // Disabled APIs get no button but still advance the index, so it remains the position
            // in the full list: with the second of three disabled, the buttons carry 0 and 2.
            if (api.isEnabled) {
                const Ref<ApiButton> button = eventButtonTemplate.Instantiate(eventButtonHolder);
                button->Setup(index, std::move(api));
            }
            ++index;
        }
        // Puts the screen in its starting state: nothing chosen, no rows, and the buttons that
        // need a selection switched off.
        ClearApiSelection();
    }

    // The four fixed buttons are compared first; any other widget counts only if its object
    // carries an ApiButton, and is otherwise ignored.
    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == btnExecute) return OnExecuteButton();
        if (widget == btnAddField) return OnAddNewCustomField();
        if (widget == btnRemoveField) return OnRemoveExistingCustomField();
        if (widget == btnCopyResult) return Clipboard::SetText(resultText->GetText());
        if (const auto button = widget->Object()->GetComponent<ApiButton>())
            SetupEventCustomData(button->myApiInfo);
    }

    void OnKeyValueChanged(const std::string&) { ButtonInteractions(); }

    void OnAddNewCustomField() {
        const std::string key = CleanKey(keyInfo->GetText());
        // Keys are unique among the rows, as the payload can hold each only once. With "playerid"
        // present, typing "player id" adds nothing, because the key is cleaned before the search.
        if (key.empty() || FindRow(key) != dataItems.end()) return;
        AddNewCustomField(key, FieldDataTypes::Standard);
    }

    // Works on the catalogue's rows as well as on those added by hand, so a predefined field can
    // be left out of a call.
    void OnRemoveExistingCustomField() {
        const auto row = FindRow(CleanKey(keyInfo->GetText()));
        if (row == dataItems.end()) return;
        // The object goes first, while the iterator still leads to it; erasing alone would leave
        // the row visible on the screen.
        Destroy((*row)->Object());
        dataItems.erase(row);
    }

    void AddNewCustomField(const std::string& key, FieldDataTypes type) {
        const Ref<CustomInput> row = dataItemTemplate.Instantiate(dataItemHolder);
        row->Setup(key, type);
        // Keeps the order of creation, which is also the order in which BuildPayload reads the
        // rows.
        dataItems.push_back(row);
    }

    // Returns the end iterator when no row has the key, and passes over empty references, so
    // callers must compare with end() before using the result.
    std::vector<Ref<CustomInput>>::iterator FindRow(const std::string& key) {
        return std::ranges::find_if(dataItems,
                                    [&](const auto& row) { return row && row->GetKey() == key; });
    }

    void DestroyRows() {
        for (const auto& row : dataItems) {
            if (row) Destroy(row->Object());
        }
        dataItems.clear();
    }

    void ClearApiSelection() {
        selectedApi.reset();
        // A localisation key here, whereas a chosen API shows its raw id through SetText.
        apiName->SetKey("DebugApiNone");
        resultText->SetText("");
        DestroyRows();
        ButtonInteractions();
    }

    // The text is set before the buttons are refreshed, because the copy button is usable only
    // while there is text to copy.
    void ShowAnswer(const std::string& text) {
        resultText->SetText(text);
        ButtonInteractions();
        Log::Info("ApiTest", "Api Response: " + text);
    }

    // Derives each button's state afresh from the selection, the typed key and the answer. Call it
    // after changing any of these, or the buttons keep their former state.
    void ButtonInteractions() {
        using ui::WidgetState;
        const auto usable = [](bool is) {
            return is ? WidgetState::INTERACTIVE : WidgetState::NOT_INTERACTIVE;
        };
        // The cleaned key is tested, so a field holding nothing but spaces leaves both row buttons
        // off.
        const bool hasKey = selectedApi && !CleanKey(keyInfo->GetText()).empty();
        btnAddField->SetState(usable(hasKey));
        btnRemoveField->SetState(usable(hasKey));
        btnExecute->SetState(usable(selectedApi.has_value()));
        btnCopyResult->SetState(usable(!resultText->GetText().empty()));
    }

    Ref<GameObject> eventButtonHolder;
    Template<ApiButton> eventButtonTemplate;
    Ref<GameObject> dataItemHolder;
    Template<CustomInput> dataItemTemplate;
    Ref<Text> apiName;
    Ref<InputField> keyInfo;
    Ref<Text> resultText;
    Ref<ui::UIWidget> btnExecute;
    Ref<ui::UIWidget> btnAddField;
    Ref<ui::UIWidget> btnRemoveField;
    Ref<ui::UIWidget> btnCopyResult;
    Ref<ApiTestCatalog> fields;
    // Empty until an API button is clicked. It is a copy of the button's listing, so the choice
    // does not hang on the button.
    std::optional<backend::ApiListing> selectedApi;
    std::vector<Ref<CustomInput>> dataItems;
};
REGISTER(TestUIManager);

}  // namespace corvane::debug
