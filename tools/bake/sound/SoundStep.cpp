/*
 * Reads the score files into a list of jobs, one for each sound or tune, then renders them in
 * parallel. The list is complete before that work starts, and the work only reads it. Outputs lie
 * under "sounds", in a folder named after their score file.
 */
#include "../Bake.h"
#include "Mixdown.h"

namespace corvane::bake {

namespace {

/// Raise this with any change to the instruments or the mixing, so that everything bakes afresh.
constexpr std::string_view kSynthesizerVersion = "sound 2, vorbis";

const Path kFolder = "sounds";

void BakeSounds(Bake& bake) {
    std::vector<std::pair<Path, Score>> jobs;
    std::set<Path> outputs;
    for (const Path& file : bake.Sources(".score")) {
        bake.Try([&] {
            for (Score& score : ReadScores(file, ReadBytes(file))) {
                const Path output =
                    kFolder / Path(bake.NameOf(file)).replace_extension() / (score.name + ".ogg");
                if (!outputs.insert(output).second)
                    throw ContentError(file, 1, "Two are called " + score.name);
                jobs.emplace_back(output, std::move(score));
            }
        });
    }
    bake.InParallel(jobs.size(), [&](std::size_t i) {
        const Score& score = jobs[i].second;
        // The text leaves out comments and blank lines, so editing those does not change the hash.
        bake.Produce(jobs[i].first, HashOf({kSynthesizerVersion, score.text}),
                     [&] { return RenderSound(score); });
    });
    bake.Sweep(kFolder, outputs);
}

const BakeStep step("sound", BakeSounds);

}  // namespace

}  // namespace corvane::bake
