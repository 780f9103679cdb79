// What a frame's draw calls are made of: which pages, drawn by which objects, in what order.

#include <fmt/core.h>

#include <map>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteIndex.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Files.h"
#include "engine/support/Paths.h"
#include "engine/text/GlyphAtlas.h"
#include "game/core/drive/Driver.h"

namespace corvane::drive {

namespace {

/// A page by the art folders whose sprites it holds.
std::string NameOf(const Texture* texture) {
    // Built from the sprite index on the first call and kept for the rest of the process; it is
    // allocated and not freed, so nothing is destroyed at exit.
    static const auto& folders = *new std::map<std::string, std::string>([] {
        std::map<std::string, std::set<std::string>> found;
        const std::string index = Paths::Baked() + "/" + std::string(SpriteIndex::Folder) + "/" +
                                  std::string(SpriteIndex::FileName);
        for (const SpriteEntry& entry : SpriteIndex::Read(ReadFile(index).value_or(""))) {
            // "ui/shop/art/buy" counts for the folder "ui/shop"; a name without "/art/" counts for
            // an empty one.
            const auto art = entry.name.find("/art/");
            found[entry.page].insert(entry.name.substr(0, art == std::string::npos ? 0 : art));
        }
        std::map<std::string, std::string> names;
        for (const auto& [page, owners] : found) {
            // Keeps the name short: of the folders a, b and c only the last is named, with the
            // number of the others, as "c+2".
            names[page] = owners.size() > 2
                              ? fmt::format("{}+{}", *owners.rbegin(), owners.size() - 1)
                              : Join({owners.begin(), owners.end()}, "+");
        }
        return names;
    }());
    if (!texture) return "colour";
    // Page 0 is a glyph page too, so only a negative answer means that the texture is none.
    if (const int glyphs = GlyphAtlas::PageOf(texture); glyphs >= 0) {
        return fmt::format("glyphs {}", glyphs);
    }
    if (!texture->IsFile()) return fmt::format("made {}x{}", texture->Width(), texture->Height());
    const std::string& file = texture->File();
    // The map is keyed by the bare file name, so the folder is cut off before the lookup. Without
    // a slash, `rfind` gives `npos`, which wraps to 0 when 1 is added, and the whole name stays.
    const std::string page = file.substr(file.rfind('/') + 1);
    const auto found = folders.find(page);
    return fmt::format("{} {}", found == folders.end() ? "?" : found->second, page.substr(0, 6));
}

/// The frame as the renderer drew it, object by object: each run of one page with the objects
/// that drew on it, and then the calls that are left once runs are merged.
std::string Describe() {
    // Draws into a list of its own, one object at a time, because only the growth of the list
    // after each draw tells which object made which batch.
    DrawList list;
    list.Clear(Camera::ViewMatrix());
    struct Run {
        Texture* texture;
        std::vector<std::string> drawers;
    };
    std::vector<Run> runs;
    for (const DrawOrder::Item& item : DrawOrder::Current()) {
        Drawable& drawable = *item.drawable;
        DrawState state = *item.state;
        state.tint = state.tint * drawable.color;
        // Half a step of an 8-bit channel: an alpha below it would round to 0.
        if (state.tint.a < 0.5f / 255) continue;
        state.isGrey |= drawable.isGrey;
        state.isAdditive |= drawable.isAdditive;
        const std::size_t before = list.Batches().size();
        const int indicesBefore = static_cast<int>(list.Indices().size());
        list.Begin(state, drawable.RawObject().RawTransform().WorldMatrix());
        drawable.Draw(list);
        // An object that added no indices drew nothing and is not named among the drawers.
        if (static_cast<int>(list.Indices().size()) == indicesBefore) continue;
        // Starts one batch back, since the object may have extended the last batch instead of
        // opening a new one.
        for (std::size_t batch = before == 0 ? 0 : before - 1; batch < list.Batches().size();
             ++batch) {
            Texture* texture = list.Batches()[batch].texture;
            // The older batch is passed over if it still ends where the indices ended before the
            // draw: first index 12 and count 6 end at 18, so with 18 indices before, it did not
            // grow. Had it grown to 12 indices, it would end at 24 and the object would be
            // recorded.
            if (batch + 1 == before && runs.back().texture == texture &&
                list.Batches()[batch].firstIndex + list.Batches()[batch].indexCount ==
                    indicesBefore) {
                continue;  // the last run did not grow
            }
            // Neighbouring batches on one page make one run even if they are separate calls. An
            // object is recorded once for each batch it added to, so the number printed for a run
            // can exceed its distinct objects.
            if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, {}});
            runs.back().drawers.push_back(drawable.RawObject().Path());
        }
    }
    std::string text;
    for (const Run& run : runs) {
        text += fmt::format("  {:<28} {:>3}  {}{}\n", NameOf(run.texture), run.drawers.size(),
                            run.drawers.front(),
                            run.drawers.size() > 1 ? " .. " + run.drawers.back() : "");
    }
    // Done only after the runs are written out, so the calls listed last can be fewer than the
    // runs above them.
    list.DropHidden();
    list.MergeBatches();
    text += fmt::format("  {} calls:", list.Batches().size());
    for (const DrawList::Batch& batch : list.Batches()) text += " [" + NameOf(batch.texture) + "]";
    return text + "\n";
}

/// Once for each list of pages in a launch.
void ReportBusyFrame(Driver& driver) {
    // Held in the process, and each launch is a process of its own, so a restart begins with an
    // empty set. The order of pages matters: "a;b;" and "b;a;" are reported separately.
    static auto& seen = *new std::set<std::string>;
    std::string pages;
    for (const DrawList::Batch& batch : Renderer::LastList().Batches()) {
        pages += NameOf(batch.texture) + ";";
    }
    if (!seen.insert(pages).second) return;
    fmt::print("{} draw calls at line {}, frame {}\n{}", Renderer::DrawCalls(),
               driver.progress.line, driver.progress.frames, Describe());
}

// Constructed during static initialisation, so the report is handed over without any command being
// run.
const Driver::BusyFrameReport busyFrames(ReportBusyFrame);

// With fewer than two words it prints the present frame at once. Otherwise it prints nothing now
// and keeps the second word as a number in `progress`, which lies in memory shared between the
// launches and therefore outlives a restart.
void PrintBatches(Driver& driver, const Arguments& arguments) {
    if (arguments.Count() < 2) {
        fmt::print("{} draw calls\n{}", Renderer::DrawCalls(), Describe());
        return;
    }
    // From now on, across restarts too.
    driver.progress.drawCallsToReport = static_cast<int>(arguments.Number(1));
}

const Command commands[] = {{"batches", PrintBatches}};

}  // namespace

}  // namespace corvane::drive
