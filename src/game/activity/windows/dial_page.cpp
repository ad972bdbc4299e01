/*
 * Shows the prize wheel, asks the server for draws and turns the wheel to the prizes it returns.
 * WaitForShow asks for the panel, loads the lord's history and hands the reply to OnScDialPanel,
 * which also takes panels that the server sends later. ShowPanel lays out the prizes and keeps
 * them in Awards, where SlotOf finds the slot of a drawn prize. Play runs a draw from the request
 * to the last stop, and the prizes shown go through OnGetItem into _historyAwards, which
 * SaveHistory writes to the device.
 */
#include "game/activity/windows/dial_page.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/items/item_manager.h"
#include "net/message_dispatcher.h"
#include "net/protobuf_local_doc.h"
#include "net/server_connector.h"
#include "texts/activity.h"
#include "texts/ui.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/activities.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

using DialPageDialConfig = DialPage::DialConfig;
R47_RECORD(DialPageDialConfig, Fields(AddCircle, Speed, SpeedRange));
R47_COMPONENT(DialAwardItem, Component, Fields(Icon, Text), Optional(doubleObj));
R47_COMPONENT(DialAwardRecordItem, BaseListViewItem, Fields(Info, Num, Icon));
R47_COMPONENT(DialPage, Component,
              Fields(ItemCount, MaxHistoryRecordCount, SelectedSymbolParent, SelectedSymbol,
                     ItemTemplate, RotatorParent, ItemParent, Rotators, Config1, Config2,
                     AngleRandomRatio, SpeedCurve, Config2Interval, RemianTxt, RemianFreeTxt,
                     RecordListView, SpriteNumGroup, DialTenButton, DialOneButton, redpointOne,
                     redpointTen),
              Optional(ItemFirstItemPoint, doubleObj, doubleActiveTime),
              Methods(OnClickDialOne, OnClickDialTen, OnClickMyRecord));
R47_COMPONENT(DialMyRecordWindow, WindowBase, Fields(RecordListView));

namespace {

constexpr int GoldItem = 10;
constexpr char GoldSprite[] = "TB0035_IconBGhuangjin";
constexpr int DrawOnce = 1;
constexpr int DrawTen = 2;

Task<Ref<wire::SC_DialDraw>> Draw(int type, Handle<Component> owner) {
    return Manager<ActivityManager>().DrawDial(type, owner);
}

}  // namespace

// An itemId of 0 means gold and needs no item row. An unknown item throws; DialAwardItem::Init
// catches that, and a new caller has to be ready for it too.
std::string DialAwardExtension::GetDialAwardName(const Ref<wire::DialAward>& dialAward) {
    if (dialAward->itemId == 0) {
        return Localized(Texts::DialGoldPrize, dialAward->itemNum);
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(dialAward->itemId);
    if (!item) {
        throw Error(Localized(Texts::DialPrizeNotFound, dialAward->itemId));
    }
    return UIUtils::ResourceFormatByInt(dialAward->itemNum) + Localized(item->nameId);
}

Ref<Sprite> DialAwardExtension::GetDialAwardSprite(const Ref<wire::DialAward>& dialAward) {
    if (dialAward->itemId == 0) {
        return AC_UI::GetAssetFromUI<Sprite>(GoldSprite);
    }
    return TabtoyLoaderExtension::ToItemDefine.Find(dialAward->itemId)
               ? UIUtils::GetItemIconByConfigID(dialAward->itemId)
               : nullptr;
}

// The prizes.

void DialAwardItem::Init(const Ref<wire::DialAward>& award) {
    // A prize that no table knows keeps the wheel whole, with the server's id as its label.
    try {
        Text->SetText(DialAwardExtension::GetDialAwardName(award));
    } catch (const Error& error) {
        Log::Error("{0}", error.what());
        Text->SetText(ToString(award->itemNum));
    }
    Icon->SetSprite(DialAwardExtension::GetDialAwardSprite(award));
    if (doubleObj) {
        doubleObj->SetActive(UIUtils::DialDoubleActive());
    }
}

void DialAwardItem::LateUpdate() {
    // Cells past the end of Rotators get no target from InitItems and stay where they are.
    if (BindTargetTrans) {
        node()->SetPosition(BindTargetTrans->Position());
    }
}

// One row type serves two lists: the page feeds it DialRecord entries and DialMyRecordWindow feeds
// it DialAward entries. Data of another type sets none of the three fields here.
void DialAwardRecordItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (data.Is<Ref<wire::DialRecord>>()) {
        const Ref<wire::DialRecord> record = data.As<Ref<wire::DialRecord>>();
        Info->SetText(record->name);
        Num->SetText("X" + ToString(record->gold));
        Icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(GoldSprite));
    } else if (data.Is<Ref<wire::DialAward>>()) {
        const Ref<wire::DialAward> award = data.As<Ref<wire::DialAward>>();
        Info->SetText(Localized(Texts::PrizeHeader));
        Num->SetText("X" + ToString(award->itemNum));
        Icon->SetSprite(DialAwardExtension::GetDialAwardSprite(award));
    }
}

