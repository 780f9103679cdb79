/*
 * Carries the account login between the screens, the login services and the backend, and keeps the
 * account's details on the device. Requests to the services encipher their private fields with
 * ForService and leave through Send, while Store and Stored use the device's own cipher. LogInWith
 * saves the account and fires the backend login; the success signal then triggers the write to the
 * cloud. When the game is ready to start, the cloud's record is read back over the stored address
 * and id.
 */
#include "game/account/service/CvLoginHandler.h"

#include "engine/support/Crypto.h"
#include "engine/support/Preferences.h"
#include "engine/support/Regex.h"
#include "game/account/SdkLoginConfig.h"
#include "game/account/login/LoginHandler.h"
#include "game/core/profile/ProfileSignals.h"
#include "game/core/signals/CommonSignals.h"
#include "game/persistence/crypto/Crypto.h"
#include "game/persistence/crypto/EncryptionConfigData.h"
#include "game/persistence/entry/GameModule.h"
#include "game/persistence/store/EncryptionUtility.h"
#include "platform/device/Device.h"

namespace corvane::account {
namespace {

using persistence::CryptoAes;
using persistence::EncryptionConfigData;

constexpr const char* kTag = "CvLogin";
constexpr const char* kPlayerNameKey = "CvLoginPlayerName";
constexpr const char* kEmailKey = "CvLoginEmailId";
constexpr const char* kCvIdKey = "CvLoginCvId";
constexpr const char* kCloudKey = "CvId";
constexpr const char* kMessagingTokenKey = "FirebaseMessagingToken";
constexpr const char* kDummyDeviceToken = "0000-0000-0000-0000";

const EncryptionConfigData::Keys& Keys() {
    return persistence::DataController<EncryptionConfigData>::Data()->EncryptionData;
}

/// Each message has a random vector of its own, so that equal texts never look alike; the
/// services know one account by its id, however it was enciphered. The answer is empty for an
/// empty text, and until the key has arrived.
std::string ForService(const std::string& text) {
    if (text.empty()) return {};
    // A failure to encipher is logged and returns an empty text, so callers cannot tell it from an
    // empty input.
    try {
        return ToBase64(AesSeal(text, Keys().CvLoginEncryptionKey));
    } catch (const std::exception& error) {
        Log::Warning(kTag, error.what());
        return {};
    }
}

/// What older versions stored, with a key that the services no longer hand out.
std::string StoredBefore(const std::string& text) {
    const std::string& key = Keys().DataStoringEncryptionKey;
    try {
        return key.empty() ? "" : CryptoAes(key).DecryptToString(text, key);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

/// On the device, under its own key.
void Store(const char* key, const std::string& text) {
    // An empty text is stored as it is, which lets Stored recognise it without deciphering.
    Preferences::SetString(key, text.empty() ? "" : persistence::EncryptionUtility::Encrypt(text));
}

// Tries the device's cipher first and the older one second. A value read the older way is stored
// again at once, so the next read takes the first path. If neither works, the answer is empty but
// the stored text is left alone, and a later read can try again once the older key is there.
std::string Stored(const char* key) {
    const std::string text = Preferences::GetString(key);
    if (text.empty()) return {};
    if (const auto plain = persistence::EncryptionUtility::Decrypt(text)) return *plain;
    std::string before = StoredBefore(text);
    if (!before.empty()) Store(key, before);
    return before;
}

platform::HttpHeaders CommonHeaders() {
    return {{"Accept-Language", "EN"},
            {"Content-Type", "application/json"},
            {"COUNTRY", backend::LoggedInPlayer().CountryCode()},
            {"DEVICE_ID", platform::Device::UniqueIdentifier()},
            {"DEVICE_TYPE", platform::Device::kPlatform},
            {"CITY", ""},
            {"APP_VERSION", ""}};
}

/// `asks` is what the request asks in the clear: its fields are enciphered anew each time.
void Send(YRApi request, const Json& asks, YRApi::Callback callback) {
    request.asks = asks.Dump();
    request.Call(SdkLoginConfig::Me()->CvLoginHostUrl, CommonHeaders(), callback);
}

void ExecuteCloudScript(const char* function, const Json& parameter, backend::OnData success) {
    backend::BackendCall("ExecuteCloudScript")
        .Taking("FunctionResult")
        .Send(Json::Object({{"FunctionName", function},
                            {"FunctionParameter", parameter},
                            {"GeneratePlayStreamEvent", true}}),
              success, {});
}

// Resolving the module creates the handler, and its constructor makes the subscriptions. Without
// this they would wait until some other code first asked for the handler.
const persistence::GameModule module({.name = "CvLogin",
                                      .forceResolve = [] { CvLoginHandler::Me(); }});

}  // namespace

CvLoginHandler::CvLoginHandler() {
    SignalManager::Subscribe<profile::AccountNameQuery>(
        this, [](profile::AccountNameQuery& query) { query.name = PlayerName(); });
    SignalManager::Subscribe<LoginSuccess>(this, &CvLoginHandler::WriteToCloud);
    // A failed login must not leave the write pending, or the next success, perhaps through the
    // social network, would send this account to the cloud.
    SignalManager::Subscribe<backend::APIFailSignal>(this, [this] { isCloudWriteDue = false; });
    SignalManager::Subscribe<ReadyToStartGame>(this, &CvLoginHandler::ReadFromCloud);
}

bool CvLoginHandler::IsValidEmail(Text address) {
    const std::string run = "[a-z0-9!#$%\\&'*+/=?\\^_`\\{|\\}~\\-]+";
    // A hyphen may stand inside a label but not at its ends: `x-y` fits, `-x` does not. The domain
    // needs at least two labels, so `a@com` fails.
    const std::string label = "[a-z0-9](?:[a-z0-9\\-]*[a-z0-9])?";
    return Regex::IsMatch(address, Format(R"((?i)\A{0}(?:\.{0})*@(?:{1}\.)+{1}\z)", run, label));
}

void CvLoginHandler::RegisterPlayer(Text name, Text email, Text password,
                                    YRApi::Callback callback) {
    // Used twice, in the request and in what it asks, so both describe the same registration. The
    // dummy token fills in while no messaging token is stored.
    const Json details = Json::Object(
        {{"isMarketingPromoChecked", true},
         {"firstName", name},
         {"deviceToken", Preferences::GetString(kMessagingTokenKey, kDummyDeviceToken)}});
    Send(YRApi::Register(ForService(email), ForService(password), details),
         Json::Array({details, email, password}), callback);
}

// The id is not handed to the request itself and goes only into what it asks. The same address
// with ids 1 and 2 therefore gives two different texts there.
void CvLoginHandler::SendOtp(Text email, Text cvId, YRApi::Callback callback) {
    // A registration made anew is another account, whose code is another request.
    Send(YRApi::SendOTP(ForService(email)), Json::Array({email, cvId}), callback);
}

// Only the code is enciphered; the reference id goes along as it is, to tell which sent code is
// meant.
void CvLoginHandler::VerifyOtp(Text referenceId, Text otp, YRApi::Callback callback) {
    Send(YRApi::VerifyOTP(ForService(otp), referenceId), Json::Array({otp, referenceId}), callback);
}

void CvLoginHandler::SendLoginOtp(Text email, YRApi::Callback callback) {
    Send(YRApi::SendLoginOTP(ForService(email)), Json::Array({email}), callback);
}

void CvLoginHandler::VerifyLoginOtp(Text referenceId, Text otp, YRApi::Callback callback) {
    Send(YRApi::VerifyLoginOTP(ForService(otp), referenceId), Json::Array({otp, referenceId}),
         callback);
}

// Goes past Send: the host is empty, the address is not enciphered and `asks` is not set. The
// password field is left out altogether when none is given.
void CvLoginHandler::ReadMailbox(Text email, Text password, YRApi::Callback callback) {
    YRApi request{"/mailbox", Json::Object({{"address", email}})};
    if (!password.empty()) request.Data["password"] = password;
    request.Call("", CommonHeaders(), callback);
}

std::string CvLoginHandler::PlayerName() { return Stored(kPlayerNameKey); }
std::string CvLoginHandler::EmailId() { return Stored(kEmailKey); }
std::string CvLoginHandler::CvId() { return Stored(kCvIdKey); }
void CvLoginHandler::SetPlayerName(Text name) { Store(kPlayerNameKey, name); }

// The account is stored and the flags are set before the signal is fired, because WriteToCloud
// reads the address and id back from the device once the login succeeds.
void CvLoginHandler::LogInWith(Text cvId, Text email, bool rememberMe) {
    Store(kCvIdKey, cvId);
    Store(kEmailKey, email);
    isCloudWriteDue = true;
    rememberMeTicked = rememberMe;

    // Enciphered once and used twice. A second call would give a different text for the same id,
    // and the stored identity would no longer match the one sent.
    const std::string identity = ForService(cvId);
    Preferences::SetString(kStoredCorvaneId, identity);
    Fire(backend::LoginWithSignal{AuthenticationType::CorvaneId,
                                  Json::Object({{kStoredCorvaneId, identity}})});
}

void CvLoginHandler::WriteToCloud() {
    // Clears the flag as it checks it, so one LogInWith leads to at most one write, and successes
    // of other logins pass by.
    if (!std::exchange(isCloudWriteDue, false)) return;
    const Json account =
        Json::Object({{"emailId", EmailId()}, {"cvId", CvId()}, {"isEncrypted", false}});
    ExecuteCloudScript("SetCVIdData",
                       Json::Object({{"data", Json::Object({{kCloudKey, account}})}}), {});
}

void CvLoginHandler::ReadFromCloud() {
    ExecuteCloudScript("GetCVIdData", Json::Object({{"keys", Json::Array({kCloudKey})}}),
                       [](const Json& reply) {
                           const Json& account = reply["Data"][kCloudKey]["Value"];
                           // With no record in the cloud, what the device has stored stays. The
                           // player's name is not part of the record and is not touched either
                           // way.
                           if (!account.IsObject()) return;
                           Store(kEmailKey, account["emailId"].AsString());
                           Store(kCvIdKey, account["cvId"].AsString());
                       });
}

}  // namespace corvane::account
