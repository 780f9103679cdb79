/*
 * Checks whose save wins when device and cloud differ, and that uploads neither overwrite nor lose
 * progress. A table test asks the decision function directly; the others run the hub against local
 * services, with the fixture playing the second device by writing to the cloud past the local
 * records. A test usually sets up both sides, runs the launch check or a sync, and compares
 * levels, questions and pending keys. Requests are answered over later frames, so the helpers
 * settle before their results are read.
 */
#include "Launch.h"
#include "engine/scene/Frame.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/persistence/records/PlayerProfile.h"

namespace corvane::account {
namespace {

using namespace backend;
using namespace persistence;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// A small record to fill the upload queue with as many keys as a test needs.
struct Note : SyncableData {
    int value = 0;
    FIELDS_WITH_BASE(SyncableData, value)
};

class CloudSave : public Launch {
protected:
    // Saving the record also queues its key for the next upload.
    static void Reach(unsigned level) {
        gameDataRecord->levelProgressData.SetLevel(1, 1, level);
        gameDataRecord.Save();
    }
    static unsigned LocalLevel() { return gameDataRecord->levelProgressData.GetLevel(1, 1); }

    static void Put(const std::string& key, const std::string& text) {
        UpdateDataParameters update;
        update.dataToUpdate[key] = text;
        PlayerData::UpdatePlayerData(update, {}, {});
        Settle();
    }

    // Writes a save and then the device info that names "other" as its last writer. The default of
    // 1000 seconds is past the 300 after which a device counts as idle; a test that wants it still
    // playing passes less.
    static void OtherDeviceUploads(unsigned level, int secondsAgo = 1000,
                                   bool isForceRestore = false) {
        GameData save;
        save.levelProgressData.SetLevel(1, 1, level);
        Put("GameData", ToJson(save).Dump());
        Put(DeviceInfoData::kKey,
            ToJson(DeviceInfoData{"other", Format("upload{0}", level),
                                  Clock::UtcNow().UnixSeconds() - secondsAgo, isForceRestore})
                .Dump());
    }

    static CloudValues Cloud(const std::string& playerId = "") {
        CloudValues found;
        // The empty list of keys asks for all of them, and an empty player id for the player's
        // own. A failed read also leaves the result empty.
        ReadWriteManager::ReadUserOrFriendData(
            playerId, {}, [&](const CloudValues& values) { found = values; }, {});
        Settle();
        return found;
    }
    static unsigned CloudLevel() {
        // Needs a GameData value in the cloud, since value() insists on one.
        return ConflictResult::Of(Cloud()).serverGameData.value().levelProgressData.GetLevel(1, 1);
    }

