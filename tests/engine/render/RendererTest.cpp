#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <span>

#include "engine/render/Camera.h"
#include "engine/render/DrawGroup.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/PngRows.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/raster/WiderSpans.h"
#include "engine/scene/Frame.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/Scene.h"

namespace corvane::test {
namespace {

constexpr uint32_t kBlack = 0xff000000;
constexpr uint32_t kWhite = 0xffffffff;

/// Spawns a template and makes each of its sprite renderers a plain white patch.
Ref<GameObject> SpawnPatches(std::string_view xml) {
    const auto white = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(8, 8, kWhite)));
    const Ref<GameObject> root = Spawn(xml);
    for (const auto& renderer : root->GetComponentsInChildren<SpriteRenderer>()) {
        renderer->sprite = white;
    }
    return root;
}

uint32_t PixelAt(const Bitmap& picture, Vec2 point) {
    const Vec2 pixel = Screen::ToPixels(point);
    return picture.Row(static_cast<int>(pixel.y))[static_cast<int>(pixel.x)];
}

/// How far apart the two pictures are in the channel where they differ most.
int MostChannelsApart(const Bitmap& one, const Bitmap& other) {
    int most = 0;
    for (std::size_t p = 0; p < one.pixels.size(); ++p) {
        for (int shift = 0; shift < 32; shift += 8) {
            most = std::max(most, std::abs(static_cast<int>(one.pixels[p] >> shift & 255) -
                                           static_cast<int>(other.pixels[p] >> shift & 255)));
        }
    }
    return most;
}

/// How many pixels the areas hold.
int AreaOf(const std::vector<PixelRect>& areas) {
    int area = 0;
    for (const PixelRect& each : areas) area += each.width * each.height;
    return area;
}

/// Copies what the rasteriser says changed from the frame into the window, as the window takes it,
/// and answers how many pixels that was.
int SendChanges(const std::vector<PixelRect>& changes, const Bitmap& frame, Bitmap& window) {
    for (const PixelRect& change : changes) {
        for (int y = change.y; y < change.y + change.height; ++y) {
            std::copy(frame.Row(y) + change.x, frame.Row(y) + change.x + change.width,
                      window.Row(y) + change.x);
        }
    }
    return AreaOf(changes);
}

/// Draws the scene's next step, sends what changed into the window, and checks that the window
/// then holds the frame and that the frame is as a whole drawing of the scene; gives the area sent.
int DrawAndSend(Rasterizer& rasterizer, Bitmap& frame, Bitmap& window, int i) {
    Step();
    const int area = SendChanges(
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame), frame, window);
    EXPECT_TRUE(window.pixels == frame.pixels) << i;
    EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
    return area;
}

std::string DrawnNames() {
    std::string names;
    for (const DrawOrder::Item& item : DrawOrder::Current()) names += item.drawable->Name();
    return names;
}

TEST(Renderer, SortsByLayerThenOrderThenTreeWithinGroups) {
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer name="a" sortingLayer="UI" sortingOrder="-9"/>
        <SortingGroup name="group" sortingOrder="1">
          <SpriteRenderer name="b" sortingOrder="50"/>
          <SpriteRenderer name="c" sortingOrder="-50"/>
        </SortingGroup>
        <SpriteRenderer name="d" sortingOrder="2"><SpriteRenderer name="e"/></SpriteRenderer>
        <SpriteRenderer name="f"/>
      </Object>)");
    EXPECT_EQ(DrawnNames(), "efcbda");
    root->Find("group")->GetComponent<SortingGroup>()->SetSortingLayer("Background");
    root->Find("f")->SetAsFirstSibling();
    DestroyImmediate(root->Find("a"));
    EXPECT_EQ(DrawnNames(), "cbfed");
}

TEST(Renderer, DrawsOneAtlasInOneCallWithoutLoadingIt) {
    Spawn(R"(<Object><Repeat count="100">
        <SpriteRenderer sprite="icons/coin" color="#f008" pos="$i 0"/>
        <ClipRect size="20 20"><SpriteRenderer sprite="icons/coin" additive="true"/></ClipRect>
      </Repeat></Object>)");
    Step();
    EXPECT_EQ(Renderer::DrawCalls(), 1);
    EXPECT_EQ(Renderer::LastList().Indices().size(), 200u * 6);
    EXPECT_FALSE(Sprite::LoadByName("icons/coin")->GetTexture().IsLoaded());
}

TEST(Renderer, FramesThatMakeNoListLeaveItToWhoeverReadsIt) {
    const Ref<GameObject> root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin"/><SpriteRenderer name="b" sprite="icons/coin"/>
      </Object>)");
    Step();
    ASSERT_EQ(Renderer::LastList().Indices().size(), 12u);
    Renderer::SetBuiltEachFrame(false);
    DestroyImmediate(root->Find("b"));
    Step();
    // The list is made when asked for, from the scene as it is then, and kept until the next frame.
    const DrawList& list = Renderer::LastList();
    EXPECT_EQ(list.Indices().size(), 6u);
    EXPECT_EQ(&Renderer::LastList(), &list);
    EXPECT_EQ(Renderer::DrawCalls(), 1);
    Renderer::SetBuiltEachFrame(true);
}

TEST(Renderer, DrawsAPopupOverTheHudFromTheKitsPage) {
    // The HUD's icons, a dimmer, the kit, ribbons, reward pictures and the features' art.
    Spawn(R"(<Canvas anchor="fill">
        <Image sprite="piggy/piggy"/><Image sprite="raceui/race-icon"/><Image sprite="icons/coin"/>
        <Image sprite="kit/solid" preserveAspect="false" anchor="fill" color="#1c0f33b8"/>
        <Image sprite="kit/frame" size="900 600"/><Image sprite="rewards/PremiumCurrency"/>
        <Image sprite="raceui/trophy-gold"/><Image sprite="streak/drone"/>
        <Image sprite="kit/ribbon-green"/><Image sprite="kit/ribbon-purple"/>
        <Image sprite="mart/showcase"/><Image sprite="battlepass/ticket"/>
        <Image sprite="emblems/grill"/><Image sprite="clans/ClanBgRound"/></Canvas>)");
    Step();
    EXPECT_EQ(Renderer::DrawCalls(), 1);
}

TEST(Renderer, DrawsAScreenThatOpensAfterARestInTheFrameThatOpensIt) {
    Spawn(R"(<Canvas anchor="fill"><Image sprite="icons/coin"/></Canvas>)");
    const auto popup = Spawn(R"(<Canvas anchor="fill" active="false">
        <Image sprite="kit/frame" size="900 600"/><Image sprite="mart/showcase"/></Canvas>)");
    Rasterizer rasterizer;
    Bitmap window(Screen::Width(), Screen::Height());
    auto frame = [&] {
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), window);
    };
    // Opened once, then shut for long enough that the pages it drew are let go.
    popup->SetActive(true);
    frame();
    popup->SetActive(false);
    for (int frames = 0; frames < 6 * 60; ++frames) frame();
    // Opened within a frame, as a tap opens it: that frame's picture is what a redraw makes.
    Frame::Post([&] { popup->SetActive(true); });
    for (int frames = 0; frames < 3; ++frames) {
        frame();
        EXPECT_EQ(MostChannelsApart(window, Renderer::Capture()), 0) << "frame " << frames;
    }
}

TEST(Renderer, DimsWithTheKitsSolidPatchAsWithPlainColour) {
    std::vector<Bitmap> pictures;
    for (const char* dimmer :
         {R"(solid="true")", R"(sprite="kit/solid" preserveAspect="false")", R"(active="false")"}) {
        const auto root = Spawn(Format(R"(<Canvas anchor="fill"><Image sprite="icons/coin"/>
            <Image {0} anchor="fill" color="#1c0f33b8"/></Canvas>)",
                                       dimmer));
        Step();
        pictures.push_back(Renderer::Capture());
        DestroyImmediate(root);
    }
    EXPECT_EQ(MostChannelsApart(pictures[0], pictures[1]), 0);
    EXPECT_GT(MostChannelsApart(pictures[0], pictures[2]), 100);
}

