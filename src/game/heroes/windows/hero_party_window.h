// The banquet: the guests that the server has seated, whose favour the player raises with gifts
// until one can be recruited, a token that seats new guests, and the time to the next seating.
#pragma once

#include "config/table_lists.h"
#include "game/heroes/hero_party_manager.h"
#include "net/wire/heroes.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ButtonEffect;
class HeroPartyWindow;
class HeroShow;
class Image;
class ItemShowControler;
class ItemShowView;
class Label;
class PartyItemsListViewItems;
class RenderTextureTool;

enum class PartyState { NotSelect, Loading, Selected, Inviting, Invited, Recruitling };

// A guest of the left list.
struct LeftListViewData {
    Ref<HeroDefine> HeroConfig;
    Handle<HeroPartyWindow> controler;
};

// A gift that the guest accepts, with the favour it brings.
struct ItemToGiveListViewData {
    Ref<ItemShowControler> showContoler;
    int ItemFeelNumber = 0;
    Handle<HeroPartyWindow> Window;
};

class PartyHeroSelectListViewItem : public BaseListViewItem {
public:
    Handle<Node> vSelectedBG;
    Handle<HeroShow> heroShow;
    Handle<Node> HaveObj;
    Handle<Node> NotHaveObj;
    Handle<Label> pointTxt;
    Handle<Node> haveInvitedObj;
    Handle<HeroPartyWindow> heroPartyWindow;
    LeftListViewData data;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClick();
};

class PartyItemsListViewItems : public Component {
public:
    Handle<ItemShowView> view;
    Handle<Label> vItemFellNumber;
    Handle<Node> vHaveNoItem;
    Handle<Node> vHaveItem;
    Handle<ButtonEffect> giveButtonEffect;
    int itemConfigID = 0;

    void SetData(const ItemToGiveListViewData& data);
    void OnItemGiveButtonClicked();
    void OnItemGetButtonClicked();

private:
    ItemToGiveListViewData _data;
};

class HeroPartyWindow : public WindowBase, public PartyListener {
public:
    Handle<Label> vHeroName;
    Handle<Label> vHeroLv;
    Handle<Label> vFeelNumText;
    Handle<Label> vPower;
    Handle<Label> vCostGoldNumberText;
    Handle<Label> vInviteTime;
    Handle<Label> vInviteCardNum;
    Handle<Image> vFeelSlider;
    Handle<Image> vInviteItemIcon;
    Handle<r47::RenderTextureTool> renderTextureTool;
    Handle<Node> vInviting;
    Handle<ListView> leftListView;
    Handle<Node> itemToGiveParent;
    Handle<PartyItemsListViewItems> PartyGiveItem;
    Handle<ButtonEffect> rescurtBtnEffect;
    Handle<Node> RescuitButton;
    Handle<Node> ViewInviteButton;
    Handle<Node> ViewInviteItemBuy;

    List<LeftListViewData> leftList;
    List<ItemToGiveListViewData> itemToGiveList;
    List<Handle<PartyItemsListViewItems>> ItemToGiveItems;
    bool isIviteItemEnougth = false;
    bool isGoldEnougth = true;
    bool isHeroInvited = false;
    int currentHeroModId = -2;
    bool isAni = false;

    int SelectedHeroID() const { return _selectedHeroId; }
    void SetSelectedHeroID(int heroId);
    PartyState State() const { return _state; }
    void SetState(PartyState state) { _state = state; }

    void AskPartyInfo();
    void OnPartyInfo(const Ref<wire::SC_PartyInfo>& info);
    void OnPartyHeroInfo(const Ref<wire::SC_PartyHeroInfo>& info);
    void RefreshAll();
    void ShowLeftList();
    void RefreshMid();
    void LoadHeroMod();
    void ShowHeroData();
    void ShowInviteItem();
    void ShowGoldItem();
    void showItemToGive();
    void ShowRefreshTime();
    int GetHeroFeel(int heroId) const;
    bool GetHeroIsInvited(int heroId) const;
    void RefreshPartyList();
    Task<> GetHero();
    Task<> GiveItemToHero(int itemId);
    Task<> ShowIdleAfterTime(float seconds, Action<> action);
    std::string GoldItemName() const;
    // The heroes that may come as guests, the worthiest pools first.
    static List<Ref<HeroDefine>> GuestPool();
    // The chance in percent that the guest accepts at this favour.
    static int RecruitChance(int feel, int needFeel);

    void OnClose();
    void OnInviteClicked();
    void OnHeroDetailClicked();
    void OnClick_OpenHeroList();
    Task<> OnRecruitClicked();
    void OnGetHero();
    void OnInviteItemNeedButtonClicked();
    void OnInviteItemBuy();
    void OnDetailButtonClicked();

    void OnSelectChanged() override {}
    void OnOneHeroDataChanged(int /*heroId*/) override {}
    void OnAllDataChanged() override {}

    // The guests as the server last told them; null before the first list.
    const Ref<wire::SC_PartyInfo>& mes() const { return _mes; }

protected:
    void DoEnable() override;
    void DoReactive() override { RefreshAll(); }
    void Update() override;

private:
    Ref<wire::PartyHeroInfo> Guest(int heroId) const;
    Ref<HeroDefine> SelectedRow() const;
    int SelectedLevel() const;

    int _selectedHeroId = -1;
    Ref<wire::SC_PartyInfo> _mes;
    PartyState _state = PartyState::NotSelect;
    std::int64_t _refreshTimeSpan = -1;
    std::int64_t _lastFramTime = 0;
    bool _isCanRescuit = false;
    float _rescuitScalaAcos = 0;
};

}  // namespace r47
