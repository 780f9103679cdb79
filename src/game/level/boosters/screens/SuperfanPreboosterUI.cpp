/*
 * Lets the player look through the superfans before a level, switch one on, and take it along at
 * the start. OnInitialize finds the wallet and prepares its data, and Update then keeps choosing
 * between three views: locked, invite, or the character page. Scrolling moves the highlighted
 * index, while the toggle records the selected one. ActivateSuperfanOnStart spends a gift and
 * passes the result to the superfan system.
 */
#include "game/level/boosters/screens/SuperfanPreboosterUI.h"

#include "game/analytics/public/AnalyticsSignals.h"
#include "game/core/localization/Localize.h"
#include "game/core/network/NetworkUtility.h"
#include "game/core/time/TimeText.h"
#include "game/core/ui/UIWidget.h"
#include "game/level/public/ISuperfanSystem.h"
#include "game/level/public/ISuperfanWallet.h"

namespace corvane::level {

using ui::WidgetState;

REGISTER(SuperfanPreboosterUI);

namespace {

bool IsOnline() { return NetworkUtility::IsInternetConnection(); }

/// Marks the first unused gift of this character as used; false if there is none.
bool ConsumeGift(persistence::SuperfanData& data, SuperfanType type) {
    // A gift stays in the wallet after use; its sentTime in consumedFansIds is what marks it as
    // spent. The change is only in memory until the caller saves the data.
    for (const auto& gift : data.superfanWallet) {
        if (gift.TryGetSuperfanType("characterId") != static_cast<int>(type)) continue;
        if (std::ranges::count(data.consumedFansIds, gift.sentTime) > 0) continue;
        data.consumedFansIds.push_back(gift.sentTime);
        return true;
    }
    return false;
}

}  // namespace

void SuperfanPreboosterUI::OnInitialize() {
    wallet = DependencyResolver::Resolve<ISuperfanWallet>();
    if (!wallet) return Object()->SetActive(false);

    tglSuperFan->onValueChanged.Add(this, &SuperfanPreboosterUI::UpdateSuperfanTgl);
    for (const auto& arrow : {btnScrollLeft, btnScrollRight}) {
        // With one character an arrow would only lead back to it, as (0 + 1) % 1 is 0.
        if (superfanCharacterData.size() == 1) arrow->SetState(WidgetState::DISABLED);
    }
    if (IsOpen()) {
        wallet->Data().GiveDefaultSuperFan("default", wallet->BotIds());
        wallet->Data().playedUnlockSequence = true;
        wallet->SaveData();
        // The answer may change the view later: a failure sets the flag that IsOpen reads, and the
        // next Update shows the lock.
        if (IsOnline()) wallet->Fetch({this, [this](bool success) { hasFetchFailed = !success; }});
        SelectSuperfan(0);
    }
    Update();
}

bool SuperfanPreboosterUI::IsOpen() const {
    return wallet && wallet->IsFeatureAvailable() && wallet->IsClanUnlocked() && !hasFetchFailed;
}

SuperfanType SuperfanPreboosterUI::Highlighted() const {
    return superfanCharacterData.at(highlightedSuperfanIndex).type;
}

void SuperfanPreboosterUI::Update() {
    const bool isOpen = IsOpen();
    // One owned superfan of any type opens the page, so the highlighted one may have a count of 0.
    // The toggle is therefore checked separately below.
    const bool canChoose =
        isOpen && IsOnline() && std::ranges::any_of(superfanCharacterData, [this](const auto& it) {
            return wallet->GetSuperfanWalletCount(it.type) > 0;
        });
    superFanLock->SetActive(!isOpen);
    characterPage->SetActive(canChoose);
    btnInvite->SetActive(isOpen && !canChoose);

    if (canChoose) {
        const int count = wallet->GetSuperfanWalletCount(Highlighted());
        txtSuperFanCount->SetText(core::Localize("BoosterYouHave", count));
        tglSuperFan->SetInteractable(count > 0);
    } else if (isOpen) {
        // The invite is redrawn with each Update, which keeps its countdown moving.
        ShowInvite();
    } else if (!wallet->IsFeatureAvailable() || hasFetchFailed) {
        // A failed fetch shares the message of a feature that is switched off. What remains for
        // the last branch is that the clans are not unlocked yet.
        lockText->SetText(core::Localize("KillswitchDisabled"));
    } else {
        lockText->SetText(core::Localize("ClansV2Description", wallet->ClanUnlockLevel()));
    }
}

void SuperfanPreboosterUI::ShowInvite() {
    const TimeSpan wait = wallet->InviteCooldown();
    const bool isWaiting = wait > TimeSpan{};
    btnInvite->SetState(IsOnline() && !isWaiting ? WidgetState::INTERACTIVE
                                                 : WidgetState::DISABLED);
    // The missing connection is reported before the cooldown, so an offline player sees no
    // countdown.
    if (!IsOnline()) {
        inviteText->SetText(core::Localize("NoInternetText2"));
    } else if (isWaiting) {
        inviteText->SetText(core::Localize("SuperfanInvite") + " " +
                            GetRemainingTimeIn2digit(wait.TotalSeconds()));
    } else {
        inviteText->SetText(core::Localize("V2ClubBoardTabSuperFansInviteSuperFansBtn"));
    }
}

void SuperfanPreboosterUI::OnClick(Ref<ui::UIWidget> widget) {
    if (widget == btnScrollLeft) SelectSuperfan(highlightedSuperfanIndex - 1);
    if (widget == btnScrollRight) SelectSuperfan(highlightedSuperfanIndex + 1);
    if (widget == btnInvite) wallet->OpenInvite(*this);
}

void SuperfanPreboosterUI::SelectSuperfan(int index) {
    const int count = static_cast<int>(superfanCharacterData.size());
    // Adding count keeps the left step from going negative: with 4 characters, going left from 0
    // gives (-1 + 4) % 4 = 3, and right from 3 gives 8 % 4 = 0. The list must not be empty,
    // because count is the divisor.
    highlightedSuperfanIndex = (index + count) % count;
    const auto& shown = superfanCharacterData.at(highlightedSuperfanIndex);
    for (const auto& it : superfanCharacterData) it.characterSkeleton->SetActive(&it == &shown);
    // Setting the toggle with a notification would call UpdateSuperfanTgl and change the selection
    // by mere scrolling. An empty selection equals no index, so the toggle then shows off.
    tglSuperFan->SetIsOnWithoutNotify(selectedSuperfanIndex == highlightedSuperfanIndex);
    nameText->SetText(core::Localize(shown.nameKey));
    tooltipText->SetText(core::Localize(shown.tooltipKey));

    auto& introduced = wallet->Data().unlockSequencePlayedCharacters;
    const std::string id = ToString(static_cast<int>(shown.type));
    const bool isNew = std::ranges::count(introduced, id) == 0;
    // Switching the effect off first ends the one of the character shown before. It comes on only
    // for a type not yet in the saved list, hence once for each.
    superFanUnlockVfx->SetActive(false);
    if (!isNew) return;
    superFanUnlockVfx->SetActive(true);
    introduced.push_back(id);
    wallet->SaveData();
}

void SuperfanPreboosterUI::UpdateSuperfanTgl(bool isOn) {
    selectedSuperfanIndex = isOn ? std::optional(highlightedSuperfanIndex) : std::nullopt;
}

void SuperfanPreboosterUI::ActivateSuperfanOnStart() {
    auto* system = DependencyResolver::Resolve<ISuperfanSystem>();
    if (!system || !wallet) return;
    // ConsumeGift must stay last: the conditions before it stop the chain, so no gift is spent
    // unless the superfan can really be taken.
    const bool isTaken =
        IsOpen() && tglSuperFan->IsOn() && IsOnline() && ConsumeGift(wallet->Data(), Highlighted());
    // Without a spent gift the level gets the debug superfan, which is None unless the developer
    // panel has set it.
    system->activatedSuperfanId = isTaken ? Highlighted() : debugSuperfan;
    if (isTaken) wallet->SaveData();
    const std::string who(isTaken ? EnumName(Highlighted()) : "not equipped");
    Fire(analytics::CustomAWSAnalytics{"superfan_usage", {isTaken ? "yes" : "no", who}, {}});
}

}  // namespace corvane::level