TEST(Renderer, LeavesOutWhatAnOpaqueCoverOfTheWholeScreenHides) {
    struct Case {
        const char* cover;
        int calls;
        int quads;
    };
    for (const auto& [cover, calls, quads] :
         {Case{R"(anchor="fill" color="#123")", 2, 2}, Case{R"(anchor="fill" color="#123e")", 3, 4},
          Case{R"(anchor="fill" color="#123" additive="true")", 3, 4},
          Case{R"(size="1900 1080" color="#123")", 3, 4}}) {
        // The patch of plain colour shares its batch with the cover.
        const auto root = Spawn(Format(R"(<Canvas anchor="fill"><Image sprite="icons/coin"/>
            <Image solid="true" size="90 90"/><Image name="cover" solid="true" {0}/>
            <Image sprite="icons/gem"/></Canvas>)",
                                       cover));
        Step();
        EXPECT_EQ(Renderer::DrawCalls(), calls) << cover;
        const DrawList& list = Renderer::LastList();
        EXPECT_EQ(list.Indices().size(), quads * 6u) << cover;
        int next = 0;
        for (const DrawList::Batch& batch : list.Batches()) {
            EXPECT_EQ(batch.firstIndex, next) << cover;
            next += batch.indexCount;
        }
        EXPECT_EQ(next, quads * 6) << cover;
        DestroyImmediate(root);
    }

    // What is hidden stays loaded, to show at once when the cover goes.
    const auto root = Spawn(R"(<Canvas anchor="fill"><Image sprite="followers/fans"/>
        <Image name="cover" solid="true" anchor="fill" active="false"/></Canvas>)");
    Renderer::Capture();
    root->Find("cover")->SetActive(true);
    Step(60 * 20);
    EXPECT_EQ(Renderer::DrawCalls(), 1);
    EXPECT_TRUE(Sprite::LoadByName("followers/fans")->GetTexture().IsLoaded());
}

TEST(Renderer, LeavesOutWhatLiesWhollyUnderAnOpaqueMiddleWithNoVisibleDifference) {
    // A coin well inside the frame's middle, a gem across its edge, a coin over the frame.
    struct Case {
        const char* frame;
        int quads;
    };
    for (const auto& [frame, quads] : {Case{R"(opaqueMiddle="true")", 11}, Case{"", 12},
                                       Case{R"(opaqueMiddle="true" color="#fffe")", 12},
                                       Case{R"(opaqueMiddle="true" rotation="-4")", 12},
                                       Case{R"(opaqueMiddle="true" additive="true")", 12}}) {
        const auto root = Spawn(Format(R"(<Canvas anchor="fill">
            <Image sprite="icons/coin" size="120 120" pos="-100 40"/>
            <Image sprite="icons/gem" size="120 120" pos="440 0"/>
            <Image sprite="kit/frame" size="900 700" {0}/>
            <Image sprite="icons/coin" size="120 120" pos="100 40"/></Canvas>)",
                                       frame));
        Step();
        const DrawList& list = Renderer::LastList();
        EXPECT_EQ(list.Indices().size(), quads * 6u) << frame;
        // What is hidden is still read, as if it were drawn.
        EXPECT_EQ(list.Hidden() ? list.Hidden()->Indices().size() : 0u, (12 - quads) * 6u) << frame;
        const Bitmap picture = Renderer::Capture();
        for (const auto& image : root->GetComponentsInChildren<Image>())
            image->isOpaqueMiddle = false;
        Step();
        EXPECT_EQ(MostChannelsApart(picture, Renderer::Capture()), 0) << frame;
        DestroyImmediate(root);
    }
}

TEST(Renderer, JoinsBatchesOfATextureOnlyWhereNothingDrawnBetweenLiesBeneath) {
    Screen::SetSize(192, 108);
    constexpr uint32_t kRed = 0xff0000ff;
    const auto red = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(8, 8, kRed)));
    const auto blue = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(8, 8, 0xffff0000)));
    struct Case {
        const char* blue;
        const char* lastRed;
        int calls;
    };
    // A red patch, a blue one above it, then another red one.
    for (const auto& [bluePlace, lastRedPlace, calls] :
         {Case{R"(pos="0 0" size="100 100")", R"(pos="600 300" size="60 60")", 2},
          Case{R"(pos="0 0" size="100 100")", R"(pos="40 40" size="60 60")", 3},
          Case{R"(pos="0 0" size="100 100")", R"(pos="110 0" size="60 60")", 2},
          Case{R"(pos="920 510" size="80 60")", R"(pos="945 525" size="30 30")", 3},
          Case{R"(pos="0 0" size="1800 40")", R"(pos="880 0" size="40 40")", 3},
          Case{R"(pos="0 0" size="1800 40")", R"(pos="0 200" size="1800 300")", 2}}) {
        const auto root = Spawn(Format(R"(<Object>
            <SpriteRenderer name="firstRed" pos="-800 -400" size="40 40"/>
            <SpriteRenderer name="blue" {0}/><SpriteRenderer name="lastRed" {1}/></Object>)",
                                       bluePlace, lastRedPlace));
        for (const char* name : {"firstRed", "blue", "lastRed"}) {
            const bool isRed = name != std::string_view("blue");
            root->Find(name)->GetComponent<SpriteRenderer>()->sprite = isRed ? red : blue;
        }
        const Bitmap picture = Renderer::Capture();
        EXPECT_EQ(Renderer::DrawCalls(), calls) << lastRedPlace;
        const Vec2 lastRed = root->Find("lastRed")->RawTransform().WorldMatrix().Apply({0, 0});
        EXPECT_EQ(PixelAt(picture, lastRed), kRed) << lastRedPlace;
        EXPECT_EQ(PixelAt(picture, {-800, -400}), kRed) << lastRedPlace;
        DestroyImmediate(root);
    }
}

TEST(Renderer, DrawsEachTextFromOnePageWhenTheLettersOnShowNeedTwo) {
    for (const char* late : {"AzAzAz", "MmMmMm", "AaBbCcDdYyZz"}) {
        const auto root = Spawn(R"(<Object>
            <Text text="ABCDEFGHIJKLMNOPQRSTUVWXYZ" material="outline" fontSize="150" size="1900 280" y="-400"/>
            <Text text="abcdefghijklmnopqrstuvwxyz" material="outline" fontSize="150" size="1900 280" y="-100"/>
            <Text name="late" material="outline" fontSize="150" size="1900 280" y="250"/>
          </Object>)");
        Step(2);
        const int before = Renderer::DrawCalls();
        root->Find("late")->GetComponent<Text>()->SetText(late);
        Step(2);
        EXPECT_LE(Renderer::DrawCalls(), before + 1) << late;
        DestroyImmediate(root);
    }
}

/// A title and a text that shows the alphabet six letters at a time, so that glyph pages fill;
/// `check` runs after each change of the text.
void ShowTheAlphabetInSixes(const std::function<void(Text&)>& check) {
    const auto root = Spawn(R"(<Object>
        <Text name="title" text="Zivoduv" fontSize="150" size="1800 300" y="-300"/>
        <Text name="changing" fontSize="150" size="1800 300" y="200"/>
      </Object>)");
    const auto changing = root->Find("changing")->GetComponent<Text>();
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t at = 0; at + 6 <= letters.size(); at += 6) {
        changing->SetText(letters.substr(at, 6));
        check(*changing);
    }
}

TEST(Renderer, KeepsTheLettersOnShowOnOnePageAsNewOnesFillIt) {
    ShowTheAlphabetInSixes([](Text& changing) {
        Step();
        EXPECT_EQ(Renderer::DrawCalls(), 1) << changing.GetText();
    });
}

