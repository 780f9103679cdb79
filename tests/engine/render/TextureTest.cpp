#include "engine/render/Texture.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

constexpr int kSide = 8;

/// A page on disk, as the baker writes one.
std::string WritePage(const std::string& name, uint32_t color) {
    const std::string file = Paths::Data() + "/" + name;
    EXPECT_TRUE(WriteFile(file, Bitmap(kSide, kSide, color).EncodePng()));
    return file;
}

/// What a renderer does with a page in one frame.
void Draw(Texture& page, int level) {
    page.MarkUsed();
    page.Pixels(level);
}

TEST(Texture, KeepsEachSizeWhileItIsDrawnAndLetsGoOfTheOthers) {
    Texture page(WritePage("page.png", 0xff336699), kSide, kSide);
    Draw(page, 1);
    EXPECT_EQ(page.Pixels(1).width, kSide / 2);
    EXPECT_TRUE(page.IsLoaded()) << "a full-size sprite of the page may come in the same frame";
    Texture::Age(2);
    EXPECT_FALSE(page.IsLoaded()) << "the full size was read only to be halved";

    Draw(page, 0);
    for (int second = 0; second < 11; ++second) {
        Texture::Age(1);
        Draw(page, 1);
    }
    EXPECT_TRUE(page.IsLoaded());
    Texture::Age(2);
    Draw(page, 1);
    EXPECT_FALSE(page.IsLoaded()) << "no sprite has drawn the full size for long";
    EXPECT_EQ(page.Pixels(0).Row(0)[0], 0xff336699u);
}

}  // namespace
}  // namespace corvane::test
