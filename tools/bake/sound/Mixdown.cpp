/*
 * Mixes a score's notes into one or two channels and encodes them. RenderSound keeps a fixed
 * order: notes, reverberation, folding of a loop's tail, one gain measured on the result, then
 * encoding. Channels grow past the score's length while notes and echoes ring on, and end up cut
 * to the loop's length or to the last audible sample. The random generator starts from its default
 * seed, so the same score gives the same mix.
 */
#include "Mixdown.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <stdexcept>
#include <tuple>

#include "Synthesizer.h"

namespace corvane::bake {

namespace {

using Channels = std::vector<Samples>;

/// Root mean square: of a whole tune, and of a sound's loudest stretch.
constexpr float kTuneLoudness = 0.095f;
constexpr float kSoundLoudness = 0.16f;
constexpr float kLimiterKnee = 0.6f;
constexpr float kSilence = 0.0015f;
constexpr std::size_t kReverbTail = 2 * kSampleRate;
constexpr int kTakesPerNote = 2;
/// Vorbis quality, from -0.1 to 1: about 110 kbit/s for a tune.
constexpr float kQuality = 0.3f;

// Gain and pan are applied to the finished samples, so they stay out of the key and one take
// serves notes that differ only in these.
void PlayNotes(const Score& score, Channels& channels) {
    std::map<std::tuple<const Instrument*, float, float, long, unsigned>, Samples> takes;
    std::mt19937 random;
    for (const Note& note : score.notes) {
        // No player repeats a note exactly.
        const unsigned take = random() % kTakesPerNote;
        const float touch = 0.88f + 0.24f * static_cast<float>(random()) * 0x1p-32f;
        // Lengths are told apart in steps of 5 ms: 0.5 s becomes 100. Notes that round to the same
        // step share the samples of whichever came first.
        Samples& samples = takes[{note.instrument, note.pitch, note.endPitch,
                                  std::lround(note.length * 200), take}];
        if (samples.empty())
            samples = Synthesize(note, take * 1000 + static_cast<unsigned>(note.pitch));

        const auto start = static_cast<std::size_t>(note.start * kSampleRate);
        for (std::size_t side = 0; side < channels.size(); ++side) {
            Samples& channel = channels[side];
            channel.resize(std::max(channel.size(), start + samples.size()));
            // The squares of the two pan factors add up to 2, so the power stays even: a pan of 0
            // gives 1 and 1, a pan of 1 gives 0 on the left and 1.41 on the right. The pan has to
            // lie within -1 and 1 for the root to exist.
            const float gain = note.gain * touch * std::sqrt(1 + (side ? note.pan : -note.pan));
            for (std::size_t i = 0; i < samples.size(); ++i)
                channel[start + i] += samples[i] * gain;
        }
    }
}

/// Damped echoes in parallel, smeared by all-pass filters. `spread` sets the two sides apart.
void AddReverb(Samples& samples, float amount, std::size_t spread) {
    constexpr float kFeedback = 0.8f;
    constexpr float kBrightness = 0.55f;
    constexpr float kRumbleCut = 0.035f;
    constexpr float kOffDenormals = 1e-12f;
    samples.resize(samples.size() + kReverbTail);
    Samples wet(samples.size());
    for (const std::size_t delay : {1129, 1249, 1361, 1483, 1597, 1733}) {
        Samples line(delay + spread);
        float damped = 0;
        float rumble = 0;
        for (std::size_t i = 0, at = 0; i < samples.size();
             ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            rumble += (samples[i] + kOffDenormals - rumble) * kRumbleCut;
            damped += (line[at] - damped) * kBrightness;
            wet[i] += line[at];
            // The old value was read above, so this one returns line.size() samples later.
            // Feedback below 1 lets the echoes die out, and since it has passed the low-pass, high
            // tones go sooner.
            line[at] = samples[i] - rumble + damped * kFeedback + kOffDenormals;
        }
    }
    for (const std::size_t delay : {563, 397, 239}) {
        Samples line(delay + spread);
        for (std::size_t i = 0, at = 0; i < wet.size();
             ++i, at = at + 1 < line.size() ? at + 1 : 0) {
            const float delayed = line[at];
            // The same factor of a half in both steps is what makes this all-pass: it smears time
            // but keeps the balance of frequencies.
            line[at] = wet[i] + delayed / 2;
            wet[i] = delayed - line[at] / 2;
        }
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount / 3;
}

void WrapRound(Samples& samples, std::size_t length) {
    // The remainder lets a tail longer than the loop go round several times: with a length of 100,
    // sample 230 lands on 30. The length must be above 0.
    for (std::size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

/// Leaves quiet samples alone and bends loud ones under full scale.
float Limit(float sample) {
    // The curve leaves the knee with a slope of 1, so there is no kink, and nears 0.97 without
    // passing it: 1.0 becomes about 0.89.
    const float excess = std::abs(sample) - kLimiterKnee;
    if (excess <= 0) return sample;
    constexpr float kHeadroom = 0.97f - kLimiterKnee;
    return std::copysign(kLimiterKnee + kHeadroom * std::tanh(excess / kHeadroom), sample);
}

void Append(std::string& bytes, const ogg_page& page) {
    bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
    bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
}

/// Ogg Vorbis, which keeps the exact count of samples, so that a loop stays seamless.
std::string Encode(const Channels& channels, std::size_t frames, float gain) {
    const int count = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, count, kSampleRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("The sound encoder refuses its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // one stream a file: its serial number never matters

    std::string bytes;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Flushing closes the page, since audio must begin on a fresh one after the three headers.
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) Append(bytes, page);

    constexpr std::size_t kChunk = 4096;
    for (std::size_t from = 0;; from += kChunk) {
        // The inner minimum keeps the unsigned difference from wrapping. With 5000 frames the
        // lengths are 4096, 904 and 0.
        const std::size_t length = std::min(kChunk, frames - std::min(from, frames));
        if (length > 0) {
            float** buffer = vorbis_analysis_buffer(&state, static_cast<int>(length));
            for (int side = 0; side < count; ++side) {
                for (std::size_t i = 0; i < length; ++i) {
                    buffer[side][i] = Limit(channels[side][from + i] * gain);
                }
            }
        }
        vorbis_analysis_wrote(&state, static_cast<int>(length));  // 0 ends the stream
        while (vorbis_analysis_blockout(&state, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&state, &packet) == 1;) {
                ogg_stream_packetin(&stream, &packet);
                for (ogg_page page; ogg_stream_pageout(&stream, &page) != 0;) Append(bytes, page);
            }
        }
        if (length == 0) break;
    }
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;) Append(bytes, page);

    // The info goes last, as the state and the block refer to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

}  // namespace

std::string RenderSound(const Score& score) {
    const auto length = static_cast<std::size_t>(score.length * kSampleRate);
    Channels channels(score.isTune ? 2 : 1, Samples(length));
    PlayNotes(score, channels);
    for (std::size_t side = 0; side < channels.size(); ++side) {
        // Echoes come before the folding, so that they too carry over a loop's seam.
        if (score.room > 0) AddReverb(channels[side], score.room, side * 29);
        if (score.loops) WrapRound(channels[side], length);
    }

    const Samples& first = channels[0];
    const float gain = score.level * (score.isTune ? kTuneLoudness / LoudnessOf(first, length)
                                                   : kSoundLoudness / LoudnessOf(first));
    // A loop must keep its exact length, so only other scores lose their quiet end. At least one
    // frame stays.
    std::size_t frames = first.size();
    while (!score.loops && frames > 1 && std::abs(first[frames - 1] * gain) < kSilence) --frames;
    return Encode(channels, frames, gain);
}

}  // namespace corvane::bake
