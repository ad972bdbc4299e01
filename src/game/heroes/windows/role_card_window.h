// The tavern's recruitment: one panel for each kind of roll, each with a single roll and a ten-roll
// that show their price or their free roll, confirm it, roll and reveal what came; a strip of the
// recruitment items held; and the heroes that each kind of roll can give.
#pragma once

#include "config/table_lists.h"
#include "core/bindable_property.h"
#include "net/wire/heroes.h"
#include "ui/framework/window_base.h"

namespace r47 {

class IconAndText;
class Image;
class Label;
class RoleCardItem;
class UIGridCount;

// A roll's price: the coin paid when no token is held, and the token.
struct RollCost {
    int coinId = 0;
    int coinNum = 0;
    int itemId = 0;
};

// The first row of the roll type, or null.
Ref<RollCardDefine> RollCardRowOf(int type);

// One roll button, which prices the next roll of its panel and confirms it before rolling.
class RoleCardButton : public Component {
public:
    // 0 a single roll, 1 ten.
    int TimeType = 0;
    int LevelType = 0;
    Handle<Image> ItemIcon;
    // Its parent is the price as a whole.
    Handle<Label> ItemNum;
    Handle<Node> FreeText;
    Handle<Label> TimeText;
    Handle<Label> NameText;
    Handle<RoleCardItem> item;
    Action<> OnClickAction;
    // Payable with tokens or coins, or free.
    bool CanClicke = false;
    // Not payable with items, and offered for gold instead.
    bool useGold = false;

    void Show(Handle<RoleCardItem> item, Action<> onClick);
    void ShowName();
    void OnDataRefresh();
    Task<> OnButtonClicked();
    std::string TimeOkString() const;

    // The question that the next click asks.
    const std::string& askMes() const { return _askMes; }
    int timeCountDown() const { return _timeCountDown.Value(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void Unpayable();
    void OnFreeTimeChanged(int oldValue, int newValue);

    BindableProperty<int> _timeCountDown;
    bool _isInited = false;
    bool _listening = false;
    std::string _askMes;
};

// The panel of one roll type.
class RoleCardItem : public Component {
public:
    Ref<wire::RollTypeInfo> Info;
    int RoleCardType = 0;
    // Engine seconds at which Info came.
    float TimeRefreshTime = 0;
    Handle<RoleCardButton> Button1;
    Handle<RoleCardButton> Button2;
    // A roll has brought a new Info.
    Event<> OnDataChange;
    bool isAsking = false;

    void Show(Ref<wire::RollTypeInfo> info, bool isNewMes);
    void Refresh(bool isNew);
    // Never below 0.
    float GetTimeCountDown() const;
    RollCost Get_CoinId_Num_Item(int mod) const;
    // Null when no roll took place; one roll of the panel at a time.
    Task<Ref<wire::SC_RollCard>> RequestRoleCard(int mod);
    void Button1Click();
    void Button2Click();
    void OpenWindowRewardWindow(const Ref<wire::SC_RollCard>& res, int timeType);
    void OnHeroListButtonClicked();
    // The heroes that the roll type can give, best first; none for a row that does not parse.
    std::optional<List<Ref<HeroDefine>>> HeroPool() const;

private:
    Task<> Roll(int mod);
};

class RoleCardWindow : public WindowBase {
public:
    List<Handle<RoleCardItem>> RoleCards;
    List<Handle<IconAndText>> TopItems;
    Handle<UIGridCount> topItemGrid;

    Task<> Show();
    void DynamicCall(const List<std::string>& params) override;
    void ShowCard(const List<Ref<wire::RollTypeInfo>>& infos);
    void ShowTop();
    void OnScoreMarketClicked(int marketType);

protected:
    void DoEnable() override;

private:
    void OnItemAddResRefresh();
};

}  // namespace r47
