#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"
#include "game/core/Core.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/records/GameData.h"
#include "game/persistence/records/Settings.h"
#include "game/persistence/store/EncryptionUtility.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/persistence/sync/GameDataManager.h"
#include "platform/analytics/AnalyticsLog.h"
#include "support/Scene.h"

namespace corvane::persistence {
namespace {

using namespace testing;

struct Diary : SyncableData {
    int day = 0;
    std::string page;
    FIELDS_WITH_BASE(SyncableData, day, page)
};

const Record<Diary> diary{"Diary", {.shouldEncrypt = true}};

LocalDataStore& Store() { return LocalDataStore::Main(); }
void Relaunch() { LocalDataStore::CloseMain(); }
std::string FileOf(const std::string& name) { return Paths::Data() + "/infos/" + name; }

/// A file's text without its stamp, which names the journal's entry that it came from.
std::string TextIn(const std::string& name) {
    const std::string text =
        EncryptionUtility::Decrypt(ReadFile(FileOf(name)).value_or("")).value_or("");
    return text.substr(text.find('\n') + 1);
}

/// The files of the records' folder, by name.
std::map<std::string, std::string> FilesNow() {
    std::map<std::string, std::string> files;
    for (const std::string& name : ListFiles(FileOf(""))) files[name] = *ReadFile(FileOf(name));
    return files;
}

/// The day that a launch finds in a folder that holds these files.
int DiaryDayIn(const std::map<std::string, std::string>& files) {
    const std::string copy = Paths::Data() + "/copy";
    RemovePath(copy);
    for (const auto& [name, bytes] : files) WriteFile(copy + "/infos/" += name, bytes);
    const LocalDataStore store(copy);
    return Json::Parse(store.StoredText("Diary").value_or("{}"))["day"].AsInt();
}

void WriteDay(int day) {
    diary->day = day;
    diary->page = std::string(5000, static_cast<char>('a' + day % 26));
    diary.Save();
}

void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(LocalDataStore, ValuesAndTheUploadQueueSurviveARelaunch) {
    const DateTime evening(2027, 3, 4, 21, 5, 6);
    WriteDay(3);
    Store().SetKey("flag", true);
    Store().SetKey("number", 1234, {.shouldEncrypt = true});
    Store().SetKey("text", std::string("Žofie"));
    Store().SetKey("date", evening);
    Relaunch();

    EXPECT_EQ(diary->day, 3);
    EXPECT_EQ(diary->lastModifiedTime, Clock::UtcNow().UnixSeconds());
    EXPECT_EQ(Store().StoredText("flag"), "True");
    EXPECT_EQ(Store().GetKey<int>("number"), 1234);
    EXPECT_EQ(Store().GetKey<double>("number"), 1234.0);
    EXPECT_EQ(Store().GetKey<std::string>("text"), "Žofie");
    EXPECT_EQ(Store().GetKey<DateTime>("date"), evening);
    EXPECT_EQ(Store().GetKey("missing", 7), 7);
    EXPECT_THAT(Store().PendingKeys(), ElementsAre("Diary"));

    Store().UnMarkKeys(Store().PendingKeys());
    diary.SaveWithoutUpload();
    Relaunch();
    EXPECT_THAT(Store().PendingKeys(), IsEmpty());
    EXPECT_EQ(Store().GetKey("missing", 8), 7);
}

TEST(LocalDataStore, FilesAreWhatOpensslReadsAndWrites) {
    const std::string openssl =
        "openssl enc -aes-256-cbc -a -A -iv 5077336e4b64375968517a355261324d "
        "-K 477134526d2f5a6238596b4c773250642f58733748764e6333456a3955614266";
    Store().SetKey("ours", std::string("written here"));
    ASSERT_EQ(std::system(
                  (openssl + " -d -in " + FileOf("ours.bin") + " -out " + FileOf("plain")).c_str()),
              0);
    // Whose it is, under which key, and the journal's entry that it came from, come first: a file
    // in another's place is damage.
    const std::string plain = ReadFile(FileOf("plain")).value_or("");
    EXPECT_THAT(plain, StartsWith("\x1e{\"key\":\"ours\",\"owner\":\"\",\"journal\":\""));
    EXPECT_THAT(plain, EndsWith(",\"entry\":1}\nwritten here"));

    ASSERT_EQ(std::system(
                  (R"(printf '{"day":9}' | )" + openssl + " -out " + FileOf("Diary.bin")).c_str()),
              0);
    EXPECT_EQ(diary->day, 9);
}

TEST(LocalDataStore, AKillAtAnyMomentLeavesAWholeRecord) {
    for (int round = 0; round < 25; ++round) {
        const int before = diary->day;
        const pid_t child = fork();
        if (child == 0) {
            for (int day = before;;) WriteDay(++day);  // until it is killed
        }
        usleep(2000 + round * 370);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Relaunch();
        ASSERT_GE(diary->day, before);
        if (diary->day > 0) {
            ASSERT_EQ(diary->page, std::string(5000, 'a' + diary->day % 26));
        }
    }
    EXPECT_THAT(ListFiles(Paths::Data() + "/infos.damaged"), IsEmpty());
}

// A grant and its mark: the gems bought and the transactions remembered.
const Record<int> gems{"Gems"};
const Record<std::vector<int>> granted{"Granted"};

void Grant(int purchase) {
    const Transaction grant;
    gems.Set(*gems + 10);
    granted->push_back(purchase);
    granted.Save();
}

const platform::AnalyticsLog heard("heard");

long Heard(std::string_view event) {
    return std::ranges::count(heard.Read(), Json(event),
                              [](const Json& line) { return line["event"]; });
}

// A grant that tells of itself inside its step, as a feature's reporter does.
void ToldGrant(int purchase) {
    const Transaction grant;
    Grant(purchase);
    heard.Write("granted", Json::Object({{"purchase", purchase}}));
}

TEST(LocalDataStore, SavesMadeTogetherSurviveAKillAllOrNoneAndWhatTheyTellIsHeardOnce) {
    // Thirty kills at least, and more while a busy machine has let too few grants through; every
    // other one while the disk's own thread writes, as in the game, the frames going on meanwhile.
    for (int round = 0; round < 30 || (granted->size() <= 30 && round < 300); ++round) {
        const pid_t child = fork();
        if (child == 0) {
            KeyFiles::WriteInBackground(round % 2 == 1);
            Relaunch();
            for (int purchase = 0;;) {  // until it is killed
                ToldGrant(++purchase);
                Store().TakeWritten();
            }
        }
        usleep(1500 + round * 290);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        Relaunch();
        ASSERT_EQ(*gems, 10 * static_cast<int>(granted->size())) << "round " << round;
        ASSERT_EQ(Heard("granted"), static_cast<long>(granted->size())) << "round " << round;
    }
    EXPECT_GT(granted->size(), 30u);
    // The journal is written where it stands, so a kill as it is written can leave it cut short:
    // it is set aside, and its step never happened. No record's file is ever damaged.
    EXPECT_THAT(ListFiles(Paths::Data() + "/infos.damaged"), Each(StartsWith("__journal.bin.")));
}

TEST(LocalDataStore, AJournalLeftByAKillIsFinishedAtTheNextLaunch) {
    Grant(1);
    Relaunch();
    // As a kill left one written over in place, as older builds kept it, before the files were
    // replaced.
    const LocalFileDataStore files(Paths::Data());
    files.WriteData("__journal", R"({"Gems":"20","Granted":"[1,2]"})");
    const std::string older = ReadFile(FileOf("__journal.bin")).value_or("");
    Relaunch();
    EXPECT_EQ(*gems, 20);
    EXPECT_THAT(*granted, ElementsAre(1, 2));
    EXPECT_NE(ReadFile(FileOf("__journal.bin")), older);  // started anew

    // A damaged one changes nothing, and is set aside.
    Relaunch();
    WriteFile(FileOf("__journal.bin"), "{garbage");
    EXPECT_EQ(*gems, 20);
    EXPECT_TRUE(IsPlainFile(Paths::Data() + "/infos.damaged/__journal.bin.1"));

    // So is a folder in its place, and the steps after it are still written whole.
    Relaunch();
    RemovePath(FileOf("__journal.bin"));
    MakeFolder(FileOf("__journal.bin/inside"));
    Grant(3);
    Relaunch();
    EXPECT_EQ(*gems, 30);
    EXPECT_THAT(*granted, ElementsAre(1, 2, 3));
    EXPECT_TRUE(FolderExists(Paths::Data() + "/infos.damaged/__journal.bin.2"));
}

TEST(LocalDataStore, AJournalPlaysItsWholeEntriesOverTheFilesAndNeverAnOlderOneOverANewerFile) {
    Relaunch();
    WriteDay(1);
    const std::string atOne = FilesNow().at("__journal.bin");
    WriteDay(2);
    const auto atTwo = FilesNow();
    WriteDay(3);
    const auto atThree = FilesNow();
    const std::string& journal = atThree.at("__journal.bin");
    ASSERT_THAT(journal, StartsWith(atTwo.at("__journal.bin")));

    // A kill after the last entry, before its file was replaced: the entry finishes it.
    auto killed = atTwo;
    killed["__journal.bin"] = journal;
    EXPECT_EQ(DiaryDayIn(killed), 3);
    // A kill as the last entry was written: torn, it never happened.
    auto torn = atTwo;
    torn["__journal.bin"] = journal.substr(0, atTwo.at("__journal.bin").size() + 40);
    EXPECT_EQ(DiaryDayIn(torn), 2);
    // A journal cut short at rest after its first entry: the newer file stays as it is.
    auto cut = atThree;
    cut["__journal.bin"] = atOne;
    EXPECT_EQ(DiaryDayIn(cut), 3);
}

TEST(LocalDataStore, AnExceptionInATransactionSavesNoneOfIt) {
    Grant(1);
    try {
        const Transaction grant;
        gems.Set(99);
        granted->push_back(2);
        granted.Save();
        throw std::runtime_error("the goods are out of stock");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(*gems, 10);
    EXPECT_THAT(*granted, ElementsAre(1));
    Relaunch();
    EXPECT_EQ(*gems, 10);
    EXPECT_THAT(*granted, ElementsAre(1));
}

TEST(LocalDataStore, AnExceptionThatLeavesAnInnerStepForgetsOnlyItsSaves) {
    {
        const Transaction outer;
        Grant(1);
        try {
            const Transaction inner;
            Grant(2);
            throw std::runtime_error("one of the group is out of stock");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(*gems, 10) << "the inner step read what the outer one had saved";
        EXPECT_THAT(*granted, ElementsAre(1));
        Grant(3);
    }
    Relaunch();
    EXPECT_EQ(*gems, 20);
    EXPECT_THAT(*granted, ElementsAre(1, 3));
}

TEST(LocalDataStore, WhatWaitsForAStepRunsOnceTheOutermostIsWrittenAndNeverForOneForgotten) {
    std::vector<std::string> told;
    const auto tell = [&told](std::string what) {
        AfterCommit([&told, what] { told.push_back(what); });
    };
    tell("outside");
    {
        const Transaction outer;
        tell("outer");
        {
            const Transaction inner;
            tell("kept inner");
        }
        try {
            const Transaction inner;
            tell("forgotten inner");
            throw std::runtime_error("one of the group is out of stock");
        } catch (const std::runtime_error&) {
        }
        EXPECT_THAT(told, ElementsAre("outside"));
    }
    EXPECT_THAT(told, ElementsAre("outside", "outer", "kept inner"));
    try {
        const Transaction grant;
        tell("failed");
        throw std::runtime_error("the goods are out of stock");
    } catch (const std::runtime_error&) {
    }
    EXPECT_THAT(told, ElementsAre("outside", "outer", "kept inner"));
}

TEST(LocalDataStore, WhatWaitsForTheWholeOfAStepIsToldInItAndNeverForOneForgotten) {
    EXPECT_FALSE(BeforeCommit([] { heard.Write("outside"); }));
    {
        const Transaction outer;
        Grant(1);
        heard.Write("granted");
        {
            const Transaction inner;
            ASSERT_TRUE(BeforeCommit([] { heard.Write("gained"); }));
        }
        try {
            const Transaction inner;
            BeforeCommit([] { heard.Write("forgotten"); });
            throw std::runtime_error("one of the group is out of stock");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Heard("gained"), 0) << "not before the outermost step ends";
    }
    EXPECT_EQ(Heard("outside"), 0);
    EXPECT_EQ(Heard("forgotten"), 0);
    const auto lines = heard.Read();
    const auto gained =
        std::ranges::find(lines, Json("gained"), [](const Json& line) { return line["event"]; });
    ASSERT_NE(gained, lines.end());
    const auto granted =
        std::ranges::find(lines, Json("granted"), [](const Json& line) { return line["event"]; });
    ASSERT_NE(granted, lines.end());
    EXPECT_EQ((*gained)["batch"], (*granted)["batch"]) << "told with the step, kept with it";
}

TEST(LocalDataStore, LinesOfAStepThatAKillLeftAreWrittenOnceAtTheNextLaunch) {
    // As a kill leaves it after the step was on disk: its lines, one of them written already.
    const LocalFileDataStore files(Paths::Data());
    auto line = [](int purchase) {
        return Json::Object(
            {{"log", "heard"},
             {"line", Json::Object({{"event", "granted"},
                                    {"values", Json::Object({{"purchase", purchase}})}})}});
    };
    Json kept = line(1);
    kept["line"]["batch"] = "1.1";
    platform::AnalyticsLog::Send(Json::Array({kept}), "");
    files.WriteData(
        "__toldList",
        Json::Object(
            {{"batches", Json::Array({Json::Object(
                             {{"id", "1.1"}, {"lines", Json::Array({line(1), line(2)})}})})}})
            .Dump());
    const long before = Heard("granted");
    Relaunch();
    Store();
    EXPECT_EQ(Heard("granted"), before + 1) << "the line written before the kill came again";
    Relaunch();
    Store();
    EXPECT_EQ(Heard("granted"), before + 1);
}

TEST(LocalDataStore, WhatIsOwedLeavesOnceWhenSettledOrAtTheNextLaunchAndNeverWhenForgiven) {
    const auto owe = [](const std::string& name) {
        const Transaction grant;
        Grant(1);
        Owe(name, [&name] { heard.Write(name); });
    };
    owe("settled");
    owe("forgiven");
    owe("killed");
    try {
        const Transaction failed;
        Owe("failed", [] { heard.Write("failed"); });
        throw std::runtime_error("the goods are out of stock");
    } catch (const std::runtime_error&) {
    }
    EXPECT_THAT(heard.Read(), IsEmpty());
    Settle("settled");
    Settle("settled");
    Forgive("forgiven");
    Relaunch();
    Store();
    Relaunch();
    Store();
    for (const auto& [event, count] :
         {std::pair{"settled", 1}, {"forgiven", 0}, {"killed", 1}, {"failed", 0}}) {
        EXPECT_EQ(Heard(event), count) << event;
    }
}

TEST(LocalDataStore, ADamagedFileIsSetAsideAndMendedFromItsBackup) {
    WriteDay(5);
    const std::string whole = *ReadFile(FileOf("Diary.bin"));
    std::string flipped = whole;
    flipped[whole.size() / 2] = flipped[whole.size() / 2] == 'A' ? 'B' : 'A';
    const std::string text = TextIn("Diary.bin");
    const std::vector<std::string> damages{
        "", whole.substr(0, 640), flipped, std::string(99, '\0'), "null", "[1]", "5"};

    for (const std::string& damage : damages) {
        Relaunch();
        WriteFile(FileOf("Diary.bin"), damage);
        EXPECT_EQ(diary->day, 5) << damage.size();
        EXPECT_EQ(TextIn("Diary.bin"), text);
    }
    EXPECT_EQ(ListFiles(Paths::Data() + "/infos.damaged").size(), damages.size());
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
}

// A folder, or a link round to itself that cannot be opened even by root, where a file should be.
void StandInPlace(const std::string& file, bool isFolder) {
    RemovePath(FileOf(file));
    if (isFolder) {
        MakeFolder(FileOf(file) + "/inner");
    } else {
        std::filesystem::create_symlink(file, FileOf(file));
    }
}

TEST(LocalDataStore, WhatCannotBeReadInAFilesPlaceIsDamageAndNeverANewRecord) {
    WriteDay(4);
    for (const bool isFolder : {true, false}) {
        Relaunch();
        StandInPlace("Diary.bin", isFolder);
        EXPECT_EQ(diary->day, 4) << isFolder;
        EXPECT_TRUE(IsPlainFile(FileOf("Diary.bin")));

        // Both so: the record is lost, for the cloud to bring back, and never a new one.
        Relaunch();
        for (const char* file : {"Diary.bin", "Diary.bak"}) StandInPlace(file, isFolder);
        EXPECT_TRUE(Store().HasKey("Diary"));
        EXPECT_THAT(Store().LostKeys(), ElementsAre("Diary")) << isFolder;
        EXPECT_EQ(diary->day, 0);
        EXPECT_FALSE(IsThere(FileOf("Diary.bak")));
        Store().ForgetLoss("Diary");
        WriteDay(4);
    }
}

TEST(LocalDataStore, ATextThatBreaksItsRecordsRuleIsDamage) {
    const Record<std::string> code{"Code",
                                   [](const std::string& text) { return text.size() == 4; }};
    code.Set("abcd");
    for (const std::string damage : {"42", "{\"day\": 1}"}) {
        Relaunch();
        WriteFile(FileOf("Code.bin"), EncryptionUtility::Encrypt(damage));
        EXPECT_EQ(*code, "abcd") << damage;
    }
    Relaunch();
    for (const char* file : {"Code.bin", "Code.bak"}) {
        WriteFile(FileOf(file), EncryptionUtility::Encrypt("42"));
    }
    EXPECT_EQ(*code, "");
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Code"));
}

TEST(LocalDataStore, DamageIsLoggedByKeyAndNeverByValue) {
    static std::string logged;
    Log::AddListener([](Log::Level, std::string_view, std::string_view line) { logged += line; });
    for (const char* damage : {R"({"day": "secret"})", R"({"day": secret)"}) {
        Relaunch();
        WriteFile(FileOf("Diary.bin"), damage);
        EXPECT_EQ(diary->day, 0);
    }
    EXPECT_TRUE(Contains(logged, "Data read failed for Diary"));
    EXPECT_FALSE(Contains(logged, "secret"));
}

TEST(LocalDataStore, ALostRecordIsNotUploadedUntilTheCloudHasAnswered) {
    gameDataRecord->kvrFtueIndex = 4;
    gameDataRecord.Save();
    const auto cloud = LocalToServerDataMapping::ReadLocalDataToWriteOnServer({"GameData"});
    Relaunch();
    for (const char* file : {"GameData.bin", "GameData.bak"}) WriteFile(FileOf(file), "ruined");

    gameDataRecord.Save();
    Relaunch();
    EXPECT_THAT(LocalToServerDataMapping::ReadLocalDataToWriteOnServer({"GameData"}), IsEmpty());

    ServerToLocalDataMapping::WriteServerDataInLocalCache(cloud);
    EXPECT_EQ(gameDataRecord->kvrFtueIndex, 4);
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
}

TEST(LocalDataStore, AnEmptiedFileIsDamageAndNoSignThatTheRecordIsNew) {
    WriteDay(6);
    const std::string whole = TextIn("Diary.bin");

    // Its copy mends it before anyone asks whether there is a record.
    Relaunch();
    WriteFile(FileOf("Diary.bin"), "");
    EXPECT_TRUE(Store().HasKey("Diary"));
    EXPECT_EQ(diary->day, 6);
    EXPECT_EQ(TextIn("Diary.bin"), whole);

    // With its copy emptied too, the record is lost, for the cloud to bring back.
    Relaunch();
    for (const char* file : {"Diary.bin", "Diary.bak"}) WriteFile(FileOf(file), "");
    EXPECT_TRUE(Store().HasKey("Diary"));
    EXPECT_EQ(diary->day, 0);
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Diary"));
}

TEST(LocalDataStore, ALossIsNotedBeforeAnyFileIsMovedAndOutlivesTheFiles) {
    WriteDay(7);
    Store().SetKey("Counter", 3);
    Relaunch();
    // A record of the wrong shape is damage, as garbage is; the launch finds the first as it reads.
    for (const char* file : {"Diary.bin", "Diary.bak"}) WriteFile(FileOf(file), "5");
    for (const char* file : {"Counter.bin", "Counter.bak"}) WriteFile(FileOf(file), "\xfe{x");
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Counter"));
    EXPECT_EQ(diary->day, 0);
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Counter", "Diary"));
    EXPECT_FALSE(IsPlainFile(FileOf("Diary.bak")));

    // Its files gone, a lost record is still no new one.
    Relaunch();
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Counter", "Diary"));
    EXPECT_TRUE(Store().HasKey("Diary"));
    EXPECT_EQ(Store().GetKey("Counter", 0), 0);
    EXPECT_FALSE(IsPlainFile(FileOf("Counter.bin")));

    // A kill at any move then leaves the loss noted.
    for (const char* file : {"Spare.bin", "Spare.bak"}) WriteFile(FileOf(file), "\xfe{x");
    Relaunch();
    KeyFiles files(Paths::Data());
    int notes = 0;
    files.OnLoss([&](const std::vector<std::string>& keys) {
        ++notes;
        EXPECT_THAT(keys, ElementsAre("Spare"));
        EXPECT_TRUE(IsPlainFile(FileOf("Spare.bin")));
        EXPECT_TRUE(IsPlainFile(FileOf("Spare.bak")));
    });
    EXPECT_THAT(files.MendAll(), ElementsAre("Spare"));
    EXPECT_EQ(notes, 1);
}

TEST(LocalDataStore, TheStoresListsLostWithTheirCopiesAreLoggedAndTheRecordsKept) {
    static std::string logged;
    Log::AddListener([](Log::Level, std::string_view, std::string_view line) { logged += line; });
    WriteDay(8);
    Relaunch();
    for (const char* file : {"__list.bin", "__list.bak"}) WriteFile(FileOf(file), "\xfe{x");
    EXPECT_EQ(diary->day, 8);
    EXPECT_TRUE(Contains(logged, "Both copies of __list are damaged"));
    EXPECT_TRUE(Contains(logged, "The list of records is made anew"));
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
    EXPECT_THAT(Store().StoredText("__list"), Optional(HasSubstr("\"Diary\":true")));
}

TEST(LocalDataStore, RecordsThatNobodyReadsAreMendedOrFoundLostAsTheStoreOpens) {
    WriteDay(6);
    Store().SetKey("Counter", 3);
    const std::string whole = TextIn("Diary.bin");
    Relaunch();
    WriteFile(FileOf("Diary.bin"), "\xfe{garbage");
    for (const char* file : {"Counter.bin", "Counter.bak"}) WriteFile(FileOf(file), "");

    // Opened for another record only, and neither of these is read.
    Store().SetKey("Other", 1);
    EXPECT_EQ(TextIn("Diary.bin"), whole);
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Counter"));
    EXPECT_TRUE(Store().HasKey("Counter"));  // lost is not never saved

    // Its default, read, is not saved as though it were the player's.
    EXPECT_EQ(Store().GetKey("Counter", 0), 0);
    Relaunch();
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Counter"));
    EXPECT_EQ(diary->day, 6);
}

// Of the same shape as the diary, so that only its key tells it from one.
const Record<Diary> letters{"Letters", {.shouldEncrypt = true}};

TEST(LocalDataStore, ANewOwnerTakesOverTheSavesStillOnTheirWayToTheDisk) {
    KeyFiles::WriteInBackground(true);
    Relaunch();
    GameDataManager::SetPlayerId("00000000000000AA");
    WriteDay(4);
    Store().WaitForDisk();
    // In one frame, none of it written yet: a newer day, a record never saved, then the owner.
    WriteDay(9);
    letters->day = 2;
    letters.Save();
    GameDataManager::SetPlayerId("00000000000000BB");
    const auto newest = Store().StoredText("Diary");
    EXPECT_NE(newest.value_or("").find("\"day\":9"), std::string::npos);
    Relaunch();
    KeyFiles::WriteInBackground(false);
    EXPECT_EQ(diary->day, 9);
    EXPECT_EQ(letters->day, 2);
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
    EXPECT_THAT(ListFiles(Paths::Data() + "/infos.damaged"), IsEmpty());
}

TEST(LocalDataStore, AFileOfAnotherRecordOrAnotherPlayerInARecordsPlaceIsDamage) {
    GameDataManager::SetPlayerId("00000000000000AA");
    WriteDay(9);
    const std::string theirs = *ReadFile(FileOf("Diary.bin"));
    // Every file becomes the new owner's, and reads so after a relaunch.
    GameDataManager::SetPlayerId("00000000000000BB");
    Relaunch();
    EXPECT_EQ(diary->day, 9);
    EXPECT_THAT(ListFiles(Paths::Data() + "/infos.damaged"), IsEmpty());
    WriteDay(5);
    letters->day = 2;
    letters.Save();

    const std::vector<std::function<void(const std::string&)>> strangers{
        [](const std::string& file) {
            std::filesystem::copy_file(FileOf("Letters.bin"), FileOf(file),
                                       std::filesystem::copy_options::overwrite_existing);
        },
        [](const std::string& file) {
            RemovePath(FileOf(file));
            std::filesystem::create_symlink("Letters.bin", FileOf(file));
        },
        [&theirs](const std::string& file) { WriteFile(FileOf(file), theirs); },
    };
    for (std::size_t stranger = 0; stranger < strangers.size(); ++stranger) {
        Relaunch();
        strangers[stranger]("Diary.bin");
        EXPECT_EQ(diary->day, 5) << stranger;
        EXPECT_THAT(Store().LostKeys(), IsEmpty());
        // In the copy's place, it is made anew, and never through a link onto the other record.
        Relaunch();
        strangers[stranger]("Diary.bak");
        EXPECT_EQ(diary->day, 5);
        Relaunch();
        EXPECT_EQ(letters->day, 2) << stranger;

        // Both so: lost, for the cloud to bring back, and never taken as the player's.
        Relaunch();
        for (const char* file : {"Diary.bin", "Diary.bak"}) strangers[stranger](file);
        Store().SetKey("Other", 1);
        EXPECT_THAT(Store().LostKeys(), ElementsAre("Diary")) << stranger;
        EXPECT_EQ(diary->day, 0);
        Store().ForgetLoss("Diary");
        WriteDay(5);
    }
    EXPECT_EQ(letters->day, 2);
}

TEST(LocalDataStore, AJournalIsPlayedOnlyOverItsOwnersFiles) {
    GameDataManager::SetPlayerId("00000000000000AA");
    WriteDay(4);
    const auto asAA = FilesNow();
    GameDataManager::SetPlayerId("00000000000000BB");
    WriteDay(6);
    // Killed as the folder became another player's: the step that made it theirs is played.
    auto killed = asAA;
    killed["__journal.bin"] = FilesNow().at("__journal.bin");
    EXPECT_EQ(DiaryDayIn(killed), 6);

    // Another player's journal in its place finishes none of their steps over these files.
    Relaunch();
    WriteFile(FileOf("__journal.bin"), asAA.at("__journal.bin"));
    EXPECT_EQ(diary->day, 6);
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
    EXPECT_THAT(ListFiles(Paths::Data() + "/infos.damaged"), Contains(StartsWith("__journal.bin")));
}

TEST(LocalDataStore, ACopyStandsInForItsFileOnlyIfItReadsAsTheRecord) {
    WriteDay(3);
    Relaunch();
    WriteFile(FileOf("Diary.bin"), "\xfe{garbage");
    WriteFile(FileOf("Diary.bak"), EncryptionUtility::Encrypt("1e+44"));
    Store().SetKey("Other", 1);
    EXPECT_THAT(Store().LostKeys(), ElementsAre("Diary"));
    EXPECT_FALSE(IsThere(FileOf("Diary.bin")));
}

TEST(LocalDataStore, ARecordTheListNamesWhoseFilesAreGoneIsLostUntilItsLossIsTold) {
    WriteDay(3);
    letters.Save();
    Store().SetKey("Counter", 4);
    Relaunch();
    for (const char* file : {"Diary.bin", "Diary.bak"}) RemovePath(FileOf(file));
    for (const char* file : {"Counter.bin", "Counter.bak"}) WriteFile(FileOf(file), "\xfe{x");
    std::filesystem::rename(FileOf("Letters.bin"), FileOf("letters.bin"));
    std::filesystem::rename(FileOf("Letters.bak"), FileOf("letters.bak"));
    EXPECT_THAT(Store().LostKeys(), UnorderedElementsAre("Counter", "Diary", "Letters"));
    EXPECT_TRUE(Store().HasKey("Diary"));
    EXPECT_EQ(diary->day, 0);
    EXPECT_THAT(LocalToServerDataMapping::ReadLocalDataToWriteOnServer({"Diary"}), IsEmpty());

    // Told of, they start afresh, and are not lost again, whether their files were gone or damaged.
    for (const char* key : {"Counter", "Diary", "Letters"}) Store().ForgetLoss(key);
    Relaunch();
    EXPECT_THAT(Store().LostKeys(), IsEmpty());
    EXPECT_EQ(Store().GetKey("Counter", 0), 0);
}

TEST(LocalDataStore, AFullDiskKeepsTheOldFileAndCatchesUpLater) {
    struct Listener : Tracked {
        int notices = 0;
    } listener;
    SignalManager::Subscribe<CannotSaveSignal>(&listener, [&] { ++listener.notices; });
    WriteDay(1);
    Log::SetLevel(Log::Level::None);
    LimitFileSize(1000);
    WriteDay(2);
    const bool wasFlushed = Store().Flush();
    const int dayOnDisk = LocalDataStore(Paths::Data()).GetKey<Diary>("Diary").day;
    test::RunFor(6);
    const int noticesWhileFull = listener.notices;
    LimitFileSize(RLIM_INFINITY);

    EXPECT_FALSE(wasFlushed);
    EXPECT_EQ(dayOnDisk, 1);
    EXPECT_EQ(diary->day, 2);
    EXPECT_EQ(noticesWhileFull, 1);
    test::RunFor(6);
    EXPECT_EQ(LocalDataStore(Paths::Data()).GetKey<Diary>("Diary").day, 2);

    // Once it has caught up, the next refusal is news again.
    LimitFileSize(1000);
    WriteDay(3);
    test::RunFor(1);
    LimitFileSize(RLIM_INFINITY);
    EXPECT_EQ(listener.notices, 2);
    test::RunFor(6);
    EXPECT_EQ(listener.notices, 2);
}

TEST(LocalDataStore, WhatAStepShowsWaitsUntilTheDiskHasTakenItAndNeverForOneForgotten) {
    int shown = 0;
    int refused = 0;
    WriteDay(1);
    Log::SetLevel(Log::Level::None);
    LimitFileSize(1000);
    {
        const Transaction step;
        WriteDay(2);
        OnceSaved([&shown] { ++shown; }, [&refused] { ++refused; });
    }
    try {
        const Transaction step;
        WriteDay(3);
        OnceSaved([&shown] { shown += 100; }, [&refused] { refused += 100; });
        throw std::runtime_error("the goods are out of stock");
    } catch (const std::runtime_error&) {
    }
    test::RunFor(1);
    const int shownWhileRefused = shown;
    const int refusalsWhileFull = refused;
    LimitFileSize(RLIM_INFINITY);
    test::RunFor(6);  // the store tries the disk again

    EXPECT_EQ(shownWhileRefused, 0);
    EXPECT_EQ(refusalsWhileFull, 1) << "told once that the disk refused the step kept";
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(LocalDataStore(Paths::Data()).GetKey<Diary>("Diary").day, 2);
}

TEST(LocalDataStore, AWipeAndARestoreReachWhoeverHoldsTheRecord) {
    Settings& held = *settingsRecord;
    held.isHapticsOn = true;
    settingsRecord.Save();
    Store().ClearLocalData();
    EXPECT_FALSE(held.isHapticsOn);
    EXPECT_FALSE(IsPlainFile(FileOf("Settings.bin")));

    struct Listener : Tracked {
        void Count(const DidCompleteServerToLocalSync&) { ++count; }
        int count = 0;
    } listener;
    SignalManager::Subscribe(&listener, &Listener::Count);
    ServerToLocalDataMapping::WriteServerDataInLocalCache(
        {{"GameData", "{broken"},
         {"Unknown", "{}"},
         {"PlayerProfile", " "},
         {"Settings", R"({"audio":{"isSFXOn":false}})"}});
    EXPECT_FALSE(held.audio.isSFXOn);
    EXPECT_TRUE(held.audio.isMusicOn);
    EXPECT_EQ(listener.count, 1);
    EXPECT_THAT(Store().PendingKeys(), IsEmpty());
}

TEST(LocalDataStore, AKeyCannotLeaveTheFolder) {
    EXPECT_FALSE(Store().SetKey("../outside", 1));
    EXPECT_FALSE(Store().SetKey(Paths::Data() + "/outside", 1));
    EXPECT_FALSE(IsPlainFile(Paths::Data() + "/outside.bin"));
}

}  // namespace
}  // namespace corvane::persistence