// The page.

Task<bool> DialPage::WaitForShow() {
    const Ref<wire::SC_DialPanel> reply = co_await Manager<ActivityManager>().AskDial(this);
    if (!reply) {
        co_return false;
    }
    // The history is read only once a panel has arrived; until then _historyAwards is null and
    // OnDisable saves nothing.
    LoadHistory();
    OnScDialPanel(reply);
    co_return true;
}

void DialPage::OnEnable() {
    Listen(ServerConnector::MsgDispatcher().onSC_DialPanel, &DialPage::OnScDialPanel);
}

void DialPage::OnDisable() {
    if (_historyAwards) {
        SaveHistory();
    }
}

// A panel that comes during a spin is shown when the spins end; of several, the last.
Task<> DialPage::OnScDialPanel(Ref<wire::SC_DialPanel> obj) {
    // A newer panel overwrites _waitingPanel, so after the wait an older call finds a different
    // one there and drops its own. With A and then B arriving during one spin, only B reaches
    // ShowPanel.
    _waitingPanel = obj;
    while (IsBusy) {
        co_await Wait::NextFrame(this);
    }
    if (_waitingPanel == obj) {
        _waitingPanel = nullptr;
        ShowPanel(obj);
    }
}

void DialPage::ShowPanel(const Ref<wire::SC_DialPanel>& panel) {
    // Summed in 64 bits so that two large counts can't overflow. Both kinds of draw count
    // together: num 7 and freeNum 3 make 10 and light the ten-draw redpoint.
    const std::int64_t total = static_cast<std::int64_t>(panel->num) + panel->freeNum;
    DialTenButton->SetStatus(total < 10, total < 10);
    redpointTen->SetActive(total >= 10);
    DialOneButton->SetStatus(total < 1, total < 1);
    redpointOne->SetActive(total >= 1);
    RemianTxt->SetText(ToString(panel->num));
    RemianFreeTxt->SetText(ToString(panel->freeNum));
    SpriteNumGroup->Set(std::min<double>(panel->bonusPool, SpriteNumGroup->MaxNum()), true);
    List<Ref<wire::DialRecord>> records = panel->record;
    records.Reverse();
    RecordListView->UpdateList(records);
    // The counts and records are already shown by now. A wrong number of prizes stops here and
    // leaves the earlier cells and Awards in place, since InitItems needs one prize for each cell.
    if (panel->awards.Count() != ItemCount) {
        Log::Error("DialWindow::奖品数量必须为{0} 当前为{1} awards:{2}", ItemCount,
                   panel->awards.Count(), Dump(*panel));
        return;
    }
    InitItems(panel->awards);
    if (doubleObj) {
        doubleObj->SetActive(UIUtils::DialDoubleActive());
    }
    if (doubleActiveTime) {
        doubleActiveTime->SetText(UIUtils::GetDialActiveTimeString());
    }
}

