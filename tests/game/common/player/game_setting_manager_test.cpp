/*
 * Checks how the game's settings are read from the stored record, kept, applied to the audio and
 * written back. The record is one JSON text under a single key; a manager reads it when it is
 * made, so a test stores the text first and builds the manager afterwards. The sound and music
 * setters change just the manager until SaveToLocal writes the record, while a confirmed change of
 * language is stored without a further call.
 */
#include "game/common/player/game_setting_manager.h"

#include "app/language_manager.h"
#include "core/audio_manager.h"
#include "engine/host/settings.h"
#include "game/common/player/player_manager.h"
#include "tests/support/game/game_test.h"

namespace r47 {
namespace {

// Compared as text, so the order of the members and the form of the numbers count too.
constexpr std::string_view Defaults =
    R"({"SoudValue":1.0,"IsSoundOn":true,"MusicValue":0.5,"IsMusicOn":true,"GraphicLevel":1,)"
    R"("IsShowTittle":true,"IsShowVip":true,"PushInfomationSetting":[],"Languange":1})";

std::string Stored() { return StoredSettings::GetString(GameSettingManager::SettingSaveName); }

Ref<GameSettingManager> StartWith(std::string_view stored) {
    StoredSettings::SetString(GameSettingManager::SettingSaveName, stored);
    return New<GameSettingManager>();
}

using GameSettings = GameTest;

TEST_F(GameSettings, AMissingOrUnreadableRecordGivesWayToTheDefaults) {
    for (const char* stored : {"", "{oops", "null", "[1]", R"({"SoudValue":"loud"})"}) {
        EXPECT_EQ(StartWith(stored)->Languange(), 1) << stored;
        EXPECT_EQ(Stored(), Defaults) << stored;
    }
}

TEST_F(GameSettings, MissingMembersReadAsZeroAndAnUnchosenLanguageAsEnglish) {
    const Ref<GameSettingManager> sparse = StartWith(R"({"GraphicLevel":2})");
    EXPECT_EQ(sparse->Graphic(), GraphicLevel::High);
    EXPECT_FALSE(sparse->Sound.IsOn);
    // A missing language stays 0, whereas a stored -1 turns into 1.
    EXPECT_EQ(sparse->Languange(), 0);
    EXPECT_EQ(StartWith(R"({"Languange":-1})")->Languange(), 1);
}

TEST_F(GameSettings, AMutedChannelKeepsItsValueAndIsAppliedByThePlayerManager) {
    const Ref<GameSettingManager> before = StartWith("");
    before->SetSound(0.7F, false);
    before->SetMusic(0.25F, true);
    EXPECT_EQ(Stored(), Defaults);
    EXPECT_TRUE(before->SaveToLocal());

    // Both volumes start at 1, so the 0 and 0.25 below have to come from the player manager's
    // entry.
    AudioManager::SetSfxVolume(1);
    AudioManager::SetBgmVolume(1);
    Enter<PlayerManager>();
    EXPECT_EQ(GameSettingManager::GetInstance().Sound.Value, 0.7F);
    EXPECT_EQ(AudioManager::PlaySound("battleWin")->Volume(), 0);
    EXPECT_EQ(AudioManager::PlayBgm("battleWin")->Volume(), 0.25F);
}

TEST_F(GameSettings, TheLanguageChangesOnlyWhenConfirmed) {
    GameSettingInit::init();
    const int japanese = static_cast<int>(LanguageType::Jp);
    GameSettingManager::GetInstance().SetLanguange(japanese);
    Pilot::Tap(R"(MsgWindow/"Cancel")");
    Pilot::ExpectGone("MsgWindow");
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::En);

    GameSettingManager::GetInstance().SetLanguange(japanese);
    // The change logs out, and the bare stage has no login scene to go back to.
    TestLog::AllowErrors();
    Pilot::Tap(R"(MsgWindow/"Confirm")");
    EXPECT_EQ(LanguageManager::CurLanguageType(), LanguageType::Jp);
    // A new manager reads the stored record, which shows that the choice was saved as well as
    // applied.
    EXPECT_EQ(New<GameSettingManager>()->Languange(), japanese);
}

}  // namespace
}  // namespace r47
