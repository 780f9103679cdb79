/*
 * Follows the list of pages drawn at launch from one run to the next: textures marked as used are
 * remembered in a file, and Start reads those pages ahead for Take to hand out. The tests write
 * small pictures and the list itself into the test's own folders. Both halves run in one process
 * here, so Remember stands for the end of one launch and Start for the beginning of the next.
 */
#include "engine/render/PageReadAhead.h"

#include <chrono>
#include <thread>

#include "engine/render/Texture.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

constexpr int kSide = 8;

std::string WritePage(const std::string& name, uint32_t color) {
    std::string file = Paths::Data() + "/" + name;
    EXPECT_TRUE(WriteFile(file, Bitmap(kSide, kSide, color).EncodePng()));
    return file;
}

std::string ListFile() { return Paths::State() + "/launch-pages.json"; }

TEST(PageReadAhead, TheNextLaunchReadsAheadWhatThisOneListedUntilItsFirstTaps) {
    const std::string title = WritePage("title.png", 0xff102030);
    const std::string map = WritePage("map.png", 0xff405060);
    Texture titlePage(title, kSide, kSide);
    Texture mapPage(map, kSide, kSide);
    // The title is used twice but must be listed once, at its first use. Age ends each frame, so
    // the pages are used one after the other and the list keeps that order.
    for (Texture* page : {&titlePage, &mapPage, &titlePage}) {
        page->MarkUsed();
        Texture::Age(0.1f);
    }
    PageReadAhead::Remember();
    // What is listed after the first taps belongs to play, not to the launch.
    Texture later(WritePage("later.png", 0xff000000), kSide, kSide);
    later.MarkUsed();
    Texture::Age(0.1f);
    PageReadAhead::Remember();
    EXPECT_EQ(ReadFile(ListFile()), Json::Array({title, map}).Dump());

    PageReadAhead::Start();
    // Asked for right after Start, with no wait in the test: Take must deliver a listed page even
    // if it has only just begun to be read.
    const auto picture = PageReadAhead::Take(map, false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, Bitmap(kSide, kSide, 0xff405060).pixels);
    EXPECT_FALSE(PageReadAhead::Take(map, false)) << "a picture read ahead is taken once";
    // With `true` the picture comes at half size, so the side of 8 becomes 4.
    const auto half = PageReadAhead::Take(title, true);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, kSide / 2);
}

TEST(PageReadAhead, ADamagedOrStaleListReadsNothingAhead) {
    // The first text is not valid JSON. The second is a list, but one entry names a file that does
    // not exist and the other is no name at all. Neither may stop the launch.
    for (const char* list : {"{\"not\": \"a list\"", "[\"/nowhere/gone.png\", 7]"}) {
        ASSERT_TRUE(WriteFile(ListFile(), list));
        PageReadAhead::Start();
        EXPECT_FALSE(PageReadAhead::Take("/nowhere/gone.png", false)) << list;
    }
}

TEST(PageReadAhead, APageThatNothingDrawsSoonIsLetGo) {
    const std::string page = WritePage("unused.png", 0xff808080);
    ASSERT_TRUE(WriteFile(ListFile(), Json::Array({page}).Dump()));
    PageReadAhead::Start();
    // A second a frame: the page waits four once it is read.
    for (int frame = 0; frame < 200; ++frame) {
        // Reading goes on in real time while Age counts the seconds it is told. The sleeps give
        // the reading up to 2 s to finish, and the frames after that use up the page's four
        // seconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PageReadAhead::Age(1);
    }
    EXPECT_FALSE(PageReadAhead::Take(page, false));
}

}  // namespace
}  // namespace corvane::test
