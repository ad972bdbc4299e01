/*
 * Plays a pull of the slot machine and shows what it won. Init groups the table rows of the
 * current panel by reel; Pull asks the server, and ShowResult turns the returned ids into rows for
 * DiceTigerRound::PlayRound. A reel moves its cells through PlayRun and MoveImg, and the last reel
 * to stop sets off MoveFinish, which shows the winnings. Pull turns showItemTips off, and it comes
 * back on after a failed request, a refused result, MoveFinish or OnDisable.
 */
#include "game/activity/windows/dice_tigger_view.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/activity/dice_manager.h"
#include "game/common/faces/items.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_manager.h"
#include "texts/items.h"
#include "texts/ui.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

using DiceTiggerCell = DiceTiggerCloumnItem::ItemInfo;
R47_RECORD(DiceTiggerCell, Fields(obj, img_bg, img_icon, text_num));
R47_COMPONENT(DiceTiggerCloumnItem, Component,
              Fields(itemHeight, itemlist, obj_moveeff, obj_selecteff), Optional(obj_disable),
              Methods(OnCellClick));
R47_COMPONENT(DiceTigerRound, Component, Fields(itemlist));
R47_COMPONENT(DiceTiggerView, Component,
              Fields(img_item1, text_item1, img_item2, text_item2, roundPanel),
              Methods(OnClick_Normal, OnClick_Gold, OnClick_Shop));

namespace {

constexpr float TipSeconds = 0.6F;
constexpr float TipFade = 1.2F;
// The step on which the cell that comes in takes the result: it lands two steps later, at 0.
constexpr int ResultStep = 24;
constexpr float StartGap = 0.2F;
constexpr float LongFrame = 1;
constexpr int Multipliers[] = {1, 2, 3, 6, 10};

}  // namespace

// A reel.

void DiceTiggerCloumnItem::ItemInfo::SetPos(Vector2 position) {
    // MoveImg reads a cell's place from img_bg alone, so the icon has to move together with it.
    img_bg->node()->SetAnchoredPosition(position);
    img_icon->node()->SetAnchoredPosition(position);
}

// Gives 26 step times in seconds: 0.5, 0.4, 0.3, 0.2, nine of 0.1, and then the same 13 mirrored,
// so the reel speeds up and slows down over about 4.6 seconds. ResultStep has to stay the last
// step but one, 24 of 0 to 25, if this length changes.
List<float> DiceTiggerCloumnItem::SpeedProfile() {
    List<float> steps;
    for (int i = 0; i <= 12; ++i) {
        steps.Add(std::max(0.5F - 0.1F * static_cast<float>(i), 0.1F));
    }
    for (int i = 12; i >= 0; --i) {
        steps.Add(steps[i]);
    }
    return steps;
}

void DiceTiggerCloumnItem::Awake() {
    _tlist = SpeedProfile();
    obj_moveeff->SetActive(false);
    obj_selecteff->SetActive(false);
}

void DiceTiggerCloumnItem::Init(const List<Ref<DiceTiggerDefine>>& rows) {
    defineList = rows;
    ShowDisable(false);
    for (ItemInfo& cell : itemlist) {
        ChangeImg(cell, false);
    }
}

void DiceTiggerCloumnItem::ShowDisable(bool disabled) {
    if (obj_disable) {
        obj_disable->SetActive(disabled);
    }
    obj_selecteff->SetActive(false);
}

// Takes the drawn row when result is set and a random row of the reel otherwise. Without a row the
// cell keeps its old icon and number.
void DiceTiggerCloumnItem::ChangeImg(ItemInfo& cell, bool result) {
    const Ref<DiceTiggerDefine> row = result ? _select
                                      : defineList.IsEmpty()
                                          ? nullptr
                                          : defineList[Random::Range(0, defineList.Count() - 1)];
    cell.SetIndex(row);
    if (!row) {
        return;
    }
    cell.img_icon->SetSprite(TabtoyLoaderExtension::ToItemDefine.Find(row->itemId)
                                 ? UIUtils::GetItemIconByConfigID(row->itemId)
                                 : nullptr);
    cell.text_num->SetText(ToString(row->itemNum));
}

void DiceTiggerCloumnItem::OnCellClick(int index) {
    if (itemlist.HasIndex(index) && itemlist[index].currentDefine) {
        UIUtils::OpenItemDetailWindow(itemlist[index].currentDefine->itemId, false);
    }
}

