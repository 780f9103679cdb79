// Logging in, and linking the identities that lead to a player.

#include "engine/support/Strings.h"
#include "services/accounts/AccountService.h"
#include "services/accounts/Passwords.h"
#include "services/accounts/SocialNetwork.h"
#include "services/cloud/Players.h"

namespace corvane::services {
namespace {

using enum ClientCall::Access;

constexpr std::size_t kShortestPassword = 8;
constexpr int kPasswordFailuresPerAccount = 10;
constexpr int kPasswordFailuresPerAddress = 50;

// The key lets an identity lead to one player at most, while a player may have many identities.
// The index serves the searches by player in DetachAll and ProfileOf.
const Schema schema(R"(
    CREATE TABLE IF NOT EXISTS identities (provider TEXT, userId TEXT, player TEXT NOT NULL, PRIMARY KEY (provider, userId));
    CREATE INDEX IF NOT EXISTS identitiesByPlayer ON identities (player);)");

/// One kind of identity, and the names of its three calls.
struct Provider {
    // The kind decides how an input is treated. Device and custom ids are fingerprinted and looked
    // up themselves, while a token is first exchanged for the user it belongs to. Only devices may
    // be linked more than once per player.
    enum Kind { Device, CustomId, Token };

    const char* name;
    Kind kind;
    const char* input;
    const char* loginCall;
    const char* linkCall;
    const char* unlinkCall;
};

// The first name is stored in every identity row and shown to players as the platform, so changing
// one would cut existing identities off from their players.
constexpr Provider kProviders[] = {
    {"AndroidDevice", Provider::Device, "AndroidDeviceId", "LoginWithAndroidDeviceID",
     "LinkAndroidDeviceID", "UnlinkAndroidDeviceID"},
    {"IOSDevice", Provider::Device, "DeviceId", "LoginWithIOSDeviceID", "LinkIOSDeviceID",
     "UnlinkIOSDeviceID"},
    {"Custom", Provider::CustomId, "CustomId", "LoginWithCustomID", "LinkCustomID",
     "UnlinkCustomID"},
    {"Facebook", Provider::Token, "AccessToken", "LoginWithFacebook", "LinkFacebookAccount",
     "UnlinkFacebookAccount"},
    {"Apple", Provider::Token, "IdentityToken", "LoginWithApple", "LinkApple", "UnlinkApple"},
};

/// What is kept of a device id or a custom id, each enough to log in: its fingerprint. A custom id
/// that enciphers an account id stands for the account, however it was enciphered.
std::string StoredId(Services& services, const Provider& provider, const std::string& given) {
    // The id of a social user is kept plain, because FindSocialUsers searches for it as the client
    // gives it.
    if (provider.kind == Provider::Token) return given;
    if (provider.kind == Provider::CustomId) {
        // Two different encipherments of account 42 both become the fingerprint of "account 42",
        // and so find the same row.
        if (const auto account = AccountIn(services, given))
            return Fingerprint("account " + *account);
    }
    return Fingerprint(given);
}

/// The identity that the call has proved, as it is stored.
std::string ProvenId(const Call& call, const Provider& provider) {
    const std::string given = call.Text(provider.input);
    // This comes before any lookup, so a custom id that this device may not use is refused whether
    // or not a player is linked to it.
    if (provider.kind == Provider::CustomId &&
        !MayUseCustomId(call.services, given, call.deviceId)) {
        Refuse(Code::NotAuthorized, "This account has not been verified on this device.");
    }
    if (provider.kind != Provider::Token) return StoredId(call.services, provider, given);
    std::string user = SocialUserOf(call.database, given);
    if (user.empty()) Refuse(Code::InvalidFacebookToken, "The access token is not valid.");
    return user;
}

// An identity that nobody has linked answers an empty text, which the callers test for.
std::string OwnerOf(const Call& call, const char* provider, const std::string& id) {
    return call.database
        .Value("SELECT player FROM identities WHERE provider = ?1 AND userId = ?2", {provider, id})
        .AsString();
}

// An identity that already has an owner moves to the new player without a word, so callers must
// settle the question of ownership first.
void Attach(const Call& call, const char* provider, const std::string& id,
            const std::string& player) {
    call.database.Run("REPLACE INTO identities VALUES (?1, ?2, ?3)", {provider, id, player});
}

// The call is taken by value because its player is set here. ProfileOf and AccountInfoOf compare
// against that player, and would leave out the private parts of the answer if it were not set.
Json Welcome(Call call, const std::string& player, bool isNew) {
    call.player = player;
    // This is read before the update below, so LastLoginTime tells of the previous login and is
    // empty at the first. The profile in the payload is read after it and shows the present login.
    const Json lastLogin =
        call.database.Value("SELECT lastLogin FROM players WHERE id = ?1", {player});
    call.database.Run("UPDATE players SET lastLogin = ?2 WHERE id = ?1", {player, Now()});
    const Json entity = Json::Object({{"Id", player}, {"Type", "title_player_account"}});
    return Json::Object({{"PlayFabId", player},
                         {"SessionTicket", OpenSession(call.database, player)},
                         {"NewlyCreated", isNew},
                         {"LastLoginTime", IsoTime(lastLogin)},
                         {"EntityToken", Json::Object({{"Entity", entity}})},
                         {"InfoResultPayload", CombinedInfoOf(call, player)}});
}

// The identity is proved first and only then looked up. An unknown one makes a new player only if
// the client asked for CreateAccount; otherwise nothing is stored.
Json LogIn(const Provider& provider, const Call& call) {
    const std::string id = ProvenId(call, provider);
    const std::string owner = OwnerOf(call, provider.name, id);
    if (!owner.empty()) return Welcome(call, owner, false);
    if (!call.body["CreateAccount"].AsBool()) Refuse(Code::AccountNotFound, "User not found");
    const std::string player = CreatePlayer(call.database);
    Attach(call, provider.name, id, player);
    return Welcome(call, player, true);
}

// The number of removed rows tells Link and Unlink whether the player had such an identity.
int DetachAll(const Call& call, const Provider& provider) {
    return call.database.Run("DELETE FROM identities WHERE provider = ?1 AND player = ?2",
                             {provider.name, call.player});
}

// A player can have many devices, but only one identity of each other kind.
Json Link(const Provider& provider, const Call& call) {
    const std::string id = ProvenId(call, provider);
    const std::string owner = OwnerOf(call, provider.name, id);
    // Linking one's own identity again succeeds and changes nothing. It has to be settled before
    // the detaching below, which would otherwise count this very identity as another one.
    if (owner == call.player) return {};

    const bool isForced = call.body["ForceLink"].AsBool();
    // With ForceLink the identity is taken from its present owner, by the REPLACE in Attach.
    if (!owner.empty() && !isForced) {
        Refuse(provider.kind == Provider::CustomId ? Code::LinkedIdentifierAlreadyClaimed
                                                   : Code::LinkedAccountAlreadyClaimed,
               "Another player has linked this identity.");
    }
    // The test of the kind stands first so that linking a device never detaches the others. With
    // ForceLink, a player who has custom id A and links B ends up with B alone.
    if (provider.kind != Provider::Device && DetachAll(call, provider) > 0 && !isForced) {
        Refuse(Code::AccountAlreadyLinked, "This player has linked another identity of this kind.");
    }
    Attach(call, provider.name, id, call.player);
    return {};
}

// A token identity is removed by player alone, as there is at most one and no fresh token is
// needed. Devices and custom ids are named by the request and hashed the same way as when they
// were linked. The player is part of the condition, so somebody else's id counts as not linked.
Json Unlink(const Provider& provider, const Call& call) {
    int count = 0;
    if (provider.kind == Provider::Token) {
        count = DetachAll(call, provider);
    } else {
        const std::string id = StoredId(call.services, provider, call.Text(provider.input));
        count = call.database.Run(
            "DELETE FROM identities WHERE provider = ?1 AND userId = ?2 AND player = ?3",
            {provider.name, id, call.player});
    }
    if (count == 0) Refuse(Code::AccountNotLinked, "This identity is not linked.");
    return {};
}

// The player's row must exist already, because it is only updated here. Register therefore calls
// CreatePlayer first.
void AddPassword(const Call& call, const std::string& player) {
    Database& database = call.database;
    const std::string username = call.Text("Username");
    const std::string email = call.Text("Email");
    const std::string password = call.Text("Password");
    if (password.size() < kShortestPassword) Refuse(Code::InvalidParams, "Password is too short.");
    // The user name stays null until it is set here, so a player can do this only once.
    if (!database.Value("SELECT username FROM players WHERE id = ?1", {player}).IsNull()) {
        Refuse(Code::AccountAlreadyLinked, "This player has a user name.");
    }
    // The column ignores the case of ASCII letters, so "Anna" is taken once "anna" exists. Asking
    // beforehand gives the client a precise code, where the UNIQUE constraint would only make the
    // update fail.
    if (!database.Value("SELECT 1 FROM players WHERE username = ?1", {username}).IsNull()) {
        Refuse(Code::UsernameNotAvailable, "The user name is taken.");
    }
    if (!database.Value("SELECT 1 FROM players WHERE email = ?1", {email}).IsNull()) {
        Refuse(Code::EmailAddressNotAvailable, "The e-mail address is taken.");
    }
    const std::string stored = ProtectPassword(password);
    database.Run("UPDATE players SET username = ?2, email = ?3, password = ?4 WHERE id = ?1",
                 {player, username, email, stored});
    // This row lists the password login among the player's linked accounts. LogInWithPassword does
    // not use it, but reads the players table.
    Attach(call, "PlayFab", player, player);
}

Json Register(const Call& call) {
    const std::string player = CreatePlayer(call.database);
    AddPassword(call, player);
    call.database.Run("UPDATE players SET displayName = ?2 WHERE id = ?1",
                      {player, call.OptionalText("DisplayName")});
    return Welcome(call, player, true);
}

Json LogInWithPassword(const Call& call) {
    // Lower case makes "Anna" and "ANNA" share one count of failures. The search itself ignores
    // case anyway.
    const std::string username = engine::ToLower(call.Text("Username"));
    const std::string password = call.Text("Password");
    Attempts& failures = call.services.failedLogins;
    const std::string byAccount = "user " + username;
    const std::string byAddress = Attempts::AddressKey(call.address);
    // This stands before the password check, so while the block lasts even the right password is
    // refused. Either count is enough to block.
    if (failures.IsBlocked(byAccount, kPasswordFailuresPerAccount) ||
        failures.IsBlocked(byAddress, kPasswordFailuresPerAddress)) {
        Refuse(Code::APIClientRequestRateLimitExceeded,
               "Too many wrong passwords. Please try again later.");
    }
    const Json player =
        call.database.Row("SELECT id, password FROM players WHERE username = ?1", {username});
    // An unknown user name has no refusal of its own: its missing password goes through the same
    // check.
    if (!IsPassword(password, player["password"].AsString())) {
        // Each failure counts twice, once for the name and once for the address, so many names
        // tried from one address add up as well.
        failures.Fail(byAccount);
        failures.Fail(byAddress);
        Refuse(Code::InvalidUsernameOrPassword, "Invalid username or password");
    }
    return Welcome(call, player["id"].AsString(), false);
}

/// Device ids and custom ids were once kept as they were given.
void HashStoredIds(Services& services) {
    for (const Provider& provider : kProviders) {
        if (provider.kind == Provider::Token) continue;
        for (const Json& row : services.database.Rows(
                 "SELECT rowid, userId FROM identities WHERE provider = ?1", {provider.name})) {
            const std::string id = StoredId(services, provider, row["userId"].AsString());
            // The row is found by its rowid because the userId is the very thing that changes.
            services.database.Run("UPDATE identities SET userId = ?2 WHERE rowid = ?1",
                                  {row["rowid"], id});
        }
    }
}

// This must run only once on a database. A second run would take fingerprints of the fingerprints,
// and no device or custom id would find its player again.
const Migration hashIds("hashed login ids", &HashStoredIds);

// Anyone marks the calls that come before there is a session. AddUsernamePassword goes without it,
// since it works on the player of the call.
const ClientCall calls[] = {
    {"RegisterPlayFabUser", &Register, Anyone},
    {"LoginWithPlayFab", &LogInWithPassword, Anyone},
    {"AddUsernamePassword",
     [](const Call& call) {
         AddPassword(call, call.player);
         return Json::Object({{"Username", call.Text("Username")}});
     }},
    {"SendAccountRecoveryEmail",
     [](const Call&) -> Json {
         // The lambda has to name its return type, because it returns nothing from which Json
         // could be deduced.
         Refuse(Code::ServiceUnavailable, "These services send no e-mail.");
     },
     Anyone},
};

// The ClientCall objects are temporaries, so it is constructing them that matters. Each bound
// function holds its own copy of the provider. Only the login call is open to Anyone, as linking
// and unlinking need a player.
bool ServeProviders() {
    for (const Provider& provider : kProviders) {
        ClientCall(provider.loginCall, std::bind_front(&LogIn, provider), Anyone);
        ClientCall(provider.linkCall, std::bind_front(&Link, provider));
        ClientCall(provider.unlinkCall, std::bind_front(&Unlink, provider));
    }
    return true;
}

// The constant exists for its initializer, which runs ServeProviders while the program's static
// objects are set up. The providers are constexpr and so are ready by then.
const bool areProvidersServed = ServeProviders();

}  // namespace
}  // namespace corvane::services
