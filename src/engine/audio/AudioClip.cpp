/*
 * Finds baked sounds by name and loads each one at most once. The first use scans the sound
 * folder; `ReadAhead` may then open all waveforms early, and `LoadByName` takes from those or
 * opens the file itself.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "engine/assets/ContentIndex.h"
#include "engine/audio/Waveform.h"
#include "engine/reflect/Serialize.h"
#include "engine/support/Paths.h"

namespace corvane::engine {

REGISTER(AudioClip);

namespace {

/// The baked sounds, and those of them that are loaded.
struct Library {
    // An index means the same sound in `names`, `clips` and `readAhead`, so names are added only
    // here, before the other two get their size. A missing folder sets `error` and leaves the
    // library empty.
    Library() {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (entry.path().extension() != ".ogg") continue;
            // "sounds/ui/click.ogg" becomes "ui/click".
            names.Add(entry.path().lexically_relative(folder).replace_extension());
        }
        clips.resize(names.Paths().size());
        readAhead.resize(names.Paths().size());
    }

    const std::string folder = Paths::Baked() + "/sounds";
    PathTable names;
    std::vector<Ref<AudioClip>> clips;
    /// Of each sound, what was read of it ahead of its first load.
    std::vector<std::shared_ptr<const Waveform>> readAhead;
};

Library& TheLibrary() {
    static Library library;
    return library;
}

}  // namespace

// Belongs before the first loads, since a clip that is already loaded never takes its entry.
void AudioClip::ReadAhead() {
    Library& library = TheLibrary();
    for (std::size_t index = 0; index < library.readAhead.size(); ++index) {
        library.readAhead[index] =
            Waveform::Open(library.folder + "/" + library.names.Paths()[index] + ".ogg");
    }
}

Ref<AudioClip> AudioClip::LoadByName(std::string_view name) {
    Library& library = TheLibrary();
    const auto index = library.names.Find(name);
    // An unknown name gives an empty reference, while a known sound that cannot be read throws.
    if (!index) return {};
    if (!library.clips[*index]) {
        const std::string& path = library.names.Paths()[*index];
        auto clip = std::make_unique<AudioClip>();
        clip->waveform = std::move(library.readAhead[*index]);
        if (!clip->waveform) clip->waveform = Waveform::Open(library.folder + "/" + path + ".ogg");
        if (!clip->waveform) throw ContentError({path}, "The baked sound cannot be read");
        library.clips[*index] = Resources::Adopt(path, std::move(clip));
    }
    return library.clips[*index];
}

float AudioClip::Length() const {
    if (!waveform) return 0;
    // In seconds: 24000 frames at 48000 per second give 0.5, where integer division would give 0.
    return static_cast<float>(waveform->FrameCount()) / static_cast<float>(waveform->SampleRate());
}

}  // namespace corvane::engine
