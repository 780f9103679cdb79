#include "support/PowerCut.h"

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Launch.h"
#include "engine/support/Files.h"
#include "engine/support/Json.h"
#include "engine/support/Paths.h"
#include "engine/support/Preferences.h"
#include "game/persistence/Transaction.h"
#include "game/persistence/store/KeyFiles.h"
#include "game/persistence/store/SyncableData.h"
#include "platform/http/Http.h"
#include "platform/http/Network.h"
#include "services/Database.h"
#include "support/Scene.h"

namespace corvane::persistence {
namespace {

using namespace testing;
using test::PowerCut;

struct DurableWrites {
    DurableWrites() { SetDurableWrites(true); }
    ~DurableWrites() { SetDurableWrites(false); }
};

TEST(PowerCut, AFileThatWasWrittenIsWholeOnTheDiskAndAReplacedOneIsTheOldOrTheNew) {
    const DurableWrites durable;
    const std::string folder = Paths::Data() + "/cut";
    PowerCut disk;
    ASSERT_TRUE(WriteFile(folder + "/a", "old"));
    EXPECT_EQ(disk.Left(folder)["a"], "old");

    std::vector<std::string> seen;
    disk.afterEach = [&] { seen.push_back(disk.Left(folder)["a"]); };
    ASSERT_TRUE(WriteFile(folder + "/a", "new"));
    EXPECT_THAT(seen, Each(AnyOf("old", "new")));
    EXPECT_EQ(disk.Left(folder)["a"], "new");

    // Files written together share the flush of their folder, and are all there after it.
    disk.afterEach = nullptr;
    const int before = disk.Flushes();
    ASSERT_THAT(WriteFiles({{folder + "/b", "1"}, {folder + "/c", "1"}}), Each(true));
    EXPECT_EQ(disk.Flushes() - before, 3);
    EXPECT_THAT(disk.Left(folder), IsSupersetOf({Pair("b", "1"), Pair("c", "1")}));
}

// A disk that refuses to flush, as a failing card does: its writes may be lost, so none of them
// may be told written, whichever flush it refuses.
struct RefusingDisk : engine::Disk {
    bool refusesFiles = false;
    bool refusesFolders = false;
    int Sync(int file) override {
        if (!refusesFiles) return Disk::Sync(file);
        errno = EIO;
        return -1;
    }
    int SyncFolder(const std::string& folder) override {
        if (!refusesFolders) return Disk::SyncFolder(folder);
        errno = EIO;
        return -1;
    }
};

TEST(PowerCut, AWriteWhoseFlushIsRefusedIsNeverToldWritten) {
    const DurableWrites durable;
    const std::string folder = Paths::Data() + "/refused";
    MakeFolder(folder);
    ASSERT_TRUE(WriteFile(folder + "/old", "0"));
    ASSERT_TRUE(WriteFile(folder + "/moved", "0"));
    for (const bool refusesFiles : {true, false}) {
        SCOPED_TRACE(refusesFiles ? "the file's flush refused" : "the folder's flush refused");
        RefusingDisk disk;
        disk.refusesFiles = refusesFiles;
        disk.refusesFolders = !refusesFiles;
        UseDisk(&disk);
        EXPECT_FALSE(WriteFile(folder + "/new", "1"));
        EXPECT_THAT(WriteFiles({{folder + "/a", "1"}, {folder + "/b", "1"}}), Each(false));
        EXPECT_FALSE(WriteInPlace(folder + "/fresh", "1"));
        if (refusesFiles) {
            EXPECT_FALSE(WriteInPlace(folder + "/old", "1"));
        }
        EXPECT_FALSE(MoveIntoPlace(folder + "/moved", folder + "/moved-to"));
        EXPECT_EQ(FlushFolder(folder), refusesFiles);
        UseDisk(nullptr);
        RemovePath(folder + "/fresh");
        if (IsThere(folder + "/moved-to")) {
            ASSERT_TRUE(MoveIntoPlace(folder + "/moved-to", folder + "/moved"));
        }
    }
}

TEST(PowerCut, TheServicesSpareIsOnTheDiskOnceCopied) {
    const DurableWrites durable;
    const std::string database = Paths::Data() + "/services.db";
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &connection), SQLITE_OK);
    sqlite3_exec(connection, "CREATE TABLE t(x); INSERT INTO t VALUES (1)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(connection);
    MakeFolder(Paths::Data() + "/spare");

    PowerCut disk;
    ASSERT_TRUE(services::Database::CopyWhole(database, Paths::Data() + "/spare/services.db"));
    EXPECT_TRUE(disk.Left(Paths::Data() + "/spare").contains("services.db"));
}

// Gems bought and the purchases remembered, in one step.
void Grant(int purchase) {
    const Transaction grant;
    LocalDataStore::Main().SetKey("Gems", 10 * purchase);
    auto granted = LocalDataStore::Main().GetKey<std::vector<int>>("Granted");
    granted.push_back(purchase);
    LocalDataStore::Main().SetKey("Granted", granted);
}

TEST(PowerCut, AStepWrittenByTheDisksThreadLandsWholeAtEveryCutAndIsOnTheDiskBeforeItIsTold) {
    const DurableWrites durable;
    KeyFiles::WriteInBackground(true);
    LocalDataStore::CloseMain();
    std::vector<std::map<std::string, std::string>> cuts;
    std::size_t toldAt = 0;
    {
        PowerCut disk;
        Grant(1);
        LocalDataStore::Main().WaitForDisk();
        disk.afterEach = [&] { cuts.push_back(disk.Left(Paths::Data())); };
        Grant(2);
        WhenOnDisk([&] { toldAt = cuts.size(); });
        // The step's frame, and the one after it.
        for (int frame = 0; frame < 2; ++frame) {
            LocalDataStore::Main().WaitForDisk();
            LocalDataStore::Main().TakeWritten();
        }
        ASSERT_GT(toldAt, 0u);
        // A lone save after the step: the step's entry, played again, cannot come back over it.
        LocalDataStore::Main().SetKey("Gems", 99);
        LocalDataStore::Main().Settle();
        disk.afterEach = nullptr;
        cuts.push_back(disk.Left(Paths::Data()));
        LocalDataStore::CloseMain();
    }
    KeyFiles::WriteInBackground(false);
    ASSERT_GT(toldAt, 0u);

    const std::string copy = Paths::Data() + "/after-the-cut";
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        PowerCut::Restore(cuts[cut], copy);
        LocalDataStore store(copy);
        const auto state =
            std::pair(store.GetKey<int>("Gems"), store.GetKey<std::vector<int>>("Granted"));
        EXPECT_THAT(state, AnyOf(Pair(10, ElementsAre(1)), Pair(20, ElementsAre(1, 2)),
                                 Pair(99, ElementsAre(1, 2))))
            << "cut " << cut;
        if (cut + 1 >= toldAt) {
            EXPECT_THAT(state.second, ElementsAre(1, 2)) << "cut " << cut;
        }
        if (cut + 1 == cuts.size()) {
            EXPECT_EQ(state.first, 99);
        }
    }
}

