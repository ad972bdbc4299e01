/*
 * Checks decoding of clips, the playback rules of sources, and the voices that drive SDL_mixer.
 * Source tests run on a manual clock, so positions follow the frame steps exactly, while voice
 * tests use SDL's dummy driver and ask the mixer itself what is playing. A voice occupies either a
 * mixer channel or the single music stream, and releasing it is what stops the sound, so the tests
 * assign and clear references in a deliberate order.
 */
#include <SDL_mixer.h>
#include <SDL_timer.h>

#include <algorithm>
#include <atomic>

#include "engine/assets/bundle.h"
#include "engine/audio/audio_source.h"
#include "engine/host/files.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "tests/support/engine/sounds.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        // The source is a member, so it exists before this body runs. With the clock held at 0,
        // only the frame steps move time on.
        Time::UseManualClock(0);
        source->SetClip(AudioClip::Decode(SteadyWav(1)));
    }

    Handle<AudioSource> source = Node::Create("source")->AddComponent<AudioSource>();
};

TEST(AudioClipTest, ConvertsToTheOutputFormat) {
    const Ref<AudioClip> clip = AudioClip::Decode(SteadyWav(0.5F));
    EXPECT_NEAR(clip->Length(), 0.5, 0.001);
    EXPECT_GT(clip->Samples().at(1000), 5000);
    EXPECT_EQ(clip->Samples().at(1000), clip->Samples().at(1001));
}

// Stands for a clip's file that can no longer be read by the time the samples are wanted.
class LostFile final : public FileReader {
public:
    std::string Read() const override { throw FileError("the bundle is gone"); }
};

TEST(AudioClipTest, OneOfAFileIsDecodedOnlyWhenItsSamplesAreWanted) {
    const auto clip =
        AssetDecoders::Decode({"horn.wav", SteadyWav(0.5F), nullptr})[0].As<AudioClip>();
    // The length is known before anything is decoded; the first call of Samples() decodes and
    // keeps the result.
    EXPECT_FALSE(clip->HoldsSamples());
    EXPECT_NEAR(clip->Length(), 0.5, 0.001);
    EXPECT_EQ(clip->Samples().size(), AudioClip::SampleRate * AudioClip::Channels / 2);
    EXPECT_TRUE(clip->HoldsSamples());
    // No spare capacity is kept, as a decoded clip may stay in memory for long.
    EXPECT_EQ(clip->Samples().capacity(), clip->Samples().size());

    const Ref<AudioClip> lost = AudioClip::Open(SteadyWav(1), New<LostFile>());
    TestLog::ExpectError("the bundle is gone");
    // A failed read is logged and gives no samples, on the second call as on the first, instead of
    // throwing into playback.
    EXPECT_TRUE(lost->Samples().empty());
    EXPECT_TRUE(lost->Samples().empty());
}

TEST(AudioClipTest, WhatIsNoSoundGivesAnErrorThatNamesTheFile) {
    // Nothing at all, plain text, a sound cut off after 30 bytes, and a playlist that only refers
    // to another file.
    for (const std::string& bytes : List<std::string>{"", "rubbish", SteadyWav(1).substr(0, 30),
                                                      "ffconcat version 1.0\nfile a.wav\n"}) {
        EXPECT_THAT([&] { AssetDecoders::Decode({"horn.wav", bytes, nullptr}); },
                    Fails<AssetError>("horn.wav"));
    }
}

TEST_F(AudioSourceTest, KeepsRealTimeWithoutADevice) {
    Time::SetTimeScale(0);
    source->Play();
    FrameLoop::Step(0.25F);
    source->Pause();
    // Five seconds pass while paused and must not count: 0.25 before and 0.5 after give 0.75, with
    // the time scale at 0 throughout.
    FrameLoop::Step(5);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    FrameLoop::Step(0.5F);
    EXPECT_NEAR(source->Position(), 0.75, 0.001);
    // Playing again starts from the beginning. Going on from 0.75 would end the one-second clip
    // within the next 0.9; instead it ends only between 0.9 and 1.1.
    source->Play();
    FrameLoop::Step(0.9F);
    EXPECT_TRUE(source->IsPlaying());
    FrameLoop::Step(0.2F);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopGoesOnUntilItsSourceIsDisabled) {
    source->loop = true;
    source->Play();
    FrameLoop::Step(3.25F);
    // Three full rounds of the one-second clip and a quarter of the fourth.
    EXPECT_NEAR(source->Position(), 0.25, 0.005);
    source->SetActive(false);
    // While its node is inactive the source ignores both calls, so nothing is left playing;
    // switching the node on then starts it through playOnEnable.
    source->Play();
    source->PlayOneShot(source->clip());
    EXPECT_FALSE(source->IsPlaying());
    source->playOnEnable = true;
    source->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, FadesWithDistanceFromTheLatestListener) {
    source->range = 10;
    source->SetVolume(0.5F);
    // Without a listener nothing is heard.
    EXPECT_EQ(source->AudibleVolume(), 0);
    source->node()->AddComponent<AudioListener>();
    const Handle<Node> far = Node::Create("far");
    far->SetPosition({3, 4, 0});
    far->AddComponent<AudioListener>();
    // The newer listener is 5 away, half of the range, which halves the volume of 0.5. Once it is
    // switched off, the older one at the source itself counts again.
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.25F);
    far->SetActive(false);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.5F);
}

