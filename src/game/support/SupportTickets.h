#pragma once

// What a support ticket carries besides the player's words: who and where the player is, the
// game and the device, the labels of the article read last, and a subject made from the words.

#include <string>
#include <vector>

#include "game/core/Core.h"

namespace corvane::support {

/// The player's figures that a ticket carries.
class MetaDataProviderForCustomerSupport {
public:
    bool HasUserUpdatedLanguage() const;
    /// The language the player chose, else English.
    std::string UserLanguage() const;
    std::string PlayerId() const;
    /// Progress and wallet, a line each.
    std::string GameData() const;
    std::string Environment() const { return "Not Setup yet."; }
    /// The deployment of the configuration, such as "RELEASE".
    std::string AwsConfig() const;
    /// "<game id> with <environment>" of the backend.
    std::string AzureEnvironment() const;
    /// The backend title the game's remote values come from.
    std::string FirebaseProjectId() const;
};

/// A ticket's texts, as the form builds them.
class TicketWriter {
public:
    /// The player's words, then what support needs to know about the player, game and device.
    std::string AddPreFilledInfoInTicketBody(std::string body) const;
    void SaveTagsFromCurrentArticleForTicket(const std::vector<std::string>& labels);
    void ClearSaveTagsFromArticle() { tagsFromLastArticle.clear(); }
    /// Adds the labels of the article read last, once.
    std::vector<std::string> AddTagsInTicketFromLastArticle(std::vector<std::string> tags);
    /// In the game's language: "Ann Smith has requested for Refund" when the form's subject field
    /// is filled in; else "Ann has requested Support about Hello there", with the first line of
    /// the words as far as a title holds, and an address is announced on the next frame.
    std::string GetSubjectOfTicket(const std::string& body, const std::string& userName,
                                   const std::string& email,
                                   const std::string& subjectField = {}) const;
    static bool ValidateEmail(std::string_view email);

private:
    std::string tagsFromLastArticle;
    MetaDataProviderForCustomerSupport provider;
};

/// The fields of a line of comma-separated values; a quoted comma stays in its field, quotes and
/// all.
std::vector<std::string> SplitCsv(std::string_view line);

}  // namespace corvane::support
