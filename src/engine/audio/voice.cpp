#include "engine/audio/voice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>

#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr int ChannelCount = 48;
constexpr int BufferFrames = 1024;

int MixerVolume(float volume) { return RoundHalfAwayToInt(Clamp01(volume) * MIX_MAX_VOLUME); }

class Mixer {
public:
    Mixer() {
        if (Time::IsManual()) {
            return;
        }
        started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        open_ = started_ && Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS,
                                                AudioClip::Channels, BufferFrames, nullptr, 0) == 0;
        if (open_) {
            Mix_AllocateChannels(ChannelCount);
        } else {
            Log::Warning("There will be no sound: {0}", SDL_GetError());
        }
    }

    ~Mixer() {
        if (open_) {
            Mix_CloseAudio();
        }
        if (started_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    // With every channel busy the voice goes unheard.
    void Start(const Voice& voice, const Ref<AudioClip>& clip, bool loop, float volume) {
        const int free = open_ && !clip->samples.empty() ? Mix_GroupAvailable(-1) : -1;
        if (free < 0) {
            return;
        }
        Channel& channel = channels_.at(free) = {&voice, clip};
        channel.chunk.abuf =
            reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->samples.data()));
        channel.chunk.alen = static_cast<Uint32>(clip->samples.size() * sizeof(std::int16_t));
        channel.chunk.volume = MIX_MAX_VOLUME;
        Mix_Volume(free, MixerVolume(volume));
        Mix_PlayChannel(free, &channel.chunk, loop ? -1 : 0);
    }

    std::optional<int> ChannelOf(const Voice& voice) const {
        for (int index = 0; index < ChannelCount; ++index) {
            if (channels_[index].voice == &voice) {
                return index;
            }
        }
        return std::nullopt;
    }

    void Release(int index, bool cutOff) {
        channels_.at(index).voice = nullptr;
        if (cutOff) {
            Mix_HaltChannel(index);
            channels_.at(index).clip = nullptr;
        }
    }

private:
    struct Channel {
        const Voice* voice = nullptr;
        // Held for the mixer's thread, which plays a little behind the clock.
        Ref<AudioClip> clip;
        Mix_Chunk chunk = {};
    };

    std::array<Channel, ChannelCount> channels_;
    bool started_ = false;
    bool open_ = false;
};

}  // namespace

Voice::Voice(const Ref<AudioClip>& clip, bool loop, float volume)
    : length_(clip->Length()), loop_(loop) {
    AppState<Mixer>().Start(*this, clip, loop, volume);
    startedAt_ = Time::RealtimeSinceStartup();
}

Voice::~Voice() {
    if (const std::optional<int> channel = Channel()) {
        AppState<Mixer>().Release(*channel, IsPaused() || !HasEnded());
    }
}

float Voice::Position() const {
    const double elapsed = Elapsed();
    return loop_ && length_ > 0 ? std::fmod(elapsed, length_) : std::min<double>(elapsed, length_);
}

void Voice::Pause() {
    pausedAt_ = Elapsed();
    if (const std::optional<int> channel = Channel()) {
        Mix_Pause(*channel);
    }
}

void Voice::Resume() {
    startedAt_ = Time::RealtimeSinceStartup() - Elapsed();
    pausedAt_.reset();
    if (const std::optional<int> channel = Channel()) {
        Mix_Resume(*channel);
    }
}

void Voice::SetVolume(float volume) {
    if (const std::optional<int> channel = Channel()) {
        Mix_Volume(*channel, MixerVolume(volume));
    }
}

double Voice::Elapsed() const {
    return pausedAt_ ? *pausedAt_ : Time::RealtimeSinceStartup() - startedAt_;
}

std::optional<int> Voice::Channel() const {
    return HasAppState<Mixer>() ? AppState<Mixer>().ChannelOf(*this) : std::nullopt;
}

}  // namespace r47