/// The disk's own thread on, as in the game, while the store writes through a disk that a cut can
/// stop, with a first step on it; the local services note what the disk held as each change
/// reached them, and whether a read came.
struct OnTheGamesDisk {
    struct Threaded {
        Threaded() {
            KeyFiles::WriteInBackground(true);
            LocalDataStore::CloseMain();
        }
        ~Threaded() { KeyFiles::WriteInBackground(false); }
    };

    OnTheGamesDisk() {
        Grant(1);
        LocalDataStore::Main().WaitForDisk();
        platform::Http::UseLocalServices([this](const platform::HttpRequest& sent) {
            if (sent.method == "GET") {
                isReadHeard = true;
            } else {
                heardWith = disk.Left(Paths::Data());
            }
            return platform::HttpResponse::WithStatus(200);
        });
        platform::Http::BeforeEachSend([] { return LocalDataStore::Main().SettleBehind(); });
        platform::Network::SetOnline(true);
    }
    ~OnTheGamesDisk() {
        disk.afterEach = nullptr;
        platform::Http::BeforeEachSend({});
        platform::Http::UseLocalServices({});
        LocalDataStore::CloseMain();
    }

    /// A request that changes something on the services.
    static void SendChange() {
        platform::HttpRequest change;
        change.method = "POST";
        change.url = "/grants";
        platform::Http::Send(change);
    }

    /// Steps 1 and 2, as a copy of what the disk held at `cut` reads them.
    static std::vector<int> GrantedAfter(const std::map<std::string, std::string>& cut) {
        const std::string copy = Paths::Data() + "/after-the-cut";
        PowerCut::Restore(cut, copy);
        return LocalDataStore(copy).GetKey<std::vector<int>>("Granted");
    }

    const DurableWrites durable;
    const Threaded threaded;
    PowerCut disk;
    std::optional<std::map<std::string, std::string>> heardWith;
    bool isReadHeard = false;
};

