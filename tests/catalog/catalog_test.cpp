/*
 * Checks the catalogs that turn item names into numbers and load the assets behind them, and the
 * audio that plays by those names. Tests that load assets describe their bundles in a TestContent
 * and then call Install. The sound tests run on a manual clock, so a FrameLoop::Step moves
 * playback by the seconds it is given, and positions can be compared with exact numbers.
 */
#include "catalog/ac_characters.h"
#include "catalog/ac_city_build.h"
#include "catalog/ac_harem.h"
#include "catalog/ac_scenes.h"
#include "catalog/ac_ui.h"
#include "catalog/ac_vantor.h"
#include "catalog/ac_world_map.h"
#include "catalog/asset_container_collector.h"
#include "catalog/audio_manager_extension.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "tests/support/bundles/test_content.h"
#include "tests/support/engine/sounds.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

// Scripts and stored data hold these numbers.
TEST(CatalogTest, ItemsKeepTheirNumbersAndNeedNoContainer) {
    EXPECT_EQ(static_cast<int>(AC_Scenes::ParseToScenesItemQuick("Gameplay3D")), 7);
    EXPECT_EQ(static_cast<int>(AC_Scenes::Items::Login), 15);
    EXPECT_EQ(static_cast<int>(AC_Audio::Items::dianji), 407);
    EXPECT_EQ(static_cast<int>(AC_WorldMap::Items::map_data), 739);
    EXPECT_EQ(AC_Characters::ToStringQuick(AC_Characters::Items{1777}), "K006_low_colored");
    EXPECT_EQ(AC_CityBuild::ToStringQuick(AC_CityBuild::Items{154}), "路灯序列0012");
    // Case counts: names that differ in one letter's case are separate items.
    EXPECT_NE(AC_UI::ParseToUIItemQuick("TimeBG"), AC_UI::ParseToUIItemQuick("Timebg"));

    EXPECT_THAT([] { AC_Scenes::ParseToScenesItemQuick("login"); },
                Fails("ParseToScenesItemQuick::login not found"));
    // A value-initialised item has the number 0, which this catalog does not hold.
    EXPECT_THROW(AC_Harem::ToStringQuick({}), RangeError);
    EXPECT_THROW(AC_Scenes::ToStringQuick(AC_Scenes::Items{-1}), RangeError);
    // The call itself does not throw; the error waits in the task until Result is asked for.
    const auto load = AC_Scenes::GetAssetAsync<Node>(AC_Scenes::Items{9999});
    EXPECT_THROW(load.Result(), RangeError);
}

TEST(CatalogTest, FurtherNamesOfTheUiFollowTheListedOnes) {
    const auto early = AC_UI::GetAssetAsyncFromUI<Node>("NewPage");
    EXPECT_THAT([&] { early.Result(); }, Fails("LoadManifest"));

    TestContent content;
    content.Add("UI", "ui", "NewPage.xml", "<Node/>");
    content.Add("UI", "ui", "emojiData.txt", "smile");
    content.Install();
    // NewPage is not among the listed items, so it takes the number after the last of them;
    // emojiData is listed and keeps its own.
    const AC_UI::Items page = AC_UI::ParseToUIItemQuick("NewPage");
    EXPECT_EQ(static_cast<int>(page), AC_UI::EnumNames().Count() - 1);
    EXPECT_EQ(AC_UI::GetAssetAsync<Node>(page).Result()->name, "NewPage(Clone)");
    EXPECT_EQ(AC_UI::GetAsset<TextAsset>(AC_UI::Items::emojiData)->bytes, "smile");
    EXPECT_FALSE(AC_UI::IsIn_AC_UI("maskLayer"));
    EXPECT_THAT([] { AC_UI::ParseToUIItemQuick("newPage"); }, Fails("newPage not found"));
}

