#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace corvane::engine {

/// The start of a 16-bit WAV file with nothing but samples after it, as the baker writes them.
struct WaveHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t sizeAfterThis = 0;
    char waveFormat[8] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::uint32_t formatSize = 16;
    std::uint16_t encoding = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 0;
    std::uint32_t bytesPerSecond = 0;
    std::uint16_t bytesPerFrame = 0;
    std::uint16_t bitsPerSample = 16;
    char data[4] = {'d', 'a', 't', 'a'};
    std::uint32_t dataSize = 0;
};

/// The samples of a baked sound. The file is mapped, so a long tune costs no time to load.
class Waveform {
public:
    /// Null if the file is missing or not one of the baker's.
    static std::shared_ptr<const Waveform> Open(const std::string& path);

    Waveform(const Waveform&) = delete;
    ~Waveform();

    int Channels() const { return Header().channels; }
    int SampleRate() const { return static_cast<int>(Header().sampleRate); }
    std::size_t FrameCount() const { return Samples().size() / Channels(); }
    std::span<const std::int16_t> Samples() const;

private:
    Waveform(const WaveHeader& header, void* bytes, std::size_t size)
        : header(header), bytes(bytes), size(size) {}
    const WaveHeader& Header() const { return header; }

    WaveHeader header;
    void* bytes;
    std::size_t size;
};

}  // namespace corvane::engine
