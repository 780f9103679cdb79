/*
 * Turns clan records, emblem names and failed calls into what the player sees. Emblems go from
 * JSON to a pair of sprite names, and from there to sprites looked up in the shared ClanEmblems
 * asset; the card combines such an emblem with texts built by the helpers below. Missing pieces
 * have a fallback: an unknown place, an empty description or an error without a message key still
 * gives a readable text. The card reads ClanSystem and ClanLiveOpsData each time it is shown and
 * keeps no copy of them.
 */
#include "game/clans/screens/ClanLooks.h"

#include "game/clans/core/ClanSystem.h"
#include "game/clans/public/ClanLiveOpsData.h"
#include "game/core/localization/Localize.h"
#include "game/persistence/economy/RewardCatalogue.h"
#include "game/persistence/economy/RewardLooks.h"
#include "game/persistence/remote/DataController.h"
#include "game/ui/public/GenericPopups.h"

namespace corvane::clans {

REGISTER(ClanEmblemView);
REGISTER(ClanEmblems);
REGISTER(ClanCardView);

namespace {

Ref<Sprite> Named(const std::vector<Ref<Sprite>>& sprites, const std::string& name) {
    for (const auto& sprite : sprites) {
        if (!sprite || name.empty()) continue;
        const std::string& full = sprite->Name();
        // Accepts the full name or its last part after a slash: "lion" finds "icons/lion" but not
        // "icons/sealion". If two folders hold the same short name, the one listed first wins. An
        // empty name finds nothing.
        if (full == name || (full.size() > name.size() && full.ends_with("/" + name))) {
            return sprite;
        }
    }
    return nullptr;
}

}  // namespace

Ref<ClanEmblems> ClanEmblems::Me() { return persistence::DataController<ClanEmblems>::Data(); }

Ref<Sprite> ClanEmblems::Icon(const std::string& name) const { return Named(icons, name); }

Ref<Sprite> ClanEmblems::Background(const std::string& name) const {
    return Named(backgrounds, name);
}

void ClanEmblemView::Show(const std::string& emblemJson) {
    // A clan without an emblem has the default; one whose emblem is not ours shows no picture.
    Show(EmblemObject::Parse(emblemJson.empty() ? ClanLiveOpsData::Me()->DefaultEmblemSpriteJson
                                                : emblemJson));
}

void ClanEmblemView::Show(const EmblemObject& emblem) {
    const auto emblems = ClanEmblems::Me();
    const auto bg = emblems->Background(emblem.BackgroundSprite);
    const auto sign = emblems->Icon(emblem.IconSprite);
    // Ground and sign are handled separately, so an emblem with only one known name still shows
    // that half. A missing half is hidden, or a reused view would keep the picture of the clan it
    // showed before.
    background->SetActive(static_cast<bool>(bg));
    icon->SetActive(static_cast<bool>(sign));
    if (bg) background->SetSprite(bg);
    if (sign) icon->SetSprite(sign);
}

void ClanCardView::Show(const Clan& clan, const std::string& emblemJson) {
    const auto liveOps = ClanLiveOpsData::Me();
    const auto& meta = ClanSystem::Me().meta;
    emblem->Show(emblemJson);
    clanName->SetText(clan.Name);
    clanDescription->SetText(clan.Description.empty() ? core::Localize("ClanNoDescription")
                                                      : clan.Description);
    clanTrophies->SetText(std::to_string(clan.GetScore(liveOps->scoreIdForClanTrophies)));
    // Reads like "12/30". While meta is not there, Capacity is given 0 as the general maximum.
    clanMembers->SetText(
        Format("{0}/{1}", clan.MemberCount, clan.Capacity(meta ? meta->MaxClanMembers : 0)));
    clanLocation->SetText(LocationText(clan.Location));
    clanType->SetText(TypeText(clan.Type));
    if (clanMinimum) clanMinimum->SetText(std::to_string(clan.MinRequiredScore));
}

std::string LocationText(int locationId) {
    for (const auto& location : ClanSystem::Me().locations) {
        if (location.id == locationId) {
            // The location's own name is the fallback for a key without a text.
            return core::LocalizeOr(location.localizationKey, location.name);
        }
    }
    // An id that is not in the list, or a list that is still empty, reads as worldwide.
    return core::Localize("ClanLocationWorldwide");
}

std::string TypeText(ClanTypes type) {
    // Every type other than Open reads as closed.
    return core::Localize(type == ClanTypes::Open ? "ClanTypeOpen" : "ClanTypeClosed");
}

bool IsConnectionFailure(const ClanAnswer& answer) {
    // Both conditions are needed: a fault code means that the services did answer, whatever the
    // message key says.
    return answer.faultCode == 0 && answer.message.messageKey == "ErrorMsg4";
}

std::string FailureText(const ClanAnswer& answer) {
    // A delivered answer that did not fit is none of the known failures.
    const backend::ErrorText error =
        answer.message.messageKey.empty() ? backend::ErrorText{"ErrorMsg3", ""} : answer.message;
    // The code goes in where the text has a {0}. With code "17", "Error {0}" becomes "Error 17"
    // and stays so, while "Try again", which has no place for it, becomes "Try again - 17" through
    // the next line.
    std::string text = Replace(core::Localize(error.messageKey), "{0}", error.code);
    if (!error.code.empty() && !Contains(text, error.code)) text += " - " + error.code;
    return text;
}

void ShowErrorPopup(const ClanAnswer& answer, Action<> onClose) {
    ui::ShowMessage(
        {.title = "ClanErrorTitle",
         .message = answer.message.messageKey.empty() ? "ErrorMsg2" : answer.message.messageKey,
         .onClose = std::move(onClose),
         .errorCode = answer.message.code});
}

void ShowErrorPopup(const backend::Result& result, Action<> onClose) {
    // A call that could not be sent has no ClanAnswer, so its message key and code are derived
    // from the result itself.
    const auto text = backend::GetMessageForError(result);
    ui::ShowMessage({.title = "ClanErrorTitle",
                     .message = text.messageKey,
                     .onClose = std::move(onClose),
                     .errorCode = text.code});
}

void FillRewards(const Ref<GameObject>& holder, const Template<Component>& cell,
                 const std::string& rewardId) {
    // The old cells go first, so the holder can be filled again for another group without mixing
    // the two. A group with no rewards leaves it empty.
    holder->DestroyChildren();
    for (const economy::Reward& reward : economy::RewardsOf(rewardId)) {
        if (reward.type == economy::RewardType::None) continue;
        const Ref<Component> made = cell.Instantiate(holder);
        if (const auto icon = made->Object()->GetComponentInChildren<Image>()) {
            // A reward without an icon leaves the cell with the picture it has from the template.
            // Image and text are both looked up, so a cell may lack either.
            if (const auto sprite = economy::RewardIcon(reward)) icon->SetSprite(sprite);
        }
        if (const auto text = made->Object()->GetComponentInChildren<Text>())
            text->SetText(economy::RewardQuantityText(reward));
    }
}

}  // namespace corvane::clans
