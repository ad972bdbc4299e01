// The strategies that an official may use on another lord's city of the map: which his post
// allows, how often the lord has had each, the one in force on him with its time, and the use and
// purchase of the one chosen.
#pragma once

#include "config/tables/officials.h"
#include "core/bindable_property.h"
#include "game/common/items/window_rows.h"
#include "net/wire/officials.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class StrategyWindow;
class Timer;

class StrategyItem : public Component {
public:
    Handle<Node> select;
    Handle<Image> icon;
    Handle<Label> nameTxt;
    Handle<Label> unLockTxt;
    Handle<Node> lockImg;
    Handle<Label> useTimeTxt;
    Handle<Label> timeTxt;
    Ref<GuanzhiCelueDefine> def;
    Handle<StrategyWindow> win;

    void Show(const Ref<GuanzhiCelueDefine>& row, bool notLock, const Ref<wire::CelueData>& data);
    void OnClick();

    // The strategies that each post of the ladder allows, read once from the table.
    static const HashSet<int>& GetGuanzhiCelue(int guanzhiId);
    // The first post, in table order, that allows the strategy; the king's when none does.
    static int UnlockingPost(int strategyId);
};

class StrategyWindow : public WindowBase {
public:
    Handle<Label> nameTxt;
    Handle<Label> desTxt;
    Handle<Label> useTimeTxt;
    Handle<StrategyItem> itemMod;
    Handle<Button> useBtn;
    Handle<Label> time;

    int selectedId = -1;
    std::int64_t objId = 0;
    Ref<wire::SC_CeLuePanel> mes;
    std::string playerName;
    BindableProperty<std::int64_t> timeCountDown;

    // Asks for the strategies against the city and shows them, with `seleId` chosen; below 1, the
    // first.
    Task<> Show(std::int64_t objId, std::string tarPlayerName, int seleId);
    void Refresh();
    void OnSelect(int stategyId);
    void OnUseStrategy();
    void OnBuyBuyTime();
    void UpdateTime();

    static bool IsStrategyOpen(int strategyId);
    Ref<wire::CelueData> EntryOf(int strategyId) const;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void OnCountDown(std::int64_t seconds);
    Task<> Use();
    Task<> Buy();

    WindowRows<StrategyItem> rows_;
    Handle<Timer> frameTimer_;
};

}  // namespace r47
