// The break-through stages: a ring of difficulties to choose from, the stages of the chosen one
// on pages of ten points with each page's stars and star boxes, a selector of the pages, and over
// them the page of the stage chosen: the two armies, the rewards, the challenges left, and what
// the player may do there. The stages, their states and stars are the server's, asked anew each
// time the window shows a difficulty.
#pragma once

#include "bundles/material_pool.h"
#include "config/parse_excel_string_tool.h"
#include "engine/animation/curve.h"
#include "net/wire/common.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"
#include "ui/lists/paged_list.h"

namespace r47 {

class ArmyFormationUI;
struct ArmyStruct;
class BreakThroughManager;
class BreakThroughWindow;
class ChallengeBoxView;
class Image;
class Label;
class Slider;
class UIGridCount;

inline namespace tables {
struct ChallengeHeroDefine;
struct ChallengeHeroBoxDefine;
struct ChallengeHeroGroupDefine;
}  // namespace tables

// A stage as the window holds it: the client's own record until the server sends the stage's data.
struct StageData {
    Ref<wire::ChallengeBase> _baseData;
    Ref<wire::ChallengeLevelData> FullData;
    // Null for a stage that only the server named.
    Ref<ChallengeHeroDefine> Define;
    int Star = 0;

    // The server's record once it has sent one.
    wire::ChallengeBase& BaseData() const {
        return FullData && FullData->base ? *FullData->base : *_baseData;
    }
    int Id() const { return BaseData().id; }
    wire::ChallengeState State() const { return BaseData().state; }
};

// One slot of the ring.
class BreackDifficultUISelection : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Node> selected;
    Handle<Node> normal;
    Handle<class BreackDifficultUI> diffUI;
    // -1 for a slot that holds none.
    int diffId = -1;
    Color normalColor;
    Color selectedColor;
    // Its place on the ring, in degrees: the angle that the template turned it by.
    std::optional<float> ringAngle;

    void OnSelected();
    float RingAngle();
};

// The ring of the difficulties, which turns the chosen one to `initR`.
class BreackDifficultUI : public Component {
public:
    List<Handle<BreackDifficultUISelection>> selections;
    Handle<Node> bg;
    // Keeps its choice to itself, rather than the manager's across windows.
    bool isForget = false;
    List<Color> normalColor;
    List<Color> selectedColor;
    float initR = 90;
    Curve curve = Ease::OutCubic;
    float aniTime = 0.4F;
    Handle<BreakThroughWindow> _win;

    // The names of the difficulties, by difficulty.
    static List<int> GetDiffString();
    // The difficulties of the stage table, in order of first appearance.
    static List<int> GetDiffNums();
    // Difficulty 0 always is; another once the player's post opens it.
    static bool CanDiffOpen(int diff);
    // The first post in the table's order that opens the difficulty; -1 for none.
    static int GetMiniOfficialLevelOpenDifficult(int diff);

    int SelectedDiff() const;
    void SetSelectedDiff(int diff);
    void InitSelections();
    void Show(int dif);
    bool Turning() const { return _isAning; }
    float TargetAngle() const { return _aimVal; }

protected:
    void OnEnable() override { _isAning = false; }
    void OnDisable() override { _isAning = false; }

private:
    void Update() override;
    // Turns the ring, and each slot back by as much, so that the names stand upright.
    void TurnRing(float angle);

    int _selectedDiff = 0;
    bool inited = false;
    bool _isAning = false;
    double _startTime = 0;
    float _startVal = 0;
    float _aimVal = 0;
};

// One stage on a page.
class BreakThroughPoint : public Component {
public:
    Handle<Label> name;
    Handle<Label> nameShadow;
    Handle<Label> stageNameTxt;
    Handle<Node> selectedObj;
    Handle<Node> selectedObj2;
    Handle<Node> UnSelectObj;
    Handle<Node> LockObj;
    Handle<Node> passedObj;
    Handle<Node> inChalengeObj;
    Handle<Image> HeroIcon;
    // Its sprite's texture is multiplied onto the head: a round cut.
    Handle<Image> MutIconImg;
    List<Handle<Node>> starList;

