/*
 * Tests the fetching of game content, from bundles and scenes to plain files, and what callers
 * hear when it works, fails or is repeated. The Downloads fixture replaces HTTP with a map from
 * addresses to bodies and notes each request, so a test edits the map to cause a failure and reads
 * the requests to see what was joined, retried or remembered. Answers come through callbacks while
 * frames run, so tests run for a while between asking and checking. The last tests, on analytics,
 * an unreadable catalogue and the retry popup, bring their own setup.
 */
#include "engine/support/Crypto.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "game/analytics/public/AnalyticsSignals.h"
#include "game/content/downloads/AddressableAssetDownloader.h"
#include "game/content/library/AsyncOperation.h"
#include "game/content/loading/AddressableAssetLoader.h"
#include "game/content/loading/AddressablesAssetHandler.h"
#include "game/content/loading/PriorityLoader.h"
#include "game/content/public/DownloadSignals.h"
#include "game/content/public/LabelDownload.h"
#include "game/content/web/DataFileDownloader.h"
#include "game/content/web/PrefetchManager.h"
#include "platform/bundles/ContentBundles.h"
#include "support/WholeGame.h"

namespace corvane::test {
namespace {

using namespace content;
using platform::ContentBundles;
using testing::ElementsAre;

/// A server of files, with a bundle "Cafe" whose template differs from the installed one.
class Downloads : public testing::Test {
protected:
    Downloads() {
        UseContent(
            {{"cafe/Cafe.xml", R"(<Object name="installed"/>)"},
             {"cafe/Terrace.scene.xml", "<Scene/>"},
             {"DownloadConfig.json", R"({"$type": "DownloadConfig", "maxParallelDownloads": 1,
                        "list": [{"tag": "RoomAssets", "priority": 1, "cacheToDisk": true}]})"}});
        platform::Http::UseLocalServices([this](const platform::HttpRequest& request) {
            // Noted before the lookup, so requests that end in 404 are counted too. The map is
            // read at the time of the request, which lets a test add, damage or remove a file
            // after the setup.
            requests.push_back(request.url);
            const bool isThere = files.contains(request.url);
            return platform::HttpResponse::WithStatus(isThere ? 200 : 404,
                                                      isThere ? files[request.url] : "");
        });
        // The object's name tells which copy was used, "fetched" or "installed". The padding gives
        // the bundle some size, as the progress tests want several reports from one download.
        const std::string bundle =
            Archive{{{"content/cafe/Cafe.xml", R"(<Object name="fetched"/>)"},
                     {"padding", std::string(2'000'000, 'x')}}}
                .Pack();
        // The hash is both the file's name and the catalogue's record of its content. A test that
        // later changes the bytes leaves the catalogue describing the undamaged bundle.
        const std::string hash = ToHex(Sha256(bundle));
        bundleUrl = "/storage/bundles/" + hash + ".bundle";
        files[bundleUrl] = bundle;
        files["/storage/bundles/catalog.json"] =
            Format(R"({{"Cafe": {{"folder": "cafe", "size": {0}, "hash": "{1}"}} }})",
                   bundle.size(), hash);
        // The catalogue can be read only once its file is in the map. Its own request is then
        // cleared away, so that tests see just the requests they cause.
        ContentBundles::UpdateCatalog({});
        Step(3);
        requests.clear();
    }

    // Collects the responses of one second. The callback writes to a local list, so a download
    // used with this has to end within that second.
    std::vector<AddressablesDownloadAssetResponse> Fetch() {
        std::vector<AddressablesDownloadAssetResponse> responses;
        DownloadAddressableAsset("Cafe", [&](const auto& it) { responses.push_back(it); });
        // No response may arrive before the call has returned, not even for a label that is
        // already downloaded.
        EXPECT_TRUE(responses.empty());
        RunFor(1);
        return responses;
    }

    // Bodies by address; an address that is missing here is answered with 404.
    std::map<std::string, std::string> files;
    std::vector<std::string> requests;
    std::string bundleUrl;
};

TEST_F(Downloads, ALabelArrivesWithProgressAndIsFetchedOnce) {
    EXPECT_FALSE(IsDownloaded("Cafe"));
    // This first call has no callback and is still under way when Fetch asks for the same label,
    // so the single request below shows that the two were joined.
    DownloadAddressableAsset("Cafe", {});
    const auto responses = Fetch();
    EXPECT_GT(responses.size(), 4u);
    EXPECT_EQ(std::ranges::count_if(responses, &AddressablesDownloadAssetResponse::IsFinal), 1);
    EXPECT_TRUE(responses.back().IsDownloaded);
    // For a label already in hand the first response is the final one, with no progress before it.
    EXPECT_TRUE(Fetch().at(0).IsDownloaded);
    EXPECT_THAT(requests, ElementsAre(bundleUrl));
}

TEST_F(Downloads, CallersOfOneLabelShareOneDownloadAndHearItEveryFrameToItsEnd) {
    auto& downloader = *AddressableAssetDownloader::Me();
    struct Heard {
        std::vector<float> progress;
        bool failed = false;
    };
    Heard first, second;
    // Failure sticks once heard, so a later report without it cannot hide it. The callback refers
    // to the caller's Heard, which has to outlive the download.
    const auto hear = [](Heard& heard) {
        return AddressableAssetDownloader::ProgressCallback([&heard](float progress, bool failed) {
            heard.progress.push_back(progress);
            heard.failed = heard.failed || failed;
        });
    };
    std::vector<AddressablesDownloadedAnalyticsSignal> reported;
    engine::Tracked listener;
    SignalManager::Subscribe<AddressablesDownloadedAnalyticsSignal>(
        &listener, [&](const auto& it) { reported.push_back(it); });
    const RoutineHandle task = downloader.DownloadAsync("Cafe", hear(first));
    // Kept so that a later look-up can be compared with this very tracker.
    const auto tracker = downloader.TrackerOf("Cafe");
    EXPECT_LE(tracker->Progress(), 0.1f) << "before any file came";
    // Just the routine of the first caller lasts as long as the download. The joiner's ends at
    // once, but its callback goes on being called.
    EXPECT_TRUE(downloader.DownloadAsync("Cafe", hear(second)).IsDone()) << "a joiner ends at once";
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    Step(2);

    EXPECT_THAT(requests, ElementsAre(bundleUrl));
    EXPECT_TRUE(IsDownloaded("Cafe"));
    for (const Heard* heard : {&first, &second}) {
        ASSERT_GT(heard->progress.size(), 3u);
        // Progress may stand still between frames, but it must not go back.
        EXPECT_TRUE(std::ranges::is_sorted(heard->progress));
        EXPECT_FLOAT_EQ(heard->progress.back(), 1);
        EXPECT_FALSE(heard->failed);
    }
    EXPECT_EQ(second.progress, first.progress) << "the joiner came before the first frame";
    // Two callers shared the download, so it is reported to analytics once, not once for each.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].label, "Cafe");
    EXPECT_TRUE(reported[0].dependenciesException.empty());

    // A finished tracker is joined for ten seconds, silently; after them a caller starts anew.
    RunFor(5);
    Heard late;
    downloader.DownloadAsync("Cafe", hear(late));
    Step(2);
    EXPECT_TRUE(late.progress.empty());
    EXPECT_EQ(downloader.TrackerOf("Cafe").Get(), tracker.Get());
    // About fifteen seconds have now passed since the end, which is more than the ten for which a
    // finished tracker is kept.
    RunFor(10);
    EXPECT_FALSE(downloader.TrackerOf("Cafe"));
    downloader.DownloadAsync("Cafe", hear(late));
    RunFor(1);
    EXPECT_FLOAT_EQ(late.progress.back(), 1) << "a new tracker, with nothing left to fetch";
    // The second run fetched nothing, yet it is reported like the first.
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(Downloads, TheDownloadersFailureIsHeardAsFailureAndALabelIsRequired) {
    // The catalogue still lists the bundle, so the label is known and it is the download itself
    // that fails with 404.
    files.erase(bundleUrl);
    auto& downloader = *AddressableAssetDownloader::Me();
    bool failed = false;
    std::string error;
    engine::Tracked listener;
    SignalManager::Subscribe<AddressablesDownloadedAnalyticsSignal>(
        &listener, [&](const auto& it) { error = it.dependenciesException; });
    const RoutineHandle task =
        downloader.DownloadAsync("Cafe", [&](float, bool hasFailed) { failed = hasFailed; });
    EXPECT_TRUE(RunUntil([&] { return task.IsDone(); }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(error.empty());
    // A failed tracker can still be looked up after its task has ended.
    EXPECT_TRUE(downloader.TrackerOf("Cafe")->HasFailed());
    // The missing label is refused by the call itself, so there is no routine to wait for.
    EXPECT_THROW(downloader.DownloadAsync("", {}), std::invalid_argument);
}

TEST_F(Downloads, ADamagedBundleIsNeverTakenForComplete) {
    // Flips one bit of the last byte. The size still matches the catalogue, so comparing sizes
    // would not notice the damage.
    files[bundleUrl].back() ^= 1;
    EXPECT_FALSE(Fetch().back().ErrorMessage.empty());
    EXPECT_FALSE(IsDownloaded("Cafe"));

    // The same flip again restores the byte, and the next fetch must succeed in spite of the
    // earlier failure.
    files[bundleUrl].back() ^= 1;
    ASSERT_TRUE(Fetch().back().IsDownloaded);
    // Overwrites the stored bundle after it was accepted, as if a write had been cut short.
    for (const std::string& file : ListFiles(Paths::Data() + "/bundles")) {
        if (file.ends_with(".bundle")) WriteFile(Paths::Data() + "/bundles/" + file, "torn");
    }
    EXPECT_FALSE(ContentBundles::Acquire("Cafe"));
    // Asked after Acquire has refused the torn file, so the label counts as missing and can be
    // fetched again.
    EXPECT_FALSE(IsDownloaded("Cafe"));
}

TEST_F(Downloads, AnAssetComesFromItsBundleAndIsReleasedWithIt) {
    Ref<GameObject> first, second;
    const auto pool = AddressablePool::Me();
    pool->GetObject("Cafe", [&](Ref<GameObject> object) { first = object; });
    ASSERT_TRUE(RunUntil([&] { return bool(first); }));
    EXPECT_EQ(first->Name(), "fetched");
    pool->ReleaseObject(first);
    pool->GetObject("Cafe", [&](Ref<GameObject> object) { second = object; });
    RunFor(0.2);
    // The pool hands the released object out again instead of making a second one.
    EXPECT_EQ(second, first);

    // Taken before the release, so that the end of the template itself can be seen. Once the pool
    // has let everything go and a frame has run, this reference must be empty.
    const auto original = Template<>("Cafe").Root();
    pool->ReleaseObject(second);
    pool->ReleaseAll();
    Step();
    EXPECT_FALSE(original);
}

TEST_F(Downloads, ASceneWaitsForItsBundle) {
    std::vector<bool> answers;
    // The scene lies in the folder "cafe", which the catalogue gives to the bundle "Cafe". Loading
    // it therefore has to request that bundle, although the names differ.
    LoadAddressableScene("Terrace", [&](bool isActive) { answers.push_back(isActive); });
    RunFor(1);
    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_THAT(requests, ElementsAre(bundleUrl));
}

TEST_F(Downloads, TheHandlerReportsFailureAsFailure) {
    // The first letter of each part is raised and the others are left as they are, so "NEW" stays
    // in capitals.
    EXPECT_EQ(AddressablesAssetHandler::GetSOKey("merge-NEW-data"), "Merge-NEW-Data");
    files.erase(bundleUrl);
    AddressablesAssetHandler handler;
    std::vector<bool> answers;
    // One label is in the catalogue but its file is gone; the other is not known at all. Both must
    // get an answer, and neither may be taken for loaded.
    for (const char* label : {"Cafe", "nothing-such"}) {
        handler.GetAssetByAssetName(label, {},
                                    [&](const auto& it) { answers.push_back(it.IsLoaded()); });
    }
    RunFor(1);
    EXPECT_THAT(answers, ElementsAre(false, false));
}

TEST_F(Downloads, LowerPrioritiesWait) {
    std::vector<std::string> order;
    const auto note = [&](const AddressableLoadAssetResponse& it) { order.push_back(it.Key); };
    PriorityLoader::Me().Load("Cafe", AssetDownloadPriority::High, note);
    // Asked for before the medium one but answered after it, so priority outweighs the order of
    // the calls. Neither of the two exists on the server; a failed load takes its turn like any
    // other.
    PriorityLoader::Me().Load("low", AssetDownloadPriority::Low, note);
    PriorityLoader::Me().LoadUrl("/medium.txt", AssetDownloadPriority::Medium,
                                 [&](const ResourceEvent& it) { order.push_back(it.url); });
    RunFor(1);
    EXPECT_THAT(order, ElementsAre("Cafe", "/medium.txt", "low"));
}

TEST_F(Downloads, OperationsJoinRetryAndKeepOnlyWhatTheyCanRead) {
    files["/a.txt"] = "hello";
    files["/bad.png"] = "not a picture";
    std::string heard;
    const auto get = [&](ContentKind kind, const char* url, const char* path) {
        AsyncOperation::Get(kind, url)
            .CacheToDisk(path)
            .RetryIfFails(2)
            .Then([&](const Content& it) { heard += it.text + " "; })
            .Catch([&] { heard += "failed "; })
            .ContinueWith([&] { heard += "cached "; }, AsyncContinuationOptions::OnCached)
            .Create();
    };
    get(ContentKind::Text, "/a.txt", "../escape");
    get(ContentKind::Text, "/a.txt", "");
    get(ContentKind::Texture, "/bad.png", "");
    RunFor(1);
    // The two texts share one request and both hear its result. "cached" is missing because no
    // file was stored, and the path that leads upwards does not spoil the text itself.
    EXPECT_EQ(heard, "hello hello failed ");
    // The bytes arrive but are not a picture, which counts as a failure: one try and two retries
    // make three requests.
    EXPECT_THAT(requests, ElementsAre("/a.txt", "/bad.png", "/bad.png", "/bad.png"));
    EXPECT_FALSE(IsPlainFile(Paths::Data() + "/escape") || IsPlainFile(*CacheFile("bad.png")));
}

TEST_F(Downloads, AnOperationWaitsItsTurnAndCanBeCancelled) {
    // Long on purpose, so that it is still under way when the short one asks.
    files["/long.txt"] = std::string(20'000'000, 'x');  // NOLINT(bugprone-string-constructor)
    files["/short.txt"] = "x";
    std::string heard;
    // Returns the operation before Create, so that a caller can still add CancelAfter. The name is
    // captured by value because the parameter is gone when the callback runs.
    const auto get = [&](const char* url, int priority, const char* name) {
        return AsyncOperation::Get(ContentKind::Text, url)
            .SetPriority(priority)
            .Then([&heard, name] { heard += name; })
            .ContinueWith([&] { heard += "cancelled "; }, AsyncContinuationOptions::OnCancelled);
    };
    get("/short.txt", 2, "short").Create();
    get("/long.txt", 1, "long ").CancelAfter(1).Create();
    RunFor(3);
    // The long file was asked for second but has the lower number, so it goes first. It is
    // cancelled after a second without its Then being called, and that frees the place for the
    // short one.
    EXPECT_EQ(heard, "cancelled short");
}

TEST_F(Downloads, ATagLimitsHowManyRunAtOnce) {
    // The fixture's configuration allows one download at a time and tells this tag to cache to
    // disk.
    for (const char* url : {"/a.txt", "/b.txt"}) {
        files[url] = "x";
        AsyncOperation::Get(ContentKind::Text, url).SetTag("RoomAssets").Create();
    }
    RunFor(0.5);
    // Even a file of one byte keeps the second one waiting through the first half second.
    EXPECT_THAT(requests, ElementsAre("/a.txt"));
    RunFor(1);
    // No CacheToDisk was called on the operation, so the file is on disk because of the tag.
    EXPECT_EQ(ReadFile(*CacheFile("b.txt")), "x");
}

TEST_F(Downloads, AResultIsRememberedUntilItsUnloadComes) {
    files["/a.txt"] = "hello";
    // Gives the total so far, not the requests of this load: 1, then 1 again from memory, then 2
    // once the level's results are forgotten.
    const auto requestsAfterALoad = [&] {
        AsyncOperation::Get(ContentKind::Text, "/a.txt")
            .Unload(UnloadMode::ManualLevelUnload)
            .Create();
        RunFor(0.2);
        return requests.size();
    };
    EXPECT_EQ(requestsAfterALoad(), 1u);
    EXPECT_EQ(requestsAfterALoad(), 1u);
    AsyncOperation::UnloadLevel();
    EXPECT_EQ(requestsAfterALoad(), 2u);
}

TEST_F(Downloads, ARememberedPictureComesBackWithItsPixels) {
    const Bitmap picture(3, 2, 0xff336699);
    files["/p.png"] = picture.EncodePng();
    std::vector<Shared<Bitmap>> heard;
    for (int i = 0; i < 2; ++i) {
        AsyncOperation::Get(ContentKind::Texture, "/p.png")
            .Then([&](const Content& it) { heard.push_back(it.texture); })
            .Create();
        // Lets the first load finish before the second begins, so the second is answered by the
        // remembered result and not by joining a running request.
        RunFor(0.2);
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_THAT(requests, ElementsAre("/p.png"));
    for (const Shared<Bitmap>& texture : heard) {
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width, 3);
        EXPECT_EQ(texture->pixels, picture.pixels);
    }
}

TEST_F(Downloads, NoNameLeadsOutOfTheCacheAndAFailedWriteIsNotCached) {
    // Both addresses exist on the server, so a missing success cannot be put down to a 404.
    files["/../out.json"] = files["/a.txt"] = "{}";
    // A plain file with the folder's name makes it impossible to create "file/a.txt" in the cache.
    WriteFile(*CacheFile("file"), "in the way of a folder");
    int successes = 0;
    ResourceManager::Me().Load("/../out.json", {}, ResourceLoadingMode::DownloadFirst);
    DownloadFile("../out.json", "/a.txt", {}, [&](bool isStored) { successes += isStored; });
    AsyncOperation::Get(ContentKind::Text, "/a.txt")
        .As(AsyncOperationScope::Transient)
        .CacheToDisk("file/a.txt")
        .ContinueWith([&] { ++successes; }, AsyncContinuationOptions::OnCached)
        .Create();
    RunFor(3);
    // All three are requested, so what fails is the storing and not the fetching.
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(IsPlainFile(Paths::Data() + "/out.json"));
}

TEST_F(Downloads, TextFallsBackToItsCachedCopy) {
    std::vector<std::string> texts;
    files["/news/today.json"] = "{}";
    for (int launch = 0; launch < 2; ++launch) {
        const auto note = [&](const ResourceEvent& it) {
            if (it.event == ResourceLoadEvent::Complete) texts.push_back(it.object.text);
        };
        ResourceManager::Me().Load("/news/today.json", note, ResourceLoadingMode::DownloadFirst);
        RunFor(1);
        // Drops the copy in memory while the server loses its files, so the second round can get
        // its text just from disk.
        ResourceManager::Me().UnloadAllAssets();
        files.clear();
    }
    EXPECT_THAT(texts, ElementsAre("{}", "{}"));
}

TEST_F(Downloads, APrefetchFollowsDependenciesAndWaitsForARetry) {
    files["/list.json"] = R"({"BundleNames": ["/b/one", "/b/late"]})";
    files["/b/one"] = files["/b/two"] = Archive{{{"a", "1"}}}.Pack();
    // The two bundles depend on each other, so following dependencies has to stop at one already
    // visited.
    files["/b/manifest"] = Archive{{{"manifest.json", R"([
        {"AssetPath": "one", "Dependencies": ["/b/two"]},
        {"AssetPath": "two", "Dependencies": ["/b/one"]}])"}}}
                               .Pack();
    ResourceManager::Me().SetManifestList({"/b/manifest"});
    PrefetchManager& prefetch = PrefetchManager::Me();
    // Prefetching starts from the callback of Init, once the list has been read.
    prefetch.Init({"/list.json"}, [&] { prefetch.StartPrefetching({}); });
    RunFor(2);
    // One of the two listed bundles is there and "/b/late" is not. The dependency "/b/two" is
    // loaded as well but does not count towards the share.
    EXPECT_EQ(prefetch.Percentage(), 0.5f);
    EXPECT_TRUE(ResourceManager::Me().IsAssetLoaded("/b/two"));

    files["/b/late"] = files["/b/one"];
    prefetch.RetryPendingAsset("/b/late");
    RunFor(1);
    EXPECT_EQ(prefetch.State(), PrefetchManager::PrefetchState::Done);
    // Unloading a bundle also lets go of its dependency, even though the two refer to each other.
    EXPECT_TRUE(ResourceManager::Me().Unload("/b/one"));
    EXPECT_FALSE(ResourceManager::Me().IsAssetLoaded("/b/two"));
}

TEST_F(Downloads, ADataFileIsFetchedUnlessItIsCurrent) {
    files["/storage/Data/V_0.1/Data.txt"] = "rows";
    for (int launch = 0; launch < 2; ++launch) {
        // The version takes the place of {0}, giving the one address served above. The second
        // round finds the stored file current and sends no request.
        Spawn(R"(<DataFileDownloader fileName="Data" storagePath="Data/{0}/Data.txt"/>)");
        RunFor(1);
    }
    EXPECT_EQ(ReadFile(*CacheFile("Data")), "rows");
    EXPECT_EQ(requests.size(), 1u);
    // With V_0.2 in the comparison the same stored file no longer counts as current.
    EXPECT_EQ(GetAssetCacheType("Data", "V_0.1", "V_0.2", "V_0.1"), AssetCacheType::New);
}

TEST(DownloadStatus, AnErrorIsToldApartFromItsAddressAndALongOneIsCutFirst) {
    struct StatusEvents : engine::Tracked {
        StatusEvents() {
            analytics::SendAnalyticsSignal::Get()->Register(
                {this, [this](const analytics::AnalyticsSignalDetails& details) {
                     for (const auto& event : details.providerAndDetails) {
                         if (event.eventName != "asset_download_status") continue;
                         // One row for each event, with the attribute values in the order they
                         // were sent, as the comparisons below depend on that order.
                         analytics::Texts& texts = sent.emplace_back();
                         for (const auto& attribute : event.attributes)
                             texts.push_back(attribute.value);
                     }
                 }});
        }
        std::vector<analytics::Texts> sent;
    } events;
    const auto& sent = events.sent;
    Spawn(R"(<Object with="AddressablesAnalytics"/>)");
    const std::string address = "https://cdn.example.com/bundles/cafe.bin";
    // The letters and " at " make 250 + 4 = 254 characters, so the cut at 254 falls exactly before
    // the address. As the cut comes first, no address is left to be split off.
    const std::string longError = std::string(250, 'e') + " at " + address;
    // The error may stand in either of the signal's last two fields; this and the next signal use
    // one each, and both are reported as failed.
    Fire(AddressablesDownloadedAnalyticsSignal{"Cafe", "", "Lost " + address});
    Fire(AddressablesDownloadedAnalyticsSignal{"", longError, ""});
    Fire(AddressablesDownloadedAnalyticsSignal{"Cafe", "", ""});

    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (analytics::Texts{"failed", "Lost ", address, "Cafe", "wifi"}));
    EXPECT_EQ(sent[1],
              (analytics::Texts{"failed", longError.substr(0, 254), "", "unknown", "wifi"}));
    EXPECT_EQ(sent[2], (analytics::Texts{"success", "", "", "Cafe", "wifi"}));
}

TEST(Catalogue, OneThatCannotBeReadVouchesForNothingAndIsAskedForAgain) {
    Paths::SetBaked(Paths::Data());
    std::string error;
    // No server has been set up yet and no catalogue has been read, so the label must end in an
    // error instead of passing for something that needs no download.
    DownloadAddressableAsset("Cafe", [&](const auto& it) { error = it.ErrorMessage; });
    RunFor(0.2);
    EXPECT_NE(error, "");
    EXPECT_FALSE(IsDownloaded("Cafe"));

    platform::Http::UseLocalServices(
        [](const platform::HttpRequest&) { return platform::HttpResponse::WithStatus(200, "{}"); });
    ContentBundles::UpdateCatalog({});
    RunFor(0.2);
    // A catalogue that can be read but lists no bundles means there is nothing to fetch for this
    // label, so it counts as downloaded.
    EXPECT_TRUE(IsDownloaded("Cafe"));
}

using ForcedDownloads = WholeGame;

TEST_F(ForcedDownloads, EachRequestIsAnsweredOnceAndOnePopupServesAllRetries) {
    std::string heard;
    Run({"network off"});
    for (const std::string label : {"W2", "W3", "W1R1"}) {
        // The label is captured by value, since the answers come long after the loop variable is
        // gone.
        Fire(DownloadAssetForcefullySignal{label, "", [&, label] { heard += label + " came, "; },
                                           [&, label] { heard += label + " failed, "; }});
    }
    Run({"tap btnRetry", "until retryView", "tap btnRetry", "until retryView", "back", "wait 1"});
    // Two retries without a network bring no answer; just going back ends W2, and it is told once.
    // The other two requests are still waiting.
    EXPECT_EQ(heard, "W2 failed, ");
    // A single tap is enough for both remaining labels, and the popup has to be gone afterwards.
    Run({"network on", "tap btnRetry", "wait 3", "expect not Download", "expect WorldMap"});
    EXPECT_EQ(heard, "W2 failed, W3 came, W1R1 came, ");
}

}  // namespace
}  // namespace corvane::test
