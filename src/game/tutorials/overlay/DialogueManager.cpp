#include "game/tutorials/overlay/DialogueManager.h"

#include "engine/input/EventSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/records/PlayerProfile.h"
#include "game/tutorials/overlay/Highlight.h"
#include "game/tutorials/sequences/FTUEEntity.h"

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

/// A picture that the guide's bubble leaves in sight where it can, as it does the texts: what a
/// popup shows beside the words she says about it.
class KeepInSight : public Component {
    COMPONENT(KeepInSight, Component)
};

/// The guide's speech bubble.
class DialogueScreenUIController : public Component {
    COMPONENT(DialogueScreenUIController, Component, interactionReceiver, dialogueText,
              dialogueParent, popIn, tapToContinue, overlay, xCellCount, yCellCount,
              itemToFlipArray)

public:
    void SetData(const DialogueData& value) {
        data = value;
        placed.reset();
        frames = 0;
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
    /// Often while the screen beneath settles, then now and then: the window may be resized.
    void LateUpdate() override {
        if (++frames < kSettlingFrames || frames % kSettlingFrames == 0) Place();
    }
    static constexpr int kSettlingFrames = 30;
    int frames = 0;

    void ShowText() { dialogueText->SetText(TextOf(data)); }

    /// In its authored cell, unless that covers a highlighted spot or something worth reading:
    /// then where it covers the least of that, beside the spots and never over one, moving as
    /// little as it can and shrinking only where no place of full size will do.
    void Place() {
        // Too small yet to be measured: it waits in its cell.
        if (popIn && std::min(popIn->Scale().x, popIn->Scale().y) < kSmallestMeasured) {
            if (!placed) PlaceAt({data.xIndex, data.yIndex}, 1);
            return;
        }
        const std::vector<Rect> spots = SpotsInSight();
        const std::vector<Rect> sights = SightsBeside();
        const Rect view = Screen::ViewRect();
        const Vec2 authored = Vec2(data.xIndex, data.yIndex);
        // Moving the bubble changes none of its pictures, and growing it grows them alike: they
        // are measured once, where it stands, for every place and size.
        const Rect standing =
            BubbleRect(dialogueParent->Object()->GetComponentsInChildren<Image>());
        const Vec2 standingAt = dialogueParent->WorldPosition();
        const float standingScale = dialogueParent->Scale().x;
        const Vec2 low = standing.Min() - standingAt;
        const Vec2 high = standing.Max() - standingAt;

        struct Choice {
            Vec2 at{0, 0};
            float scale = 1;
            float covered = std::numeric_limits<float>::infinity();
            float moved = 0;
        };
        // A place that hides more than its rival already does has lost, and need not be measured
        // further.
        const auto judge = [&](Vec2 at, float scale,
                               const std::optional<Choice>& rival) -> std::optional<Choice> {
            PlaceAt(at, scale);
            const Vec2 centre = dialogueParent->WorldPosition();
            const float grown = scale / standingScale;
            const Rect bubble = Rect::FromCorners(centre + low * grown, centre + high * grown);
            if (bubble.Intersection(view) != bubble) return std::nullopt;
            if (std::ranges::any_of(spots, [&](const Rect& spot) { return spot.Overlaps(bubble); }))
                return std::nullopt;
            float covered = 0;
            for (const Rect& sight : sights) {
                const Rect hidden = sight.Intersection(bubble);
                if (!hidden.IsEmpty()) covered += hidden.width * hidden.height;
                if (rival && covered > rival->covered) return std::nullopt;
            }
            return Choice{at, scale, covered, glm::distance(at, authored)};
        };
        const auto better = [](const Choice& a, const Choice& b) {
            if (a.covered != b.covered) return a.covered < b.covered;
            if (a.scale != b.scale) return a.scale > b.scale;
            return a.moved < b.moved;
        };

        std::optional<Choice> best;
        // One that hides nothing is beaten only by a larger one, or one of its size nearer the
        // authored cell.
        const auto cannotBeat = [&](Vec2 at, float scale) {
            if (!best || best->covered != 0) return false;
            return scale < best->scale ||
                   (scale == best->scale && glm::distance(at, authored) >= best->moved);
        };
        // It stays while nothing is better.
        if (placed) best = judge(placed->at, placed->scale, std::nullopt);
        // Whole columns first; where none of them leaves everything in sight, quarter columns too,
        // as rows are.
        const auto search = [&] {
            for (const float scale : kScales) {
                for (const float step : {1.f, 0.25f}) {
                    for (float row = 0; row < yCellCount; row += 0.25f) {
                        for (float column = 0; column < xCellCount; column += step) {
                            if (cannotBeat({column, row}, scale)) continue;
                            const auto choice = judge({column, row}, scale, best);
                            if (choice && (!best || better(*choice, *best))) best = choice;
                        }
                    }
                    if (best && best->covered == 0) return;
                }
            }
        };
        search();
        if (!best) best = Choice{authored, 1};
        placed = Placement{best->at, best->scale};
        PlaceAt(best->at, best->scale);
    }

    /// Where the guide points.
    static std::vector<Rect> SpotsInSight() {
        std::vector<Rect> spots;
        for (const auto& highlight : FindObjectsOfType<Highlight>())
            spots.push_back(highlight->GetTransform()->WorldRect());
        return spots;
    }

    /// What the player may want to read or watch while the guide speaks: every text on the screen
    /// but her own, every station that holds food and every picture kept in sight.
    std::vector<Rect> SightsBeside() const {
        std::vector<Rect> sights;
        const auto own = GetComponentsInChildren<Text>(true);
        for (const auto& text : FindObjectsOfType<Text>()) {
            if (text->GetText().empty() || std::ranges::count(own, text) > 0) continue;
            sights.push_back(EventSystem::ScreenRectOf(text->Object()));
        }
        for (const auto& entity : FindObjectsOfType<FTUEEntity>()) {
            const auto held = entity->Object()->GetComponentsInChildren<FTUEEntity>();
            if (held.size() > 1) sights.push_back(EventSystem::ScreenRectOf(entity->Object()));
        }
        for (const auto& picture : FindObjectsOfType<KeepInSight>())
            sights.push_back(EventSystem::ScreenRectOf(picture->Object()));
        std::erase_if(sights, &Rect::IsEmpty);
        return sights;
    }

    /// The bubble of these pictures as it stands once it has popped in.
    Rect BubbleRect(const std::vector<Ref<Image>>& images) const {
        Rect bubble;
        for (const auto& image : images) {
            const Rect rect = image->GetTransform()->WorldRect();
            bubble = bubble.IsEmpty() ? rect : bubble.Union(rect);
        }
        const Vec2 grown = popIn ? popIn->Scale() : Vec2(1, 1);
        const Vec2 centre = dialogueParent->WorldPosition();
        return Rect::FromCorners(centre + (bubble.Min() - centre) / grown,
                                 centre + (bubble.Max() - centre) / grown);
    }

    /// At a cell of the grid, counted from the top left; rows may be fractions.
    void PlaceAt(Vec2 at, float scale) {
        const Vec2 view = Screen::ViewSize();
        const Vec2 cell = view / Vec2(xCellCount, yCellCount);
        const Vec2 centre = cell * (at + 0.5f) - view / 2.f;
        dialogueParent->SetPosition({centre.x, -centre.y});
        dialogueParent->SetScale(scale);
    }

    static constexpr float kSmallestMeasured = 0.2f;
    /// Smaller than this, her words would be too small to read.
    static constexpr float kScales[] = {1.f, 0.85f, 0.75f};

    struct Placement {
        Vec2 at;
        float scale;
    };
    std::optional<Placement> placed;

    Ref<GameObject> interactionReceiver;
    Ref<Text> dialogueText;
    Ref<Transform> dialogueParent;
    Ref<Transform> popIn;  ///< grows the bubble as it appears
    Ref<GameObject> tapToContinue;
    Ref<GameObject> overlay;
    int xCellCount = 1;
    int yCellCount = 1;
    std::vector<Ref<Transform>> itemToFlipArray;
    DialogueData data;
};

REGISTER(KeepInSight);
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
