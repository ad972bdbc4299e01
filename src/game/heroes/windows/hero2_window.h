// The hero main window: the owned heroes or the hero fragments in a list beside the chosen one's
// figure, and in detail mode the figure beside one tab of his growth, with arrows to step through
// the list.
#pragma once

#include "engine/assets/asset.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/list_view.h"

namespace r47 {

class AnimatableText;
class Hero2Window;
class HeroBaseAttributHaveHeroView;
class HeroBaseAttributView;
class HeroAwakenView;
class HeroPage;
class HeroTrialsView;
class HeroShowWithStar;
class Hero2JibanView;
class Hero2StarView;
class Hero2SkillView;
class Image;
class ItemBase;
class ItemShowView;
class Label;
class RenderTextureTool;
class UIToggleGroup;

// An object shown only for a hero in one of these states.
struct Hero2WindowObjBindState {
    Handle<Node> Obj;
    List<wire::HeroState> ShowState;
};

// One entry of the list: an owned hero, or a fragment of the item table, held or not.
struct Hero2ListViewData {
    int index = 0;
    bool IsHero = false;
    Ref<r47::Hero> Hero;
    Ref<ItemDefine> Item;
    // Null for a fragment that the player holds none of.
    Ref<r47::ItemBase> ItemBase;
    bool CanCompose = false;

    int FragNum() const;
    // The hero table id of a hero, the item table id of a fragment.
    std::int64_t Id() const;
    // The hero that the entry stands for.
    int HeroId() const;

    // Positive when x goes before y: the weighted keys, each descending.
    static int ComparerNum(const Hero2ListViewData& x, const Hero2ListViewData& y,
                           const Dict<int, int>& sortWightMap, const Dict<int, float>& delfSort);
};

class Hero2ListViewItem : public BaseListViewItem {
public:
    Handle<ItemShowView> ItemView;
    Handle<HeroShowWithStar> HeroShow;
    Handle<Hero2Window> Win;
    Handle<Node> RedPoint;
    Handle<Node> CanStarObj;
    Handle<Node> CanComposeObj;
    Handle<Node> heroStateObj;
    List<Handle<Label>> stateTxts;
    int index = 0;

    const Hero2ListViewData& data() const { return _data; }
    bool canStar() const;
    bool canEquipUp() const;
    bool canEquipOff() const;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClicked();
    void HighLight();

private:
    Hero2ListViewData _data;
};

class Hero2Window : public WindowBase {
public:
    enum class LeftToggleEnum { Hero, far, near, Frag };
    enum class SortToggleEnum { Level, Grade, fight };
    using RightViewEnum = r47::RightViewEnum;

    Handle<r47::ListView> ListView;
    Handle<UIToggleGroup> LeftToggle;
    Handle<UIToggleGroup> MidUpToggle;
    Handle<UIToggleGroup> SortToggle;
    Handle<UIToggleGroup> SortToggle2;
    Handle<UIToggleGroup> RightViewToggle;
    Handle<Node> ShowHeroDetailBtnObj;
    Handle<Node> ShowHeroDetailBtnObj2;
    Handle<Node> clickNoDragPanel;
    Handle<Node> BgImg;
    Handle<r47::RenderTextureTool> RenderTextureTool;
    Handle<Node> HeroShow;
    Handle<Node> HeroOnRightParent;
    Handle<Node> HeroOnLeftParent;
    List<Handle<Node>> NotEmptyObjs;
    List<Handle<Node>> EmptyObjs;
    List<Handle<Node>> ViewsWhenSelectHero;
    Handle<Node> LeftSideHeroAndFrag;
    Handle<Node> HeroList;
    Handle<Node> RighyViewsParentTran;
    Handle<AnimatableText> HeroFightTxt;
    Handle<Image> TraitImgMod;
    Handle<Node> ShowDetalRedPoint;
    Handle<Node> StarRedPoint;
    Handle<Node> EquipRedPoint;
    Handle<Node> LvRedPoint;
    Handle<Node> skillRedPoint;
    Handle<Node> TrialsRedPoint;
    Handle<Node> AwakenRedPoint;
    Handle<Node> ChangeHeroLeftBtn;
    Handle<Node> ChangeHeroRightBtn;
    Handle<Node> maskObj;
    Handle<Node> lvUpEffct;
    Handle<Node> startUpEffct;
    Handle<Node> stateUI;
    Handle<Label> HeroStateText;
    Handle<Node> tipMsgPanel;
    Handle<Label> tipMsgPanelText;
    Handle<Label> tipMsgPanelTitleText;
    Ref<HeroStateAndObjectsToShowProfile> HeroStateAndStateNameProfile;
    List<Hero2WindowObjBindState> Hero2WindowObjBindStates;
    Handle<Label> heroNameTxt;
    Handle<r47::HeroBaseAttributHaveHeroView> HeroBaseAttributHaveHeroView;
    Handle<r47::HeroBaseAttributView> HeroBaseAttributView;
    Handle<r47::Hero2StarView> Hero2StarView;
    Handle<r47::Hero2JibanView> Hero2JibanView;
    Handle<r47::Hero2SkillView> Hero2SkillView;
    // Shown with the fragments.
    Handle<Node> ComposeBtnObj;

    // The five rows of toggles, the tab bar last but one.
    List<Handle<UIToggleGroup>> ToggleGroups() const;

