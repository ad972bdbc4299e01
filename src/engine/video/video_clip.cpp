/*
 * Turns the bytes of an .mp4 or .webm file into a clip, decoding one picture to learn its size.
 */
#include "engine/video/video_clip.h"

extern "C" {
#include <libavutil/frame.h>
}

#include "engine/audio/media_stream.h"

namespace r47 {
namespace {

List<Ref<Asset>> DecodeVideo(const AssetFile& file) { return {New<VideoClip>(file.bytes)}; }

}  // namespace

R47_CLASS(VideoClip, Asset, Methods(Length));

R47_ASSET_DECODER(".mp4", DecodeVideo);
R47_ASSET_DECODER(".webm", DecodeVideo);

VideoClip::VideoClip(std::string bytes) : bytes_(std::move(bytes)) {
    // Reads the member, since the parameter has already been moved from.
    MediaStream pictures(bytes_, MediaStream::Kind::Pictures);
    const AVFrame* first = pictures.NextFrame();
    // Without a first picture there is no size, so construction fails.
    if (!first) {
        throw FormatError("it holds no picture");
    }
    size_ = {first->width, first->height};
    length_ = static_cast<float>(pictures.Duration());
}

}  // namespace r47