TEST(Renderer, ShowsEveryLetterInAShotTakenBetweenFrames) {
    ShowTheAlphabetInSixes([](Text& changing) {
        const Bitmap between = Renderer::Capture();
        Step();
        EXPECT_TRUE(between.pixels == Renderer::Capture().pixels) << changing.GetText();
    });
}

/// A picture with no clear rim, so that its edges show how it is filtered there.
Bitmap Icon(int width, int height) {
    Bitmap icon(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            icon.Row(y)[x] = 0xff000000u | (x * 255 / width) | (y * 255 / height) << 8 |
                             ((x ^ y) & 1) * 0xff0000u;
        }
    }
    return icon;
}

TEST(Renderer, DrawsADecodedIconAsOnATextureOfItsOwnInTheCallOfTheTextOverIt) {
    const Bitmap icon = Icon(40, 30);
    const auto alone = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(icon)));
    const auto decoded = Sprite::Decode(icon.EncodePng());
    struct Case {
        const char* place;
        int mostApart;
    };
    // Turned, its place on the page rounds a few texels otherwise by a step.
    for (const auto& [place, mostApart] : {Case{R"(size="23 17")", 0}, Case{R"(size="40 30")", 0},
                                           Case{R"(size="300 210" rotation="-12")", 1}}) {
        const auto root = Spawn(Format(R"(<Canvas anchor="fill"><Image name="icon" {0}/>
            <Text text="3d:20h" fontSize="30" size="200 40" y="10"/></Canvas>)",
                                       place));
        const auto image = root->Find("icon")->GetComponent<Image>();
        image->SetSprite(alone);
        const Bitmap expected = Renderer::Capture();
        EXPECT_EQ(Renderer::DrawCalls(), 2);
        image->SetSprite(decoded);
        EXPECT_LE(MostChannelsApart(Renderer::Capture(), expected), mostApart) << place;
        EXPECT_EQ(Renderer::DrawCalls(), 1) << place;
        DestroyImmediate(root);
    }
    // A large picture keeps a texture of its own.
    const auto large = Sprite::Decode(Icon(GlyphAtlas::kLargestPicture + 1, 20).EncodePng());
    EXPECT_LT(GlyphAtlas::PageOf(&large->GetTexture()), 0);
    EXPECT_FALSE(Sprite::Decode("\x89PNG broken"));
}

TEST(Renderer, KeepsADecodedIconThroughCompactionsAndGivesBackTheRoomOfPicturesDropped) {
    const auto root = Spawn(R"(<Canvas anchor="fill"><Image name="icon" size="80 60"/>
        <Text text="3d:20h" fontSize="30" size="200 40" y="10"/></Canvas>)");
    root->Find("icon")->GetComponent<Image>()->SetSprite(Sprite::Decode(Icon(40, 30).EncodePng()));
    const Bitmap before = Renderer::Capture();
    const int side = GlyphAtlas::kLargestPicture;
    const std::string large = Icon(side, side).EncodePng();
    std::vector<std::ptrdiff_t> onPages;
    for (int round = 0; round < 3; ++round) {
        // More large pictures than the room below the letters holds, for a frame.
        const auto others = Spawn(R"(<Canvas><Repeat count="12"><Image size="30 30" pos="$i 300"/>
            </Repeat></Canvas>)");
        std::vector<Ref<Sprite>> sprites;
        for (const auto& image : others->GetComponentsInChildren<Image>()) {
            image->SetSprite(sprites.emplace_back(Sprite::Decode(large)));
        }
        Step();
        onPages.push_back(std::ranges::count_if(sprites, [](const Ref<Sprite>& sprite) {
            return GlyphAtlas::PageOf(&sprite->GetTexture()) >= 0;
        }));
        DestroyImmediate(others);
        for (const auto& sprite : sprites) DestroyImmediate(sprite);
        Step(2);
        EXPECT_EQ(MostChannelsApart(Renderer::Capture(), before), 0) << round;
        EXPECT_EQ(Renderer::DrawCalls(), 1) << round;
    }
    // Those that found no room drew from textures of their own. Each round takes again the room
    // of the pictures of the round before.
    EXPECT_GT(onPages[0], 0);
    EXPECT_LT(onPages[0], 12);
    EXPECT_EQ(onPages[1], onPages[0]);
    EXPECT_EQ(onPages[2], onPages[0]);
}

TEST(Renderer, FillsShowTheirShareFromTheirSide) {
    struct Case {
        FillMode mode;
        float amount;
        const char* quarters;  // clockwise from the top right
    };
    Screen::SetSize(192, 108);
    const auto patch =
        SpawnPatches(R"(<SpriteRenderer size="400 400"/>)")->GetComponent<SpriteRenderer>();
    for (const auto& [mode, amount, quarters] :
         {Case{FillMode::Right, 0.5f, "..##"}, Case{FillMode::Up, 0.5f, ".##."},
          Case{FillMode::Radial, 0.25f, "#..."}, Case{FillMode::Radial, 0.75f, "###."},
          Case{FillMode::RadialBack, 0.25f, "...#"}, Case{FillMode::Radial, 0, "...."}}) {
        patch->fill = mode;
        patch->fillAmount = amount;
        const Bitmap picture = Renderer::Capture();
        std::string seen;
        for (const Vec2& point : {Vec2(99, -99), Vec2(99, 99), Vec2(-99, 99), Vec2(-99, -99)}) {
            seen += PixelAt(picture, point) == kWhite ? '#' : '.';
        }
        EXPECT_EQ(seen, quarters) << EnumName(mode) << " " << amount;
    }
}

TEST(Renderer, GroupsFadeAndClipWithNoSeamBetweenTriangles) {
    Screen::SetSize(192, 108);
    SpawnPatches(R"(<DrawGroup alpha="0.5"><ClipRect size="400 400">
        <SpriteRenderer size="900 900"/>
        <SortingGroup sortAtRoot="true"><SpriteRenderer pos="700 0" size="99 99" color="#f00"/></SortingGroup>
      </ClipRect></DrawGroup>)");
    const Bitmap picture = Renderer::Capture();
    EXPECT_EQ(std::ranges::count(picture.pixels, 0xff808080), 40 * 40);
    EXPECT_EQ(PixelAt(picture, {300, 0}), kBlack);
    EXPECT_EQ(PixelAt(picture, {700, 0}), 0xff800000);
}

TEST(Renderer, GivesOneColourUnderEachGroupItsOwnShade) {
    Screen::SetSize(192, 108);
    SpawnPatches(R"(<Object>
        <SpriteRenderer pos="-600 0" size="100 100" color="#f00"/>
        <DrawGroup alpha="0.5"><SpriteRenderer pos="-200 0" size="100 100" color="#f00"/></DrawGroup>
        <DrawGroup grey="true"><SpriteRenderer pos="200 0" size="100 100" color="#f00"/></DrawGroup>
        <SpriteRenderer pos="600 0" size="100 100" color="#f00"/></Object>)");
    const Bitmap picture = Renderer::Capture();
    EXPECT_EQ(PixelAt(picture, {-600, 0}), 0xffff0000);
    EXPECT_EQ(PixelAt(picture, {-200, 0}), 0xff800000);
    EXPECT_EQ(PixelAt(picture, {200, 0}), 0xff4d4d4d);
    EXPECT_EQ(PixelAt(picture, {600, 0}), 0xffff0000);
}

TEST(Renderer, KeepsTheDesignWholeAndFollowsTheCamera) {
    Screen::SetSize(200, 150);
    EXPECT_NEAR(Screen::ViewSize().y, 1440, 0.01);
    Screen::SetSize(234, 108);
    EXPECT_NEAR(Screen::ViewSize().x, 2340, 0.01);
    SpawnPatches(R"(<Object><Camera pos="5000 0" zoom="2"/>
        <SpriteRenderer pos="5200 100" size="40 40"/></Object>)");
    EXPECT_EQ(Camera::ScreenToWorld({400, 200}), Vec2(5200, 100));
    EXPECT_EQ(PixelAt(Renderer::Capture(), {400, 200}), kWhite);
}