TEST(PowerCut, ARequestAfterAStepReachesTheServicesOnceTheStepIsOnTheDiskAndNoFrameWaits) {
    OnTheGamesDisk game;
    // As the game launches in its window: what holds the requests back is the launch's own.
    platform::Http::BeforeEachSend({});
    app::LaunchBeforeServices({.dataFolder = Paths::Data(), .onlyTemplate = "Overlays.in-boot"});
    bool didSendWait = false;
    // The disk's thread holds its first write until the request is sent: a send that waited for
    // the disk would hold it the whole time.
    std::promise<void> sent;
    const std::shared_future<void> isSent = sent.get_future().share();
    game.disk.afterEach = [&] {
        if (isSent.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            didSendWait = true;
        }
    };
    Grant(2);
    LocalDataStore::Main().ReleaseWrites();
    OnTheGamesDisk::SendChange();
    // A read tells the services nothing that the device saved, and leaves at once.
    platform::Http::Get("/news");
    test::Step();  // the frame after the send, with the step still on its way
    EXPECT_TRUE(game.isReadHeard);
    EXPECT_FALSE(game.heardWith);
    sent.set_value();
    // Each frame as the driver plays them, the disk's thread done between two.
    EXPECT_TRUE(test::RunUntil([&] {
        LocalDataStore::Main().WaitForDisk();
        return game.heardWith.has_value();
    }));
    game.disk.afterEach = nullptr;
    EXPECT_FALSE(didSendWait);
    ASSERT_TRUE(game.heardWith);
    EXPECT_THAT(OnTheGamesDisk::GrantedAfter(*game.heardWith), ElementsAre(1, 2));
}

TEST(PowerCut, WhatAStepShowsWaitsForTheDiskToHoldItAndWhatItAsksLeavesBehindIt) {
    OnTheGamesDisk game;
    std::vector<std::map<std::string, std::string>> cuts;
    std::optional<std::size_t> shownAt;
    bool isAsked = false;
    game.disk.afterEach = [&] { cuts.push_back(game.disk.Left(Paths::Data())); };
    {
        const Transaction step;
        Grant(2);
        OnceSaved([&] { shownAt = cuts.size(); });
        AfterCommit([&] {
            isAsked = true;
            OnTheGamesDisk::SendChange();
        });
    }
    EXPECT_FALSE(shownAt) << "shown in the frame of its step";
    EXPECT_TRUE(isAsked) << "the request is asked for at once, and waits as it leaves";
    // Each frame as the driver plays them, the disk's thread done between two.
    EXPECT_TRUE(test::RunUntil([&] {
        LocalDataStore::Main().WaitForDisk();
        return shownAt && game.heardWith;
    }));
    game.disk.afterEach = nullptr;
    ASSERT_TRUE(shownAt && game.heardWith);
    ASSERT_GT(*shownAt, 0u);
    // A kill at any moment before the show leaves it unshown; from the show on, it keeps the step.
    for (std::size_t cut = *shownAt - 1; cut < cuts.size(); ++cut) {
        EXPECT_THAT(OnTheGamesDisk::GrantedAfter(cuts[cut]), ElementsAre(1, 2)) << "cut " << cut;
    }
    EXPECT_THAT(OnTheGamesDisk::GrantedAfter(*game.heardWith), ElementsAre(1, 2));
}

/// What a power cut would leave of the data folder at each step of `steps` and after it, as
/// another store reads it, with the flushes that `steps` made; `setUp` runs first, uncounted.
struct CutsThrough {
    CutsThrough(const std::function<void(LocalDataStore&)>& setUp,
                const std::function<void(LocalDataStore&)>& steps) {
        const DurableWrites durable;
        LocalDataStore::CloseMain();
        PowerCut disk;
        LocalDataStore& store = LocalDataStore::Main();
        setUp(store);
        store.Settle();
        const int before = disk.Flushes();
        disk.afterEach = [&] { cuts.push_back(disk.Left(Paths::Data())); };
        steps(store);
        store.Settle();
        flushes = disk.Flushes() - before;
        disk.afterEach = nullptr;
        cuts.push_back(disk.Left(Paths::Data()));
        LocalDataStore::CloseMain();
    }

    /// `read` of the store that each cut leaves, with the cut's number and whether it is the last.
    void ForEach(const std::function<void(LocalDataStore&, std::size_t, bool)>& read) const {
        const std::string copy = Paths::Data() + "/after-the-cut";
        for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
            PowerCut::Restore(cuts[cut], copy);
            LocalDataStore store(copy);
            read(store, cut, cut + 1 == cuts.size());
        }
    }

    std::vector<std::map<std::string, std::string>> cuts;
    int flushes = 0;
};

