/*
 * Holds the device's preferences in memory and mirrors them to the stored settings as one JSON
 * record. Construction loads that record, or writes the defaults when none can be read. The sound
 * setters pass their volume straight to AudioManager, while a change of language is confirmed,
 * stored and followed by a logout. GameSettingInit hooks the chosen language up to the texts and
 * the platform.
 */
#include "game/common/player/game_setting_manager.h"

#include "app/language_manager.h"
#include "core/audio_manager.h"
#include "engine/host/json_records.h"
#include "engine/host/settings.h"
#include "platform/account/platform_output.h"
#include "platform/login/login_manager.h"
#include "texts/player.h"
#include "ui/utils/messages.h"

namespace r47 {
namespace {

// Stored settings rely on these names, misspelt as they are.
struct SettingSaveEnitity {
    // The field names are the JSON keys, so renaming one loses that setting for players who have
    // it stored.
    float SoudValue = 0;
    bool IsSoundOn = false;
    float MusicValue = 0;
    bool IsMusicOn = false;
    int GraphicLevel = 0;
    bool IsShowTittle = false;
    bool IsShowVip = false;
    List<int> PushInfomationSetting;
    int Languange = 0;
};

}  // namespace

R47_RECORD(SettingSaveEnitity, Fields(SoudValue, IsSoundOn, MusicValue, IsMusicOn, GraphicLevel,
                                      IsShowTittle, IsShowVip, PushInfomationSetting, Languange));

GameSettingManager::GameSettingManager() {
    if (!Load()) {
        SaveToLocal();
    }
}

int GameSettingManager::GetDefaultLanguage() { return static_cast<int>(LanguageType::En); }

int GameSettingManager::Languange() const {
    // Keeps NotChosen inside the class: callers get a real language either way.
    return language_ == NotChosen ? GetDefaultLanguage() : language_;
}

void GameSettingManager::SetLanguange(int language) {
    if (language != Languange()) {
        UIUtils::MsgWindowAsk(Localized(Texts::AskChangeLanguage),
                              {this, [this, language] { ChangeLanguage(language); }});
    }
}

void GameSettingManager::ChangeLanguage(int language) {
    language_ = language;
    LanguageManager::SetCurLanguageType(static_cast<LanguageType>(language));
    // Stored before the logout, so the choice is on the device by the time the game starts over.
    SaveToLocal();
    LoginManager::Logout();
}

void GameSettingManager::SetGraphic(GraphicLevel level) {
    graphic_ = level;
    OnGraphicSet.Invoke();
}

void GameSettingManager::SetSound(float value, bool on) {
    // The slider's value is kept even when `on` is false; just the volume handed on drops to 0.
    Sound = {value, on};
    AudioManager::SetSfxVolume(Sound.Volume());
}

void GameSettingManager::SetMusic(float value, bool on) {
    Music = {value, on};
    AudioManager::SetBgmVolume(Music.Volume());
}

void GameSettingManager::SetSoundAndMusic() {
    SetSound(Sound.Value, Sound.IsOn);
    SetMusic(Music.Value, Music.IsOn);
}

// Writes the language through Languange(), so NotChosen is stored as the default and comes back
// from Load as a definite choice.
bool GameSettingManager::SaveToLocal() const {
    const SettingSaveEnitity record = {.SoudValue = Sound.Value,
                                       .IsSoundOn = Sound.IsOn,
                                       .MusicValue = Music.Value,
                                       .IsMusicOn = Music.IsOn,
                                       .GraphicLevel = static_cast<int>(graphic_),
                                       .IsShowTittle = ShowTittle,
                                       .IsShowVip = ShowVip,
                                       .PushInfomationSetting = PushInforMationSettingsState,
                                       .Languange = Languange()};
    StoredSettings::SetString(SettingSaveName, ToJson(record).ToString());
    if (!StoredSettings::Save()) {
        Log::Error("fate file cannot save");
        return false;
    }
    return true;
}

// Changes nothing when the record does not parse, which leaves the member defaults standing. The
// volumes are set here but not sent to the audio channels; SetSoundAndMusic does that.
bool GameSettingManager::Load() {
    const auto record = TryFromJson<SettingSaveEnitity>(StoredSettings::GetString(SettingSaveName));
    if (!record) {
        return false;
    }
    Sound = {record->SoudValue, record->IsSoundOn};
    Music = {record->MusicValue, record->IsMusicOn};
    SetGraphic(static_cast<GraphicLevel>(record->GraphicLevel));
    ShowTittle = record->IsShowTittle;
    ShowVip = record->IsShowVip;
    PushInforMationSettingsState = record->PushInfomationSetting;
    language_ = record->Languange;
    return true;
}

void GameSettingInit::init() {
    // Both hooks are functions that ask the manager at each call, so a later change of language
    // needs no second init.
    PlatformInterface::GetLanguageType() = [] {
        return GameSettingManager::GetInstance().Languange();
    };
    LanguageManager::SetLanguageSource(
        [] { return static_cast<LanguageType>(GameSettingManager::GetInstance().Languange()); });
}

}  // namespace r47