Task<> DiceTiggerCloumnItem::PlayRun(Ref<DiceTiggerDefine> result, Action<> onStop) {
    // Stored before the first step, because ChangeImg reads it when a cell wraps on ResultStep.
    _select = result;
    obj_moveeff->SetActive(true);
    obj_selecteff->SetActive(false);
    for (int k = 0; k < _tlist.Count(); ++k) {
        const bool landing = k == ResultStep;
        for (int i = 0; i + 1 < itemlist.Count(); ++i) {
            MoveImg(i, _tlist[k], landing, nullptr);
        }
        if (!itemlist.IsEmpty()) {
            // All cells move at once with the same duration, and only the last is waited for,
            // which paces the step.
            co_await MoveImg(itemlist.Count() - 1, _tlist[k], landing, nullptr);
        }
    }
    obj_moveeff->SetActive(false);
    obj_selecteff->SetActive(true);
    if (onStop) {
        onStop();
    }
}

Task<> DiceTiggerCloumnItem::MoveImg(int index, float duration, bool result, Action<> onMoved) {
    ItemInfo& cell = itemlist[index];
    Vector2 start = cell.img_bg->node()->AnchoredPosition();
    // A cell more than one height below 0 jumps to the top and gets a new picture. With itemHeight
    // 100, a cell at -200 goes to 200, slides to 100 and on the next step to 0, while one at -100
    // just slides on. The 0.01 absorbs rounding in the positions.
    if (start.y < -itemHeight - 0.01F) {
        start = {0, 2 * itemHeight};
        cell.SetPos(start);
        ChangeImg(cell, result);
    }
    const Vector2 end = start - Vector2{0, itemHeight};
    float elapsed = 0;
    while (elapsed <= duration) {
        itemlist[index].SetPos(start + (end - start) * (elapsed / duration));
        co_await Wait::NextFrame(this);
        // A frame of a second or more isn't counted, so a stall doesn't swallow a whole step.
        if (Time::DeltaTime() < LongFrame) {
            elapsed += Time::DeltaTime();
        }
    }
    // The last frame drawn in the loop may lie short of the end, so the exact end is set here;
    // otherwise the error would add up over the steps.
    itemlist[index].SetPos(end);
    if (onMoved) {
        onMoved();
    }
}

// The reels.

void DiceTigerRound::ShowPanel(const List<List<Ref<DiceTiggerDefine>>>& groups) {
    for (int i = 0; i < itemlist.Count(); ++i) {
        if (groups.HasIndex(i)) {
            itemlist[i]->Init(groups[i]);
        } else {
            Log::Error("配置列数据不够 {0}", i + 1);
        }
    }
}

// Three results play on the middle reels, 1 to 3, with the outer two shown disabled; five play on
// all. Any other count starts no reel, so MoveFinish won't come and the item tips are switched
// back on here.
void DiceTigerRound::PlayRound(const List<Ref<DiceTiggerDefine>>& rows, int per) {
    isRuning = true;
    const int n = itemlist.Count();
    if (rows.Count() == 3 && n == 5) {
        itemlist[0]->ShowDisable(true);
        itemlist[n - 1]->ShowDisable(true);
        StartReels(rows, per, 1);
    } else if (rows.Count() == 5 && n == 5) {
        itemlist[0]->ShowDisable(false);
        itemlist[n - 1]->ShowDisable(false);
        StartReels(rows, per, 0);
    } else {
        Log::Error("返回中奖道具列表数量不对");
        isRuning = false;
        Manager<ItemManager>().showItemTips = true;
    }
}

// rows is taken by value because ShowResult's list is gone once the first wait returns control,
// and the callback holds its own copy because this coroutine ends before the reels stop. With five
// results the last reel sets off about 0.8 seconds after the first.
Task<> DiceTigerRound::StartReels(List<Ref<DiceTiggerDefine>> rows, int per, int first) {
    stopped_ = 0;
    for (int i = 0; i < rows.Count(); ++i) {
        if (i > 0) {
            co_await Wait::Seconds(StartGap, this);
        }
        itemlist[first + i]->ShowDisable(false);
        itemlist[first + i]->PlayRun(rows[i], {this, [this, rows, per] {
                                                   // Only the reel that stops last brings the count up
                                                   // to the number of results, so MoveFinish runs once.
                                                   if (++stopped_ == rows.Count()) {
                                                       MoveFinish(rows, per);
                                                   }
                                               }});
    }
}

// A run cut off by disabling the reels gives the item tips back here. The manager is looked up and
// tested because it may already be gone.
void DiceTigerRound::OnDisable() {
    if (!isRuning) {
        return;
    }
    isRuning = false;
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        items->showItemTips = true;
    }
}

