/*
 * Checks the support code: formatting, JSON, dates, versions, patterns, memory wiping, files,
 * archives, preferences and settings. Most file tests work in the folder of Paths::Data(). Guarded
 * files keep a copy ending in .bak and move damaged ones to a folder named damaged, and the tests
 * of Preferences rely on the same behaviour. Those tests point Paths at another folder and back,
 * so that values must come from disk and not from memory.
 */
#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/support/Archive.h"
#include "engine/support/Files.h"
#include "engine/support/Heap.h"
#include "engine/support/Paths.h"
#include "engine/support/Preferences.h"
#include "engine/support/Regex.h"
#include "engine/support/Settings.h"
#include "engine/support/Version.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

TEST(Format, FillsInEveryKindOfPlace) {
    // 86400 + 2 * 3600 + 3 * 60 + 4, which is one day, two hours, three minutes and four seconds.
    const TimeSpan span = TimeSpan::FromSeconds(93784);
    // Rounding follows the pattern, so 2.345 gives 2.35 with two places and 2.3 with one. An empty
    // place takes the first argument and doubled braces become one, while a place without an
    // argument, a name or a lone brace stays as written.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1}:{0:D2}", 7, "a"), "a:07"},
        {Format("{0:n0} {1:N0}", 1234567, -999.5), "1,234,567 -1,000"},
        {Format("{0:0.00} {0:0.#} {1:0.#} {2:00} {0:F1}", 2.345, 3.0, 5), "2.35 2.3 3 05 2.3"},
        {Format("{0} {1} {2:X2}", 0.1f, true, 10), "0.1 True 0A"},
        {Format("{0:%d}d {0:%h}h {0:mm\\:ss} {0}", span), "1d 2h 03:04 1.02:03:04"},
        {Format("{0:dd-MMM-yyyy hh:mm tt}", DateTime(2027, 3, 9, 15, 5)), "09-Mar-2027 03:05 PM"},
        {Format("{{{}}} {5} {x} {", 1), "{1} {5} {x} {"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Json, WritesEveryTextEscapedOnlyWhereItMustBeAndReadsItBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain words 123", R"("plain words 123")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"tab\tline\n\x01", R"("tab\tline\n\u0001")"},
        {"caf\xc3\xa9 \x7f", "\"caf\xc3\xa9 \x7f\""},
        {"cut \xff", "\"cut \xef\xbf\xbd\""},  // not UTF-8: replaced, not passed on
    };
    for (const auto& [text, spelled] : cases) {
        EXPECT_EQ(Json(text).Dump(), spelled);
        // The text is both key and value, so keys are checked for the same escaping. In the
        // pattern below, the doubled braces stand for the object's own.
        const Json object = Json::Object({{text, text}});
        EXPECT_EQ(object.Dump(), Format("{{{0}:{0}}}", spelled));
        if (text.find('\xff') != std::string::npos) continue;  // read back as it was replaced
        EXPECT_EQ(Json::Parse(object.Dump()), object);
    }
}