void DialPage::InitItems(const List<Ref<wire::DialAward>>& awards) {
    if (!_pool) {
        _pool = SceneObjectPool::CreateSetActivePool("pool", node(), true);
    }
    const List<Handle<Node>> cells =
        _pool->ConstrainAndGetList(ItemTemplate->node(), ItemParent, ItemCount);
    for (int i = 0; i < cells.Count(); ++i) {
        cells[i]->SetActive(true);
        const Handle<DialAwardItem> cell = cells[i]->GetComponent<DialAwardItem>();
        cell->Init(awards[i]);
        if (Rotators.HasIndex(i)) {
            cell->BindTarget(Rotators[i]);
        }
    }
    Awards = awards;
}

// Matches on idx and not on the item, so two slots with the same item stay apart. The position
// found is the slot number that DialToIndex turns into an angle.
int DialPage::SlotOf(const Ref<wire::DialAward>& prize) const {
    return Awards.FindIndex(
        [&prize](const Ref<wire::DialAward>& award) { return award->idx == prize->idx; });
}

// Turns the wheel forward, in degrees, at a speed read from SpeedCurve by the distance left: with
// SpeedRange 360 and 90 degrees to go, the curve is read at 0.25 and the value multiplied by
// Speed. The curve has to stay above zero until the last 0.01 degree, or the loop doesn't end.
Task<float> DialPage::Dial(float from, float to, DialConfig config) {
    float t = from;
    while (std::abs(to - t) > 0.01F) {
        const float speed = SpeedCurve.Evaluate((to - t) / config.SpeedRange) * config.Speed;
        // The cap keeps a long frame from carrying the wheel past its stop.
        t = std::min(to, t + speed * Time::DeltaTime());
        RotatorParent->SetLocalEulerAngles({0, 0, t});
        co_await Wait::NextFrame(this);
    }
    RotatorParent->SetLocalEulerAngles({0, 0, to});
    co_return to;
}

// Adds whole turns to the slot's angle and strays from its middle by up to AngleRandomRatio of a
// slot. With the defaults of 8 slots, 0.3 and 3 turns, slot 2 gives 90 + 1080 = 1170 degrees, give
// or take 13.5, which stays inside the slot's half width of 22.5.
Task<> DialPage::DialToIndex(int index, DialConfig config) {
    // An index of -1 matches no symbol, so all are hidden while the wheel turns.
    ShowSelectedSymbol(-1);
    const float limit = Angle() * AngleRandomRatio;
    const float offset = Random::Range(-limit, limit);
    const float reached = co_await Dial(
        _currentAngle, Angle() * static_cast<float>(index) + offset + config.AddCircle * 360.0F,
        config);
    // The next target is counted from zero, so the angle is folded into 0 to 360: 1170 becomes 90.
    // Left at 1170, the wheel would already be near or past the next stop.
    _currentAngle = std::fmod(reached, 360.0F);
    if (_currentAngle < 0) {
        _currentAngle += 360;
    }
    ShowSelectedSymbol(index);
}

void DialPage::ShowSelectedSymbol(int index) {
    // The symbols take over the wheel's rotation, so the lit one lines up with the actual stop,
    // random offset included.
    SelectedSymbolParent->SetLocalRotation(RotatorParent->LocalRotation());
    for (int i = 0; i < SelectedSymbol.Count(); ++i) {
        SelectedSymbol[i]->SetActive(i == index);
    }
}

void DialPage::OnGetItem(const Ref<wire::DialAward>& item) {
    UIUtils::SimpleItemTips(item->itemId == 0 ? GoldItem : item->itemId, item->itemNum, 0.2F, 2.0F);
    if (!_historyAwards) {
        _historyAwards.emplace();
    }
    _historyAwards->Add(item);
}

