// The player's profile: name and role in the clan, the avatar with a picker of the skins the
// player owns, the clan's emblem, and four counters.

#include "engine/ui/Text.h"
#include "game/clans/core/ClanSystem.h"
#include "game/clans/screens/ClanLooks.h"
#include "game/core/localization/Localize.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/ui/TooltipHandler.h"
#include "game/core/ui/UI.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::clans {

namespace {

constexpr char kTag[] = "PlayerProfileView";
constexpr char kDefaultSkin[] = "Normal";

}  // namespace

/// The screen: the player's role in the clan; the name is the profile's own label.
class PlayerProfileView : public ui::UI {
    COMPONENT(PlayerProfileView, UI, playerStatus)

    void OnEnable() override {
        UI::OnEnable();
        UpdateUI();
    }

    void UpdateUI() {
        auto& clans = ClanSystem::Me();
        // Stays null both for a player in no clan and for a role id that the clan system has no
        // entry for; either way the label is blanked below.
        const RoleActionInfo* role = clans.IsInClan() ? clans.Role(clans.RoleId()) : nullptr;
        if (role) {
            const std::string text = core::Localize(role->roleKey);
            // Text equal to its own key is taken as a missing translation, and the label is left
            // blank rather than showing the raw key.
            playerStatus->SetText(text == role->roleKey ? "" : text);
        } else {
            playerStatus->SetText("");
            Log::Info(kTag, std::string(kTag) + " => no role to show");
        }
    }

    Ref<Text> playerStatus;
};
REGISTER(PlayerProfileView);

/// The avatar and the picker of the skins that the player owns.
class PlayerProfileAvatarView : public ui::UI {
    COMPONENT(PlayerProfileAvatarView, UI, nextButton, previousButton, avatarCountText,
              avatarChangeFx, timeToShowFx)

public:
    void NextSkin() {
        // Wraps past the end: with 3 skins, index 2 gives 3 >= 3 and returns to 0. UpdateButton
        // hides the button on the last skin, so the wrap matters to callers of this public method.
        currentIndex = currentIndex + 1 >= std::ssize(skins) ? 0 : currentIndex + 1;
        ChangeSkin();
    }
    void PreviousSkin() {
        // Wraps below the start: with 3 skins, index 0 gives -1 and becomes 2. An index of -1,
        // meaning that no listed skin is selected, also leads to the last skin.
        currentIndex = currentIndex - 1 < 0 ? static_cast<int>(skins.size()) - 1 : currentIndex - 1;
        ChangeSkin();
    }

private:
    void OnInitialize() override {
        // The list is a copy, so putting the default skin in front below changes what the picker
        // offers and not the player's record. After that step the list holds at least one skin,
        // which ChangeSkin relies on.
        skins = persistence::profileRecord->avatarData.availableSkins;
        if (std::ranges::count(skins, kDefaultSkin) == 0) skins.insert(skins.begin(), kDefaultSkin);
        const std::string& selected = persistence::profileRecord->avatarData.SelectedSkin;
        const auto found = std::ranges::find(skins, selected.empty() ? kDefaultSkin : selected);
        // A selected skin that is not in the list gives -1. The counter then reads "0/3" for 3
        // skins, the previous button is hidden, and the next button leads to index 0.
        currentIndex = found == skins.end() ? -1 : static_cast<int>(found - skins.begin());
        UpdateCostumeIndex();
        UpdateButton();
    }

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget == nextButton) NextSkin();
        if (widget == previousButton) PreviousSkin();
    }

    // Both steps come through here once currentIndex is final. UpdateSkin and UpdateButton read
    // that index, so it must be changed before this call.
    void ChangeSkin() {
        ShowParticle();
        UpdateSkin();
        UpdateButton();
    }

    void UpdateCostumeIndex() {
        avatarCountText->SetText(Format("{0}/{1}", currentIndex + 1, skins.size()));
    }

    void UpdateButton() {
        // The size is compared as a signed number because currentIndex may be -1; an unsigned
        // comparison would hide the button then. With 3 skins, next shows at 0 and 1, previous at
        // 1 and 2.
        nextButton->Object()->SetActive(currentIndex < std::ssize(skins) - 1);
        previousButton->Object()->SetActive(currentIndex > 0);
    }

    void ShowParticle() {
        // The routine of an earlier change is stopped first; otherwise its delay, already part
        // spent, would hide the new effect too soon.
        hideFx.Stop();
        // Switched off and on so that an effect still showing is activated afresh.
        avatarChangeFx->SetActive(false);
        avatarChangeFx->SetActive(true);
        hideFx = StartRoutine(HideFx());
    }

    Routine HideFx() {
        co_await Seconds(timeToShowFx);
        avatarChangeFx->SetActive(false);
    }

    void UpdateSkin() {
        // The record is changed and saved before the signal is fired, so listeners that read the
        // record find the new skin.
        persistence::profileRecord->avatarData.SelectedSkin = skins.at(currentIndex);
        persistence::profileRecord.Save();
        Fire(profile::SkinChangedSignal{});
        UpdateCostumeIndex();
    }

    Ref<ui::UIWidget> nextButton;
    Ref<ui::UIWidget> previousButton;
    Ref<Text> avatarCountText;
    Ref<GameObject> avatarChangeFx;
    float timeToShowFx = 2;
    std::vector<std::string> skins;
    int currentIndex = 0;
    RoutineHandle hideFx;
};
REGISTER(PlayerProfileAvatarView);

