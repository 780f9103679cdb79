/*
 * Shows the sheets that simulated platform services request and passes the player's choice back as
 * a plain string. SheetPresenter listens for requests, creates the named template and hands the
 * request to Open, which fills in texts, pictures and disabled buttons. A tap answers with the
 * tapped widget's name, the back key with backAnswer, and a timed sheet with endAnswer once its
 * seconds have run out. Answer handles them all: it either reports and leaves the sheet open, or
 * closes it and then reports.
 */
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/states/BackButtonManager.h"
#include "game/core/ui/UI.h"
#include "game/core/ui/UIWidget.h"
#include "platform/simulation/Simulation.h"

namespace corvane::monetization {
namespace {

/// The screen of a simulated ad network, store or consent service, above all of the game's.
class SimulatedSheet : public ui::UI {
    COMPONENT(SimulatedSheet, UI, backAnswer, endAnswer, seconds, passingAnswers, doneKey,
              Optional(progressBar))

public:
    void Open(const platform::SheetRequest& request) {
        onAnswer = request.onAnswer;
        for (const auto& [name, text] : request.texts) {
            Object()->Find(name)->GetComponent<Text>()->SetText(text);
        }
        for (const auto& [name, picture] : request.pictures) {
            // A picture that can't be loaded leaves the template's own in place.
            if (const auto sprite = Resources::Load<Sprite>(picture)) {
                Object()->Find(name)->GetComponent<Image>()->SetSprite(sprite);
            }
        }
        for (const std::string& name : request.disabledButtons) {
            const Ref<GameObject> button = Object()->Find(name);
            button->GetComponent<Button>()->SetInteractable(false);
            if (!doneKey.empty()) button->GetComponentInChildren<Text>()->SetKey(doneKey);
        }
    }

private:
    void OnEnable() override {
        SetExclusive();
        flow::BackButtonManager::AddSelfBackButtonHandler(this, {this, &SimulatedSheet::OnBackKey},
                                                          flow::BackLayer::Overlay);
        if (seconds > 0) StartRoutine(Play());
    }

    Routine Play() {
        // Counts unscaled time, so a paused game clock does not hold the sheet up; at 1.5 of 6
        // seconds the bar gets 0.25.
        for (float played = 0; played < seconds; played += Clock::UnscaledDeltaTime()) {
            progressBar->SetValue(played / seconds);
            co_await NextFrame();
        }
        Answer(endAnswer);
    }

    void OnClick(Ref<ui::UIWidget> widget) override { Answer(widget->Name()); }

    bool OnBackKey() {
        if (!backAnswer.empty()) Answer(backAnswer);
        return true;
    }

    void Answer(const std::string& answer) {
        if (std::ranges::count(passingAnswers, answer)) return onAnswer(answer);
        RemoveExclusive();
        SetActive(false);
        Destroy(Object());
        // The callback is moved out of the member before it runs, and the sheet is already
        // inactive, so a handler that requests another sheet finds this one out of the way.
        std::exchange(onAnswer, {})(answer);
    }

    std::string backAnswer;  ///< empty: the back key does nothing
    std::string endAnswer;   ///< given by itself after `seconds`
    float seconds = 0;
    std::vector<std::string> passingAnswers;  ///< buttons that leave it open
    std::string doneKey;                      ///< the text of a button that can no longer be tapped
    Ref<Slider> progressBar;
    Action<const std::string&> onAnswer;
};

REGISTER(SimulatedSheet);

/// Opens the sheets that the simulated services ask for.
class SheetPresenter : public Component {
    COMPONENT(SheetPresenter, Component)

    void OnEnable() override {
        Subscribe<platform::SheetRequest>([](const platform::SheetRequest& request) {
            const auto sheet = Template<SimulatedSheet>(request.sheet).Instantiate();
            // A change of scene must not take the sheet away before its service has an answer.
            DontDestroyOnLoad(sheet);
            sheet->Open(request);
        });
    }
};

REGISTER(SheetPresenter);

}  // namespace
}  // namespace corvane::monetization
