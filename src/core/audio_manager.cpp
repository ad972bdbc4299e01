/*
 * Plays music and effects through two channels on one node that outlives scene changes. Init
 * creates the node, the listener and both channels; the functions that play, pause or set a volume
 * use the channels directly, so Init must come first. A channel loads a clip by name, picks or
 * adds a source, sets it up and starts it.
 */
#include "core/audio_manager.h"

#include "engine/scene/scenes.h"

namespace r47 {
namespace {

struct SoundSystem {
    Handle<Node> instance;
    Handle<AudioListener> listener;
    Ref<AudioChannel> bgm;
    Ref<AudioChannel> sfx;
};

}  // namespace

AudioChannel::AudioChannel(Handle<Node> parent, Ref<IAudioLoader> loader, Type type, bool streamed)
    : parent_(std::move(parent)), loader_(std::move(loader)), type_(type), streamed_(streamed) {}

// The clamped value is also kept, because sources added later take their volume from it in Play.
void AudioChannel::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    for (const Handle<AudioSource>& source : sources_) {
        source->SetVolume(volume_);
    }
}

Handle<AudioSource> AudioChannel::Play(std::string_view clipName, bool loop) {
    // Loading comes before a source is picked, so an unknown name does not interrupt what is
    // playing.
    const Ref<AudioClip> clip = loader_->LoadAudioClip(clipName);
    if (!clip) {
        return nullptr;
    }
    const Handle<AudioSource> source = PickSource();
    if (!source->IsPlaying()) {
        // What it had paused would otherwise go on.
        source->Stop();
    }
    source->loop = loop;
    source->streamed = streamed_;
    source->SetClip(clip);
    source->SetVolume(volume_);
    // A loop has to run as the source's own clip, while a single sound is fired as a one-shot.
    if (loop) {
        source->Play();
    } else {
        source->PlayOneShot(clip);
    }
    return source;
}

// A Single channel reuses its first source even when busy, which is how new music replaces the
// old. A Multiply channel takes an idle one and adds another if all are busy: three overlapping
// effects leave three sources, and later ones reuse them. Sources are not removed.
Handle<AudioSource> AudioChannel::PickSource() {
    const Handle<AudioSource> free = sources_.Find(
        [&](const auto& source) { return type_ == Type::Single || !source->IsPlaying(); });
    return free ? free : sources_.Add(parent_->AddComponent<AudioSource>());
}

void AudioChannel::TellAll(void (AudioSource::*order)()) {
    for (const Handle<AudioSource>& source : sources_) {
        (*source.*order)();
    }
}

bool AudioManager::IsInited() { return AppState<SoundSystem>().instance != nullptr; }

void AudioManager::Init(const Ref<IAudioLoader>& loader) {
    SoundSystem& system = AppState<SoundSystem>();
    if (system.instance) {
        return;
    }
    system.instance = Node::Create("[AudioManager]");
    system.listener = system.instance->AddComponent<AudioListener>();
    // All sources sit on this node, so the music would end with the scene if the node did.
    Scenes::KeepAcrossLoads(system.instance);
    system.bgm = New<AudioChannel>(system.instance, loader, AudioChannel::Type::Single, true);
    system.sfx = New<AudioChannel>(system.instance, loader, AudioChannel::Type::Multiply);
}

Handle<AudioListener> AudioManager::GetAudioListener() { return AppState<SoundSystem>().listener; }

Handle<AudioSource> AudioManager::PlaySound(std::string_view assetName, bool loop) {
    return AppState<SoundSystem>().sfx->Play(assetName, loop);
}

Handle<AudioSource> AudioManager::PlayBgm(std::string_view assetName) {
    // Music always loops, so it plays on until it is paused or replaced.
    return AppState<SoundSystem>().bgm->Play(assetName, true);
}

void AudioManager::PauseBgm() { AppState<SoundSystem>().bgm->Pause(); }

void AudioManager::SetBgmVolume(float volume) { AppState<SoundSystem>().bgm->SetVolume(volume); }

void AudioManager::SetSfxVolume(float volume) { AppState<SoundSystem>().sfx->SetVolume(volume); }

}  // namespace r47