TEST(Renderer, ForgetsATextureDestroyedAfterTheListWasMade) {
    const auto patch = SpawnPatches("<SpriteRenderer/>")->GetComponent<SpriteRenderer>();
    Renderer::Build();
    DestroyImmediate(patch->sprite);
    Step();
    EXPECT_TRUE(Renderer::LastList().Batches().empty());
}

/// Every byte of the last list that a renderer would read.
std::string ListBytes() {
    const DrawList& list = Renderer::LastList();
    std::string bytes(reinterpret_cast<const char*>(list.Vertices().data()),
                      list.Vertices().size_bytes());
    bytes.append(reinterpret_cast<const char*>(list.Indices().data()), list.Indices().size_bytes());
    for (const DrawList::Batch& batch : list.Batches()) {
        bytes.append(reinterpret_cast<const char*>(&batch), sizeof batch);
    }
    return bytes;
}

struct ListChange {
    const char* what;
    std::function<void()> make, undo;
};

/// A still scene draws the same list each frame; each change draws another, which stays while
/// nothing more changes, and its undoing draws the first again.
void ExpectEachChangeDrawnAnew(std::span<const ListChange> changes) {
    Step();
    const std::string first = ListBytes();
    Step();
    EXPECT_TRUE(ListBytes() == first);
    for (const ListChange& change : changes) {
        change.make();
        Step();
        const std::string changed = ListBytes();
        EXPECT_TRUE(changed != first) << change.what;
        Step();
        EXPECT_TRUE(ListBytes() == changed) << change.what;
        change.undo();
        Step();
        EXPECT_TRUE(ListBytes() == first) << change.what;
    }
}

TEST(Renderer, DrawsAStillTextAsItWasDrawnAndAChangedOneAnew) {
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="300 300"/>
        <DrawGroup name="group"><ClipRect name="clip" size="1200 600">
          <Text name="text" text="Zivoduv" fontSize="90" size="900 160" x="-100"/>
        </ClipRect></DrawGroup>
        <SpriteRenderer sprite="icons/coin" pos="300 0" size="100 100"/>
      </Object>)");
    const auto text = root->Find("text");
    const auto group = root->Find("group")->GetComponent<DrawGroup>();
    const auto clip = root->Find("clip")->GetTransform();
    const ListChange changes[] = {
        {"moved",
         [&] {
             text->GetTransform()->SetLocalPosition({-90, 0});
         },
         [&] {
             text->GetTransform()->SetLocalPosition({-100, 0});
         }},
        {"faded", [&] { group->alpha = 0.5f; }, [&] { group->alpha = 1; }},
        {"clipped",
         [&] {
             clip->SetSize({300, 600});
         },
         [&] {
             clip->SetSize({1200, 600});
         }},
        {"rewritten", [&] { text->GetComponent<Text>()->SetText("Zivoduw"); },
         [&] { text->GetComponent<Text>()->SetText("Zivoduv"); }},
    };
    ExpectEachChangeDrawnAnew(changes);
}

TEST(Renderer, DrawsAStillPictureAsItWasDrawnAndAChangedOneAnew) {
    const auto root = Spawn(R"(<Object>
        <Image name="card" sprite="kit/card-gold" size="400 300"/>
        <Image name="coin" sprite="icons/coin" pos="300 0" size="100 100"/>
      </Object>)");
    const auto card = root->Find("card")->GetComponent<Image>();
    const auto coin = root->Find("coin")->GetComponent<Image>();
    const ListChange changes[] = {
        {"resized",
         [&] {
             card->GetTransform()->SetSize({420, 300});
         },
         [&] {
             card->GetTransform()->SetSize({400, 300});
         }},
        {"moved",
         [&] {
             coin->GetTransform()->SetLocalPosition({310, 0});
         },
         [&] {
             coin->GetTransform()->SetLocalPosition({300, 0});
         }},
        {"another sprite", [&] { coin->SetSprite(Sprite::LoadByName("icons/gem")); },
         [&] { coin->SetSprite(Sprite::LoadByName("icons/coin")); }},
        {"filled", [&] { coin->fill = FillMode::Radial, coin->fillAmount = 0.4f; },
         [&] { coin->fill = FillMode::None, coin->fillAmount = 1; }},
        {"fill amount",
         [&] {
             coin->fill = FillMode::Right, coin->fillAmount = 0.3f, Step(), coin->fillAmount = 0.6f;
         },
         [&] { coin->fill = FillMode::None, coin->fillAmount = 1; }},
        {"flipped", [&] { coin->flipX = true; }, [&] { coin->flipX = false; }},
        {"borders", [&] { card->borderScale = 0.5f; }, [&] { card->borderScale = 1; }},
        {"tinted",
         [&] {
             coin->SetColor({1, 0, 0, 1});
         },
         [&] {
             coin->SetColor({1, 1, 1, 1});
         }},
        {"greyed", [&] { coin->isGrey = true; }, [&] { coin->isGrey = false; }},
    };
    ExpectEachChangeDrawnAnew(changes);
}

TEST(Renderer, KeepsWhatComesBeneathAStillPictureThatWasDrawnFirst) {
    const auto root = Spawn(R"(<Object>
        <Image name="beneath" sprite="icons/gem" size="100 100" active="false"/>
        <Image name="coin" sprite="icons/coin" pos="300 0" size="100 100"/>
      </Object>)");
    Step();
    const std::size_t alone = Renderer::LastList().Indices().size();
    ASSERT_GT(alone, 0u);
    root->Find("beneath")->SetActive(true);
    Step();
    EXPECT_EQ(Renderer::LastList().Indices().size(), 2 * alone);
}

TEST(Renderer, RedrawsOnlyWhatChangedAndGetsTheSamePictureAsAWholeDrawing) {
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer name="backdrop" sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="fading" sprite="icons/coin" pos="400 -200" size="90 90"/>
        <Text name="text" text="Zivoduv" fontSize="90" size="900 160" y="350"/>
        <SpriteRenderer name="moving" sprite="icons/coin" pos="-300 100" size="170 130"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    const int screen = frame.width * frame.height;
    auto redraw = [&] {
        Step();
        return AreaOf(rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame));
    };
    EXPECT_EQ(redraw(), screen);
    EXPECT_EQ(redraw(), 0);
    // What lies beneath the moving sprite is kept aside once it has stood still for a frame or
    // two, and is drawn again when it changes.
    const std::map<int, std::function<void()>> changes{
        {3,
         [&] {
             root->Find("fading")->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.4f};
         }},
        {6, [&] { root->Find("text")->GetComponent<Text>()->SetText("Zivoduv 2"); }},
        {9, [&] { root->Find("fading")->SetActive(false); }},
    };
    for (int i = 0; i < 12; ++i) {
        root->Find("moving")->GetTransform()->SetLocalPosition({-290.3f + i * 3.3f, 104.7f});
        if (changes.contains(i)) changes.at(i)();
        const int area = redraw();
        EXPECT_GT(area, 0) << i;
        EXPECT_LT(area, screen / 3) << i;
        EXPECT_TRUE(frame.pixels == Renderer::Capture().pixels) << i;
    }
}