TEST(CatalogTest, TheCollectorKnowsAllButOneContainerByName) {
    AssetContainerCollector::Install();
    const AssetContainer::ContainerLookups& lookups = AssetContainer::Lookups();
    TestContent content;
    // Added by hand because the lookups leave this container out: it is reached through its own
    // class below, but not by name.
    content.containers.GetOrAdd("Vantor");
    for (const Catalog* catalog : lookups.GetAllContainerTypes()) {
        content.containers.Add(catalog->ContainerName(), {});
    }
    content.Install();

    EXPECT_EQ(lookups.GetAllContainers().Count(), 15);
    EXPECT_EQ(lookups.GetContainerByName("Scenes"), AC_Scenes::Container());
    for (const char* name : {"scenes", "Vantor", ""}) {
        EXPECT_FALSE(lookups.GetContainerByName(name)) << name;
    }
    EXPECT_EQ(AC_Vantor::Container()->ConfigName, "Vantor");
}

class SoundTest : public testing::Test {
protected:
    SoundTest() {
        Time::UseManualClock(0);
        TestContent content;
        for (const char* file : {"city01.wav", "world01.wav", "dianji.wav"}) {
            content.Add("Audio", "audio", file, SteadyWav(1));
        }
        content.Add("Characters", "cha_lvbu", "lvbu_Sound1.wav", SteadyWav(1));
        content.Install();
        AudioManager::Init(New<AudioManagerExtension::AudioLoader>());
    }
};

TEST_F(SoundTest, OneMusicPlaysAtATimeAcrossScenes) {
    AudioManager::SetBgmVolume(0.5F);
    const Handle<AudioSource> music = AudioManagerExtension::PlayBgm(AC_Audio::Items::city01);
    Scenes::Load("WorldMap", nullptr);
    FrameLoop::Step(2.5F);
    // The one-second piece still plays after 2.5 seconds, so music loops and outlives the scene
    // change; an unknown name gives no player and does not stop it.
    EXPECT_FALSE(AudioManager::PlayBgm("unknown"));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 0.5F);

    // The first round asks for the paused piece again, the second for another. Both keep the same
    // player and start from the beginning, hence 0.25 after a quarter of a second; going on from
    // the pause would read about 0.75.
    for (const char* name : {"city01", "world01"}) {
        AudioManager::PauseBgm();
        EXPECT_FALSE(music->IsPlaying());
        EXPECT_EQ(AudioManager::PlayBgm(name), music);
        FrameLoop::Step(0.25F);
        EXPECT_EQ(music->clip()->name, name);
        EXPECT_NEAR(music->Position(), 0.25, 0.001);
    }
}

TEST_F(SoundTest, EffectsTakeTheFirstIdlePlayer) {
    const Handle<AudioSource> loop =
        AudioManagerExtension::PlaySound(AC_Audio::Items::dianji, true);
    const Handle<AudioSource> voice = AudioManager::PlaySound("lvbu_Sound1");
    EXPECT_NE(voice, loop);
    // Long enough for the one-second voice to end but not the looping effect, so the voice's
    // player is the idle one.
    FrameLoop::Step(1.5F);
    EXPECT_EQ(AudioManager::PlaySound("dianji"), voice);
    loop->Stop();
    EXPECT_EQ(AudioManager::PlaySound("dianji"), loop);
    // A volume below 0 counts as 0 and reaches players that exist already.
    AudioManager::SetSfxVolume(-1);
    EXPECT_EQ(voice->Volume(), 0);
}

TEST_F(SoundTest, ANodePlaysItsEffectOnEachActivation) {
    const auto sound = Node::Create("effect")->AddComponent<OnActivatePlaySound>();
    for (const char* name : {"dianji", "lvbu_Sound1", "", "dianji"}) {
        // The name is set while the sound is inactive, since activation is what plays it. An empty
        // name is accepted, and the four activations leave two audio sources, so they do not each
        // add one.
        sound->SetActive(false);
        sound->SoundName = name;
        sound->SetActive(true);
    }
    EXPECT_EQ(Scenes::FindComponents<AudioSource>().Count(), 2);
}

}  // namespace
}  // namespace r47
