/*
 * Drives a settings window of three tabs: account, sound, graphics and language on the first, push
 * notices on the second, and a third that is only switched into view here. The controls write to
 * GameSettingManager as they are changed, and closing the window or logging out saves the lot to
 * local storage. The first tab is filled again each time it is shown, while the rows of the second
 * are built once. The gift code button sends its field to GiftCodes::Redeem and waits for the
 * verdict.
 */
#include "game/player/windows/game_setting_window.h"

#include "app/language_manager.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "game/common/player/game_setting_manager.h"
#include "game/common/player/player_manager.h"
#include "game/player/gift_codes.h"
#include "net/server_connector.h"
#include "platform/channels/base_channel.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "texts/player.h"
#include "ui/utils/edition.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

// The languages offered: Chinese and English.
constexpr int OfferedLanguages = 2;

// Fetched anew at each use, so the callbacks below need not capture the settings.
GameSettingManager& Settings() { return GameSettingManager::GetInstance(); }

}  // namespace

R47_COMPONENT(PushInfomationToggleItem, Component, Fields(SettingName, SettingDec, Toggle));
R47_COMPONENT(LanguageItem, Component, Fields(Icon, Num));
R47_COMPONENT(GameSettingWindow, WindowBase,
              Fields(SoundSlider, MusicSlider, SoundToggle, MusicToggle, GrapghToggle, PlayerIcon,
                     PlayerName, GameServerName, DeviceState, luanguangeItems, ToggleGroup,
                     PushInfomationToggleItem, Tab1, Tab2, Tab3, bindBtn, giftCodeInput),
              Optional(languangeSelected, languangeUnSelected),
              Methods(OnTab, OnLanguageClick, BindAcount, OnLogOut, OnExitButton, OnClose,
                      OnClick_OpenAchievement, OnClick_OpenLeaderboard, OnGiftCodeButtonClicked));

void GameSettingWindow::DoEnable() {
    DeviceState->SetText(Localized(Texts::SettingDevice));
    // Switched on silently because ShowTab1 is called directly below; a notification could fill
    // the tab twice.
    ToggleGroup[0]->SetOnWithoutNotify(true);
    ShowTab1();
}

// A call for a toggle that is not on is ignored, so the tab being left does not bring itself back.
// Any valid index above 1 leads to the third tab.
void GameSettingWindow::OnTab(int tab) {
    if (!ToggleGroup.HasIndex(tab) || !ToggleGroup[tab]->IsOn()) {
        return;
    }
    if (tab == 0) {
        ShowTab1();
    } else if (tab == 1) {
        ShowTab2();
    } else {
        ShowTab3();
    }
}

void GameSettingWindow::ShowTab1() {
    const Ref<BaseChannel> channel = SDKManager::SDKChannel();
    // Binding is offered only to guests; without a channel the button is hidden.
    bindBtn->SetActive(channel && channel->IsGuestAccount());
    Tab2->SetActive(false);
    Tab3->SetActive(false);
    Tab1->SetActive(true);
    const Handle<LoginManager> login = FindManager<LoginManager>();
    GameServerName->SetText(login && login->server() ? login->server()->serverName : "");
    SetUpPreferences();
    // The language number doubles as the index into the items, so their order must follow the
    // numbering of the languages.
    const int language = Settings().Languange();
    for (int i = 0; i < luanguangeItems.Count(); ++i) {
        const bool current = i == language;
        luanguangeItems[i]->Icon->SetActive(current);
        luanguangeItems[i]->Num->SetColor(current ? languangeSelected : languangeUnSelected);
        // Items past the offered ones are hidden: of five, only 0 and 1 stay visible.
        luanguangeItems[i]->node()->SetActive(i < OfferedLanguages);
    }
    // The player data can still be null, in which case the name is empty and the icon is looked up
    // with an empty string.
    const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData();
    PlayerName->SetText(data ? data->name : "");
    PlayerIcon->SetSprite(UIUtils::GetIconByString(data ? data->avatar : ""));
}