TEST(Renderer, DrawsAFrameLikeTheLastOnlyWhereAPictureItReadsOrTheBackgroundChanged) {
    const auto page = std::make_shared<Texture>(Bitmap(8, 8, kWhite));
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer name="patch" pos="-200 0" size="300 300"/>
        <SpriteRenderer name="moving" sprite="icons/coin" pos="300 0" size="100 100"/>
      </Object>)");
    root->Find("patch")->GetComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(page);
    const auto moving = root->Find("moving")->GetTransform();
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    auto redraw = [&](std::optional<Color> background = {}) {
        Step();
        const int area = AreaOf(rasterizer.Draw(
            Renderer::LastList(), background.value_or(Renderer::Background()), frame));
        if (!background) {
            EXPECT_TRUE(frame.pixels == Renderer::Capture().pixels);
        }
        return area;
    };
    EXPECT_EQ(redraw(), frame.width * frame.height);
    EXPECT_EQ(redraw(), 0);
    // Moved and back: the list is the one before last, not the last.
    moving->SetLocalPosition({310, 0});
    EXPECT_GT(redraw(), 0);
    moving->SetLocalPosition({300, 0});
    EXPECT_GT(redraw(), 0);
    EXPECT_EQ(redraw(), 0);
    // The same list over a picture edited in place.
    std::ranges::fill(page->Edit().pixels, 0xff3060c0);
    const int edited = redraw();
    EXPECT_GT(edited, 0);
    EXPECT_LT(edited, frame.width * frame.height / 2);
    EXPECT_EQ(PixelAt(frame, {-200, 0}), 0xff3060c0);
    EXPECT_EQ(redraw(), 0);
    // Only the background shows it: the whole frame is drawn again.
    const Color blue{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(redraw(blue), frame.width * frame.height);
    EXPECT_EQ(redraw(blue), 0);
    rasterizer.ForgetTarget();
    EXPECT_EQ(redraw(blue), frame.width * frame.height);
}

TEST(Renderer, FramesLikeTheLastKeepOfABigPageDrawnSmallOnlyWhatTheFrameDrawnMade) {
    // A big page drawn at a quarter of its size with only its top rows on the screen: those few
    // are made smaller, and no more, however long the frames after it stay alike.
    const Bitmap picture(1024, 1000, 0xff2080c0);
    const std::string file = Paths::Data() + "/far.png";
    ASSERT_TRUE(WriteFile(file, PngRows::Write(picture)));
    const auto page = std::make_shared<Texture>(file, picture.width, picture.height);
    const auto root = Spawn("<SpriteRenderer/>");
    const auto renderer = root->GetComponent<SpriteRenderer>();
    renderer->sprite = Sprite::FromTexture(page);
    const float scale = Screen::Scale();
    root->GetTransform()->SetSize({256 / scale, 250 / scale});
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    // Its middle where its top rows touch the bottom of the screen, whichever way is down.
    for (const float down : {-1.f, 1.f}) {
        root->GetTransform()->SetLocalPosition(
            {0, down * (Screen::Height() / 2.f + 125 - 8) / scale});
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        if (frame.Row(frame.height - 1)[frame.width / 2] == picture.pixels[0]) break;
    }
    ASSERT_EQ(frame.Row(frame.height - 1)[frame.width / 2], picture.pixels[0]);
    for (int frames = 0; frames < 8 * 60; ++frames) {  // eight seconds
        Step();
        EXPECT_TRUE(rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame).empty());
    }
    // Drawn so small, it is read at half its size, from its bands.
    const Bitmap& half = page->Pixels(1, {0, 0, 1, 1});
    ASSERT_EQ(half.height, 500);
    EXPECT_EQ(half.Row(250)[256], 0u) << "the page was read whole";
}

TEST(Renderer, DrawsWhatChangesUnderCornersThatStayAsAWholeDrawingDoes) {
    // A plain patch drawn large is drawn as one colour a row; its texels change under corners that
    // stay, it swaps its picture for another, and a sprite comes before it in the list.
    const auto patch = std::make_shared<Texture>(Bitmap(8, 8, kWhite));
    const auto root = SpawnPatches(R"(<Object>
        <SpriteRenderer name="before" size="200 200" pos="-500 0" color="#f80" active="false"/>
        <SpriteRenderer name="patch" size="700 500"/>
        <SpriteRenderer name="coin" sprite="icons/coin" pos="300 0" size="150 150"/>
      </Object>)");
    const auto renderer = root->Find("patch")->GetComponent<SpriteRenderer>();
    renderer->sprite = Sprite::FromTexture(patch);
    root->Find("coin")->GetComponent<SpriteRenderer>()->sprite = Sprite::LoadByName("icons/coin");
    const std::function<void()> changes[] = {
        [&] {
            Bitmap& texels = patch->Edit();
            for (int y = 0; y < 8; ++y) std::fill(texels.Row(y), texels.Row(y) + 4, 0xff2040c0u);
        },
        [&] { renderer->sprite = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(8, 8))); },
        [&] { root->Find("before")->SetActive(true); },
        [&] {
            root->Find("coin")->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5f};
        },
    };
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    for (int i = 0; i < 5 * 12; ++i) {
        if (i % 12 == 11) changes[i / 12 % 4]();
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        EXPECT_TRUE(frame.pixels == Renderer::Capture().pixels) << i;
    }
}

TEST(Renderer, DrawsIntoBorrowedMemoryAndAllOfItAgainOnceThatIsMadeAnew) {
    Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <Text text="Zivoduv" fontSize="90" size="900 160" y="350"/>
      </Object>)");
    constexpr uint32_t kLeftOver = 0x12345678;
    std::vector<uint32_t> window(static_cast<std::size_t>(Screen::Width()) * Screen::Height(),
                                 kLeftOver);
    Bitmap frame = Bitmap::Borrowing(window.data(), Screen::Width(), Screen::Height());
    ASSERT_EQ(frame.pixels.data(), window.data());
    ASSERT_EQ(frame.pixels.size(), window.size());
    EXPECT_EQ(window.back(), kLeftOver);
    // A copy holds its own memory.
    const Bitmap copy = frame;
    EXPECT_NE(copy.pixels.data(), window.data());
    EXPECT_TRUE(copy.pixels == frame.pixels);

    Rasterizer rasterizer;
    auto redraw = [&] {
        Step();
        return AreaOf(rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame));
    };
    auto isWhole = [&] { return std::ranges::equal(window, Renderer::Capture().pixels); };
    const auto screen = static_cast<int>(window.size());
    EXPECT_EQ(redraw(), screen);
    EXPECT_TRUE(isWhole());
    EXPECT_EQ(redraw(), 0);
    // The window's memory made anew where it was.
    std::ranges::fill(window, kLeftOver);
    frame = Bitmap::Borrowing(window.data(), Screen::Width(), Screen::Height());
    rasterizer.ForgetTarget();
    EXPECT_EQ(redraw(), screen);
    EXPECT_TRUE(isWhole());
    frame = Bitmap(1, 1);
    EXPECT_TRUE(isWhole());
}

TEST(Renderer, TellsTheWindowFewTallAreasThatHoldEverythingThatChanged) {
    // Patches, which reach every tile they span: what changes lines up from row to row.
    const auto root = SpawnPatches(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="pole" sprite="icons/coin" pos="-300 0" size="90 700"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    Step();
    rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
    Bitmap window = frame;
    for (int i = 1; i < 6; ++i) {
        root->Find("pole")->GetTransform()->SetLocalPosition({-300 + i * 23.f, 0});
        Step();
        const auto& changes = rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        SendChanges(changes, frame, window);
        EXPECT_LE(changes.size(), 2u) << i;
        EXPECT_TRUE(window.pixels == frame.pixels) << i;
    }
}

TEST(Renderer, RedrawsNothingWhereTheClearCornersOfWhatTurnsOrPulsesSweep) {
    // A round coin turns over a backdrop, with a gem that pulses beside it and another beneath it
    // that steps now and then: the corners of the coin's square sweep tiles round its disc, which
    // change no pixel and are not drawn again, while what the disc reaches is drawn as a whole
    // drawing draws it.
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="stepping" sprite="icons/gem" pos="-300 0" size="200 200"/>
        <SpriteRenderer name="turning" sprite="icons/coin" pos="-300 0" size="600 600"
                        color="#ffffffcc"/>
        <SpriteRenderer name="pulsing" sprite="icons/gem" pos="500 0" size="300 300"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    Bitmap window = frame;
    // Pixels beyond the disc by more than a tile that the square's corners pass over, on its
    // sides and its diagonals: each is marked before a frame is drawn, and a tile drawn again
    // would paint over the mark.
    const Vec2 middle = Screen::ToPixels({-300, 0});
    const float beyond = 300 * Screen::Scale() * 1.3f;
    std::vector<uint32_t*> swept;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
        const Vec2 point = middle + Vec2{std::cos(angle), std::sin(angle)} * beyond;
        swept.push_back(frame.Row(static_cast<int>(point.y)) + static_cast<int>(point.x));
    }
    constexpr uint32_t kMark = 0x12345678;
    for (int i = 0; i < 60; ++i) {
        root->Find("turning")->GetTransform()->SetRotation(static_cast<float>(i) * 7.3f);
        root->Find("pulsing")->GetTransform()->SetScale(1 + static_cast<float>(i % 6) * 0.02f);
        if (i % 12 == 0) {
            root->Find("stepping")->GetTransform()->SetLocalPosition({-300 + i * 0.4f, 0});
        }
        Step();
        std::vector<uint32_t> kept;
        for (uint32_t* pixel : swept) kept.push_back(std::exchange(*pixel, kMark));
        const auto& changes = rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        for (std::size_t p = 0; p < swept.size(); ++p) {
            if (i > 0) {
                EXPECT_EQ(*swept[p], kMark) << i << ", point " << p;
            }
            if (*swept[p] == kMark) *swept[p] = kept[p];
        }
        SendChanges(changes, frame, window);
        EXPECT_TRUE(window.pixels == frame.pixels) << i;
        EXPECT_TRUE(frame.pixels == Renderer::Capture().pixels) << i;
    }
}

