#include "game/tutorials/overlay/DialogueManager.h"

#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/tutorials/overlay/Highlight.h"

namespace corvane::tutorials {

namespace {

constexpr char kNamePlaceholder[] = "<PlayerName>";
constexpr char kDefaultName[] = "Nell";

std::string TextOf(const DialogueData& data) {
    std::string text = core::LocalizeOr(data.dialogueID, data.dialogue);
    if (text.find("{0}") != std::string::npos) {
        int index = 0;
        for (const auto& value :
             FTUEDynamicDialogueDataHolder::Me().GetDialogueData(data.dialogueID)) {
            text = Replace(text, "{" + ToString(index++) + "}", value);
        }
    }
    const std::string& name = persistence::profileRecord->playerName;
    return Replace(text, kNamePlaceholder, name.empty() ? kDefaultName : name);
}

}  // namespace

/// The guide's speech bubble.
class DialogueScreenUIController : public Component {
    COMPONENT(DialogueScreenUIController, Component, interactionReceiver, dialogueText,
              dialogueParent, tapToContinue, overlay, xCellCount, yCellCount, itemToFlipArray)

public:
    void SetData(const DialogueData& value) {
        data = value;
        ShowText();
        Place();
        tapToContinue->SetActive(data.tapToContinue);
        interactionReceiver->SetActive(data.tapToContinue);
        overlay->SetActive(data.showOverlay);
        for (const auto& item : itemToFlipArray) item->SetScale({data.flip ? -1 : 1, 1});
    }

private:
    void OnEnable() override {
        Subscribe<core::OnLanguageChanged>(&DialogueScreenUIController::ShowText);
    }
    void LateUpdate() override { Place(); }  // the window may be resized

    void ShowText() { dialogueText->SetText(TextOf(data)); }

    /// In its authored cell, unless that covers a highlighted spot: then in the nearest row
    /// above or below that leaves every spot in sight.
    void Place() {
        std::vector<Rect> spots;
        for (const auto& highlight : FindObjectsOfType<Highlight>())
            spots.push_back(highlight->GetTransform()->WorldRect());
        const auto covers = [&] {
            Rect bubble;
            for (const auto& image : dialogueParent->Object()->GetComponentsInChildren<Image>())
                bubble = bubble.IsEmpty() ? image->GetTransform()->WorldRect()
                                          : bubble.Union(image->GetTransform()->WorldRect());
            return std::ranges::any_of(spots,
                                       [&](const Rect& spot) { return spot.Overlaps(bubble); });
        };
        for (int step = 0; step < 2 * kRowsOnScreen; ++step) {
            const int row = data.yIndex + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
            if (step > 0 && (row < kFirstRow || row >= kFirstRow + kRowsOnScreen)) continue;
            PlaceAt(row);
            if (!covers()) return;
        }
        PlaceAt(data.yIndex);
    }

    void PlaceAt(int row) {
        const Vec2 view = Screen::ViewSize();
        const Vec2 cell = view / Vec2(xCellCount, yCellCount);
        const Vec2 centre = cell * (Vec2(data.xIndex, row) + 0.5f) - view / 2.f;
        dialogueParent->SetPosition({centre.x, -centre.y});
    }

    /// The rows in which the whole bubble is on screen.
    static constexpr int kFirstRow = 1;
    static constexpr int kRowsOnScreen = 7;

    Ref<GameObject> interactionReceiver;
    Ref<Text> dialogueText;
    Ref<Transform> dialogueParent;
    Ref<GameObject> tapToContinue;
    Ref<GameObject> overlay;
    int xCellCount = 1;
    int yCellCount = 1;
    std::vector<Ref<Transform>> itemToFlipArray;
    DialogueData data;
};

REGISTER(DialogueScreenUIController);
REGISTER(DialogueManager);

void DialogueManager::ShowDialogue(const DialogueData& data) {
    if (!bubble) bubble = Template<DialogueScreenUIController>("GuideBubble").Instantiate(this);
    bubble->SetData(data);
}

void DialogueManager::ShowDialogueForDuration(const DialogueData& data, float duration,
                                              Action<> onClosed) {
    if (IsOpen()) return;
    ShowDialogue(data);
    After(duration, [this, onClosed] {
        if (!IsOpen()) return;
        CloseDialogue();
        onClosed();
    });
}

void DialogueManager::CloseDialogue() {
    if (bubble) DestroyImmediate(bubble->Object());
}

bool DialogueManager::IsOpen() const { return static_cast<bool>(bubble); }

}  // namespace corvane::tutorials