// Loads the stored settings into the controls and binds the controls to them. Sound and music each
// have a switch and a volume that are stored together, so changing one has to pass the other along
// unchanged.
void GameSettingWindow::SetUpPreferences() {
    GameSettingManager& settings = Settings();
    const List<std::string> onOff = {Localized(Texts::SettingOn), Localized(Texts::SettingOff)};
    // Position 0 is on and 1 is off, as in `onOff`. The volume is read when the switch is used,
    // not when it is set up, so a slider moved in between keeps its new value.
    SoundToggle->Setup(
        onOff,
        {this, [](int position) { Settings().SetSound(Settings().Sound.Value, position == 0); }},
        settings.Sound.IsOn ? 0 : 1);
    MusicToggle->Setup(
        onOff,
        {this, [](int position) { Settings().SetMusic(Settings().Music.Value, position == 0); }},
        settings.Music.IsOn ? 0 : 1);
    // The position is cast straight to GraphicLevel, so the labels must stay in the order of that
    // enum.
    GrapghToggle->Setup(
        {Localized(Texts::GraphicLow), Localized(Texts::GraphicMiddle),
         Localized(Texts::GraphicHigh)},
        {this, [](int level) { Settings().SetGraphic(static_cast<GraphicLevel>(level)); }},
        static_cast<int>(settings.Graphic()));
    // Both sliders are set silently, so that showing the tab does not write the settings back
    // through a listener left from the last time.
    MusicSlider->SetValueWithoutNotify(settings.Music.Value);
    SoundSlider->SetValueWithoutNotify(settings.Sound.Value);
    // A switched-off channel keeps its place on the slider and stays silent.
    MusicSlider->onValueChanged.RemoveAll(this);
    MusicSlider->onValueChanged.Add(this, [this](float value) {
        Settings().SetMusic(value, MusicToggle->GetToggleIndex() == 0);
    });
    // The tab may be shown many times; without the removal each showing would add one more
    // listener.
    SoundSlider->onValueChanged.RemoveAll(this);
    SoundSlider->onValueChanged.Add(this, [this](float value) {
        Settings().SetSound(value, SoundToggle->GetToggleIndex() == 0);
    });
}

void GameSettingWindow::ShowTab2() {
    Tab2->SetActive(true);
    Tab1->SetActive(false);
    Tab3->SetActive(false);
    // The panels are switched before this check, because on a later visit the rows exist but the
    // tab must still come into view.
    if (!pushInfomationToggleItems_.IsEmpty()) {
        return;
    }
    // The item from the layout serves as the template for the rows and is not itself shown.
    PushInfomationToggleItem->node()->SetActive(false);
    const auto& rows = TabtoyLoader::Config().PushInfomationSetting;
    // A reference, so the defaults added below go into the settings themselves and are there for
    // SetPushInfomantion and the next save.
    List<int>& states = Settings().PushInforMationSettingsState;
    for (int i = 0; i < rows.Count(); ++i) {
        // A row that the stored record does not know starts where the table says.
        while (states.Count() <= i) {
            // The next missing entry is the one at the current count, so each gets its own row's
            // default. With 2 states stored and 4 rows, row 2 adds the third state and row 3 the
            // fourth.
            states.Add(rows[states.Count()]->initPos);
        }
        // The `class` keyword is needed because the field of the same name hides the type.
        const Handle<class PushInfomationToggleItem> row =
            Instantiate(PushInfomationToggleItem, PushInfomationToggleItem->node()->Parent());
        row->node()->SetLocalScale(PushInfomationToggleItem->node()->LocalScale());
        // The template was switched off above, so its copy has to be switched on.
        row->node()->SetActive(true);
        row->SettingName->SetText(rows[i]->name);
        row->SettingDec->SetText(rows[i]->description);
        // `i` is captured by value because the callback runs long after the loop has ended.
        // Position 0 is on and 1 is off, and the stored state is that same position.
        row->Toggle->Setup({Localized(Texts::PushOn), Localized(Texts::PushOff)},
                           {row, [i](int position) { Settings().SetPushInfomantion(i, position); }},
                           states[i]);
        pushInfomationToggleItems_.Add(row);
    }
}

void GameSettingWindow::ShowTab3() {
    Tab2->SetActive(false);
    Tab1->SetActive(false);
    Tab3->SetActive(true);
}

void GameSettingWindow::OnLanguageClick(int id) {
    Log::Info("OnLanguageClick {0}", id);
    Settings().SetLanguange(id);
}

void GameSettingWindow::BindAcount() {
    // Without a channel the click does nothing.
    if (const Ref<BaseChannel> channel = SDKManager::SDKChannel()) {
        channel->DoGuestBind();
    }
}

// Nothing happens until the player agrees. The settings are saved first, as this way out does not
// pass through OnClose.
void GameSettingWindow::OnLogOut() {
    UIUtils::MsgWindowAsk(Localized(Texts::AskLogOut), {this, [] {
                                                            Settings().SaveToLocal();
                                                            LoginManager::Logout();
                                                        }});
}

void GameSettingWindow::OnClose() {
    // A failed save is only logged; the window closes all the same.
    if (!Settings().SaveToLocal()) {
        Log::Error("设置保存失败");
    }
    FinishWindow();
}

void GameSettingWindow::OnClick_OpenAchievement() { UIUtils::OpenAchievementUI(); }

void GameSettingWindow::OnClick_OpenLeaderboard() { UIUtils::OpenLeaderboardUI(); }

// Sends one code at a time: a press while an answer is awaited returns at once. The field is
// cleared only when the code was accepted, so a mistyped one stays there to be corrected.
Task<> GameSettingWindow::OnGiftCodeButtonClicked() {
    if (isSending_) {
        co_return;
    }
    // Must be set before the wait, as further presses can arrive while this coroutine is
    // suspended.
    isSending_ = true;
    const bool accepted = co_await GiftCodes::Redeem(giftCodeInput->Text(), this);
    isSending_ = false;
    if (accepted) {
        giftCodeInput->SetText("");
    }
}

}  // namespace r47
