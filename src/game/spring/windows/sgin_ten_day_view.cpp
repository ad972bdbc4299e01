/*
 * Fills and runs the sign-in cards. Awake copies and numbers them; each choice of the tab then
 * leads through Init and Load to a request for the panel, whose reply fills the cards and starts
 * the countdown. A tap only sends the day: new states arrive as a panel through
 * action_updateSingPanel, which redraws the cards and leaves the countdown alone. The timer runs
 * from a reply until the view is disabled, the time runs out or the next reply replaces it.
 */
#include "game/spring/windows/sgin_ten_day_view.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_cells.h"
#include "game/spring/spring_active_manager.h"
#include "texts/activity.h"
#include "texts/items.h"
#include "texts/spring.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(STDItem, Component, Fields(img_bg, img_num, item, text_state, img_mask),
              Methods(OnItemClick));
R47_COMPONENT(SginTenDayView, SpringViewBase, Fields(mItem, text_time));

namespace {

// Colours of a day's number: Lit while the day can be signed, Dim before and after.
const Color Dim = Color::FromBytes(247, 213, 151, 255);
const Color Lit = Color::FromBytes(171, 45, 27, 255);

Ref<Sprite> UISprite(const std::string& name) { return AC_UI::Container()->GetAsset<Sprite>(name); }

}  // namespace

// A day.

void STDItem::Init(int index) {
    // The sprites count from 1, the cards from 0: index 0 takes "qiandao_tianshu_1".
    img_num->SetSprite(UISprite("qiandao_tianshu_" + ToString(index + 1)));
    SetState(StateUnknown);
}

// Draws the card from the server's entry. The number comes from the entry's day and not from the
// card's place, so it may differ from the one that Init gave.
void STDItem::SetData(const Ref<wire::SpringSignData>& entry) {
    data = entry;
    img_num->SetSprite(UISprite("qiandao_tianshu_" + ToString(entry->day)));
    const Ref<SpringSignDefine> row = TabtoyLoader::Config().SpringSign.Find(
        [day = entry->day](const Ref<SpringSignDefine>& sign) { return sign->id == day; });
    const Ref<IntPair> reward = row ? ParseExcelStringTool::ToVec2(row->reward) : nullptr;
    // With no row for the day, or no reward read from it, the cell is hidden, so a refilled card
    // doesn't go on showing an earlier reward.
    item->SetActive(reward != nullptr);
    if (reward) {
        item->ShowData(reward->x, reward->y, false, 1);
    }
    SetState(entry->state);
}

void STDItem::SetState(int state) {
    switch (state) {
    case StateUnknown:
        img_bg->SetSprite(UISprite("qiandaopai_di1"));
        img_num->SetColor(Dim);
        text_state->SetText(Localized(Texts::DayNotOpen));
        img_mask->SetActive(false);
        ShowEff(false);
        break;
    case StateSignable:
        img_bg->SetSprite(UISprite("qiandaopai_di2"));
        img_num->SetColor(Lit);
        text_state->SetText(Localized(Texts::RewardReceive));
        img_mask->SetActive(false);
        ShowEff(true);
        break;
    case StateSigned:
        img_bg->SetSprite(UISprite("qiandaopai_di1"));
        img_num->SetColor(Dim);
        text_state->SetText(Localized(Texts::VisitRewardTaken));
        img_mask->SetActive(true);
        ShowEff(false);
        break;
    default:
        break;
    }
}

// Makes the effect only when it is first to be shown; after that it is switched on and off. Hiding
// it on a card that never had one does nothing, so SetState can call this for every state it
// knows.
void STDItem::ShowEff(bool show) {
    if (show && !eff) {
        eff = AC_UI::GetAsset<Node>(AC_UI::Items::uieff_xinchun_shiri_qiandao, node());
        if (eff) {
            eff->SetLocalPosition({});
            eff->SetLocalScale(1);
        }
    }
    if (eff) {
        eff->SetActive(show);
    }
}

Task<> STDItem::OnItemClick() {
    // Without an entry no panel has reached this card, so there is no day to send.
    if (!data || data->state != StateSignable) {
        co_return;
    }
    // The cards change with the panel that the server sends after a sign.
    co_await SpringActiveManager::Send_CS_SpringSign(data->day);
}

// The view.

void SginTenDayView::Awake() {
    // The template is itself the first card. It has to be in the list before the loop, so that
    // GetItem(0) returns it and only indexes 1 to 9 make copies.
    itemlist = {mItem};
    for (int i = 0; i < Days; ++i) {
        GetItem(i)->Init(i);
    }
}

void SginTenDayView::OnEnable() {
    if (const Handle<SpringActiveManager> spring = FindManager<SpringActiveManager>()) {
        Listen(spring->action_updateSingPanel, &SginTenDayView::OnUpdatePanel);
    }
}

void SginTenDayView::OnDisable() { OnTimeOut(); }

void SginTenDayView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    // Not awaited: Init returns at once and the cards keep their earlier look until the reply
    // comes.
    Load();
}

Task<> SginTenDayView::Load() {
    const Ref<wire::SC_SpringSignPanel> reply =
        co_await SpringActiveManager::Send_CS_SpringSignPanel();
    if (!reply) {
        node()->SetActive(false);
        Log::Error("获取数据失败");
        co_return;
    }
    node()->SetActive(true);
    Init(reply);
}

void SginTenDayView::Init(const Ref<wire::SC_SpringSignPanel>& panel) {
    data = panel;
    ShowItems();
    // Ends the timer of an earlier choice of the tab before its handle is overwritten; otherwise
    // both would tick. Tick then draws the time at once instead of leaving that to the new timer.
    OnTimeOut();
    Tick();
    timer = Timer::EndlessRepeat(1, {WhileEnabled(), [this] { Tick(); }});
}

void SginTenDayView::Tick() {
    const ISpringViewHost* host = Host();
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    // Without a host or the manager the close time is 0.
    const std::int64_t closeTime =
        host && activities ? activities->ActiveCloseTime(host->ActiveId()) : 0;
    text_time->SetText(Localized(Texts::SpringEndsIn) + " " +
                       UIUtils::CurrentTimeStr(closeTime, {this, [this] { OnTimeOut(); }}));
}

// Cards are matched to entries by position. A panel with fewer entries than cards leaves the rest
// as they were; one with more makes further cards.
void SginTenDayView::ShowItems() {
    if (!data) {
        return;
    }
    for (int i = 0; i < data->day.Count(); ++i) {
        GetItem(i)->SetData(data->day[i]);
    }
}

// Adds at most one card for each call, so an index may be no more than the present count. Both
// loops keep to this by counting up from 0.
Handle<STDItem> SginTenDayView::GetItem(int index) {
    if (index >= itemlist.Count()) {
        itemlist.Add(Instantiate(mItem, mItem->node()->Parent()));
    }
    return itemlist[index];
}

void SginTenDayView::OnUpdatePanel(const Ref<wire::SC_SpringSignPanel>& panel) {
    data = panel;
    ShowItems();
}

// Serves both the end of the countdown and OnDisable. Only Init with a panel starts the timer
// again.
void SginTenDayView::OnTimeOut() { TimerExtension::TryKill(timer); }

void SginTenDayView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

}  // namespace r47