void DiceTigerRound::MoveFinish(const List<Ref<DiceTiggerDefine>>& rows, int per) {
    isRuning = false;
    Manager<ItemManager>().showItemTips = true;
    // A multiplier outside the list is only logged; the tips below still use it.
    if (std::find(std::begin(Multipliers), std::end(Multipliers), per) == std::end(Multipliers)) {
        Log::Error("不应该出现这个倍数 {0}", per);
    }
    for (const Ref<DiceTiggerDefine>& row : rows) {
        // Multiplied in 64 bits and then clamped for the tip: 300000000 times 10 is 3000000000,
        // which is shown as 2147483647.
        const std::int64_t num = static_cast<std::int64_t>(row->itemNum) * per;
        UIUtils::SimpleItemTips(
            row->itemId, static_cast<int>(std::clamp<std::int64_t>(num, INT32_MIN, INT32_MAX)),
            0.2F, 2.0F);
    }
}

// The view.

void DiceTiggerView::Init() {
    UpdateUseItem();
    const Ref<wire::SC_DiceTiggerPanel> panel = Manager<DiceManager>().Data_DiceTigerPanel;
    if (!panel) {
        return;
    }
    List<Ref<DiceTiggerDefine>> rows =
        TabtoyLoader::Config().DiceTigger.Where([&panel](const Ref<DiceTiggerDefine>& row) {
            return row->turn == panel->turn && row->actId == panel->actId;
        });
    rows.SortBy([](const Ref<DiceTiggerDefine>& row) { return row->id; });
    // Groups follow the order in which a row number first appears among the rows sorted by id: ids
    // 1 to 4 with row numbers 7, 7, 3, 3 give the first reel ids 1 and 2 and the second reel 3 and
    // 4.
    List<int> order;
    List<List<Ref<DiceTiggerDefine>>> groups;
    for (const Ref<DiceTiggerDefine>& row : rows) {
        int at = order.IndexOf(row->row);
        if (at < 0) {
            order.Add(row->row);
            groups.Add({});
            at = order.Count() - 1;
        }
        groups[at].Add(row);
    }
    roundPanel->ShowPanel(groups);
}

void DiceTiggerView::UpdateUseItem() {
    const DiceManager& dice = Manager<DiceManager>();
    const DiceItemInfo& normal = dice.Item(DiceItemType::TIGERNORMAL);
    const DiceItemInfo& gold = dice.Item(DiceItemType::TIGERHIGH);
    img_item1->SetSprite(UIUtils::GetItemIconByConfigID(normal.id));
    text_item1->SetText(ToString(normal.currentNum()));
    img_item2->SetSprite(UIUtils::GetItemIconByConfigID(gold.id));
    text_item2->SetText(ToString(gold.currentNum()));
}

Task<> DiceTiggerView::Pull(bool gold) {
    if (!Manager<DiceManager>()
             .Item(gold ? DiceItemType::TIGERHIGH : DiceItemType::TIGERNORMAL)
             .enough()) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), TipSeconds, TipFade);
        co_return;
    }
    // pulling_ covers the wait for the reply, before PlayRound has been reached.
    if (pulling_ || !canclose()) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        co_return;
    }
    pulling_ = true;
    // Off before the request, so that the item tips can't tell the prize ahead of the reels.
    Manager<ItemManager>().showItemTips = false;
    const Ref<wire::SC_DiceTigger> reply =
        co_await Manager<DiceManager>().Send_CS_DiceTigger(gold ? 1 : 0);
    pulling_ = false;
    if (!reply) {
        Manager<ItemManager>().showItemTips = true;
        co_return;
    }
    ShowResult(*reply);
}

void DiceTiggerView::ShowResult(const wire::SC_DiceTigger& reply) {
    UpdateUseItem();
    List<Ref<DiceTiggerDefine>> rows;
    // An id without a table row is dropped, and PlayRound judges the shorter list: one missing of
    // three leaves two, which it refuses.
    for (const int id : reply.index) {
        if (const Ref<DiceTiggerDefine> row = TabtoyLoader::Config().DiceTigger.Find(
                [id](const Ref<DiceTiggerDefine>& define) { return define->id == id; })) {
            rows.Add(row);
        }
    }
    roundPanel->PlayRound(rows, reply.per);
}

void DiceTiggerView::OnClick_Shop() {
    UIUtils::OpenMarket(wire::MarketType::MktpDiceturnroll,
                        List<int>{static_cast<int>(wire::MarketType::MktpDiceturnroll)});
}

}  // namespace r47