TEST(Renderer, LaysWhatStandsStillAboveTheMovingOverItWithNoVisibleDifference) {
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="moving" sprite="icons/coin" pos="-300 100" size="170 130"/>
        <SpriteRenderer sprite="icons/coin" pos="-250 120" size="300 200" color="#fff8"/>
        <Text text="Zivoduv" fontSize="90" size="900 160" pos="-250 120"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    for (int i = 0; i < 8; ++i) {
        root->Find("moving")->GetTransform()->SetLocalPosition({-300 + i * 4.7f, 100});
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
    }
}

/// A coin that moves under a half-clear card, and far from them a blinker, which moves on every
/// frame, so that no cover above everything holds the card.
constexpr const char* kCoinUnderACard = R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="moving" sprite="icons/coin" pos="-300 100" size="170 130"/>
        <SpriteRenderer name="card" sprite="icons/coin" pos="-250 120" size="300 200"
                        color="#fff8"/>
        <SpriteRenderer name="blinker" sprite="icons/coin" pos="600 -300" size="60 60"/>
      </Object>)";

TEST(Renderer, KeepsWhatStandsStillOverTheMovingInEachTileRightAsItChanges) {
    // The blinker at the end of the list moves on every frame, so that no cover above
    // everything holds the still card over the moving coin: each tile keeps it for itself.
    const auto root = Spawn(kCoinUnderACard);
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    for (int i = 0; i < 16; ++i) {
        root->Find("moving")->GetTransform()->SetLocalPosition({-300 + i * 4.7f, 100});
        root->Find("blinker")->GetTransform()->SetLocalPosition({600, -300 + i * 1.3f});
        // The card over it changes now and then, and goes for a while.
        if (i == 6) root->Find("card")->GetComponent<SpriteRenderer>()->color = {1, 0.5f, 1, 0.7f};
        if (i == 10) root->Find("card")->SetActive(false);
        if (i == 12) root->Find("card")->SetActive(true);
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
    }
}

TEST(Renderer, KeepsWhatStandsStillOverWhatComesAndGoesBeneathItRight) {
    // The coin hops back and forth beneath the card, and now and then stays a frame: the tiles
    // at its edges have it beneath the card in some frames and nothing moving in others.
    const auto root = Spawn(kCoinUnderACard);
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    Bitmap window = frame;
    for (int i = 0; i < 24; ++i) {
        const float hop = i % 5 == 4 ? 0 : static_cast<float>(i % 2) * 23.5f;
        root->Find("moving")->GetTransform()->SetLocalPosition({-300 + hop, 100 + hop / 3});
        root->Find("blinker")->GetTransform()->SetLocalPosition({600, -300 + i * 1.3f});
        if (i == 14) root->Find("card")->GetComponent<SpriteRenderer>()->color = {1, 0.6f, 1, 0.6f};
        DrawAndSend(rasterizer, frame, window, i);
    }
}

TEST(Renderer, KeepsThePictureRightWhileThingsMoveInStepsAndStandStillBetween) {
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="cloud" sprite="icons/coin" pos="-300 100" size="170 130"/>
        <SpriteRenderer name="gull" sprite="icons/coin" pos="200 -100" size="60 40"/>
        <SpriteRenderer sprite="icons/coin" pos="-250 120" size="300 200" color="#fff8"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    const int screen = frame.width * frame.height;
    for (int i = 0; i < 80; ++i) {
        // The cloud steps now and then, the gull every other frame, and at times neither does.
        if (i % 6 == 0)
            root->Find("cloud")->GetTransform()->SetLocalPosition({-300 + i * 0.7f, 100});
        if (i % 2 == 0 && i % 20 < 14) {
            root->Find("gull")->GetTransform()->SetLocalPosition({200 + i * 3.1f, -100});
        }
        Step();
        const int area =
            AreaOf(rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame));
        if (i > 0) {
            EXPECT_LT(area, screen / 3) << i;
        }
        EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
    }
}

TEST(Renderer, KeepsThePictureRightUnderAndBetweenWhatMovesEachAtItsOwnPace) {
    // A popup over a map that moves: a flag that steps now and then and a walker on every frame
    // beneath the dimmer, rays turning behind the card, a heart that beats over them, a label
    // on top; now and then the card changes and the dimmer goes for a while.
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer name="flag" sprite="icons/coin" pos="-300 100" size="170 130"/>
        <SpriteRenderer sprite="icons/gem" pos="-200 60" size="400 300" color="#fa8"/>
        <SpriteRenderer name="walker" sprite="icons/coin" pos="100 -200" size="90 90"/>
        <SpriteRenderer name="dimmer" sprite="icons/coin" size="1900 1000" color="#0008"/>
        <SpriteRenderer name="rays" sprite="icons/gem" pos="0 20" size="700 700" color="#fffa"/>
        <SpriteRenderer name="card" sprite="icons/coin" pos="0 0" size="600 400" color="#fffc"/>
        <SpriteRenderer name="heart" sprite="icons/gem" pos="40 40" size="120 120"/>
        <Text text="Zivoduv" fontSize="60" size="600 100" pos="0 -150"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    const int screen = frame.width * frame.height;
    for (int i = 0; i < 70; ++i) {
        if (i % 3 == 0 && i < 40) {
            root->Find("flag")->GetTransform()->SetLocalPosition({-300 + i * 0.9f, 100});
        }
        if (i % 20 < 15) {
            root->Find("walker")->GetTransform()->SetLocalPosition({100 + i * 2.3f, -200});
        }
        root->Find("rays")->GetTransform()->SetRotation(i * 1.7f);
        if (i % 4 == 0) {
            const float beat = 1 + (i % 8 == 0 ? 0.1f : 0);
            root->Find("heart")->GetTransform()->SetLocalPosition({40 * beat, 40});
        }
        if (i == 25) root->Find("card")->GetComponent<SpriteRenderer>()->color = {1, 0.9f, 1, 0.8f};
        if (i == 45) root->Find("dimmer")->SetActive(false);
        if (i == 50) root->Find("dimmer")->SetActive(true);
        Step();
        const int area =
            AreaOf(rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame));
        if (i > 0 && i != 45 && i != 50) {
            EXPECT_LT(area, screen) << i;
        }
        EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
    }
}

