// The lord's profile: name, portrait, power, levels, guild, signature and title, with the doors to
// his talents, titles, VIP and settings. A second page shows his counters and buffs.
#pragma once

#include "config/tables/player.h"
#include "engine/widgets/button.h"
#include "ui/framework/ui_manager.h"

namespace r47 {

class Button;
class Image;
class Label;
class Slider;
class TitleModule;
class PlayerDetailBuffPanel;

namespace wire {
struct PlayerData;
struct SC_VipInfo;
}  // namespace wire

// A strip of buttons that open windows.
class PlayerRightButtons : public Component {
public:
    Handle<Button> Button1;
    Handle<Button> Button2;
    Handle<Button> Button3;

    // The button opens window T over the window below, which is hidden.
    template <class T>
    static void AddListener(const Handle<Button>& button);
};

// The figure of the profile with its change button; it holds them and does nothing itself.
class PlayerDetailShow : public Component {
public:
    Handle<Label> PlayerShowImg;
    Handle<Button> ChangeButton;
};

class PlayerDetailWindow : public WindowBase {
public:
    Handle<Label> PlayerName;
    Handle<Button> EditNameButton;
    Handle<Image> PlayerIcon;
    Handle<Label> AttakPowerNum;
    Handle<Label> MainBuildingLv;
    Handle<Label> Party;
    Handle<Slider> Exp;
    Handle<Label> Level;
    Handle<Label> VipLevel;
    Handle<Slider> MoveNum;
    Handle<Slider> Energy;
    Handle<Label> Signature;
    Handle<Button> SignatureEditButton;
    Handle<Label> ExpText;
    Handle<Label> MoveNumText;
    Handle<Label> EnergyText;
    Handle<Node> MoreInfomationObj;
    Handle<Node> BaseInfomationObj;
    Handle<TitleModule> Titlemodule;
    Handle<Node> customerBtn;
    Handle<Node> naverCafeBtn;
    Handle<Node> obj_TreasureRed;
    Handle<Node> PlayerSpineRoot;
    Handle<Label> text_title;
    float SpineScale = 1;
    Handle<class PlayerDetailBuffPanel> PlayerDetailBuffPanel;
    int ChageNameCardId = 5001001;
    Handle<Label> enemyNum;
    Handle<Label> resNum;
    Handle<Label> sienceLv;
    Handle<Label> achieve;

    void RefreshView();
    void ShowMoreInfo();
    void ShowBaseInfo();
    void ShowMoreInfoData();

    void OnClose() { FinishWindow(); }
    void OnChageNameButtonClicked();
    void OnChangSignButtonClicked();
    void OnChangeShowButtonClicked();
    void OnLookForTitle();
    void OnVipButtonClicked();
    void OnGameSettingButtonClicked();
    void OnTalentButtonClicked();
    void OnTreasureButtonClicked();
    // Once the treasure panel has come.
    Task<> OpenTreasures();
    void OpenNaverCafe() {}

    // The request of a rename; its answer is told in a tip.
    Task<> ChangeName(std::string name);
    static Task<> OnClickHot(std::string text, bool ok);

protected:
    void DoEnable() override;

private:
    void OnPlayerDataChange(const Ref<wire::PlayerData>& data);
    void OnVipChange(const Ref<wire::SC_VipInfo>& info);
    void OnTitleChange();
    void OfferRenameCard(const std::string& name);
    void SetNaverCafe();

    Ref<wire::PlayerData> playerData_;
    Dict<int, Ref<PlayerLevelDefine>> levelAndMaxExp_;
    Handle<Node> playerSpine_;
};

template <class T>
void PlayerRightButtons::AddListener(const Handle<Button>& button) {
    button->onClick.Add(button, [] { UIManager::Instance().OpenWindow<T>(); });
}

}  // namespace r47
