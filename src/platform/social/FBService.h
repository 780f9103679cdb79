#pragma once

#include <map>

#include "engine/reflect/Enum.h"
#include "engine/reflect/Fields.h"
#include "platform/social/SocialSdk.h"

namespace corvane::platform {

ENUM(FBResultReasons, Successful, FailedNullResponse, FailedAsUserCancelled, FailedWithError);
ENUM(GiftOption, Ask, Send);

/// The payload of a request that asks for or sends a gift.
struct GiftInfo {
    engine::Json giftItem;
    int count = 1;
    GiftOption askSend = GiftOption::Ask;
    FIELDS(giftItem, count, askSend)
};

struct AppRequestResult {
    std::string requestID;
    std::vector<std::string> receivers;
};

/// A request that waits for the player.
struct GiftRequestItem {
    std::string requestID;
    std::string message;
    std::string senderID;
    std::string senderName;
    GiftInfo info;
};

/// The game's side of the social network: login, profile, friends, requests and gifts. Each
/// operation ends in one of its two callbacks.
class FBService {
public:
    using Failure = engine::Action<FBResultReasons, const std::string& /*error*/>;
    template <class T>
    using Success = engine::Action<const T&>;

    /// On the simulated network.
    static FBService& Me();
    explicit FBService(SocialSdk& sdk) : sdk(sdk) {}

    /// Once it has completed, another call does nothing and does not call back.
    void InitFacebook(engine::Action<> done);
    bool IsLoggedIn() const { return !AccessToken().empty(); }
    std::string AccessToken() const { return sdk.AccessToken(); }

    void Login(engine::Action<> success, Failure failure);
    void Logout() { sdk.LogOut(); }

    /// Blank `fields` stand for the usual ones.
    void RetriveUserInfo(const std::string& fields, Success<engine::Json> success, Failure failure);
    /// One page of records, by user id.
    void RetriveFriendsList(const std::string& fields, int limit, const std::string& nextPage,
                            Success<std::map<std::string, engine::Json>> success, Failure failure);

    void SendRequest(const AppRequestOptions& options, Success<AppRequestResult> success,
                     Failure failure);
    void AskSendGiftItem(AppRequestOptions options, const GiftInfo& gift,
                         Success<AppRequestResult> success, Failure failure);
    void RetriveGiftOrRequestList(Success<std::vector<GiftRequestItem>> success, Failure failure);

    std::vector<std::string> ReadPermission{"email", "public_profile"};
    /// The member of a user's record that holds their id.
    std::string userIdKey = "id";

private:
    SocialSdk& sdk;
    bool isInitialized = false;
};

}  // namespace corvane::platform
