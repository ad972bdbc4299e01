/*
 * Drives a window that lists guards, shows the chosen one and puts it in force. ShowLeftList reads
 * the guards from TreasureManager, marks the one in force, or else the first, and hands the
 * entries to the list view; the cell that receives the marked entry clicks itself, which selects
 * it and leads to ShowDetail. From then on the index defaultIn says which guard the pane and the
 * button act on. A request that succeeds calls ShowLeftList again, so the shown state comes from
 * the manager.
 */
#include "game/forge/windows/treasure_combined.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/forge/windows/treasure_main.h"
#include "texts/forge.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(TC_Item, BaseListViewItem,
              Fields(img_normal, img_select, img_icon, text_name, img_lock, text_shouhuzhong,
                     obj_eff),
              Methods(OnItemClick));
R47_RECORD(TreasureCombined::TCAddInfo, Fields(obj, text_desc, text_value, img_gou, btn_jump));
R47_RECORD(TreasureCombined::UI, Fields(listView, tran_eff, btn_SHCC, obj_time, text_time,
                                        text_name, text_active, addArray, text_cityeff));
R47_COMPONENT(TreasureCombined, WindowBase, Fields(ui), Methods(OnClick_Shouhu));

namespace {

using namespace TabtoyLoaderExtension;

TreasureManager& Treasures() { return Manager<TreasureManager>(); }

Ref<AdditiveIdDefine> KindOf(int type) {
    return TabtoyLoader::Config().AdditiveId.Find(
        [&](const Ref<AdditiveIdDefine>& kind) { return kind->id == type; });
}

const wire::TreasureAddValue* TotalOf(int type) { return Treasures().addDic.Find(type); }

}  // namespace

// --- a guard of the list ----------------------------------------------------------------------

void TC_Item::SetData(const Any& entry, Handle<ListView> listView) {
    BaseListViewItem::SetData(entry, listView);
    const Entry& shown = entry.As<Entry>();
    SetItemData(shown.data, shown.index, shown.select, shown.call);
    // The window learns its first selected cell this way, since a cell's handle exists only once
    // the list view has made it.
    if (shown.select) {
        OnItemClick();
    }
}

void TC_Item::SetItemData(const TreasureBuffClientData& buff, int at, bool select,
                          Action<Handle<TC_Item>> onClick) {
    data = buff;
    index = at;
    call = std::move(onClick);
    SetSelect(select);
    img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(buff.define->icon));
    text_name->SetText(Localized(buff.define->nameid));
    img_lock->SetActive(buff.locked);
    text_shouhuzhong->SetActive(buff.use);
    obj_eff->SetActive(!buff.locked);
}

void TC_Item::SetSelect(bool select) {
    img_select->SetActive(select);
    img_normal->SetActive(!select);
}

void TC_Item::OnItemClick() {
    if (call) {
        call(this);
    }
}

// --- the requirements -------------------------------------------------------------------------

void TreasureCombined::TCAddInfo::SetData_Fix(IntPair vec) {
    // Kept for OnClick_Jump, which opens the treasure window at this type.
    mType = vec.x;
    const Ref<AdditiveIdDefine> kind = KindOf(vec.x);
    const int par = kind ? kind->par : 0;
    // Whole-number division: a requirement of 5000 with par 100 reads 50 in the description, while
    // the bracketed value below keeps the raw 5000. A par of 0 gives 0 instead of dividing.
    text_desc->SetText(Localized(kind ? kind->nameId : 0, par != 0 ? vec.y / par : 0));
    const wire::TreasureAddValue* total = TotalOf(vec.x);
    text_value->SetText(
        Format("({0}<color=#C1C3C3>/{1}</color>)", total ? total->fixValue : 0, vec.y));
    img_gou->SetActive(total && total->fixValue >= vec.y);
    obj->SetActive(true);
}