TEST(Renderer, KeepsThePictureRightWhereNearlyEverythingMovesAndAsItSettles) {
    // A crowd that walks all over the screen under a still counter and a label, then stops, but
    // for one walker under the counter.
    std::string xml = R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>)";
    for (int i = 0; i < 24; ++i) {
        xml += "<SpriteRenderer name=\"walker" + std::to_string(i) +
               "\" sprite=\"icons/gem\" size=\"330 280\"/>";
    }
    xml += R"(<SpriteRenderer sprite="icons/coin" pos="0 -200" size="900 200" color="#fffc"/>
        <Text text="Zivoduv" fontSize="60" size="600 100" pos="0 -200"/>
      </Object>)";
    const auto root = Spawn(xml);
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    Bitmap window = frame;
    const int screen = frame.width * frame.height;
    for (int i = 0; i < 60; ++i) {
        for (int w = 0; w < 24; ++w) {
            if (i >= 30 && w != 14) continue;
            const float step = static_cast<float>(i % 30) * (w % 2 == 0 ? 3.1f : -2.3f);
            const int column = w % 6;
            const int row = w / 6;
            root->Find("walker" + std::to_string(w))
                ->GetTransform()
                ->SetLocalPosition({static_cast<float>(-800 + column * 320) + step,
                                    static_cast<float>(-380 + row * 250) + step / 2});
        }
        const int area = DrawAndSend(rasterizer, frame, window, i);
        if (i > 31) {
            EXPECT_LT(area, screen / 10) << i;
        }
    }
}

TEST(Renderer, DrawsNothingAgainThatMovesBeneathWhatIsOpaqueAllOverATile) {
    // Something turns behind an opaque card, with a heart that beats over the card for a while,
    // and then is gone; the card changes once.
    const auto root = SpawnPatches(R"(<Object>
        <SpriteRenderer size="1900 1000" color="#8af"/>
        <SpriteRenderer name="turning" size="800 800" color="#fffa"/>
        <SpriteRenderer name="card" size="900 600" color="#fc8"/>
        <SpriteRenderer name="heart" size="60 60" color="#f008"/>
      </Object>)");
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    Bitmap window = frame;
    const int screen = frame.width * frame.height;
    for (int i = 0; i < 80; ++i) {
        root->Find("turning")->GetTransform()->SetRotation(static_cast<float>(i) * 2.3f);
        root->Find("heart")->GetTransform()->SetLocalPosition({static_cast<float>(i % 5) * 7, 0});
        if (i == 40) root->Find("heart")->SetActive(false);
        if (i == 60) root->Find("card")->GetComponent<SpriteRenderer>()->color = {1, 0.7f, 0.6f, 1};
        const int area = DrawAndSend(rasterizer, frame, window, i);
        // Once the card is held over it, by the tiles' tops and then by the cover, what turns
        // is drawn again only round the card.
        if (i >= 20 && i < 28) {
            EXPECT_LT(area, screen / 2) << i;
        }
        if (i > 40 && i < 48) {
            EXPECT_LT(area, screen / 3) << i;
        }
    }
}

/// A card with a clear border round an opaque middle whose texels all differ, and a half-clear
/// spot in it.
Bitmap Card() {
    Bitmap card(64, 64);
    for (int y = 8; y < 56; ++y) {
        for (int x = 8; x < 56; ++x) {
            card.Row(y)[x] = 0xff000000 | static_cast<uint32_t>(x * 0x030507 + y * 0x0b0d01);
        }
    }
    for (int y = 40; y < 44; ++y) std::fill(card.Row(y) + 40, card.Row(y) + 44, 0x80402010u);
    return card;
}

TEST(Renderer, DrawsOnlyWhatShowsOverWhatOpaqueCoversHideAsAWholeDrawingDoes) {
    // Rays turn beneath cards that stand, step, slide, turn, fade, tint and come and go; one of
    // them has a hole made in it, and one is added light. The slider and the turning one are
    // opaque to their edges.
    const auto root = SpawnPatches(R"(<Object>
        <SpriteRenderer size="1900 1000" color="#48c"/>
        <SpriteRenderer name="rays" size="1400 1400" color="#fc8a"/>
        <SpriteRenderer name="card" pos="-400 0" size="640 640"/>
        <SpriteRenderer name="heart" pos="-420 40" size="300 300"/>
        <SpriteRenderer name="slider" pos="0 -200" size="500 300" color="#8f8"/>
        <SpriteRenderer name="turning" pos="450 150" size="500 500" color="#f8c"/>
        <SpriteRenderer name="fader" pos="300 -250" size="400 400"/>
        <SpriteRenderer name="light" pos="600 -300" size="300 300" additive="true"/>
      </Object>)");
    const auto card = std::make_shared<Texture>(Card());
    for (const char* name : {"card", "heart", "fader", "light"}) {
        root->Find(name)->GetComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(card);
    }
    auto whole = [] {
        Rasterizer::isHiding = false;
        Bitmap picture = Renderer::Capture();
        Rasterizer::isHiding = true;
        return picture;
    };
    // The same frames, drawn with what is hidden left out and without: the same pictures, and the
    // middle of the heart drawn again only when something over the rays there changes.
    const Vec2 heartMiddle = Screen::ToPixels({-420, 40});
    auto play = [&](bool isHiding) {
        Rasterizer::isHiding = isHiding;
        Rasterizer rasterizer;
        Bitmap frame(Screen::Width(), Screen::Height());
        Bitmap window = frame;
        int drawn = 0, heartDrawn = 0;
        for (int i = 0; i < 48; ++i) {
            auto find = [&](const char* name) { return root->Find(name); };
            find("rays")->GetTransform()->SetRotation(static_cast<float>(i) * 1.9f);
            if (i % 4 == 0) {
                find("heart")->GetTransform()->SetLocalPosition({-420.f + (i % 8) * 3.3f, 40});
            }
            find("slider")->GetTransform()->SetLocalPosition({static_cast<float>(i) * 7.1f, -200});
            find("turning")->GetTransform()->SetRotation(i > 30 ? static_cast<float>(i) * 4.3f : 0);
            find("fader")->GetComponent<SpriteRenderer>()->color = {1, 1, 1, i % 12 < 6 ? 1 : 0.6f};
            find("card")->SetActive(i < 20 || i > 26);
            if (i == 36) {
                Bitmap& texels = card->Edit({20, 20, 8, 8});
                for (int y = 20; y < 28; ++y) std::fill(texels.Row(y) + 20, texels.Row(y) + 28, 0u);
            }
            Step();
            Rasterizer::isHiding = isHiding;
            const auto& changes =
                rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
            drawn += SendChanges(changes, frame, window);
            heartDrawn += std::ranges::any_of(changes, [&](const PixelRect& change) {
                return change.x <= heartMiddle.x && change.x + change.width > heartMiddle.x &&
                       change.y <= heartMiddle.y && change.y + change.height > heartMiddle.y;
            });
            EXPECT_TRUE(window.pixels == frame.pixels) << i;
            EXPECT_TRUE(frame.pixels == whole().pixels) << i;
        }
        // The hole goes again for the next run.
        card->Edit() = Card();
        Rasterizer::isHiding = true;
        return std::pair{drawn, heartDrawn};
    };
    const auto [hiding, heartHiding] = play(true);
    const auto [drawingAll, heartDrawingAll] = play(false);
    EXPECT_LT(hiding, drawingAll);
    // Each step of the heart, and the card that comes and goes beneath it.
    EXPECT_LE(heartHiding, 48 / 4 + 2);
    EXPECT_GT(heartDrawingAll, 40);
}

