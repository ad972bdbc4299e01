// Two views of the spring window: the limited recruitment, visits of the season's heroes for gold,
// one or ten at a time and free while the server grants free visits; and the visit reward, given
// once for a number of visits made during the event. Both count down to their activity's end.
#pragma once

#include "bundles/go_pool.h"
#include "game/common/claim_guard.h"
#include "game/common/player/player_manager.h"
#include "net/wire/heroes.h"
#include "net/wire/seasonal.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class ButtonEffect;
class Image;
class ItemShowView;
class Label;
class Timer;

// One of the two visit buttons and what stands about it.
struct LimitedRollCardButton {
    Handle<Label> text_label;
    Handle<Node> text_free;
    Handle<Image> img_icon;
    Handle<Label> text_need;
    Handle<Label> text_desc;

    // The gold that the visits cost, as last drawn: 0 while free visits cover them.
    int consume() const { return consume_; }
    void SetData(const Ref<wire::RollTypeInfo>& info, int times);

private:
    int consume_ = 0;
};

class LimitedRollCardView : public SpringViewBase {
public:
    // The visits of the season.
    static constexpr int RollType = 3;

    Handle<Label> text_timetip;
    Handle<Label> text_time;
    LimitedRollCardButton lrcBtn_One;
    LimitedRollCardButton lrcBtn_Ten;
    // None before the first answer.
    Ref<wire::RollTypeInfo> info;
    Handle<Timer> timer;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    Task<> Init();
    void ShowUI();
    Task<> OnClick_One() { return Roll(lrcBtn_One.consume(), 0); }
    Task<> OnClick_Ten() { return Roll(lrcBtn_Ten.consume(), 1); }
    void ShowResult(const Ref<wire::SC_RollCard>& reply);
    void OnClick_Shop(int marketType);
    void OnResEvent(const PlayerManager::Resources&);
    void OnTimeOut();
    void CloseWindow() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // At the price that the button last showed; one at a time.
    Task<> Roll(int consume, int ten);

    bool drawing_ = false;
};

class LimitedSearchView : public SpringViewBase {
public:
    // The activity of the limited recruitment, where the visits are made.
    static constexpr int RollActivity = 1901;

    Handle<Label> text_time;
    Handle<Label> text_times;
    // The template of the reward's cells.
    Handle<ItemShowView> obj_item;
    Handle<Label> text_progress;
    Handle<ButtonEffect> btn_award;
    Handle<Label> text_label;
    std::optional<GoPool<ItemShowView>> pool;
    Handle<Timer> timer;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    void Init(const Ref<wire::SC_SpringRollPanel>& panel);
    void OnPanel(const Ref<wire::SC_SpringRollPanel>& panel) { Init(panel); }
    // The glow of the item's quality under `tran`.
    static void ShowEff(const Handle<Node>& tran, int itemid);
    Task<> OnClick_award();
    void OnClick_jump();
    void OnTimeOut();
    void CloseWindow() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Load();

    ClaimGuard claim_;
};

}  // namespace r47
