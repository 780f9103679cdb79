#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Drawable.h"

namespace corvane::engine {

class Texture;
class VideoDecoder;

/// Shows a baked video so that it covers its object's rectangle, in real time. An `AudioSource` on
/// the same object plays and stops with it.
class VideoPlayer : public Drawable {
    COMPONENT(VideoPlayer, Drawable)

public:
    VideoPlayer();
    ~VideoPlayer() override;

    /// Opens "Name.mp4", baked from `Name.video.xml`. `prepared` follows on the next frame, also
    /// for a file that cannot be read: playing that ends at once, so the game goes on.
    void Prepare(std::string_view fileName);
    void Play();
    /// Raises nothing; the last picture stays.
    void Stop();

    void Draw(DrawList& list) override;

    Event<> prepared;
    Event<> finished;

private:
    void Update() override;

    std::unique_ptr<VideoDecoder> decoder;
    std::unique_ptr<Texture> texture;
    double time = 0;
    bool isPlaying = false;
};

}  // namespace corvane::engine