    bool IsInSelectHeroView = true;
    LeftToggleEnum LeftType = LeftToggleEnum::Hero;
    SortToggleEnum SortTyoe = SortToggleEnum::Grade;
    RightViewEnum RightViewType = RightViewEnum::Attri;
    bool IsFageSortByGrad = true;
    HashSet<Handle<Hero2ListViewItem>> inShowItems;
    HashSet<int> RedPointHeros;
    int toShowheroModelHeroId = 0;
    Action<> OnHeroDetailRefresh;

    const List<Hero2ListViewData>& listViewDatas() const { return _listViewDatas; }
    std::int64_t SelectedId() const { return _selectedId; }
    void SetSelectedId(std::int64_t value);
    void SetSholdResetScroll(bool value) { _sholdResetScroll = value; }
    // Reading it answers the request.
    bool SholdResetScroll();
    // The model that is shown or loading; none before the first frame.
    std::optional<int> InShowModelHeroId() const { return _inShowModelHeroId; }

    void Show(bool isOpen);
    void DynamicCall(const List<std::string>& params) override;
    void OnJumpTab(RightViewEnum type);
    void Refresh();

    int GetHeroIdByAnyId(std::int64_t id) const;
    Ref<HeroDefine> GetHeroDefById(std::int64_t id) const;
    // The owned hero of an entry's id, or null.
    Ref<Hero> OwnedHeroOf(std::int64_t id) const;

    void OnShowHeroDetailBtnClicked();
    // From a general's details back to the list; from the list out of the window.
    void OnBackButtonClicked();
    void CloseByBackKey() override { OnBackButtonClicked(); }
    void OnChangeHeroBtnClicked(bool isLeft);
    void OnHeroDesBtn();
    void OnComposeHeroBtnClick();
    void OnLeftToggle(const std::string& type);
    void OnHeroTypeToggle(const std::string& type);
    void OnSortType(const std::string& type);
    void OnFragSort(const std::string& value);
    void OnRightViewType(const std::string& type);
    void ShowTraitHeros(int traitId);

    const List<HeroStateAndStateName>& HeroStateAndStateNames() const;
    // The state line of the hero, and the actions that his state allows.
    void ShowState(const Ref<Hero>& hero);
    void UpdateTime();
    void AdapterUiObjects(const Ref<Hero>& hero);
    void OnHeroRansomButtonClicked();
    // "rescue" rescues, "revenge" avenges: the army picker's caption follows it.
    void OnAttakButtonClicked(const std::string& type);
    void OnHeroRebirthClicked();
    void OnHeroSaveClicked();
    void TipMsgShow(int msgId);
    void HideTip();
    Task<> OnHeroResetClick();
    const std::string& stateLine() const { return stateLine_; }

    // The first shown row, in list order, whose hero passes; for the tutorial's pointer.
    Handle<Hero2ListViewItem> GetCanStarUpHeroItem();
    Handle<Hero2ListViewItem> GetCanEquipUpHeroItem();
    Handle<Hero2ListViewItem> GetCanEquipOffHeroItem();
    Handle<Hero2ListViewItem> GetCanMagicHeroItem();
    Handle<Hero2ListViewItem> GetCanStrenthUpHeroItem();
    Handle<Hero2ListViewItem> GetCanGemHeroItem();

    // The list's order: owned heroes by the sort toggle, fragments by grade or by count.
    static void SortHeroes(List<Hero2ListViewData>& datas, SortToggleEnum sort);
    static void SortFrags(List<Hero2ListViewData>& datas, bool byGrade);
    // The hero table's own order, by hero id.
    static Dict<int, float> DefaultSort();

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;
    void Update() override;

private:
    void ResetStates();
    void InstallToggleHandlers();
    void RemoveToggleHandlers();
    void ShowHeroSelectView(bool isSelectView);
    void ShowHeroDetail(bool isNew);
    void RefreshRight();
    void HideRightViews();
    void ShowRightView(RightViewEnum type, const Ref<Hero>& hero, const Ref<HeroDefine>& define);
    void UpdateTabAvailability(const Ref<Hero>& hero);
    int GetHeroIndex() const;
    void ShowChangeHeroIndexBtn();
    void RedrawList();
    void UpdateLoadHeroModel();
    void ResetHeroModSelect();
    Task<void> LoadHeroByName(std::string model);
    Handle<Hero2ListViewItem> FirstShownRow(FunctionRef<bool(Hero2ListViewItem&)> test);

    List<Hero2ListViewData> _listViewDatas;
    std::int64_t _selectedId = 0;
    bool _sholdResetScroll = true;
    bool _sholdRightAnimation = true;
    std::optional<int> _inShowModelHeroId;
    bool _inLoading = false;
    Task<> DoReset(bool god);
    void SendRansonMes();

    Ref<Hero> _hero;
    // Made on first use.
    Handle<HeroAwakenView> awakenView_;
    // The forge's pages.
    Handle<HeroPage> equipView_;
    Handle<HeroPage> treasureView_;
    Handle<HeroTrialsView> trialsView_;
    std::optional<int> _waidiTineCountDown;
    bool isTimeShow = false;
    std::string stateLine_;
    r47::Color stateColor_;
    std::optional<GamePool<Image>> _traitPool;
    List<Handle<Image>> _traitsShown;
};

}  // namespace r47
