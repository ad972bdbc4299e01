// The guild panel: the player's guild with its level, members, notice and flag, and the buttons to
// every other guild window. What the page offers follows the player's duty.
#pragma once

#include "config/tables/guild.h"
#include "net/wire/guild.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ButtonEffect;
class ForceFlag;
class Image;
class Label;

// A guild window that goes back to the city when the player is removed from the guild.
class GangBaseWindow : public WindowBase {
protected:
    void DoEnable() override;
    void DoDisable() override;
    virtual void DoOnEnable() {}
    virtual void DoOnDisable() {}

private:
    void BeKicked();
};

class GangMainView : public Component {
public:
    struct TransformData {
        Handle<Label> nameTxt;
        Handle<Label> simpleName;
        Handle<Label> levelTxt;
        Handle<Label> expTxt;
        Handle<Label> powerTxt;
        Handle<Label> leaderTxt;
        Handle<Label> memberTxt;
        Handle<Label> cityTxt;
        Handle<Label> contributeTxt;
        Handle<Label> battleTxt;
        Handle<Label> contentTxt;
        Handle<Image> expProgress;
        Handle<Node> levelUpBtn;
        Handle<Node> flagEditBtn;
        Handle<Node> contentEditBtn;
        Handle<ForceFlag> flag;
        Handle<Node> activeBtn;
        Handle<Node> changeNameBtn;
    };

    void ShowData(const Ref<wire::SC_GangMain>& gangData);

    void LevelUpBtn();
    Task<> LevelUP();
    void FlagEditBtn();
    Task<> SetFlag(Ref<wire::FlagData> flagData);
    void NoticeEditBtn();
    Task<> Notice(std::string content);
    void MemberBtn();
    Task<> ScienceBtn();
    Task<> TopBtn();
    void QuestsBtn();
    Task<> TreasureBtn();
    Task<> HistoryBtn();
    Task<> GangBoss();
    Task<> ActiveBtn();
    void ShopBtn();
    void HelpBtn() {}
    void OnCHangeNameClicked();

    TransformData data;
    Ref<wire::SC_GangMain> gangData;
    Ref<GangLvDefine> gd;
    Ref<wire::FlagData> flagData;

private:
    void InitData();
    void SetNoticeText(const std::string& text, Color colour);
    void SetBtnState(bool isMax);

    // A level-up that is on its way is not sent again.
    bool levelUpPending_ = false;
};

class GangWindow : public WindowBase {
public:
    void ShowMainView(const Ref<wire::SC_GangMain>& gangData);
    void ShowMainView();
    void UpdateMainView();
    void Refresh() { DoReactive(); }
    void CloseWindow() { FinishWindow(); }

    Handle<GangMainView> mainView;

protected:
    void DoEnable() override;
    void DoReactive() override;

private:
    void OnBeKicked();
    Task<> AskMainData();
};

}  // namespace r47
