#include <SDL_mixer.h>
#include <SDL_timer.h>

#include "engine/audio/audio_source.h"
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
        Time::UseManualClock(0);
        source->SetClip(AudioClip::Decode(SteadyWav(1)));
    }

    Handle<AudioSource> source = Node::Create("source")->AddComponent<AudioSource>();
};

TEST(AudioClipTest, ConvertsToTheOutputFormat) {
    const Ref<AudioClip> clip = AudioClip::Decode(SteadyWav(0.5F));
    EXPECT_NEAR(clip->Length(), 0.5, 0.001);
    EXPECT_GT(clip->samples.at(1000), 5000);
    EXPECT_EQ(clip->samples.at(1000), clip->samples.at(1001));
}

TEST(AudioClipTest, WhatIsNoSoundGivesAnErrorThatNamesTheFile) {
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
    FrameLoop::Step(5);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    FrameLoop::Step(0.5F);
    EXPECT_NEAR(source->Position(), 0.75, 0.001);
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
    EXPECT_NEAR(source->Position(), 0.25, 0.005);
    source->SetActive(false);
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
    EXPECT_EQ(source->AudibleVolume(), 0);
    source->node()->AddComponent<AudioListener>();
    const Handle<Node> far = Node::Create("far");
    far->SetPosition({3, 4, 0});
    far->AddComponent<AudioListener>();
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.25F);
    far->SetActive(false);
    EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.5F);
}

TEST(VoiceTest, DrivesAChannelOfTheDeviceAndDoesWithoutOne) {
    const Ref<AudioClip> clip = AudioClip::Decode(SteadyWav(1));
    const ScopeExit restore([] { unsetenv("SDL_AUDIODRIVER"); });
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Ref<Voice> voice = New<Voice>(clip, true, 0.5F);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    // The mixer takes a pause at tick 0 for none.
    while (SDL_GetTicks() == 0) {
    }
    voice->Pause();
    EXPECT_EQ(Mix_Paused(0), 1);
    voice = nullptr;
    EXPECT_EQ(Mix_Playing(-1), 0);

    voice = New<Voice>(clip, true, 1);
    ResetAppState();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    voice = New<Voice>(clip, true, 1);
    EXPECT_FALSE(voice->HasEnded());
    EXPECT_TRUE(TestLog::Has(LogLevel::Warning, "no sound"));
}

}  // namespace
}  // namespace r47
