/*
 * Makes clips of 16-bit stereo samples at 44100 Hz from sound files. ReadWav tries the bytes
 * first, and what it does not take goes to a MediaStream, whose frames a Resampler collects.
 * Decode converts at once, whereas Open, which the asset decoders use, only checks the file and
 * learns its length. Samples then reads the file again and converts it on first use.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstring>

#include "engine/audio/media_library.h"
#include "engine/audio/media_stream.h"
#include "engine/host/sdl_library.h"

namespace r47 {
namespace {

constexpr std::size_t MaxSeconds = 20 * 60;

// Collects frames of any rate and layout as a clip's samples.
class Resampler {
public:
    Resampler() = default;
    Resampler(const Resampler&) = delete;
    ~Resampler() {
        Media().av_frame_free(&input_);
        Media().av_frame_free(&output_);
        Media().swr_free(&context_);
    }

    void Add(const AVFrame& frame) {
        Media().av_frame_unref(input_);
        Media().av_frame_ref(input_, &frame);
        // The converter needs a known channel layout, so a frame that gives only a count gets the
        // usual one for it, such as stereo for 2. This is set on `input_`, since the caller's
        // frame is const.
        if (input_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            Media().av_channel_layout_default(&input_->ch_layout, frame.ch_layout.nb_channels);
        }
        Convert(input_);
    }

    std::vector<std::int16_t> Finish() {
        // A change of rate holds some samples back, and converting null drains them. The context
        // is set up by the first frame, so without any frame there is nothing to drain.
        if (Media().swr_is_initialized(context_)) {
            Convert(nullptr);
        }
        return std::move(samples_);
    }

private:
    void Convert(const AVFrame* input) {
        // Clears the last result, so that the library allocates a buffer that fits this one; the
        // format must then be set anew each time.
        Media().av_frame_unref(output_);
        Media().av_channel_layout_default(&output_->ch_layout, AudioClip::Channels);
        output_->sample_rate = AudioClip::SampleRate;
        output_->format = AV_SAMPLE_FMT_S16;
        if (Media().swr_convert_frame(context_, output_, input) < 0) {
            throw FormatError("its samples cannot be converted");
        }
        const auto* first = reinterpret_cast<const std::int16_t*>(output_->data[0]);
        // In this packed format both channels alternate in the first plane, and `nb_samples`
        // counts per channel: 1024 of them are 2048 values.
        samples_.insert(samples_.end(), first, first + output_->nb_samples * AudioClip::Channels);
        // The limit is 1200 * 44100 * 2 = 105,840,000 values. Testing after every frame stops a
        // long file soon after it passes the limit, not after all of it is decoded.
        if (samples_.size() > MaxSeconds * AudioClip::SampleRate * AudioClip::Channels) {
            throw FormatError("its sound is too long");
        }
    }

    SwrContext* context_ = Media().swr_alloc();
    AVFrame* input_ = Media().av_frame_alloc();
    AVFrame* output_ = Media().av_frame_alloc();
    std::vector<std::int16_t> samples_;
};

// A WAV file, the kind of all the sample's sounds, is read by SDL itself, so that the media library
// is opened only for other kinds.
struct Wav {
    Wav() = default;
    Wav(const Wav&) = delete;
    Wav& operator=(const Wav&) = delete;
    ~Wav() { Sdl().SDL_FreeWAV(samples); }

    float Seconds() const {
        // A frame is one sample for each channel: 16-bit stereo takes 4 bytes, so 176,400 bytes at
        // 44100 Hz last 1 second. A layout of zeros gives 0 instead of a division by zero.
        const int frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
        return frameBytes > 0 && layout.freq > 0
                   ? static_cast<float>(length / frameBytes) / static_cast<float>(layout.freq)
                   : 0;
    }

    SDL_AudioSpec layout{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
};

// None where the file is no WAV file that SDL reads, which the media library may still read.
std::unique_ptr<Wav> ReadWav(std::string_view bytes) {
    // The header is "RIFF", four bytes of size, then "WAVE". The length is tested first because
    // substr throws when it starts past the end.
    if (bytes.size() < 12 || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") {
        return nullptr;
    }
    auto wav = std::make_unique<Wav>();
    SDL_RWops* stream = Sdl().SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the stream, also on failure. The samples are SDL's own buffer, which
    // ~Wav gives back.
    if (!Sdl().SDL_LoadWAV_RW(stream, 1, &wav->layout, &wav->samples, &wav->length)) {
        return nullptr;
    }
    // Throws instead of returning null, which would send the file on to the media library.
    if (wav->Seconds() > static_cast<float>(MaxSeconds)) {
        throw FormatError("its sound is too long");
    }
    return wav;
}

std::vector<std::int16_t> Convert(const Wav& wav) {
    SDL_AudioCVT conversion;
    // Only a negative result is a failure; 0 means that the sound already has the clip's format.
    if (Sdl().SDL_BuildAudioCVT(&conversion, wav.layout.format, wav.layout.channels,
                                wav.layout.freq, AUDIO_S16SYS, AudioClip::Channels,
                                AudioClip::SampleRate) < 0) {
        throw FormatError("its samples cannot be converted");
    }
    conversion.len = static_cast<int>(wav.length);
    // SDL converts in place, so the buffer needs room for the largest step on the way, which is
    // `len_mult` times the input.
    std::vector<std::uint8_t> room(wav.length * static_cast<std::size_t>(conversion.len_mult));
    conversion.buf = room.data();
    std::memcpy(room.data(), wav.samples, wav.length);
    if (Sdl().SDL_ConvertAudio(&conversion) != 0) {
        throw FormatError("its samples cannot be converted");
    }
    // `len_cvt` is the size of the result in bytes: 1000 bytes of 16-bit mono at 44100 Hz become
    // 2000, which are 1000 values.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(conversion.len_cvt) /
                                      sizeof(std::int16_t));
    std::memcpy(samples.data(), room.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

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
    if (const std::unique_ptr<Wav> wav = ReadWav(bytes)) {
        return New<AudioClip>(Convert(*wav));
    }
    MediaStream stream(bytes, MediaStream::Kind::Sound);
    if (!stream.Exists()) {
        return nullptr;
    }
    return New<AudioClip>(DecodeWhole(stream));
}

Ref<AudioClip> AudioClip::Open(std::string_view bytes, Ref<FileReader> file) {
    // The loaded samples are dropped on return; only their length is kept.
    if (const std::unique_ptr<Wav> wav = ReadWav(bytes)) {
        return New<AudioClip>(std::move(file), wav->Seconds());
    }
    MediaStream stream(bytes, MediaStream::Kind::Sound);
    if (!stream.Exists()) {
        return nullptr;
    }
    // What is damaged at the start fails here, as it would when decoded whole.
    stream.NextFrame();
    return New<AudioClip>(std::move(file), static_cast<float>(stream.Duration()));
}

float AudioClip::Length() const {
    // Dividing by both rate and channels turns 88,200 values into 1 second. Until there are
    // samples, the length is the one that Open found.
    return samples_ ? static_cast<float>(samples_->size()) / (SampleRate * Channels) : length_;
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!samples_) {
        // Set to empty before the attempt, so that after a failure later calls return the empty
        // samples and do not read the file again. A clip made of samples never gets here, and so
        // needs no file.
        samples_.emplace();
        Guard(Format("the sound {0}", name), [&] {
            const std::string bytes = file_->Read();
            if (const std::unique_ptr<Wav> wav = ReadWav(bytes)) {
                samples_ = Convert(*wav);
                return;
            }
            MediaStream stream(bytes, MediaStream::Kind::Sound);
            samples_ = DecodeWhole(stream);
        });
    }
    return *samples_;
}

}  // namespace r47