/// The clan's name on its emblem.
class PlayerProfileClanIconView : public Component {
    COMPONENT(PlayerProfileClanIconView, Component, clanName, emblem)

    void OnEnable() override {
        const ClanData& data = ClanSystem::Me().Data();
        // The clan id decides, not the name: a name left in the data without an id is not shown.
        clanName->SetText(data.clanId.empty() ? "" : data.name);
        // Without emblem data the view is not touched and keeps whatever it showed before.
        if (data.emblemJson && !data.emblemJson->empty()) emblem->Show(*data.emblemJson);
    }

    Ref<Text> clanName;
    Ref<ClanEmblemView> emblem;
};
REGISTER(PlayerProfileClanIconView);

/// Trophies in all clans and in this one, levels won, and superfans sent.
class PlayerStatsView : public Component {
    COMPONENT(PlayerStatsView, Component, lifeTimeTrophies, currentClanTrophie, totalLevelPlayed,
              superfanReceived)

    void OnEnable() override {
        auto& clans = ClanSystem::Me();
        const bool hasClan = clans.IsInClan();
        const ClanData& data = clans.Data();
        // Without a clan both trophy counters read "0" while the help counter is left blank. The
        // levels won come from the game's own record and are shown either way.
        lifeTimeTrophies->SetText(hasClan ? ToString(data.TotalTrophiesCollectedLifetime) : "0");
        currentClanTrophie->SetText(hasClan ? ToString(data.TotalTrophiesCollectedInCurrentClan)
                                            : "0");
        totalLevelPlayed->SetText(
            ToString(persistence::gameDataRecord->analyticsData.levelSuccessTimesTotal));
        superfanReceived->SetText(hasClan ? ToString(data.totalHelpSent) : "");
    }

    Ref<Text> lifeTimeTrophies;
    Ref<Text> currentClanTrophie;
    Ref<Text> totalLevelPlayed;
    Ref<Text> superfanReceived;
};
REGISTER(PlayerStatsView);

/// An "i" that explains a counter.
class ToolTipView : public ui::UI {
    COMPONENT(ToolTipView, UI, toolTipButton, localizedString)

    void OnClick(Ref<ui::UIWidget> widget) override {
        if (widget != toolTipButton) return;
        // Looked up at the tap, so localizedString must hold a localization key and not the
        // finished text.
        toolTipButton->tooltipSetup.Text = core::Localize(localizedString);
        toolTipButton->tooltipSetup.Duration = 3;
        ui::TooltipHandler::Show(toolTipButton, true);
    }

    Ref<ui::UIWidget> toolTipButton;
    std::string localizedString;
};
REGISTER(ToolTipView);

}  // namespace corvane::clans