void TreasureCombined::TCAddInfo::SetData_Per(IntPair vec) {
    mType = vec.x;
    const Ref<AdditiveIdDefine> kind = KindOf(vec.x);
    // A divisor of 0 shows the totals as they stand.
    const float par = kind && kind->par != 0 ? static_cast<float>(kind->par) : 1;
    // Divided as floats, unlike the fixed values: 1250 with par 100 becomes 12.5.
    const std::string required = Format("{0:N}", static_cast<float>(vec.y) / par);
    text_desc->SetText(Localized(kind ? kind->nameId : 0, required));
    const wire::TreasureAddValue* total = TotalOf(vec.x);
    const std::string current =
        total ? Format("{0:N}", static_cast<float>(total->perValue) / par) : "0";
    text_value->SetText(Format("({0}<color=#C1C3C3>/{1}</color>)", current + "%", required + "%"));
    img_gou->SetActive(total && total->perValue >= vec.y);
    obj->SetActive(true);
}

// --- the window -------------------------------------------------------------------------------

void TreasureCombined::DoEnable() {
    for (int i = 0; i < ui.addArray.Count(); ++i) {
        // Captures the row number, not its type: the type is looked up at the click, so a binding
        // made once stays right when the rows are refilled for another guard.
        ui.addArray[i].btn_jump->onClick.Add(WhileEnabled(), [this, i] { OnClick_Jump(i); });
    }
}

void TreasureCombined::DoDisable() { StopTimer(); }

void TreasureCombined::StopTimer() {
    TimerExtension::TryKill(timer);
    timer = nullptr;
}

void TreasureCombined::OnTimerOut() { StopTimer(); }

void TreasureCombined::ShowLeftList() {
    currentList = Treasures().bufflist();
    // Falls back to 0 when no unlocked guard is in use. For an empty list 0 is no valid index, and
    // Selected then gives nothing.
    const int inForce = currentList.FindIndex(
        [](const TreasureBuffClientData& buff) { return !buff.locked && buff.use; });
    defaultIn = inForce >= 0 ? inForce : 0;
    // The selection is made anew, so that the detail follows what the server says now.
    item_select = nullptr;
    List<TC_Item::Entry> entries;
    for (int i = 0; i < currentList.Count(); ++i) {
        entries.Add({.data = currentList[i],
                     .index = i,
                     .select = i == defaultIn,
                     .call = {this, [this](Handle<TC_Item> item) { OnItemClick(item); }}});
    }
    ui.listView->UpdateList(entries);
    // Scrolls to the marked guard as a share of the list: index 2 of 5 gives 2 / 4 = 0.5. A single
    // entry would divide by zero, so it takes 0.
    ui.listView->SetScrollPercent(currentList.Count() > 1
                                      ? static_cast<float>(defaultIn) /
                                            static_cast<float>(currentList.Count() - 1)
                                      : 0);
}

void TreasureCombined::OnItemClick(Handle<TC_Item> item) {
    if (!item || item == item_select) {
        return;
    }
    if (item_select) {
        item_select->SetSelect(false);
    }
    item->SetSelect(true);
    item_select = item;
    defaultIn = item->index;
    ShowDetail();
}

std::optional<TreasureBuffClientData> TreasureCombined::Selected() const {
    if (!currentList.HasIndex(defaultIn)) {
        return std::nullopt;
    }
    return currentList[defaultIn];
}