    void Show(Ref<StageData> data, Handle<BreakThroughWindow> w);
    void SetSelect(bool on);
    void OnClicked();
    // -1 without data.
    int Id() const;
    const Ref<StageData>& Data() const { return _data; }

private:
    Ref<StageData> _data;
    Handle<BreakThroughWindow> _w;
};

// A page of the stage map: its points, its stars and its boxes.
class BreakThroughPage : public PagedListItem {
public:
    int Index = 0;
    List<Handle<BreakThroughPoint>> points;
    Handle<BreakThroughWindow> win;
    Handle<Label> StarText;
    Handle<Slider> sliderPro;
    // Where the boxes stand along the bar, at 0 and at the highest box's stars.
    Handle<UIGridCount> boxes;

    void SetData(int index) override;
    static Ref<ChallengeHeroGroupDefine> GetChanlengeGroupById(int id);
    static List<Ref<ChallengeHeroBoxDefine>> GetBoxsByPageIndex(int pageIndex, int diff);
};

// A page of the selector's list.
class StageSelectItem : public Component {
public:
    Handle<Label> text;
    Handle<Node> SelectObj;
    Color NarmalC;
    Color SelectedC;
    int PageIndex = 0;
    Handle<BreakThroughWindow> Window;

    void OnClicked();
};

// A record holder of a stage.
class RankOverviewItem : public Component {
public:
    Handle<Label> lableTxt;
    Handle<Label> nameTxt;
    Handle<Label> timeTxt;
    Handle<Label> powerTxt;
    Handle<BreakThroughWindow> window;

    void Show(std::string lable, std::string playerName, std::string time, std::string power,
              List<Ref<wire::ChallengeArmy>> armys);
    void OnMoreClick();

private:
    List<Ref<wire::ChallengeArmy>> armys_;
};

// One hero of a record holder's army.
class RankAmyInfoItem : public Component {
public:
    Handle<Image> heroHeadImg;
    Handle<Image> heroBgImg;
    Handle<Label> heoNameTxt;
    Handle<Label> soldierNameTxt;
    Handle<Label> SoldierNumTxt;

    void Show(const wire::ChallengeArmy& army);
};

class BreakThroughWindow : public WindowBase, public IHListViewListener {
public:
    static constexpr int cosumId = 25;
    static constexpr int PointsPerPage = 10;

    // The map.
    Handle<BreackDifficultUI> difficultUI;
    Handle<PagedList> HlistView;
    Handle<Node> scrollContent;
    Handle<Node> LoadingObj;
    Handle<Image> resIcon;
    Handle<Label> resNum;
    Handle<Node> StageSelectCotent;
    Handle<UIGridCount> StageSelectList;
    Handle<Label> sliderHeadTxt;
    Handle<Node> LeftArrow;
    Handle<Node> RightArrow;
    // The stage's page.
    Handle<Node> StagePage;
    Handle<Label> indexTxt;
    Handle<ArmyFormationUI> myArmy;
    Handle<ArmyFormationUI> enamyArmy;
    Handle<Label> myPowerText;
    Handle<Label> enamyPowerText;
    Handle<Label> myFormationText;
    Handle<Label> enamyFormationText;
    Handle<Node> encourageBtn;
    Handle<Label> encourageTxt;
    Handle<Image> GoldIcon;
    Handle<Label> GoldTxt;
    Handle<UIGridCount> scrollRect;
    Handle<Label> rewardLabelTxt;
    Handle<Node> FightBtn1;
    Handle<Node> FightBtn2;
    Handle<Label> canFightNumTxt;
    Handle<Node> AddChallengeBtn;
    Handle<Image> NeedItemicon;
    Handle<Label> NeedItemNum;
    Handle<Node> rankRoot;
    Handle<Node> noOneRank;
    Handle<UIGridCount> rankList;
    Handle<Node> rankArmyInfoPanel;
    Handle<UIGridCount> rankArmyList;
    Handle<Node> keyBtnObj;
    Handle<Node> keyOpenObj;
    Handle<Node> keyCloseObj;

