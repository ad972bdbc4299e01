#include "engine/audio/audio_clip.h"

extern "C" {
#include <libswresample/swresample.h>
}

#include "engine/audio/media_stream.h"

namespace r47 {
namespace {

constexpr std::size_t MaxSeconds = 20 * 60;

// Collects frames of any rate and layout as a clip's samples.
class Resampler {
public:
    Resampler() = default;
    Resampler(const Resampler&) = delete;
    ~Resampler() {
        av_frame_free(&input_);
        av_frame_free(&output_);
        swr_free(&context_);
    }

    void Add(const AVFrame& frame) {
        av_frame_unref(input_);
        av_frame_ref(input_, &frame);
        if (input_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&input_->ch_layout, frame.ch_layout.nb_channels);
        }
        Convert(input_);
    }

    std::vector<std::int16_t> Finish() {
        if (swr_is_initialized(context_)) {
            Convert(nullptr);
        }
        return std::move(samples_);
    }

private:
    void Convert(const AVFrame* input) {
        av_frame_unref(output_);
        av_channel_layout_default(&output_->ch_layout, AudioClip::Channels);
        output_->sample_rate = AudioClip::SampleRate;
        output_->format = AV_SAMPLE_FMT_S16;
        if (swr_convert_frame(context_, output_, input) < 0) {
            throw FormatError("its samples cannot be converted");
        }
        const auto* first = reinterpret_cast<const std::int16_t*>(output_->data[0]);
        samples_.insert(samples_.end(), first, first + output_->nb_samples * AudioClip::Channels);
        if (samples_.size() > MaxSeconds * AudioClip::SampleRate * AudioClip::Channels) {
            throw FormatError("its sound is too long");
        }
    }

    SwrContext* context_ = swr_alloc();
    AVFrame* input_ = av_frame_alloc();
    AVFrame* output_ = av_frame_alloc();
    std::vector<std::int16_t> samples_;
};

std::vector<std::int16_t> DecodeWhole(MediaStream& stream) {
    Resampler resampler;
    while (const AVFrame* frame = stream.NextFrame()) {
        resampler.Add(*frame);
    }
    std::vector<std::int16_t> samples = resampler.Finish();
    // It grew in steps, and may hold twice what it needs.
    samples.shrink_to_fit();
    return samples;
}

List<Ref<Asset>> DecodeSound(const AssetFile& file) {
    const Ref<AudioClip> clip = AudioClip::Open(file.bytes, file.Reader());
    if (!clip) {
        throw FormatError("it holds no sound");
    }
    return {clip};
}

}  // namespace

R47_CLASS(AudioClip, Asset, Methods(Length));

R47_ASSET_DECODER(".mp3", DecodeSound);
R47_ASSET_DECODER(".ogg", DecodeSound);
R47_ASSET_DECODER(".wav", DecodeSound);

Ref<AudioClip> AudioClip::Decode(std::string_view bytes) {
    MediaStream stream(bytes, MediaStream::Kind::Sound);
    if (!stream.Exists()) {
        return nullptr;
    }
    return New<AudioClip>(DecodeWhole(stream));
}

Ref<AudioClip> AudioClip::Open(std::string_view bytes, Ref<FileReader> file) {
    MediaStream stream(bytes, MediaStream::Kind::Sound);
    if (!stream.Exists()) {
        return nullptr;
    }
    // What is damaged at the start fails here, as it would when decoded whole.
    stream.NextFrame();
    return New<AudioClip>(std::move(file), static_cast<float>(stream.Duration()));
}

float AudioClip::Length() const {
    return samples_ ? static_cast<float>(samples_->size()) / (SampleRate * Channels) : length_;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!samples_) {
        samples_.emplace();
        Guard(Format("the sound {0}", name), [&] {
            const std::string bytes = file_->Read();
            MediaStream stream(bytes, MediaStream::Kind::Sound);
            samples_ = DecodeWhole(stream);
        });
    }
    return *samples_;
}

}  // namespace r47