TEST(Renderer, KeepsThePictureRightAsWhatCardsHideIsLookedForOnlyInSomeFrames) {
    // Small opaque cards stand still over turning rays while what they hide is looked for only
    // every other frame, so that what their pages' blocks hold is given up between; one card's
    // page is made anew now and then, and another card comes and goes.
    const auto root = SpawnPatches(R"(<Object>
        <SpriteRenderer size="1900 1000" color="#48c"/>
        <SpriteRenderer name="rays" size="1400 1400" color="#fc8a"/>
        <SpriteRenderer name="card" pos="-300 0" size="100 100"/>
        <SpriteRenderer name="renewed" pos="0 0" size="100 100"/>
        <SpriteRenderer name="other" pos="300 0" size="100 100"/>
      </Object>)");
    auto card = [&](const char* name) { return root->Find(name)->GetComponent<SpriteRenderer>(); };
    const auto page = std::make_shared<Texture>(Card());
    card("card")->sprite = Sprite::FromTexture(page);
    card("other")->sprite = Sprite::FromTexture(page);
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    for (int i = 0; i < 24; ++i) {
        root->Find("rays")->GetTransform()->SetRotation(static_cast<float>(i) * 1.9f);
        if (i % 3 == 0)
            card("renewed")->sprite = Sprite::FromTexture(std::make_shared<Texture>(Card()));
        root->Find("other")->SetActive(i % 5 != 4);
        Step();
        Rasterizer::isHiding = i % 2 == 0;
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        Rasterizer::isHiding = false;
        EXPECT_TRUE(frame.pixels == Renderer::Capture().pixels) << i;
        Rasterizer::isHiding = true;
    }
}

TEST(Renderer, KeepsThePictureRightWhenWhatATileKeptAsideIsGivenUpAndMadeAgain) {
    // The coin moves under the card, stands still long enough for the tiles to give up what they
    // kept of the card, and moves again; the blinker keeps the card out of the cover.
    const auto root = Spawn(kCoinUnderACard);
    Rasterizer rasterizer;
    Bitmap frame(Screen::Width(), Screen::Height());
    for (int i = 0; i < 380; ++i) {
        const float step = static_cast<float>(i < 20 ? i : i < 350 ? 20 : i - 330);
        root->Find("moving")->GetTransform()->SetLocalPosition({-300 + step * 4.7f, 100});
        root->Find("blinker")->GetTransform()->SetLocalPosition({600, -300 + (i % 7) * 1.3f});
        Step();
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        if (i % 10 == 0 || i >= 350) {
            EXPECT_LE(MostChannelsApart(Renderer::Capture(), frame), 2) << i;
        }
    }
}

/// A way of filling, as the rasteriser's switches for tests choose it.
struct FillWay {
    bool isVectorised, isWide, isPaired, isWider;
    const char* name;
};

void ExpectTheSamePictureAsOneByOne(std::span<const FillWay> ways) {
    // Turned, scaled, mirrored, tinted, faded and texel for texel, over the edges of the picture;
    // turned a little, as what sways is, and along one row, either way; opaque ones over others.
    const auto root = Spawn(R"(<Object>
        <SpriteRenderer sprite="icons/coin" size="1900 1000" color="#8af"/>
        <SpriteRenderer sprite="icons/coin" pos="300 -100" size="1500 1500" rotation="37"/>
        <SpriteRenderer sprite="icons/coin" pos="-700 300" size="333 251" rotation="-81"
                        color="#f8c8"/>
        <SpriteRenderer sprite="icons/coin" pos="-900 -450" size="400 400" color="#fff4"/>
        <SpriteRenderer sprite="icons/coin" pos="100 200" size="77 61" rotation="3"/>
        <SpriteRenderer sprite="icons/coin" pos="-300 -250" size="900 700" rotation="2"
                        color="#fffc"/>
        <SpriteRenderer sprite="icons/coin" pos="-100 -350" size="120 90" rotation="-4"
                        color="#f8c"/>
        <SpriteRenderer sprite="icons/coin" pos="500 250" size="260 190" flipX="true"/>
        <SpriteRenderer sprite="icons/coin" pos="800 100" size="90 300" rotation="179"
                        color="#8cf8"/>
        <Text text="Zivoduv" fontSize="90" size="900 160" pos="-250 120" rotation="12"/>
        <SpriteRenderer name="stripes" pos="600 -300" size="700 410"/>
        <SpriteRenderer name="stripes" pos="-600 -300" size="70 41" color="#fffa"/>
        <SpriteRenderer name="stripes" pos="200 -350" size="300 200" rotation="23"/>
        <SpriteRenderer name="patch" pos="100 -50" size="1700 900" color="#8cfa"/>
        <SpriteRenderer name="patch" pos="-500 250" size="600 300" rotation="9"/>
        <SpriteRenderer name="bands" pos="300 300" size="1200 500" color="#fc8e"/>
      </Object>)");
    // A small picture whose texels all differ and reach its edges, which larger and smaller
    // drawings of it read.
    Bitmap stripes(5, 3);
    for (std::size_t p = 0; p < stripes.pixels.size(); ++p) {
        stripes.pixels[p] = 0xff000000 | static_cast<uint32_t>(p * 0x0b1d37);
    }
    const auto striped = Sprite::FromTexture(std::make_shared<Texture>(stripes));
    // A patch of one half-clear colour, and rows of a colour each, one of them clear, drawn much
    // larger than they are.
    const auto patch = Sprite::FromTexture(std::make_shared<Texture>(Bitmap(6, 6, 0x80402060)));
    Bitmap bands(4, 6);
    for (int y = 0; y < bands.height; ++y) {
        std::fill_n(bands.Row(y), bands.width, y == 2 ? 0u : 0xff102030 + y * 0x00201a0c);
    }
    const auto banded = Sprite::FromTexture(std::make_shared<Texture>(bands));
    for (const auto& renderer : root->GetComponentsInChildren<SpriteRenderer>()) {
        const std::string& name = renderer->RawObject().Name();
        if (name == "stripes") renderer->sprite = striped;
        if (name == "patch") renderer->sprite = patch;
        if (name == "bands") renderer->sprite = banded;
    }
    Step();
    const bool wasWide = Rasterizer::isWide;
    // Each way leaves out what opaque triangles hide; the one it is measured against does not.
    auto draw = [&](const FillWay& way, bool isHiding) {
        Rasterizer::isVectorised = way.isVectorised;
        Rasterizer::isWide = way.isWide;
        Rasterizer::isPaired = way.isPaired;
        raster::WiderSpans::isUsed = way.isWider;
        Rasterizer::isHiding = isHiding;
        Rasterizer rasterizer;
        Bitmap frame(Screen::Width(), Screen::Height());
        rasterizer.Draw(Renderer::LastList(), Renderer::Background(), frame);
        Rasterizer::isVectorised = true;
        Rasterizer::isWide = wasWide;
        Rasterizer::isPaired = true;
        raster::WiderSpans::isUsed = true;
        Rasterizer::isHiding = true;
        return frame;
    };
    const Bitmap alone = draw({false, false, false, false, "alone"}, false);
    for (const auto& way : ways) {
        const Bitmap together = draw(way, true);
        std::size_t differing = 0;
        for (std::size_t p = 0; p < alone.pixels.size(); ++p) {
            differing += together.pixels[p] != alone.pixels[p];
        }
        EXPECT_EQ(differing, 0u) << way.name;
    }
    EXPECT_TRUE(std::ranges::any_of(alone.pixels,
                                    [&](uint32_t pixel) { return pixel != alone.pixels[0]; }));
}

TEST(Renderer, BlendsSeveralPixelsAtOnceToTheSamePictureAsOneByOne) {
    const FillWay kWays[] = {{false, false, false, false, "one by one"},
                             {true, false, false, false, "four at a time"},
                             {true, false, true, false, "four at a time, texels in pairs"},
                             {true, true, false, false, "eight at a time"}};
    ExpectTheSamePictureAsOneByOne(kWays);
}

TEST(Renderer, BlendsSixteenPixelsAtOnceToTheSamePictureAsOneByOne) {
    if (!raster::WiderSpans::CanRun() || !Rasterizer::FetchesTogetherQuickly()) {
        GTEST_SKIP() << "This processor has no 512-bit steps (AVX-512 F and BW) that fetch texels "
                        "together quickly, so nothing is filled sixteen pixels at a time here";
    }
    const FillWay kWays[] = {{true, true, false, true, "sixteen at a time"}};
    ExpectTheSamePictureAsOneByOne(kWays);
}

}  // namespace
}  // namespace corvane::test