TEST(VoiceTest, DrivesAChannelOfTheDeviceAndDoesWithoutOne) {
    const Ref<AudioClip> clip = AudioClip::Decode(SteadyWav(1));
    const ScopeExit restore([] { unsetenv("SDL_AUDIODRIVER"); });
    // SDL reads this variable when it starts its audio, so it is set before the first voice is
    // made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Ref<Voice> voice = New<Voice>(clip, true, 0.5F);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    // The mixer takes a pause at tick 0 for none.
    while (SDL_GetTicks() == 0) {
    }
    voice->Pause();
    EXPECT_EQ(Mix_Paused(0), 1);
    // Dropping the last reference is what frees the channel.
    voice = nullptr;
    EXPECT_EQ(Mix_Playing(-1), 0);

    voice = New<Voice>(clip, true, 1);
    // The voice is still held while the application's state is reset, and is released only once
    // its successor has been made, so it outlives the state it was created under.
    ResetAppState();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    voice = New<Voice>(clip, true, 1);
    // A voice without a device still counts as playing, so callers need not treat a silent machine
    // differently; a warning is all that tells of it.
    EXPECT_FALSE(voice->HasEnded());
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "no sound"));
}

// What the device has been given to play, seen from the mixer's thread.
struct Heard {
    static void Listen(void* self, Uint8* bytes, int length) {
        Heard& heard = *static_cast<Heard*>(self);
        // The length is in bytes, and a sample takes two.
        const std::span samples(reinterpret_cast<const std::int16_t*>(bytes), length / 2);
        // Counted before the loudness is known, so a reader on the other thread may see a buffer
        // whose result is still to come.
        ++heard.buffers;
        heard.loud += std::ranges::any_of(
            samples, [](std::int16_t sample) { return std::abs(sample) > 1000; });
    }

    // Bounded, since the device's thread runs by the real clock.
    void WaitFor(int count) const {
        // Gives up after about five seconds without reporting anything; the caller's own check
        // then fails.
        for (int waited = 0; buffers < count && waited < 5000; waited += 5) {
            SDL_Delay(5);
        }
    }

    // Written on the mixer's thread and read on the test's, hence atomic.
    std::atomic<int> buffers = 0;
    std::atomic<int> loud = 0;
};

TEST(VoiceTest, StreamsMusicFromItsFileLoopsItAndLetsTheLatestSound) {
    const ScopeExit restore([] {
        Mix_SetPostMix(nullptr, nullptr);
        unsetenv("SDL_AUDIODRIVER");
    });
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Sounds lie compressed in their bundle, which a stream can only read on from where it is.
    Files::Write(TestFolder() / "music.bundle", BundleFile::Pack({{"tenth.wav", SteadyWav(0.1F)}}));
    const Ref<AudioClip> tenth =
        New<Bundle>(TestFolder() / "music.bundle")->Load<AudioClip>("tenth");
    Ref<Voice> music = New<Voice>(tenth, true, 0.5F, true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Each buffer lasts about a quarter of the clip; past three of its lengths it still sounds.
    Heard heard;
    Mix_SetPostMix(&Heard::Listen, &heard);
    // Fourteen quarters are three and a half lengths, which takes several loops. Two of them may
    // be missing from the loud ones, such as the last, which may be counted but not yet judged.
    heard.WaitFor(14);
    EXPECT_GE(heard.loud, 12);
    // Still not decoded: the music came from the file all along.
    EXPECT_FALSE(tenth->HoldsSamples());
    music->Pause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    music->Resume();
    EXPECT_EQ(Mix_PausedMusic(), 0);

    const Ref<AudioClip> second = AudioClip::Open(SteadyWav(1), New<HeldFile>(SteadyWav(1)));
    Ref<Voice> next = New<Voice>(second, true, 1, true);
    // The second voice has taken over the one music stream, so the first may neither change its
    // volume nor, when released, stop it.
    music->SetVolume(0.1F);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    music = nullptr;
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    next = nullptr;
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // Without a file, or with one that the mixer does not stream, it is decoded whole.
    for (const Ref<AudioClip>& clip : {AudioClip::Decode(SteadyWav(1)),
                                       AudioClip::Open(SteadyWav(1), New<HeldFile>("rubbish"))}) {
        // Only the unreadable file logs an error. That clip ends up on neither the music stream
        // nor a channel, while the one without a file takes a channel.
        if (clip->File()) {
            TestLog::ExpectError("horn");
        }
        // Named before the voice is made, so that the error can carry the name.
        clip->name = "horn";
        const Ref<Voice> voice = New<Voice>(clip, true, 1, true);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_EQ(Mix_Playing(-1), clip->File() ? 0 : 1);
    }
}

}  // namespace
}  // namespace r47