    // The stars of the last answer's boxes, by box id.
    Dict<int, Ref<wire::ChallengeBox>> boxes;
    int SelectSliderIndex = 0;
    bool showDialog = false;
    int GotoStageId = -1;
    // Set in a template to try the window without a server: the stages come made up.
    bool isTest = false;

    // Loads the chosen difficulty anew and selects a stage: -1 for the default one.
    Task<> Show(int gotoStageId);
    void HideView();
    void SetLoading(bool isLoading);
    void DynamicCall(const List<std::string>& param) override;
    void ShowDynamic(const List<std::string>& param);

    // The price of one challenge of a stage: an item and its count.
    static IntPair GetConsum(int stageId);
    List<Ref<ChallengeHeroDefine>> GetChanlengeDefByDiff() const;
    static int GetStageNumById(int id) { return id % 1000; }
    static int GetDifficultById(int id) { return id / 1000; }
    int GetPageNum() const;
    int GetMostNewStageId() const;
    int SelectedStageId() const { return _selectedStageId; }
    void SetSelectedStageId(int id);
    Ref<StageData> Stage(int id) const { return _allStageData.GetOr(id); }
    Ref<StageData> ShownStage() const { return _inShowStageData; }
    // The point that the tutorial points at: the selected one, else the newest open one.
    Handle<BreakThroughPoint> GetPoint() const;
    // The materials of the points' head effects, shared by the points that look alike.
    MaterialPool& MatPool() { return _matPool; }

    void OnAllData(const Ref<wire::SC_GetAllChallengeInfo>& info, int gotoStageId);
    void ShowSelection();
    void SetSliderOpen(bool open);
    void OnBackButtonClicked();
    void OnArrowClicked(int indexAdd);
    void OnSliderHeadClicked();
    void OnIndexChange(int oldIndex, int newIndex) override;

    // The stage's page.
    Task<> OpenStagePage(int id);
    // Asks for a stage's data, which comes as its push; false for a locked stage or a refusal.
    Task<bool> AskRight(int id);
    void OnOneStageData(const Ref<wire::SC_RefreshChallengeInfo>& info);
    void ShowStagePage(const Ref<StageData>& data);
    void ShowMyArmyInfo(Ref<wire::ArmyInfoOne> army);
    void ShowEnamyArnyInfo(const Ref<wire::ArmyInfoOne>& enemy, const Ref<ArmyStruct>& structure);
    void OnChangeHeroClick();
    void OnHeroSelected(const Ref<wire::ArmyInfoOne>& army);
    Task<> OnBtnRightClick();
    void OnBtnLeftClick();
    void OnAddChallengeNumClicked();
    Task<> OnEncourageBtnClick();
    void OnGetConsumClicked();
    Task<> ShowKey();
    void ShowStory();
    void ShowRankArmyInfo(const List<Ref<wire::ChallengeArmy>>& armys);
    void HideRankArmyInfo();
    // The stage's enemy, a group for each hero of its preset army in the army's order.
    static Ref<wire::ArmyInfoOne> EnemyArmy(const ChallengeHeroDefine& row);

protected:
    void OnStart() override;
    void DoEnable() override;
    void DoDisable() override;
    void OnDestroy() override;

private:
    BreakThroughManager& Mgr() const;
    void InitAllStage();
    void InitStages(int gotoStageId);
    void RefreshTwoArmyInfo(const StageData& stage);
    void ShowRankOverView(const StageData& stage);
    void RefreshConsume();
    void OpenKeyWindow(int keyId);
    Task<bool> TestAskRight(int id, wire::ChallengeBase base);

    // One entry a row of the stage table, in its order; a stage that only the server named after.
    Dict<int, Ref<StageData>> _allStageData;
    int _selectedStageId = 0;
    MaterialPool _matPool;
    bool _isPagesInited = false;
    Ref<StageData> _inShowStageData;
    bool challenging_ = false;
};

}  // namespace r47
