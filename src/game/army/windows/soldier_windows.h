// The soldiers the player owns: the drill ground's overview with its one-tap upgrade, one kind in
// detail, and the windows that level a kind up or dismiss some of it.
#pragma once

#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class RenderTextureTool;
class SceneObjectPool;
class ScrollView;
class Slider;
class SliderPro;
class Soldier;
class SoldierAttrPanel;
class SoldierUIItem;
class UGUICenterOnChild;

namespace wire {
struct SoldBean;
}

// A cell of a list of owned soldiers; it opens the soldier's details.
class SoldierListItem : public ListRow {
public:
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Label> count;
    Handle<Label> name;
    Handle<Node> upState;

    void Show(const Ref<Soldier>& soldier);
    void OnClick_Select();

    Ref<Soldier> data;
};

class SoldierUpgradeWindow : public WindowBase {
public:
    Handle<Label> allSoldier;
    Handle<Label> citySoldier;
    Handle<Label> woundedSoldier;
    Handle<Label> soldierPower;
    Handle<RecyclingList> listView;
    Handle<Node> window1;
    Handle<Node> window2;

    void RefreshSoldiers();
    void SwitchWindow(bool haveSoldier);
    List<Ref<wire::SoldBean>> SetSendData() const;
    static bool CheckCount(const List<Ref<wire::SoldBean>>& list);
    bool CheckLv(List<Ref<wire::SoldBean>>& list) const;
    void OnClick_SendLevelUp();
    void OnClick_GotoCamp();
    void OnClick_GotoHospital();
    void OnClick_CloseWindow() { FinishWindow(); }

protected:
    void DoEnable() override;
};

class SoldierDetails : public WindowBase {
public:
    Handle<Label> soldierName;
    Handle<Label> soldierDesc;
    Handle<Label> soldierCount;
    Handle<RenderTextureTool> renderTextureTool;
    Handle<SoldierAttrPanel> soldierAttrPanel;
    List<Handle<Label>> mainPropers;
    List<Handle<Slider>> mainPropersSlider;
    List<Handle<Label>> otherPropers;
    Handle<Node> soldierItemTemplate;
    Handle<Node> soldierItemPoolParent;
    Handle<Button> dismissBtn;
    Handle<ScrollView> mScrollRect;
    Handle<UGUICenterOnChild> centerOnChild;

    void Init(const Ref<Soldier>& soldier);
    void SelectSoldier(const Handle<SoldierUIItem>& item);
    // After a dismissal or level-up: the strip anew, and the same soldier with its new count.
    void RefreshUI();
    void OnClick_Close() { FinishWindow(); }
    void OnClick_Dismiss();
    void OnClick_LevelUp();
    void OnClick_OpenAttrPanel();

    const Ref<Soldier>& currSoldier() const { return currSoldier_; }
    List<Ref<Soldier>> soldierList;
    const List<Handle<SoldierUIItem>>& listGo() const { return listGo_; }

protected:
    void OnAwake() override;
    void DoEnable() override;
    void OnDestroy() override;

private:
    void InitSoldierDic();
    void SetSoldierTypePanel();
    // Glides the strip until the cell stands in its middle.
    void CenterOn(const Handle<SoldierUIItem>& cell);

    Ref<Soldier> currSoldier_;
    List<Handle<SoldierUIItem>> listGo_;
    Handle<SceneObjectPool> soldierItemPool_;
    bool inited_ = false;
};

class SoldierLevelUp : public WindowBase {
public:
    Handle<SoldierListItem> left;
    Handle<SoldierListItem> right;
    Handle<Label> rigthCount;
    Handle<Label> power;
    Handle<Label> atk;
    Handle<Label> def;
    Handle<Label> bag;
    Handle<Label> hp;
    Handle<Label> speed;
    Handle<Label> nextPower;
    Handle<Label> nextAtk;
    Handle<Label> nextDef;
    Handle<Label> nextBag;
    Handle<Label> nextHp;
    Handle<Label> nextSpeed;
    Handle<SliderPro> slider;

    void Init(const Ref<Soldier>& soldier, List<Ref<Soldier>>* soldierList, Action<> callback);
    // The highest soldier of the line that can be trained.
    Ref<Soldier> GetTargetSolider();
    void RefreshSoldierInfo();
    void RefreshTargetCount();
    void OnClick_LevelUp();
    void OnClick_Close() { FinishWindow(); }

    Ref<Soldier> data;
    List<Ref<Soldier>>* soldiers = nullptr;

protected:
    void DoEnable() override;

private:
    Action<> callback_;
};

class SoldierDismiss : public WindowBase {
public:
    Handle<Image> icon;
    Handle<Image> iconBg;
    Handle<Label> name;
    Handle<SliderPro> slider;

    void Init(const Ref<Soldier>& soldier, Action<> callback);
    List<Ref<wire::SoldBean>> SetSendData() const;
    bool CheckLv(const List<Ref<wire::SoldBean>>& list) const;
    void OnClick_Confirm();
    void OnClick_Close() { FinishWindow(); }

    Ref<Soldier> data;

private:
    Action<> callback_;
};

}  // namespace r47