Task<> DialPage::OnClickDialOne() { return Play(DrawOnce); }

Task<> DialPage::OnClickDialTen() { return Play(DrawTen); }

Task<> DialPage::Play(int type) {
    if (IsBusy) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage));
        co_return;
    }
    // Set before the first wait, so a second click during the request is refused, a new panel is
    // held back and AllowExit keeps the lord on the tab.
    IsBusy = true;
    // The bag's own tips would tell the prize before the wheel stops.
    Manager<ItemManager>().showItemTips = false;
    // The prizes granted whose stop has not been played yet. A spin that the window's closing
    // cuts short, as a change of scene does, still writes them into the lord's record.
    auto unplayed = New<List<Ref<wire::DialAward>>>();
    // Runs on every way out: no reply, a finished draw or a coroutine destroyed while it waits.
    // The page and the item manager may be gone by then, so both are tested first.
    const ScopeExit done([self = Handle<DialPage>(this), unplayed] {
        if (self) {
            self->IsBusy = false;
            if (!unplayed->IsEmpty()) {
                if (!self->_historyAwards) {
                    self->_historyAwards.emplace();
                }
                self->_historyAwards->AddRange(*unplayed);
                self->SaveHistory();
            }
        }
        if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
            items->showItemTips = true;
        }
    });
    const Ref<wire::SC_DialDraw> reply = co_await Draw(type, this);
    if (!reply) {
        co_return;
    }
    if (type == DrawOnce) {
        // Of several prizes, a single draw plays the first.
        if (!reply->idx.IsEmpty()) {
            // The prize stays in unplayed for the length of the spin and leaves it just before
            // OnGetItem records it. Left in, it would enter the history twice.
            unplayed->Add(reply->idx[0]);
            co_await DialToIndex(SlotOf(reply->idx[0]), Config1);
            unplayed->Clear();
            OnGetItem(reply->idx[0]);
        }
        co_return;
    }
    *unplayed = reply->idx;
    for (const Ref<wire::DialAward>& prize : reply->idx) {
        co_await DialToIndex(SlotOf(prize), Config2);
        co_await Wait::Seconds(Config2Interval, this);
        // No wait lies between this and OnGetItem, so a prize is never in both lists or in
        // neither. If ten draws are cut off during the fourth spin, three prizes are in the
        // history already and the exit adds the other seven.
        unplayed->RemoveFirst();
        OnGetItem(prize);
        co_await Wait::Seconds(Config2Interval, this);
    }
}

void DialPage::OnClickMyRecord() {
    DialMyRecordWindow::Show(_historyAwards.value_or(List<Ref<wire::DialAward>>{}));
}

void DialPage::LoadHistory() {
    _historyAwards =
        List<Ref<wire::DialAward>>(ProtobufLocalDoc::Load<wire::Local_DialAward_History>()->awards);
}

// Needs _historyAwards to be set, as value() throws otherwise. Writes the newest
// MaxHistoryRecordCount prizes: of 53 with a limit of 50, skip is 3 and entries 3 to 52 are
// written. The list in memory isn't trimmed.
void DialPage::SaveHistory() {
    const List<Ref<wire::DialAward>>& all = _historyAwards.value();
    const int skip = std::max(0, all.Count() - std::max(MaxHistoryRecordCount, 0));
    wire::Local_DialAward_History history;
    for (int i = skip; i < all.Count(); ++i) {
        history.awards.Add(all[i]);
    }
    ProtobufLocalDoc::Save(history);
}

// The lord's own prizes.

void DialMyRecordWindow::Show(const List<Ref<wire::DialAward>>& awards) {
    if (const auto window = UIManager::Instance().OpenWindow<DialMyRecordWindow>(Unmasked)) {
        window->ShowData(awards);
    }
}

void DialMyRecordWindow::ShowData(const List<Ref<wire::DialAward>>& awards) {
    RecordListView->UpdateList(awards);
}

}  // namespace r47
