/*
 * Bakes each storyboard source into an MP4 under `videos`, handing `Produce` a key made of the
 * painter's version and the storyboard's own key. `Film` paints a second of frames in parallel,
 * then encodes them in order, so no more than 30 frames are held at a time.
 */
#include "Storyboard.h"
#include "VideoEncoder.h"

namespace corvane::bake {

namespace {

constexpr std::string_view kPainterVersion = "video 1";
constexpr std::string_view kSuffix = ".video.xml";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFramesPerSecond = 30;

const Path kFolder = "videos";

std::string Film(Bake& bake, Storyboard& storyboard) {
    storyboard.Prepare();
    // The name is the same for every video, so two must not be filmed at once.
    const Path scratch = bake.outDir / "filming.tmp";
    std::filesystem::create_directories(bake.outDir);
    VideoEncoder encoder(scratch, kWidth, kHeight, kFramesPerSecond);

    // Part of a frame is dropped: 2.55 seconds make 76 frames, in batches of 30, 30 and 16.
    const auto frameCount = static_cast<int>(storyboard.Length() * kFramesPerSecond);
    for (int first = 0; first < frameCount; first += kFramesPerSecond) {
        std::vector<engine::Bitmap> frames(std::min(kFramesPerSecond, frameCount - first));
        bake.InParallel(frames.size(), [&](std::size_t i) {
            frames[i] =
                storyboard.Paint(static_cast<float>(first + i) / kFramesPerSecond, kWidth, kHeight);
        });
        for (const engine::Bitmap& frame : frames) encoder.Add(frame);
    }
    // Closes the file, so the read below gets all of it.
    encoder.Finish();

    std::string bytes = ReadBytes(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

void BakeVideos(Bake& bake) {
    const std::vector<Path> sources = bake.Sources(kSuffix);
    // Faulty art has been reported already, and would only be reported again.
    if (sources.empty() || bake.ErrorCount() > 0) return;

    const std::vector<Drawing> drawings = ReadDrawings(bake);
    std::set<Path> outputs;
    for (const Path& file : sources) {
        // The stem drops only ".xml", and the replacement takes ".video": "intro.video.xml"
        // becomes "intro.mp4".
        const Path output = kFolder / file.stem().replace_extension(".mp4");
        outputs.insert(output);
        Storyboard storyboard(file, drawings);
        // The lambda refers to this turn's storyboard, so it must not be kept beyond the turn.
        bake.Produce(output, HashOf({kPainterVersion, storyboard.Key()}),
                     [&] { return Film(bake, storyboard); });
    }
    bake.Sweep(kFolder, outputs);
}

const BakeStep step("video", BakeVideos);

}  // namespace

}  // namespace corvane::bake
