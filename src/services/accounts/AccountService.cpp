#include "services/accounts/AccountService.h"

#include <set>

#include "engine/support/Crypto.h"
#include "engine/support/Format.h"
#include "engine/support/Random.h"
#include "engine/support/Regex.h"
#include "engine/support/Strings.h"
#include "services/accounts/Passwords.h"
#include "services/cloud/Call.h"
#include "services/files/RemoteValues.h"

namespace corvane::services {

using namespace engine;

namespace {

constexpr const char* kBase = "/api/ns/customer/affiliatecv";
constexpr const char* kAccountIdPrefix = "CV-";
constexpr const char* kAddressPattern = R"(\A[^@\s]+@[^@\s]+\.[^@\s]+\z)";
constexpr std::size_t kAccountIdBytes = 10;
constexpr std::size_t kShortestPassword = 8;
constexpr std::size_t kCodeDigits = 6;
constexpr int kCodeMinutes = 10;
constexpr int kAttemptsPerCode = 5;
constexpr int kCodesPerHour = 10;
constexpr int kHourSeconds = 3600;

const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS accounts (
        id TEXT PRIMARY KEY, email TEXT UNIQUE, name TEXT, password TEXT, madeOn TEXT, isVerified INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS accountDevices (account TEXT, device TEXT, PRIMARY KEY (account, device));
    CREATE TABLE IF NOT EXISTS codes (
        reference TEXT PRIMARY KEY, account TEXT, code TEXT, sent INTEGER, attemptsLeft INTEGER);)");

HttpResponse Failure(const std::string& message, int status = 400) {
    return JsonResponse(
        Json::Object({{"timestamp", Now()}, {"message", message}, {"errorType", "VALIDATION"}}),
        status);
}

[[noreturn]] void Reject(const std::string& message, int status = 400) {
    throw Refusal{Failure(message, status)};
}

HttpResponse Success(Json reply) {
    reply["timestamp"] = Now();
    reply["status"] = "SUCCESS";
    return JsonResponse(reply);
}

constexpr std::size_t kKeyLength = 16;
constexpr int kPasswordFailuresPerAccount = 10;
constexpr int kPasswordFailuresPerAddress = 50;

std::string KeyOf(Services& services, const char* keyName) {
    const Json value = RemoteValues(services)["EncryptionData"];
    const Json record =
        value.IsString() ? Json::TryParse(value.AsString()).value_or(Json()) : value;
    return record["EncryptionData"][keyName].AsString();
}

/// Each message has a vector of its own, ahead of it.
std::optional<std::string> Decipher(Services& services, const std::string& text) {
    const auto bytes = FromBase64(text);
    return bytes ? AesOpen(*bytes, KeyOf(services, "CvLoginEncryptionKey")) : std::nullopt;
}

std::string SecretField(const Exchange& exchange, const char* name) {
    const auto text = Decipher(exchange.services, exchange.Body()[name].AsString());
    if (!text || text->size() > Call::kLongestText)
        Reject(Format("The field {0} cannot be read.", name));
    return *text;
}

std::string DeviceOf(const Exchange& exchange) {
    const std::string device = platform::FindHeader(exchange.request.headers, "DEVICE_ID");
    if (device.empty()) Reject("The header DEVICE_ID is missing.");
    return Fingerprint(device);
}

Json AccountOf(Database& database, const std::string& address) {
    return database.Row("SELECT * FROM accounts WHERE email = ?1", {ToLower(Trim(address))});
}

bool HasVerifiedOn(Database& database, const Json& account, const std::string& device) {
    return !database
                .Value("SELECT 1 FROM accountDevices WHERE account = ?1 AND device = ?2",
                       {account, device})
                .IsNull();
}

std::string NewCode() {
    constexpr int kUnbiasedBelow = 250;
    std::string code;
    while (code.size() < kCodeDigits) {
        const unsigned char byte = Random::SecureBytes(1)[0];
        if (byte < kUnbiasedBelow) code += static_cast<char>('0' + byte % 10);
    }
    return code;
}

HttpResponse Register(const Exchange& exchange) {
    Database& database = exchange.services.database;
    const std::string address = ToLower(Trim(SecretField(exchange, "emailId")));
    const std::string password = SecretField(exchange, "password");
    if (!Regex::IsMatch(address, kAddressPattern)) Reject("This is not an e-mail address.");
    if (password.size() < kShortestPassword) Reject("The password is too short.");
    if (password != SecretField(exchange, "confirmPassword")) Reject("The passwords differ.");
    if (AccountOf(database, address)["isVerified"].AsInt()) {
        Reject("This e-mail address is already registered. Please log in.", 409);
    }

    // A registration that was never verified gives way, so that a player can start over.
    const std::string id = kAccountIdPrefix + NewSecret(kAccountIdBytes);
    const std::string name = exchange.Body()["firstName"].AsString().substr(0, Call::kLongestText);
    const std::string stored = ProtectPassword(password);
    const std::string device = DeviceOf(exchange);
    database.Run("DELETE FROM accounts WHERE email = ?1", {address});
    database.Run("REPLACE INTO accounts VALUES (?1, ?2, ?3, ?4, ?5, 0)",
                 {id, address, name, stored, device});
    return Success(Json::Object({{"CVID", id}}));
}

HttpResponse SendCode(const Exchange& exchange) {
    Database& database = exchange.services.database;
    const Json account = AccountOf(database, SecretField(exchange, "contactDetail"))["id"];
    if (account.IsNull()) Reject("There is no account with this e-mail address.", 404);
    database.Run("DELETE FROM codes WHERE sent < ?1", {Now() - kHourSeconds});
    if (database.Value("SELECT count(*) FROM codes WHERE account = ?1", {account}).AsInt() >=
        kCodesPerHour) {
        Reject("Too many codes were asked for. Please try again later.", 429);
    }
    const std::string reference = NewSecret();
    database.Run("UPDATE codes SET attemptsLeft = 0 WHERE account = ?1", {account});
    database.Run("INSERT INTO codes VALUES (?1, ?2, ?3, ?4, ?5)",
                 {reference, account, NewCode(), Now(), kAttemptsPerCode});
    return Success(
        Json::Object({{"referenceId", reference}, {"message", "A code is on its way."}}));
}

HttpResponse VerifyCode(const Exchange& exchange) {
    Database& database = exchange.services.database;
    const std::string given = SecretField(exchange, "otp");
    const std::string reference = exchange.Body()["referenceId"].AsString();
    const Json sent = database.Row(R"(SELECT account, code FROM codes JOIN accounts ON id = account
                                      WHERE reference = ?1 AND attemptsLeft > 0 AND sent > ?2)",
                                   {reference, Now() - kCodeMinutes * 60});
    if (sent.IsNull()) Reject("This code is no longer valid. Please ask for a new one.");
    if (!SecretsMatch(given, sent["code"].AsString())) {
        // Answered, not thrown: the spent attempt must be kept.
        database.Run("UPDATE codes SET attemptsLeft = attemptsLeft - 1 WHERE reference = ?1",
                     {reference});
        return Failure("The code is not correct.");
    }
    database.Run("UPDATE codes SET attemptsLeft = 0 WHERE reference = ?1", {reference});
    database.Run("UPDATE accounts SET isVerified = 1 WHERE id = ?1", {sent["account"]});
    database.Run("REPLACE INTO accountDevices VALUES (?1, ?2)",
                 {sent["account"], DeviceOf(exchange)});
    return Success(
        Json::Object({{"customer_id", sent["account"]}, {"message", "The code is verified."}}));
}

/// The simulated mailbox. It opens for the account's own devices, and elsewhere for its password.
HttpResponse ReadMailbox(const Exchange& exchange) {
    Database& database = exchange.services.database;
    const Json body = exchange.Body();
    const Json account = AccountOf(database, body["address"].AsString());
    const std::string device = DeviceOf(exchange);
    const bool isOwnDevice =
        account["madeOn"].AsString() == device || HasVerifiedOn(database, account["id"], device);
    if (!isOwnDevice) {
        Attempts& failures = exchange.services.failedLogins;
        const std::string byAccount = "mailbox " + account["id"].AsString();
        const std::string byAddress = Attempts::AddressKey(exchange.request.peer);
        if (failures.IsBlocked(byAccount, kPasswordFailuresPerAccount) ||
            failures.IsBlocked(byAddress, kPasswordFailuresPerAddress)) {
            Reject("Too many wrong passwords. Please try again later.", 429);
        }
        if (!(body["password"].IsString() &&
              IsPassword(body["password"].AsString(), account["password"].AsString()))) {
            failures.Fail(byAccount);
            failures.Fail(byAddress);
            Reject("This mailbox needs its password.", 401);
        }
    }
    const auto messages = database.Rows(
        "SELECT code, sent, CAST(?2 AS INTEGER) AS validMinutes FROM codes WHERE account = ?1 "
        "ORDER BY rowid DESC",
        {account["id"], kCodeMinutes});
    return Success(Json::Object({{"messages", ArrayOf(messages)}}));
}

/// What a request asks, whatever vectors its secret fields were enciphered with.
std::string SenderOf(const Exchange& exchange) {
    return services::SenderOf(
        exchange, [](const Exchange& exchange, const std::string& name, const Json& value) {
            static const std::set<std::string> secrets{"emailId", "password", "confirmPassword",
                                                       "contactDetail", "otp"};
            const auto text = secrets.contains(name) && value.IsString()
                                  ? Decipher(exchange.services, value.AsString())
                                  : std::nullopt;
            return text ? "secret " + Json(*text).Dump() : value.Dump();
        });
}

const Route routes[] = {
    {"POST", kBase + std::string("/unsec/register"), &Register, &SenderOf},
    {"POST", kBase + std::string("/unsec/sendOtp"), &SendCode, &SenderOf},
    {"POST", kBase + std::string("/unsec/verifyOtp"), &VerifyCode, &SenderOf},
    {"POST", kBase + std::string("/v1/unsec/send/login/otp"), &SendCode, &SenderOf},
    {"POST", kBase + std::string("/v1/unsec/verify/login/otp"), &VerifyCode, &SenderOf},
    {"POST", "/mailbox", &ReadMailbox, &SenderOf},
};

}  // namespace

std::optional<std::string> AccountIn(Services& services, const std::string& customId) {
    auto account = Decipher(services, customId);
    if (!account || !account->starts_with(kAccountIdPrefix)) {
        // The form that older versions stored, deciphered by a key that no longer leaves here.
        const std::string key = KeyOf(services, "DataStoringEncryptionKey");
        const auto bytes = FromBase64(customId);
        account = bytes && key.size() == kKeyLength ? AesDecrypt(*bytes, key, key) : std::nullopt;
    }
    if (!account || !account->starts_with(kAccountIdPrefix)) return std::nullopt;
    return account;
}

bool MayUseCustomId(Services& services, const std::string& customId, const std::string& deviceId) {
    const auto account = AccountIn(services, customId);
    return !account || HasVerifiedOn(services.database, *account, Fingerprint(deviceId));
}

}  // namespace corvane::services
