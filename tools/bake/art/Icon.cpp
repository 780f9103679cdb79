/*
 * Writes the composed SVG of one chosen drawing as it stands, renders it once for each icon size,
 * and then hands the folder and the names of these outputs to Sweep.
 */
#include "Icon.h"

#include <fmt/core.h>

#include <algorithm>

namespace corvane::bake {

void BakeIcon(Bake& bake, const std::vector<Drawing>& drawings) {
    const auto icon = std::ranges::find(drawings, kIconDrawing,
                                        [](const Drawing& drawing) { return drawing.entry.name; });
    if (icon == drawings.end()) {
        throw ContentError(bake.contentDir, 1, "There is no drawing " + std::string(kIconDrawing));
    }
    const Path folder = "icon";
    std::set<Path> outputs{folder / "zivoduv.svg"};
    bake.Produce(folder / "zivoduv.svg", HashOf({"icon 1", icon->svg}), [&] { return icon->svg; });
    for (const int size : kIconSizes) {
        const Path output = folder / fmt::format("{}.png", size);
        outputs.insert(output);
        // The size is part of the hash because these pictures all come from the same SVG text.
        bake.Produce(output, HashOf({"icon 1", icon->svg, std::to_string(size)}),
                     [&] { return Render(*icon, size, size).EncodePng(); });
    }
    bake.Sweep(folder, outputs);
}

}  // namespace corvane::bake
