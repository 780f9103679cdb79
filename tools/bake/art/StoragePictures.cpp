/*
 * Renders the drawings whose names hold "/art/storage/" to PNG files, grouped by the feature
 * before that marker, so that Sweep gets each folder with its own files.
 */
#include "StoragePictures.h"

#include <cmath>

namespace corvane::bake {

void BakeStoragePictures(Bake& bake, const std::vector<Drawing>& drawings) {
    constexpr std::string_view kMarker = "/art/storage/";
    std::map<Path, std::set<Path>> outputs;
    for (const Drawing& drawing : drawings) {
        const std::string& name = drawing.entry.name;
        const auto marker = name.find(kMarker);
        if (marker == std::string::npos) continue;
        const Path folder = Path("storage") / name.substr(0, marker);
        const Path output = folder / (name.substr(marker + kMarker.size()) + ".png");
        // The size is that of the view box, rounded, and not the scaled area: a drawing 64 units
        // wide gives 64 pixels here, though its area may be 128 wide.
        const int width = static_cast<int>(std::lround(drawing.entry.width));
        const int height = static_cast<int>(std::lround(drawing.entry.height));
        outputs[folder].insert(output);
        bake.Produce(
            output,
            HashOf({"storage 1", drawing.svg, std::to_string(width), std::to_string(height)}),
            [&] { return Render(drawing, width, height).EncodePng(); });
    }
    for (const auto& [folder, files] : outputs) bake.Sweep(folder, files);
}

}  // namespace corvane::bake