TEST(DateTime, ReadsTheUsualFormsAndRefusesImpossibleDays) {
    const DateTime noon(2028, 2, 29, 12);
    // Each form names the same moment; 14:30 at an offset of +02:30 is 12:00 in UTC.
    for (const char* text : {"2028-02-29T12:00:00Z", "2028-02-29 12:00:00", "02/29/2028 12:00:00",
                             "2028-02-29T14:30:00+02:30", "2/29/2028 12:00:00 PM"}) {
        EXPECT_EQ(DateTime::TryParse(text), noon) << text;
    }
    // 2027 is no leap year, so its 29 February is refused and not moved on to March.
    for (const char* text : {"", "2027-02-29", "2027-01-04T25:00:00", "soon"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
    EXPECT_EQ(DateTime::TryParse(noon.AddSeconds(0.25).ToIso()), noon.AddSeconds(0.25));
    // 2029 has no 29 February, so the day is drawn back to the 28th.
    EXPECT_EQ(noon.AddMonths(12), DateTime(2029, 2, 28, 12));
    // A Tuesday, with Sunday counted as 0.
    EXPECT_EQ(noon.DayOfWeek(), 2);
    EXPECT_EQ(DateTime::FromUnixSeconds(1835438400), noon);
    // A sum beyond the range stops at the latest date and does not overflow.
    EXPECT_EQ(noon.AddDays(1e300), DateTime::Max());
}

TEST(Support, RoundsHalvesToEvenAndOrdersVersionsByNumber) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    // Compared as text, "1.10" would come before "1.9". In the next line a part that is not given
    // counts as zero.
    EXPECT_LT(*Version::TryParse("1.9"), *Version::TryParse("1.10"));
    EXPECT_EQ(*Version::TryParse("1.0"), *Version::TryParse("1.0.0"));
    EXPECT_FALSE(Version::TryParse("1..2"));
}

TEST(Support, ARunawayPatternGivesUp) {
    EXPECT_EQ(Regex::Match("W2R13", R"(W(\d+)R(\d+))")->at(2), "13");
    // The nested repeats can split sixty letters in exponentially many ways before the "!" rules
    // them all out, so a plain backtracking search would hardly end.
    EXPECT_FALSE(Regex::IsMatch(std::string(60, 'a') + "!", "^(a+)+$"));
}

TEST(Heap, WipesExactlyWhatItIsGivenWhereverItStartsAndEnds) {
    // Memory of pages of its own, as a large block has, and a heap block's few bytes.
    for (const std::size_t size : {std::size_t{5} << 20, std::size_t{300}}) {
        // No byte starts as zero, so counting zeros below counts exactly the wiped ones.
        std::vector<unsigned char> memory(size, 0xab);
        const std::size_t first = 100;
        // Bytes are left over on both sides of the range: with a size of 300 it runs from 100 up
        // to 263, which is 163 bytes.
        const std::size_t end = size - 37;
        Heap::Wipe(memory.data() + first, end - first);
        EXPECT_EQ(std::count(memory.begin(), memory.end(), 0), end - first) << size;
        EXPECT_EQ(memory[first - 1], 0xab);
        EXPECT_EQ(memory[end], 0xab);
        // What was given back is memory as before.
        memory[size / 2] = 7;
        EXPECT_EQ(memory[size / 2], 7);
    }
}

TEST(Files, APathCannotLeaveItsFolder) {
    // Dots are resolved as long as the path stays inside. A path that climbs out, starts at the
    // root or names the folder itself is refused.
    EXPECT_EQ(SafeJoin("data", "a/../b.bin"), "data/b.bin");
    for (const char* path : {"", ".", "..", "../x", "a/../../x", "/etc/passwd"}) {
        EXPECT_FALSE(SafeJoin("data", path)) << path;
    }
}

TEST(Files, ReadsWholeFilesAndOnlyFiles) {
    const std::string path = Paths::Data() + "/big.bin";
    std::string bytes(100000, '\0');
    // Steps of 7 run through all 256 byte values, zero and line ends among them, so reading the
    // bytes as text would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(WriteFile(path, bytes));
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_LT(ReadFile(path)->capacity(), bytes.size() * 5 / 4);  // held once, not twice over
    ASSERT_TRUE(WriteFile(path, ""));
    // An empty file gives an empty string, apart from the nullopt of a folder or a missing file.
    EXPECT_EQ(ReadFile(path), "");
    // No size beforehand, yet read to its end.
    EXPECT_THAT(ReadFile("/proc/self/status").value_or(""), testing::HasSubstr("VmRSS:"));
    EXPECT_EQ(ReadFile(Paths::Data()), std::nullopt);
    EXPECT_EQ(ReadFile(Paths::Data() + "/missing"), std::nullopt);
}

// The game's own folder is there or not; a file of that name is not it, nor it a file.
TEST(Files, AFolderIsNoFileAndAFileNoFolder) {
    const std::string file = Paths::Data() + "/file.txt";
    ASSERT_TRUE(WriteFile(file, "a"));
    EXPECT_TRUE(FolderExists(Paths::Data()));
    EXPECT_FALSE(IsPlainFile(Paths::Data()));
    EXPECT_TRUE(IsPlainFile(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists(Paths::Data() + "/missing"));
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
    const std::string path = Paths::Data() + "/inner/file";
    ASSERT_TRUE(WriteFile(path, "old"));
    // A folder under the temporary name blocks the write before the real file is touched.
    MakeFolder(path + ".tmp");
    EXPECT_FALSE(WriteFile(path, "new"));
    EXPECT_EQ(ReadFile(path), "old");
}

TEST(Files, AGuardedFileThatIsDamagedIsSetAsideAndItsCopyTakesItsPlace) {
    const std::string path = Paths::Data() + "/kept.json";
    // The caller decides what counts as whole. The damaged text {"a lacks the closing quote and so
    // fails this.
    const auto isWhole = [](const std::string& bytes) { return bytes.starts_with("{\"a\""); };
    ASSERT_TRUE(WriteGuardedFile(path, R"({"a":1})"));
    for (const char* damage : {"", "{\"a", "garbage"}) {
        WriteFile(path, damage);
        // The read answers from the copy and also puts the file back, so each round starts from a
        // whole file, and each damaged one gets the next number in the damaged folder.
        EXPECT_EQ(ReadGuardedFile(path, isWhole), R"({"a":1})") << damage;
        EXPECT_EQ(ReadFile(path), R"({"a":1})") << damage;
    }
    EXPECT_EQ(ListFiles(Paths::Data() + "/damaged"),
              (std::vector<std::string>{"kept.json.1", "kept.json.2", "kept.json.3"}));

    // With its copy damaged as well, it is missing, and both are set aside.
    WriteFile(path, "garbage");
    WriteFile(path + ".bak", "garbage");
    EXPECT_EQ(ReadGuardedFile(path, isWhole), std::nullopt);
    EXPECT_FALSE(IsPlainFile(path + ".bak"));
    // Three from the rounds above, and now the file and its copy.
    EXPECT_EQ(ListFiles(Paths::Data() + "/damaged").size(), 5u);
}

// What stands where a kept file should be and cannot be read as one: a folder, or a link that
// leads round to itself and so can never be opened (unreadable even to root, as a file that the
// system refuses is).
void StandInPlace(const std::string& path, bool isFolder) {
    // Clears the place first, since neither a folder nor a link can be made where a file still is.
    RemovePath(path);
    if (isFolder) {
        MakeFolder(path + "/inner");
    } else {
        // The target is the bare name, looked up in the link's own folder, so the link points at
        // itself.
        std::filesystem::create_symlink(std::filesystem::path(path).filename(), path);
    }
}

TEST(Files, AnythingInAGuardedFilesPlaceIsDamageAndOnlyNothingThereIsAbsence) {
    const std::string path = Paths::Data() + "/kept.json";
    const auto isWhole = [](const std::string& bytes) { return bytes == "kept"; };
    EXPECT_FALSE(IsThere(path));
    for (const bool isFolder : {true, false}) {
        ASSERT_TRUE(WriteGuardedFile(path, "kept"));
        StandInPlace(path, isFolder);
        EXPECT_TRUE(IsThere(path));
        EXPECT_EQ(ReadGuardedFile(path, isWhole, true), "kept") << isFolder;
        EXPECT_EQ(ReadFile(path), "kept");
        // A file restored from its copy does not count as lost.
        EXPECT_FALSE(WasGuardedFileLost(path));

        // With its copy the same, the loss is marked, and both are set aside.
        StandInPlace(path, isFolder);
        StandInPlace(path + ".bak", isFolder);
        EXPECT_EQ(ReadGuardedFile(path, isWhole, true), std::nullopt);
        EXPECT_TRUE(WasGuardedFileLost(path)) << isFolder;
        EXPECT_FALSE(IsThere(path));
        EXPECT_FALSE(IsThere(path + ".bak"));
        // Takes the mark away, so the next round starts without one.
        ForgetGuardedFileLoss(path);
    }
    // Each round sets the file aside twice and the copy once. Numbers 2 and 4 are therefore the
    // files lost together with their copies, in the first and the second round.
    for (const char* aside : {"kept.json.2", "kept.json.4", "kept.json.bak.1", "kept.json.bak.2"}) {
        EXPECT_TRUE(IsThere(Paths::Data() + "/damaged/" + aside)) << aside;
    }
    // A copy that a folder took the place of is made anew beside a whole file.
    MakeFolder(path + ".bak");
    ASSERT_TRUE(WriteGuardedFile(path, "kept"));
    EXPECT_EQ(ReadFile(path + ".bak"), "kept");
}

TEST(Archive, AMountedFileIsReadWhenAskedAndNotMixedWithOneWrittenInItsPlace) {
    const std::string file = Paths::Data() + "/pack";
    const std::string cafe = Paths::Baked() + "/cafe.png";
    const auto pack = [](std::string bytes) { return Archive{{{"baked/cafe.png", bytes}}}.Pack(); };
    ASSERT_TRUE(WriteFile(file, pack("old")));
    ASSERT_TRUE(Archive::MountFile("cafe", file));
    // The path now leads to another archive, but the mount must go on reading the one it was made
    // from.
    ASSERT_TRUE(WriteFile(file, pack("new, and longer")));
    EXPECT_EQ(Archive::ReadPackaged(cafe), "old");
    Archive::Unmount("cafe");
    EXPECT_EQ(Archive::ReadPackaged(cafe), std::nullopt);

    for (const std::string bytes : {"torn", "9 baked/cafe.png\nold"}) {
        ASSERT_TRUE(WriteFile(file, bytes));
        // Bytes that do not form a whole archive are refused at mounting, so no read meets them
        // later.
        EXPECT_FALSE(Archive::MountFile("cafe", file)) << bytes;
    }
    EXPECT_FALSE(Archive::MountFile("cafe", file + ".missing"));
    EXPECT_EQ(Archive::ReadPackaged(cafe), std::nullopt);
}

TEST(Archive, ReadsOnAnotherThreadWhileArchivesAreMountedAndUnmounted) {
    const std::string cafe = Paths::Baked() + "/cafe.png";
    const auto mount = [](const std::string& file, const std::string& bytes) {
        ASSERT_TRUE(WriteFile(file, Archive{{{"baked/cafe.png", bytes}}}.Pack()));
        ASSERT_TRUE(Archive::MountFile("cafe", file));
    };
    mount(Paths::Data() + "/old", "old");
    // A read that found its file while another thread swaps the archive for another reads what
    // it found, from the file it found it in (whose descriptor the new one may be given).
    std::promise<void> found;
    std::promise<void> swapped;
    Archive::SetWhileReading([&, isFirst = true]() mutable {
        // Only the first read stops here. The promises can be fulfilled once, and later reads must
        // not wait.
        if (!std::exchange(isFirst, false)) return;
        found.set_value();
        swapped.get_future().wait();
    });
    auto reading = std::async(std::launch::async, [&] { return Archive::ReadPackaged(cafe); });
    // The swap must not begin before the read has found its file, and the read goes on only after
    // the swap; the two promises force that order.
    found.get_future().wait();
    Archive::Unmount("cafe");
    mount(Paths::Data() + "/new", "new");
    swapped.set_value();
    EXPECT_EQ(reading.get(), "old");
    // The hook refers to the local promises, so it is taken out before the reads that follow.
    Archive::SetWhileReading({});
    EXPECT_EQ(Archive::ReadPackaged(cafe), "new");

    // Reads and mounts at once, many times over, each read finding one archive whole or none.
    std::atomic<bool> isDone = false;
    std::thread reader([&] {
        while (!isDone) {
            const auto bytes = Archive::ReadPackaged(cafe);
            // The message is built only on failure, and then bytes holds a value.
            EXPECT_TRUE(!bytes || *bytes == "old" || *bytes == "new") << *bytes;
        }
    });
    for (int round = 0; round < 300; ++round) {
        Archive::Unmount("cafe");
        // Mounts the two files written above in turn, new in even rounds and old in odd ones.
        ASSERT_TRUE(Archive::MountFile("cafe", Paths::Data() + (round % 2 ? "/old" : "/new")));
    }
    isDone = true;
    // The reader uses isDone and cafe by reference, so it must have ended before they go.
    reader.join();
    Archive::Unmount("cafe");
}

TEST(Preferences, AreOnDiskAtOnce) {
    const std::string data = Paths::Data();
    Preferences::SetInt("seen", 3);
    Paths::SetData(data + "/other");
    // Shows that nothing is carried over in memory, so the value read after switching back comes
    // from the file.
    EXPECT_FALSE(Preferences::HasKey("seen"));
    Paths::SetData(data);
    EXPECT_EQ(Preferences::GetInt("seen"), 3);
}

TEST(Preferences, ADamagedFileLosesNothing) {
    const std::string data = Paths::Data();
    Preferences::SetInt("consent", 2);
    Preferences::SetString("login", "id");
    WriteFile(data + "/preferences.json", "{\"consent\": 2, \"lo");
    Paths::SetData(data + "/other");
    // The answer does not matter: asking makes Preferences turn to the other folder, so that it
    // has to read the damaged file on return.
    Preferences::HasKey("any");
    Paths::SetData(data);
    EXPECT_EQ(Preferences::GetInt("consent"), 2);
    // The value set last is there too, so the copy keeps up with each change.
    EXPECT_EQ(Preferences::GetString("login"), "id");
    EXPECT_TRUE(IsPlainFile(data + "/damaged/preferences.json.1"));
    EXPECT_FALSE(Preferences::WasLost());
}

TEST(Preferences, ALossWithTheCopyIsMarkedBeforeEitherIsMovedAndKeptUntilForgotten) {
    const std::string data = Paths::Data();
    const auto reopen = [&] {
        Paths::SetData(data + "/other");
        Preferences::HasKey("any");
        Paths::SetData(data);
    };
    Preferences::SetInt("tutorial", 4);
    WriteFile(data + "/preferences.json", "{\"tutor");
    // An empty copy counts as damaged, so there is nothing to restore from.
    WriteFile(data + "/preferences.json.bak", "");
    reopen();
    EXPECT_TRUE(Preferences::WasLost());
    EXPECT_FALSE(Preferences::HasKey("tutorial"));
    // Still lost after a kill while they were set aside, or after it.
    reopen();
    // The mark is on disk: it survives a reopening and goes only with ForgetLoss.
    EXPECT_TRUE(Preferences::WasLost());
    Preferences::ForgetLoss();
    EXPECT_FALSE(Preferences::WasLost());
    // A first launch has lost nothing.
    Paths::SetData(data + "/new");
    EXPECT_FALSE(Preferences::WasLost());
    Paths::SetData(data);
}

TEST(Settings, MoveFromTheDataFolderToTheConfigFolderLosingNothing) {
    const std::string data = Paths::Data();
    const std::string old = data + "/old";
    const std::string settings = R"({"Cloud_TitleId": "MOVED", "Other": [1, 2]})";
    ASSERT_TRUE(WriteFile(old + "/settings.json", settings));
    Paths::SetConfig(data + "/config");
    // The file is moved byte for byte, and Get then finds its value in the config folder.
    Settings::MoveFrom(old);
    EXPECT_FALSE(IsPlainFile(old + "/settings.json"));
    EXPECT_EQ(ReadFile(data + "/config/settings.json"), settings);
    EXPECT_EQ(Settings::Get("Cloud_TitleId"), "MOVED");

    // One already there wins, and the old one stays where it is.
    ASSERT_TRUE(WriteFile(old + "/settings.json", "{}"));
    Settings::MoveFrom(old);
    EXPECT_EQ(ReadFile(old + "/settings.json"), "{}");
    EXPECT_EQ(ReadFile(data + "/config/settings.json"), settings);
    Paths::SetData(data);
}

}  // namespace
}  // namespace corvane::test
