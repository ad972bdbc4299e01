// The player's preferences on this device. Unlike the managers of the registry it outlasts logouts.
// A setter takes effect at once, but only SaveToLocal stores anything.
#pragma once

#include "base/base.h"

namespace r47 {

struct SoundSettingInfo {
    float Volume() const { return IsOn ? Value : 0; }

    // The slider's place, which is kept while the channel is off.
    float Value = 1;
    bool IsOn = true;
};

enum class GraphicLevel { Low, Middle, High };

class GameSettingManager : public Object {
public:
    static constexpr std::string_view SettingSaveName = "SettingSaveGame_dev";

    static GameSettingManager& GetInstance() { return AppState<GameSettingManager>(); }
    GameSettingManager();

    // A language is a LanguageType as a number.
    static int GetDefaultLanguage();
    int Languange() const;
    // Asks the player first, and logs out so that every window is built again.
    void SetLanguange(int language);

    GraphicLevel Graphic() const { return graphic_; }
    void SetGraphic(GraphicLevel level);

    void SetSound(float value, bool on);
    void SetMusic(float value, bool on);
    // Hands both volumes to the audio channels.
    void SetSoundAndMusic();

    void SetShowTittle(bool show) { ShowTittle = show; }
    void SetShowVip(bool show) { ShowVip = show; }

    // The row must have an entry in PushInforMationSettingsState.
    void SetPushInfomantion(int row, int position) { PushInforMationSettingsState[row] = position; }

    // False when it could not be stored.
    bool SaveToLocal() const;

    SoundSettingInfo Sound;
    SoundSettingInfo Music = {.Value = 0.5F};
    bool ShowTittle = true;
    bool ShowVip = true;
    // The switch position of each row of the table PushInfomationSetting.
    List<int> PushInforMationSettingsState;

    // Raised by every SetGraphic, even with the present level.
    Event<> OnGraphicSet;

private:
    static constexpr int NotChosen = -1;

    bool Load();
    void ChangeLanguage(int language);

    int language_ = NotChosen;
    GraphicLevel graphic_ = GraphicLevel::Middle;
};

namespace GameSettingInit {

// Lets the texts and the account platform follow the chosen language.
void init();

}  // namespace GameSettingInit
}  // namespace r47
