/*
 * Checks that reading ahead loads the pictures an inactive screen will show when it opens, and
 * leaves out those on inactive objects or disabled images. Three textures get files of their own,
 * the screen is read ahead, and the files are then deleted, so that correct pixels can only come
 * from what was read before.
 */
#include "engine/render/Texture.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/PicturesAhead.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

TEST(PicturesAhead, ReadsThePicturesThatAScreenShowsAsItOpens) {
    const Bitmap picture(64, 64, 0xff336699);
    auto page = [&](const std::string& name) {
        const std::string file = Paths::Data() + "/" + name + ".png";
        EXPECT_TRUE(WriteFile(file, picture.EncodePng()));
        return std::make_shared<Texture>(file, picture.width, picture.height);
    };
    // A screen still asleep: what it shows as it opens is read, and not what it hides.
    const auto screen = GameObject::Create("Screen");
    screen->SetActive(false);
    std::map<std::string, std::shared_ptr<Texture>> pages;
    for (const std::string name : {"shown", "hidden", "switchedOff"}) {
        pages[name] = page(name);
        const auto image = GameObject::Create(name, screen)->AddComponent<Image>();
        image->sprite = Sprite::FromTexture(pages[name]);
        if (name == "hidden") image->Object()->SetActive(false);
        if (name == "switchedOff") image->SetEnabled(false);
    }
    PicturesAhead::Read(*screen);
    // The reading has to be complete before the files are removed below.
    Texture::FinishReadingAreasAhead();
    for (const auto& [name, texture] : pages) {
        ASSERT_TRUE(RemovePath(texture->File()));
        texture->MarkUsed();
        texture->Want(0, {0, 40, 8, 8});
        Texture::ReadWantedBands();
        // Row 44 and column 3 lie inside the wanted area, which covers rows 40 to 47 and columns 0
        // to 7.
        const uint32_t drawn = texture->Pixels(0, {0, 40, 8, 8}).Row(44)[3];
        EXPECT_EQ(drawn, name == "shown" ? picture.Row(44)[3] : 0xffff00ffu) << name;
    }
    Destroy(screen);
    Texture::Age(10);
}

}  // namespace
}  // namespace corvane::test