void TreasureCombined::ShowDetail() {
    const std::optional<TreasureBuffClientData> shown = Selected();
    if (!shown) {
        return;
    }
    const TreasureBuffClientData& e = *shown;
    for (int i = ui.tran_eff->ChildCount() - 1; i >= 0; --i) {
        Destroy(ui.tran_eff->Child(i));
    }
    if (!e.define->eff.empty()) {
        AC_UI::Container()->GetAsset<Node>(e.define->eff, ui.tran_eff);
    }
    const std::int64_t t = Treasures().GetBuffTime();
    if (t != 0) {
        // With a guard in force the button offers a change to another unlocked one; the guard
        // already in use has none.
        ui.btn_SHCC->SetActive(!e.locked && !e.use);
        ui.obj_time->SetActive(true);
        if (e.use) {
            StopTimer();
            ui.text_time->SetText(UIUtils::CurrentTimeStr(t, {this, [this] { OnTimerOut(); }}));
            // Reads the end time anew each second instead of keeping t, so a changed time is
            // followed. Selecting another guard leaves this timer running, as the time belongs to
            // the one in force.
            timer = Timer::EndlessRepeat(
                1, {WhileEnabled(), [this] {
                        ui.text_time->SetText(UIUtils::CurrentTimeStr(
                            Treasures().GetBuffTime(), {this, [this] { OnTimerOut(); }}));
                    }});
        }
    } else {
        ui.btn_SHCC->SetActive(!e.locked);
        ui.obj_time->SetActive(false);
    }
    ui.text_name->SetText(Localized(e.define->nameid));
    ui.text_active->SetActive(!e.locked);
    const int f = e.fix.Count();
    const int p = e.per.Count();
    for (int i = 0; i < ui.addArray.Count(); ++i) {
        // Fixed requirements take the first rows and percentage ones follow: with f = 2, p = 1 and
        // 4 rows, rows 0 and 1 are fixed, row 2 shows per[0] and row 3 is hidden.
        if (i < f) {
            ui.addArray[i].SetData_Fix(e.fix[i]);
        } else if (i < f + p) {
            ui.addArray[i].SetData_Per(e.per[i - f]);
        } else {
            ui.addArray[i].obj->SetActive(false);
        }
    }
    List<std::string> lines;
    for (const int id : ParseExcelStringTool::ToIntList(e.define->addids)) {
        const Ref<AdditiveDefine> add = ToAdditiveDefine.Find(id);
        if (!add) {
            continue;
        }
        // A value of 1500 with format 100 becomes 15 and reads with a plus; a format of 0 leaves
        // the value undivided. A negative number brings its own sign.
        const float v = add->format != 0
                            ? static_cast<float>(add->value) / static_cast<float>(add->format)
                            : static_cast<float>(add->value);
        const std::string value = Format(v > 0 ? "+{0:N}" : "{0:N}", v);
        lines.Add(Localized(add->descId) +
                  Format("<color=#00ff00>" + (add->valueFormat.empty() ? "{0}" : add->valueFormat) +
                             "</color>",
                         value));
    }
    ui.text_cityeff->SetText(Join("\n", lines));
}

void TreasureCombined::OnClick_Jump(int row) {
    if (!ui.addArray.HasIndex(row)) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TreasureMain>()) {
        window->ShowUI(ui.addArray[row].mType);
    }
}

Task<> TreasureCombined::OnClick_Shouhu() {
    const std::optional<TreasureBuffClientData> shown = Selected();
    if (!shown) {
        co_return;
    }
    // shown is a copy held by this coroutine, so the id and name stay those of the guard clicked
    // while the list may change during the waits.
    const int id = shown->id;
    // A time of 0 means no guard is in force: one is then set without a question, while replacing
    // one asks first and names the price.
    if (Treasures().GetBuffTime() == 0) {
        if (co_await Treasures().Send_CS_PlayerTreasureProtect(id)) {
            ShowLeftList();
        }
        co_return;
    }
    // x is the item and y the amount. Without a readable setting the question still appears, with
    // 0 and no item name.
    const Ref<IntPair> change =
        ParseExcelStringTool::ToVec2(TabtoyLoader::GlobalConfig()->treasureChange);
    const Ref<ItemDefine> item = change ? ToItemDefine.Find(change->x) : nullptr;
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(
            Texts::TreasureGuardChangeAsk, Localized(shown->define->nameid), change ? change->y : 0,
            item ? LanguageManager::ToLanguage(item->nameId) : ""))) {
        co_return;
    }
    if (co_await Treasures().Send_CS_TreasureProtectChange(id)) {
        ShowLeftList();
    }
}

}  // namespace r47