TEST(PowerCut, AStepFlushesOnlyWhatItChangesAndLandsWholeAtEveryCut) {
    const CutsThrough cut(
        [](LocalDataStore& store) {
            (void)store.GetKey<int>("Shells");  // its default, saved plain by the read
            Grant(1);
        },
        [](LocalDataStore& store) {
            const Transaction step;
            store.SetKey("Gems", 10);  // as it was
            store.SetKey("Granted", std::vector<int>{1, 2});
            store.SetKey("Shells", 3, {.shouldEncrypt = true});
        });
    // One entry of the journal, which holds the two records that changed: neither the unchanged
    // record nor the list of records, whose note of the inner layer alone changed. Their files
    // are flushed when the journal starts anew.
    EXPECT_EQ(cut.flushes, 1);
    cut.ForEach([](LocalDataStore& store, std::size_t number, bool isLast) {
        const auto state =
            std::tuple(store.GetKey<int>("Gems"), store.GetKey<std::vector<int>>("Granted"),
                       store.GetKey<int>("Shells"), store.HasKey("Shells"));
        EXPECT_THAT(state, AnyOf(FieldsAre(10, ElementsAre(1), 0, true),
                                 FieldsAre(10, ElementsAre(1, 2), 3, true)))
            << "cut " << number;
        if (isLast) {
            EXPECT_EQ(std::get<2>(state), 3);
        }
    });
}

struct Tally : SyncableData {
    int count = 0;
    FIELDS_WITH_BASE(SyncableData, count)
};

TEST(PowerCut, AnUploadsStrikeGoesWithTheNextStepAndNoCutLosesAChangeStillToUpload) {
    const CutsThrough cut(
        [](LocalDataStore& store) {
            const Transaction step;  // its journal names the upload queue
            Tally tally;
            tally.count = 1;
            store.SetKey("Tally", tally);
            Grant(1);
        },
        [](LocalDataStore& store) {
            store.UnMarkKeys({"Tally"});  // the cloud took it
            store.Settle();               // as the next request leaves
            EXPECT_THAT(store.PendingKeys(), IsEmpty());
            Grant(2);
        });
    // The next step's entry, which holds the queue too. Written alone, the strike would have cost
    // an entry of its own.
    EXPECT_EQ(cut.flushes, 1);
    cut.ForEach([](LocalDataStore& store, std::size_t number, bool isLast) {
        const auto state = std::tuple(store.GetKey<int>("Gems"), store.PendingKeys());
        // A cut before the step only uploads the tally again.
        EXPECT_THAT(state, AnyOf(FieldsAre(10, ElementsAre("Tally")), FieldsAre(20, IsEmpty())))
            << "cut " << number;
        if (isLast) {
            EXPECT_EQ(std::get<0>(state), 20);
        }
    });
}

TEST(PowerCut, AFlagSetAfterAStepNeverReachesTheDiskAheadOfIt) {
    const DurableWrites durable;
    KeyFiles::WriteInBackground(true);
    LocalDataStore::CloseMain();
    std::vector<std::map<std::string, std::string>> cuts;
    {
        PowerCut disk;
        Grant(1);
        LocalDataStore::Main().WaitForDisk();
        disk.afterEach = [&] { cuts.push_back(disk.Left(Paths::Data())); };
        Grant(2);
        Preferences::SetInt("Bought", 2);
        LocalDataStore::Main().WaitForDisk();
        disk.afterEach = nullptr;
        cuts.push_back(disk.Left(Paths::Data()));
        LocalDataStore::CloseMain();
    }
    KeyFiles::WriteInBackground(false);

    const std::string copy = Paths::Data() + "/after-the-cut";
    bool wasFlagOnTheDisk = false;
    for (std::size_t cut = 0; cut < cuts.size(); ++cut) {
        const auto flags = Json::TryParse(cuts[cut]["preferences.json"]);
        if (!flags || (*flags)["Bought"].AsInt(0) != 2) continue;
        wasFlagOnTheDisk = true;
        PowerCut::Restore(cuts[cut], copy);
        LocalDataStore store(copy);
        EXPECT_THAT(store.GetKey<std::vector<int>>("Granted"), ElementsAre(1, 2)) << "cut " << cut;
    }
    EXPECT_TRUE(wasFlagOnTheDisk);
}

}  // namespace
}  // namespace corvane::persistence
