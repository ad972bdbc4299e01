/*
 * Plays clips through the SDL mixer while each voice tells its position from the clock alone. A
 * Voice hands its clip to the one Mixer, which either streams the clip's file as music or plays
 * its decoded samples on a free channel. The mixer finds a voice again by its address, in the
 * channel table or the music slot, so a voice must be released before it is gone, as its
 * destructor does. Where no device is open both stay empty, and pausing, resuming or setting a
 * volume changes nothing but the voice's own time.
 */
#include "engine/audio/voice.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstring>

#include "engine/audio/mixer_library.h"
#include "engine/host/sdl_library.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr int ChannelCount = 48;
constexpr int BufferFrames = 1024;

// Half volume gives 0.5 * 128 = 64; values outside 0 to 1 are clamped first.
int MixerVolume(float volume) { return RoundHalfAwayToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

// The mixer reads music through this, on its own thread; nothing may be thrown back into it.
FileStream& StreamOf(SDL_RWops* stream) {
    return *static_cast<FileStream*>(stream->hidden.unknown.data1);
}

// Turns an exception into SDL's error text and the result by which the callback reports failure.
template <class Result>
Result Failing(const std::exception& error, Result result) {
    Sdl().SDL_SetError("%s", error.what());
    return result;
}

// Takes over the file: until the stream is allocated the pointer frees it on return, and from then
// on the close callback does.
SDL_RWops* OpenForMixer(std::unique_ptr<FileStream> file) {
    SDL_RWops* stream = Sdl().SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = file.release();
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(StreamOf(self).Size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        FileStream& file = StreamOf(self);
        const Sint64 from = whence == RW_SEEK_CUR   ? static_cast<Sint64>(file.Position())
                            : whence == RW_SEEK_END ? static_cast<Sint64>(file.Size())
                                                    : 0;
        if (from + offset < 0) {
            return Sdl().SDL_SetError("cannot seek before the start");
        }
        try {
            file.Seek(static_cast<std::uint64_t>(from + offset));
            return static_cast<Sint64>(file.Position());
        } catch (const std::exception& error) {
            return Failing<Sint64>(error, -1);
        }
    };
    stream->read = [](SDL_RWops* self, void* room, size_t size, size_t count) -> size_t {
        // The result is divided by the size below, so a size of zero must leave first.
        if (size == 0) {
            return 0;
        }
        try {
            // SDL counts whole objects: 10 bytes read with a size of 4 are reported as 2.
            return StreamOf(self).Read(std::span(static_cast<char*>(room), size * count)) / size;
        } catch (const std::exception& error) {
            return Failing<size_t>(error, 0);
        }
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t {
        Sdl().SDL_SetError("music is not written");
        return 0;
    };
    stream->close = [](SDL_RWops* self) {
        delete &StreamOf(self);
        Sdl().SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// The kinds of file that the mixer streams; others are decoded whole.
std::optional<Mix_MusicType> MusicTypeOf(FileStream& file) {
    // Judges by the content and not by a name. A short file gives a shorter head, and the file is
    // wound back so that the mixer reads it from its start.
    char start[12] = {};
    const std::string_view head(start, file.Read(start));
    file.Seek(0);
    if (head.starts_with("RIFF") && head.substr(8).starts_with("WAVE")) {
        return MUS_WAV;
    }
    if (head.starts_with("OggS")) {
        return MUS_OGG;
    }
    // An MP3 starts with a tag or directly with a frame, whose first eleven bits are set: 0xFF
    // 0xFB passes, as 0xFB & 0xE0 is 0xE0.
    if (head.starts_with("ID3") ||
        (head.size() > 1 && static_cast<unsigned char>(head[0]) == 0xFF &&
         (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0)) {
        return MUS_MP3;
    }
    return std::nullopt;
}

class Mixer {
public:
    // Each step needs the one before it, and `open_` is true only when all succeeded. `started_`
    // is kept apart, because the audio subsystem must be shut down even if the library or the
    // device failed.
    Mixer() {
        if (Time::IsManual()) {
            return;
        }
        // SDL learns what the processor can do when first asked, with no lock. Asked meanwhile
        // from another thread, as the device's may, it can answer that there is no SSE2, and
        // the mixer then finds no conversion for streamed music. So it learns it here, first.
        Sdl().SDL_HasSSE2();
        started_ = Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        std::string failure;
        mix_ = started_ ? OpenMixer(failure) : nullptr;
        open_ =
            mix_ && mix_->Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS,
                                              AudioClip::Channels, BufferFrames, nullptr, 0) == 0;
        if (open_) {
            mix_->Mix_AllocateChannels(ChannelCount);
            mix_->Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        } else {
            // `failure` is filled only by the opening of the library; for the subsystem and the
            // device SDL has the reason.
            Log::Warning("There will be no sound: {0}",
                         failure.empty() ? Sdl().SDL_GetError() : failure);
        }
    }

    // Music goes first, while the mixer is still open. The clips held by the channels are members
    // and are freed after this body, so their samples outlast the device that reads them.
    ~Mixer() {
        if (open_) {
            FreeMusic();
            mix_->Mix_CloseAudio();
            mix_->Mix_Quit();
        }
        if (started_) {
            Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // With every channel busy the voice goes unheard.
    void Start(const Voice& voice, const Ref<AudioClip>& clip, bool loop, float volume,
               bool streamed) {
        // A streamed voice whose music cannot be started falls through to the decoded samples.
        if (!open_ || (streamed && clip->File() && StartMusic(voice, clip, loop, volume))) {
            return;
        }
        const int free = !clip->Samples().empty() ? mix_->Mix_GroupAvailable(-1) : -1;
        if (free < 0) {
            return;
        }
        // Replaces the whole slot, so an older voice whose sound has run out here is no longer
        // found by ChannelOf and cannot pause or halt the new one.
        Channel& channel = channels_.at(free) = {&voice, clip};
        // The chunk points into the clip's samples without copying them; the reference in the slot
        // keeps them alive, and the slot's fixed place in the array keeps the chunk's address
        // valid.
        channel.chunk.abuf =
            reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->Samples().data()));
        channel.chunk.alen = static_cast<Uint32>(clip->Samples().size() * sizeof(std::int16_t));
        channel.chunk.volume = MIX_MAX_VOLUME;
        // A channel keeps the volume of its last sound, so it is set before the new one starts.
        mix_->Mix_Volume(free, MixerVolume(volume));
        mix_->Mix_PlayChannelTimed(free, &channel.chunk, loop ? -1 : 0, -1);
    }

    void Pause(const Voice& voice) {
        if (OwnsMusic(voice)) {
            mix_->Mix_PauseMusic();
        } else if (const std::optional<int> channel = ChannelOf(voice)) {
            mix_->Mix_Pause(*channel);
        }
    }

    void Resume(const Voice& voice) {
        if (OwnsMusic(voice)) {
            mix_->Mix_ResumeMusic();
        } else if (const std::optional<int> channel = ChannelOf(voice)) {
            mix_->Mix_Resume(*channel);
        }
    }

    void SetVolume(const Voice& voice, float volume) {
        if (OwnsMusic(voice)) {
            mix_->Mix_VolumeMusic(MixerVolume(volume));
        } else if (const std::optional<int> channel = ChannelOf(voice)) {
            mix_->Mix_Volume(*channel, MixerVolume(volume));
        }
    }

    // What has ended by the clock may still sound for a moment, and is let finish.
    void Release(const Voice& voice, bool cutOff) {
        if (OwnsMusic(voice)) {
            // The voice is forgotten in either case, as its address is about to become invalid.
            // Music that is let finish stays loaded until the next music or the end of the mixer
            // frees it.
            music_.voice = nullptr;
            if (cutOff) {
                FreeMusic();
            }
        } else if (const std::optional<int> index = ChannelOf(voice)) {
            channels_.at(*index).voice = nullptr;
            if (cutOff) {
                // Halted before the clip is let go, since the mixer's thread may still be reading
                // its samples.
                mix_->Mix_HaltChannel(*index);
                channels_.at(*index).clip = nullptr;
            }
        }
    }

private:
    struct Channel {
        const Voice* voice = nullptr;
        // Held for the mixer's thread, which plays a little behind the clock.
        Ref<AudioClip> clip;
        Mix_Chunk chunk = {};
    };

    struct Music {
        const Voice* voice = nullptr;
        Mix_Music* music = nullptr;
    };

    bool OwnsMusic(const Voice& voice) const { return music_.music && music_.voice == &voice; }

    std::optional<int> ChannelOf(const Voice& voice) const {
        for (int index = 0; index < ChannelCount; ++index) {
            if (channels_[index].voice == &voice) {
                return index;
            }
        }
        return std::nullopt;
    }

    // False when the file is of a kind that the mixer does not stream, or cannot be read.
    bool StartMusic(const Voice& voice, const Ref<AudioClip>& clip, bool loop, float volume) {
        std::unique_ptr<FileStream> file;
        std::optional<Mix_MusicType> type;
        const bool opened = Guard(Format("the music {0}", clip->name), [&] {
            file = clip->File()->Open();
            type = MusicTypeOf(*file);
        });
        if (!opened || !type) {
            return false;
        }
        SDL_RWops* stream = OpenForMixer(std::move(file));
        // The last argument gives the stream to the mixer, which closes it, and our close callback
        // then deletes the file.
        Mix_Music* music = stream ? mix_->Mix_LoadMUSType_RW(stream, *type, 1) : nullptr;
        if (!music) {
            Log::Warning("The music {0} is decoded whole: {1}", clip->name, Sdl().SDL_GetError());
            return false;
        }
        // Done only once the new music has loaded, so a failure above leaves the music now playing
        // alone. The voice that owned the old music loses its hold on it here.
        FreeMusic();
        music_ = {&voice, music};
        mix_->Mix_VolumeMusic(MixerVolume(volume));
        // Music counts plays where a channel counts repeats: once is 1 here, but 0 in Start.
        if (mix_->Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            Log::Warning("The music {0} cannot be played: {1}", clip->name, Sdl().SDL_GetError());
        }
        return true;
    }

    void FreeMusic() {
        if (music_.music) {
            // This stops it, and closes its file once the mixer's thread has let go of it.
            mix_->Mix_FreeMusic(std::exchange(music_, {}).music);
        }
    }

    std::array<Channel, ChannelCount> channels_;
    Music music_;
    bool started_ = false;
    const MixerLibrary* mix_ = nullptr;
    bool open_ = false;
};

// Looks for a mixer without making one, so a voice that outlives it can still be paused or freed.
Mixer* TheMixer() { return HasAppState<Mixer>() ? &AppState<Mixer>() : nullptr; }

}  // namespace

Voice::Voice(const Ref<AudioClip>& clip, bool loop, float volume, bool streamed) : loop_(loop) {
    AppState<Mixer>().Start(*this, clip, loop, volume, streamed);
    length_ = clip->Length();
    // Taken after the start, so that time spent opening the device or the file does not count as
    // played.
    startedAt_ = Time::RealtimeSinceStartup();
}

Voice::~Voice() {
    if (Mixer* mixer = TheMixer()) {
        // A paused voice is cut off even at its end, as a paused channel would never finish by
        // itself.
        mixer->Release(*this, IsPaused() || !HasEnded());
    }
}

float Voice::Position() const {
    const double elapsed = Elapsed();
    // With a length of 2, 5 seconds in is 1 for a looping voice and 2 for one that ended. A length
    // of zero must not reach fmod, which would give no number.
    return loop_ && length_ > 0 ? std::fmod(elapsed, length_) : std::min<double>(elapsed, length_);
}

void Voice::Pause() {
    // Pausing twice keeps the first moment, because Elapsed then returns the stored one.
    pausedAt_ = Elapsed();
    if (Mixer* mixer = TheMixer()) {
        mixer->Pause(*this);
    }
}

void Voice::Resume() {
    // Moves the start so that the pause drops out: paused at 3 seconds and resumed when the clock
    // says 20, it becomes 17. Elapsed must be read before the pause is reset.
    startedAt_ = Time::RealtimeSinceStartup() - Elapsed();
    pausedAt_.reset();
    if (Mixer* mixer = TheMixer()) {
        mixer->Resume(*this);
    }
}

void Voice::SetVolume(float volume) {
    if (Mixer* mixer = TheMixer()) {
        mixer->SetVolume(*this, volume);
    }
}

double Voice::Elapsed() const {
    return pausedAt_ ? *pausedAt_ : Time::RealtimeSinceStartup() - startedAt_;
}

}  // namespace r47
