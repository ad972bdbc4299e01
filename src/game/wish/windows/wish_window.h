// The wishing pool's screen: the prize row that the player's luck has reached (a big prize in the
// middle and two rings of six), the luck with its gauge, the count of wishes with the rewards for
// it, the cost of one wish and of ten, the countdown to the next free wish, and the marks of the
// double-wish event. Beside it the list of all that the pool holds.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/items.h"
#include "config/tables/seasonal.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"
#include "ui/widgets/milestone_reward_row.h"

namespace r47 {

class Button;
class Image;
class Label;
class ProgressBall;
class UISelectGroup;

// One prize: its icon, cut as a puzzle piece for souls and fragments, its grade's frame and glow.
class WishItem : public Component {
public:
    static constexpr std::string_view BG_NAME = "xuyuanchi_kuang0";
    static constexpr std::string_view EFFECT_NAME = "xueqiu_dajiang_effect";
    // The glow of a grade that has none of its own.
    static constexpr int FallbackEffectGrade = 7;

    Handle<Image> icon;
    Handle<Image> frag;
    Handle<Image> bg;
    Handle<Label> nameText;
    Handle<Label> numText;
    Ref<ItemDefine> itemDefine;
    // Where the glow hangs; a cell without it has none.
    Handle<Node> effectTrans;
    Handle<Node> effectObj;
    int num = 0;

    void ShowData(int item, int num);
    void ShowDetail();
    // The glow's name for a grade, from the names the catalogue holds.
    static std::string EffectNameFor(int grade);

private:
    void SetEffect(int grade);
};

// A ring of up to six prizes about its centre.
class WishItemGroup : public Component {
public:
    static constexpr int MAX_NUM = 6;
    static constexpr int ANGLE = 60;
    static constexpr int START_ANGLE = 30;
    static constexpr int LENGTH = 145;

    Handle<UIGridCount> itemGrid;
    List<Handle<WishItem>> itemlists;
    bool showTween = true;

    void ShowData(const List<std::string>& items);
    // Puts the cells shown at their places again.
    void Text();
    // Cell i's place, clockwise from straight up.
    static Vector3 PlaceOf(int i);

protected:
    void OnEnable() override { showTween = true; }
    void OnDisable() override { showTween = true; }

private:
    Task<> PopIn(List<Handle<WishItem>> cells);
};

// A reward for a count of wishes.
class WishTimesAwardItem : public MilestoneRewardRow {
public:
    Ref<wire::WishPoolTotal> itemData;
    Ref<WishPoolTotalDefine> define;

    void ShowData(const Ref<wire::WishPoolTotal>& data);

protected:
    void ShowReward(bool canGot) override;

private:
    Task<> Recieve(List<IntPair> items);
};

class WishWindow : public WindowBase {
public:
    struct TransformData {
        Handle<UIGridCount> awardGrid;
        Handle<Image> onceIcon;
        Handle<Label> onceText;
        Handle<Image> tenIcon;
        Handle<Label> tenText;
        Handle<Node> freeText;
        Handle<Node> onceCostObj;
        Handle<Label> countTimeText;
        Handle<Label> luckNum;
        Handle<WishItemGroup> left;
        Handle<WishItemGroup> right;
        Handle<Label> descText;
        Handle<ProgressBall> ball;
        Handle<Image> ballMask;
        Handle<WishItem> middleItem;
        List<Handle<Node>> doubleObjs;
        Handle<Label> doubleActiveTime;
    };

    TransformData data;
    // The WishPool row shown; always the first pool.
    int currentType = 1;
    bool showTween = true;
    Ref<wire::SC_WishPoolInfo> wishData;
    Ref<WishPoolDefine> define;
    bool isAskingOne = false;
    bool isAskingTen = false;

    // The way in: asks for the panel and, when it comes, opens the window on it.
    static Task<> Open();

    // The server's clock has reached the free wish.
    bool HasFree() const;

    void ShowData(const Ref<wire::SC_WishPoolInfo>& panel);
    Task<> WishOnce();
    Task<> WishTen();
    void ShowWishRecord();
    void ShowWishPoolItems();
    Task<> ShowShopWindow();
    std::string GetWishStr(bool once) const;
    static bool IsCostEnaugh(const std::string& cost);
    void ShowWishItems(bool once, const List<Ref<wire::WishPoolRollItem>>& items);

    // The two rings' lists from a row's showItem: the first six and the rest, each made up to six
    // with copies of the first.
    static std::pair<List<std::string>, List<std::string>> SplitRings(const std::string& showItem);
    // Luck over the highest threshold of the table, within 0 and 1.
    static float LuckRatio(int luck);

    // The buttons.
    void OnWishOnce() { WishOnce(); }
    void OnWishTen() { WishTen(); }
    void OnShop() { ShowShopWindow(); }

protected:
    void DoEnable() override;
    void DoDisable() override;
    void DoReactive() override;

private:
    Task<> WishOneMes();
    Task<> WishTenMes();
    Task<bool> AskToWish(bool once);
    void UpdateWishPanel();
    void UpdateCost();
    Task<> UpdatePanelWhenFree();
    void SetDoubleState();
    void SetAwardGrid();
    void SetOnceCost();
    void SetTenCost();
    void SetFreeCountTime();
    void SetShowItem();
    void ShowTween();
    void SetLuckNum();
    void SetDescText();
    void SetLuckProgress();
};

// Every item of the prize row the luck has reached, the highest grade first.
class WishPoolWindow : public WindowBase {
public:
    Handle<UIGridCount> itemGrid;
    Ref<WishPoolItemDefine> define;

    void ShowData(const Ref<WishPoolItemDefine>& row);
};

}  // namespace r47