    static void Sync() {
        Fire<SyncTheDataWithServerSingal>();
        Settle();
    }
};

TEST(ConflictCheck, DecidesWhoseSaveWins) {
    using enum DataPriority;
    // One moment is used for the whole table, so that 299 and 300 seconds fall exactly on either
    // side of the limit.
    const DateTime now = Clock::UtcNow();
    const auto otherDevice = [&](int secondsAgo) {
        return ConflictResult{
            .hasServerData = true,
            .isDataConflicted = true,
            .serverDeviceData = {.lastUpdateTime = now.UnixSeconds() - secondsAgo}};
    };
    ConflictResult restored = otherDevice(1000);
    restored.serverDeviceData.hash = "upload";
    const ConflictResult empty, thisDevice{.hasServerData = true},
        forced{.hasServerData = true, .isForceRestore = true};
    ConflictResult thisDeviceSavedTen = thisDevice;
    thisDeviceSavedTen.serverGameData.emplace().timesSaved = 10;
    // The local side holds the player it belongs to, whether there is a save, whether it was
    // uploaded, the upload it was restored from, and how often it was saved. Against a cloud save
    // counted 10, a local 9 is an older copy and asks, while 11 has simply been played on.
    const struct {
        const char* situation;
        ConflictResult cloud;
        LocalSave local;
        DataPriority expected;
    } cases[] = {
        {"new player", empty, {}, Local},
        {"as last time", thisDevice, {"me", true}, NoActionRequired},
        {"fresh install", otherDevice(0), {}, Server},
        {"played before any login", thisDevice, {"", true, true}, ConflitPopup},
        {"the same, on a second device", otherDevice(0), {"", true}, ConflitPopup},
        {"other device still playing", otherDevice(299), {"me", true}, NoActionRequired},
        {"other device idle", otherDevice(300), {"me", true}, ConflitPopup},
        {"restored from its last upload",
         restored,
         {"me", true, false, "upload"},
         NoActionRequired},
        {"restored from an older upload", restored, {"me", true, false, "older"}, ConflitPopup},
        {"other device's clock far ahead", otherDevice(-9999), {"me", true}, ConflitPopup},
        {"another player's, safe in their cloud", otherDevice(0), {"you", true, true}, Server},
        {"another player's, not uploaded", otherDevice(0), {"you", true, false}, ConflitPopup},
        {"the services forgot the player", empty, {"you", true, true}, Local},
        {"ordered by support", forced, {"me", true}, DataRestore},
        {"an older copy of its last upload",
         thisDeviceSavedTen,
         {"me", true, true, "", 9},
         ConflitPopup},
        {"played on since", thisDeviceSavedTen, {"me", true, false, "", 11}, NoActionRequired},
        {"its progress lost, for the restore", thisDeviceSavedTen, {"me", true}, NoActionRequired},
    };
    for (const auto& [situation, cloud, local, expected] : cases) {
        // The signed-in player is "me", so a save of "you" belongs to somebody else.
        EXPECT_EQ(GetDataPriority(cloud, local, "me", now), expected) << situation;
    }
}

TEST_F(CloudSave, AFailedDownloadWipesNothingAndNothingIsUploadedOverTheCloud) {
    OtherDeviceUploads(9);
    profileRecord->playerAge = 30;
    profileRecord.Save();
    // Refuses only the download of everything, which names no keys; other reads still pass.
    isRefused = [](const std::string& call, const Json& body) {
        return call == "GetUserData" && body["Keys"].Size() == 0;
    };
    RunLaunchCheck();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(profileRecord->playerAge, 30);
    // The game starts, but the save is not yet tied to the player, which is what keeps the sync
    // below from replacing level 9.
    EXPECT_EQ(GameDataManager::PlayerId(), "");

    isRefused = nullptr;
    Sync();
    EXPECT_EQ(CloudLevel(), 9u);
    // With the services back, the next check fetches the save and ties it to the player.
    RunLaunchCheck();
    EXPECT_EQ(LocalLevel(), 9u);
    EXPECT_EQ(GameDataManager::PlayerId(), platform::Cloud::PlayerId());
}

TEST_F(CloudSave, ProgressMadeBeforeAnyLoginIsOnlyReplacedByChoice) {
    OtherDeviceUploads(9);
    Reach(4);
    RunLaunchCheck();
    EXPECT_EQ(questions, 1);
    // The game waits for the answer and starts only after it.
    EXPECT_EQ(starts, 0);

    Fire<UseLocalDataFromConflictSignal>();
    Settle();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(CloudLevel(), 4u);
}

TEST_F(CloudSave, ARestoredSaveLeftAsItWasAsksNothingAtTheNextLaunch) {
    OtherDeviceUploads(9);
    // Killed before anything was uploaded: the cloud still names the other device.
    isRefused = [](const std::string& call, const Json&) { return call == "UpdateUserData"; };
    RunLaunchCheck();
    ASSERT_EQ(LocalLevel(), 9u);
    // Closing the store makes the next launch read the save from disk, as after a restart.
    LocalDataStore::CloseMain();
    isRefused = nullptr;
    RunLaunchCheck();
    EXPECT_EQ(questions, 0);
    // One start for each of the two launches, as the counters run through the whole test.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(LocalLevel(), 9u);
}

TEST_F(CloudSave, AForcedRestoreSkipsABadValueAndHappensOnce) {
    Reach(4);
    // Text that cannot be parsed must not stop the other values from being restored.
    Put("Settings", "{broken");
    OtherDeviceUploads(9, 0, true);
    RunLaunchCheck();
    EXPECT_EQ(LocalLevel(), 9u);

    // If the order to restore were not used up, the second launch would bring level 9 back.
    Reach(10);
    RunLaunchCheck();
    EXPECT_EQ(LocalLevel(), 10u);
}

TEST_F(CloudSave, LeavesTheCloudToADeviceThatIsStillPlaying) {
    RunLaunchCheck();
    // Ten seconds ago is within the 300, so the other device is still playing and this one must
    // not upload.
    OtherDeviceUploads(9, 10);
    Reach(4);
    RunLaunchCheck();
    Sync();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(LocalLevel(), 4u);
    EXPECT_EQ(CloudLevel(), 9u);
}

TEST_F(CloudSave, ARecordChangedDuringItsUploadIsSentAgain) {
    RunLaunchCheck();
    Reach(2);
    Fire<SyncTheDataWithServerSingal>();
    // The upload is under way with level 2, as nothing has settled yet. Its success must not clear
    // the key, or level 3 would never be sent.
    Reach(3);
    Settle();
    EXPECT_EQ(CloudLevel(), 2u);

    hub->SetAutoSyncInterval(5);
    test::RunFor(6);
    EXPECT_EQ(CloudLevel(), 3u);
    EXPECT_THAT(LocalDataStore::Main().PendingKeys(), IsEmpty());
}

TEST_F(CloudSave, AFailedBunchLeavesItsKeysAndTheLaterOnesPending) {
    RunLaunchCheck();
    for (int i = 0; i < 21; ++i) SyncedRecord<Note>(Format("Note{0}", i)).Save();
    isRefused = [](const std::string&, const Json& body) { return body["Data"].Contains("Note9"); };
    Sync();
    // Note9 to Note20 make twelve: the refused bunch and what stood behind it. The nine before
    // them had gone up.
    EXPECT_EQ(LocalDataStore::Main().PendingKeys().size(), 12u);

    isRefused = nullptr;
    Sync();
    EXPECT_TRUE(Cloud().contains("Note20"));
}

TEST_F(CloudSave, AKeyThatNothingUploadsStaysQueuedAndHoldsUpNoOther) {
    RunLaunchCheck();
    // Set directly in the store, so no synced record stands behind the key to upload it.
    LocalDataStore::Main().SetKey("Scratch", Note{});
    Reach(2);
    Sync();
    EXPECT_EQ(CloudLevel(), 2u);
    EXPECT_THAT(LocalDataStore::Main().PendingKeys(), ElementsAre("Scratch"));
}

TEST_F(CloudSave, OthersSeeNeitherTheDeviceIdNorTheProfile) {
    RunLaunchCheck();
    // Taken before the other login, after which it would be the stranger's own id.
    const std::string owner = platform::Cloud::PlayerId();
    test::LogInAs("stranger");
    const CloudValues seen = Cloud(owner);
    EXPECT_TRUE(seen.contains("GameData"));
    EXPECT_FALSE(seen.contains("PlayerProfile") || seen.contains(DeviceInfoData::kKey));
}

TEST_F(CloudSave, ARecordLostWithItsBackupComesBackFromTheCloud) {
    Reach(7);
    RunLaunchCheck();
    LocalDataStore::CloseMain();
    // The backup is spoilt too, so that only the cloud is left to restore from.
    for (const char* file : {"/infos/GameData.bin", "/infos/GameData.bak"})
        WriteFile(Paths::Data() + file, "torn");
    RunLaunchCheck();
    EXPECT_EQ(LocalLevel(), 7u);
    EXPECT_THAT(LocalDataStore::Main().LostKeys(), IsEmpty());
}

TEST_F(CloudSave, AnUploadStopsWhenThePlayerChanges) {
    RunLaunchCheck();
    // Ninety records need many bunches, so the upload is still running when the player changes.
    // The rest must reach neither player's cloud by mistake and stay pending.
    for (int i = 0; i < 90; ++i) SyncedRecord<Note>(Format("Note{0}", i)).Save();
    Fire<SyncTheDataWithServerSingal>();
    hub->loginHandler.LoginOrLink(LoginAPIs::CustomIdLogin,
                                  Json::Object({{"customId", "another"}}));
    Settle();
    Sync();
    EXPECT_THAT(Cloud(), IsEmpty());
    EXPECT_THAT(LocalDataStore::Main().PendingKeys(), Contains("Note89"));
}

TEST_F(CloudSave, AChangeOfPlayerAsksBeforeDroppingWhatCouldNotBeUploaded) {
    RunLaunchCheck();
    hub->loginHandler.LoginOrLink(LoginAPIs::CustomIdLogin,
                                  Json::Object({{"customId", "account"}}));
    Settle();
    RunLaunchCheck();
    Reach(5);

    // From here level 5 exists on this device alone, so taking over the next player's save would
    // lose it.
    isRefused = [](const std::string& call, const Json&) { return call == "UpdateUserData"; };
    hub->loginHandler.Logout(LoginAPIs::CorvaneIdLogin);
    Fire(LoginWithSignal{AuthenticationType::Frictionless, {}});
    Settle();
    Fire<FetchPlayFabDataFromSettings>();
    Settle();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(LocalLevel(), 5u);
}

TEST_F(CloudSave, TheCheckBeforeUploadsAsksInsteadOfOverwriting) {
    RunLaunchCheck();
    hub->readWriteManager.shouldCheckConflictBeforeDataUpload = true;
    // Uploaded after the launch check, so only the check before the upload can notice it.
    OtherDeviceUploads(9);
    Reach(4);
    Sync();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(CloudLevel(), 9u);
}

TEST_F(CloudSave, ClearingTheCloudQuits) {
    RunLaunchCheck();
    Fire<ClearServerDataSignal>();
    EXPECT_TRUE(test::RunUntil(&Frame::IsQuitRequested));
    EXPECT_THAT(Cloud(), IsEmpty());
}

}  // namespace
}  // namespace corvane::account
