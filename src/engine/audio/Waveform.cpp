#include "engine/audio/Waveform.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace corvane::engine {

std::shared_ptr<const Waveform> Waveform::Open(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    // The header is read rather than looked at through the mapping: touching a mapped page can
    // bring a large piece of the file into memory, and a tune that is not playing needs none.
    WaveHeader header;
    const off_t size = lseek(file, 0, SEEK_END);
    const bool hasHeader = size >= static_cast<off_t>(sizeof(WaveHeader)) &&
                           pread(file, &header, sizeof header, 0) == sizeof header;
    void* bytes = hasHeader ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0) : MAP_FAILED;
    close(file);
    if (bytes == MAP_FAILED) return nullptr;

    const std::shared_ptr<const Waveform> waveform(new Waveform(header, bytes, size));
    const bool isOurs = std::memcmp(header.data, WaveHeader().data, sizeof header.data) == 0 &&
                        (header.channels == 1 || header.channels == 2) && header.sampleRate > 0;
    return isOurs && waveform->FrameCount() > 0 ? waveform : nullptr;
}

Waveform::~Waveform() { munmap(bytes, size); }

std::span<const std::int16_t> Waveform::Samples() const {
    return {reinterpret_cast<const std::int16_t*>(static_cast<const char*>(bytes) + sizeof header),
            (size - sizeof(WaveHeader)) / sizeof(std::int16_t)};
}

}  // namespace corvane::engine
