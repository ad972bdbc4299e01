// The ladder of official posts, one post at a time: its bonuses, the conditions and costs of rising
// from it, or the standing that the dukes' posts ask; its salary; the functions it opens; and the
// promotion with its banner.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/officials.h"
#include "game/common/items/window_rows.h"
#include "net/wire/officials.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class CourtStateGroup;
class Image;
class Label;
class OfficialBuffItem;
class OfficialConditionItem;
class OfficialFuncBuffItem;
class OfficialFuncOpenItem;
class OfficialWinObj;
class Timer;
class ItemIconAndBack;
class UIToggleGroup;

class OfficialWindow : public WindowBase {
public:
    Handle<Image> iconImage;
    Handle<Image> iconImageLeft;
    Handle<Image> iconImageRight;
    Handle<Label> nameTxt;
    Handle<Button> officialListBtn;
    // The first row of each grid is its model.
    Handle<OfficialBuffItem> buffGrid;
    Handle<OfficialConditionItem> conditionGrid;
    Handle<ItemIconAndBack> salaryGrid;
    // 1 the collect button, 2 collected.
    Handle<CourtStateGroup> btnSelect;
    Handle<Button> salaryBtn;
    Handle<Button> officialBtn;
    // 1 promotion open, 2 not yet.
    Handle<CourtStateGroup> upBtnSelect;
    // 1 the conditions, 2 the top of the ladder, 4 a post that is not won by promotion.
    Handle<CourtStateGroup> topPanelSelect;
    Handle<Button> leftBtn;
    Handle<Button> rightBtn;
    Handle<Label> conName;
    Handle<Label> progress;
    Handle<UIToggleGroup> rightToggle;
    Handle<Node> conditionObj;
    Handle<Node> funcObj;
    Handle<OfficialFuncOpenItem> newFuncGrid;
    Handle<OfficialFuncBuffItem> gotFuncGrid;
    Handle<Node> newFuncNoObj;
    Handle<Node> gotFuncNoObj;
    Handle<Label> timeTxt;
    Handle<Button> dynamicHelpBtn;
    Handle<OfficialWinObj> officialWinObj;
    Handle<OfficialWinObj> officialWinObjKorean;
    Handle<OfficialWinObj> officialWinObjViet;

    Ref<GuanZhiDefine> define;
    Ref<GuanZhiDefine> defineLeft;
    Ref<GuanZhiDefine> defineRight;
    Ref<wire::GuanZhiInfo> officialData;
    Ref<wire::SC_GuanZhiPanel> officialPanel;
    List<IntPair> costList;
    bool canUp = false;
    int isCurrent = 0;
    int maxId = 0;
    List<int> ids;
    bool isNextDynamic = false;

    // On the post, or on the player's own with -1.
    void Show(Ref<wire::SC_GuanZhiPanel> panel, int defaultOpenLv);
    void Refresh(const Ref<wire::SC_GuanZhiPanel>& panel) { Show(panel, -1); }
    void ShowOfficial(int official);
    // The buffs, the upper panel, the conditions and the promotion from a list of progress.
    void SetConditionOrUp(const List<Ref<wire::GuanZhiTargetInfo>>& datas);
    void ShowOfficialFunc(const Ref<GuanZhiDefine>& official);
    void OnDynamicHelpCLicked();
    // Plays the banner of the post shown, asking nothing of the server.
    void Test();
    static bool IsDynamyc(int guanzhiId);

    void OnSalaryClick();
    void OnOfficialClick();
    void OnListClick();
    void OnLeftClick();
    void OnRightClick();
    void OnRightMenuSelect(const std::string& index);

    // The progress of the conditions, as the last panel or push gave it.
    const List<Ref<wire::GuanZhiTargetInfo>>& Conditions() const { return conditions_; }

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;
    void DynamicCall(const List<std::string>& param) override;

private:
    void OnConditionsPushed(const List<Ref<wire::GuanZhiTargetInfo>>& datas);
    void SetBuffs();
    void SetConditions(const List<Ref<wire::GuanZhiTargetInfo>>& datas);
    void SetDynamicConditions();
    void SetTitle(int done, int total);
    void RefreshTime();
    void SetNewFuncGrid();
    void SetGotFuncGrid();
    int IndexOf(int official) const;
    int Wrap(int index) const;
    Handle<OfficialWinObj> Banner() const;
    Task<> CollectSalary();
    Task<> Promote();
    Task<> Refetch();
    Task<> FetchAndShow();

    List<Ref<wire::GuanZhiTargetInfo>> conditions_;
    Handle<Timer> dynamicTimer_;
    WindowRows<OfficialBuffItem> buffRows_;
    WindowRows<OfficialConditionItem> conditionRows_;
    WindowRows<ItemIconAndBack> salaryRows_;
    WindowRows<OfficialFuncOpenItem> newFuncRows_;
    WindowRows<OfficialFuncBuffItem> gotFuncRows_;
};

}  // namespace r47
