/*
 * Runs the counter-attack map from opening to leaving. ShowMap finds the event's rows and map,
 * loads the picture, places one pooled item per land and lays the fog; after that, the manager's
 * events refresh items, fog and action points. Selecting a land offers a move, which draws a march
 * line, and the line's callback sends the request to the server. isLine stays set from the drawing
 * of the line to the server's answer, so one march runs at a time, and ForeignRound holds moves
 * back while the manager's stopTime lies ahead. The same code fills the side panel of records and
 * reopens the map after a reconnection.
 */
#include "game/invasion/windows/enemy_map_window.h"

#include <algorithm>
#include <cmath>

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "app/scene_steps.h"
#include "base/format.h"
#include "base/log.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/texture.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/world.h"
#include "game/common/warboard/war_camera_manager.h"
#include "game/invasion/windows/enemy_map_items.h"
#include "texts/invasion.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/content_fitters.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/progressive_updater.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

Handle<ForeignRound> ForeignRound::instance;

R47_COMPONENT(ForeignRound, Component, Fields(text, TextObj));
R47_COMPONENT(EnemyRecordListItem, ListRow, Fields(infoType, infoContent),
              Optional(contentFitters));
R47_COMPONENT(EnemyRecordListView, RecyclingList);
R47_COMPONENT(EnemyRecordView, Component, Fields(toggle, arrow, content, progress, listView));
using EnemyMapWindowData = EnemyMapWindow::TransformData;
R47_RECORD(EnemyMapWindowData,
           Fields(closeBtn, mapImage, fog, title, itemTemplate, itemParent, scrollView, content,
                  timeTxt, successCondition, recordView, line, cameraManager, btns),
           Optional(countDown));
R47_COMPONENT(EnemyMapWindow, WindowBase, Fields(data));

using namespace TabtoyLoaderExtension;

namespace {

// The map's picture, drawn once at this size.
constexpr int MapTextureWidth = 2000;
constexpr int MapTextureHeight = 1800;

// Cuts toward zero instead of rounding: 0.3339 gives 0.333, and -0.0507 gives -0.050.
float Cut(float value) { return std::trunc(value * 1000) / 1000; }

}  // namespace

// --- the pause ---

bool ForeignRound::CanMove() {
    // Without a manager or a stopTime nothing holds the army back. In whole milliseconds, a
    // remainder of 1 still counts as paused and 0 does not.
    const Handle<ForeignMnager> manager = FindManager<ForeignMnager>();
    return !manager || !manager->stopTime ||
           manager->stopTime->time - UIUtils::ClientTimeMillisecond() < 1;
}

void ForeignRound::Start() {
    if (const Handle<ForeignMnager> manager = FindManager<ForeignMnager>()) {
        manager->OnStopTimeChange.Add(this, &ForeignRound::OnTimeChange);
    }
    // A pause may already be in force when the component starts, and no event would announce it,
    // so the handler is run once by hand.
    OnTimeChange();
}

// Shows the text only during a pause. When CanMove is false, both the manager and its stopTime
// exist, so the line that reads the time needs no test of its own.
void ForeignRound::OnTimeChange() {
    const bool paused = !CanMove();
    TextObj->SetActive(paused);
    if (paused) {
        SetText(Manager<ForeignMnager>().stopTime->time - UIUtils::ClientTimeMillisecond());
    }
}

void ForeignRound::SetText(std::int64_t remaining) {
    text->node()->GetOrAddComponent<UITextTime>()->SetTimeWithRemainMillisecond(
        remaining,
        {this, [this](std::int64_t left) {
             // The division drops the fraction: 2999 milliseconds left show as 2, and the last 999
             // show as 0.
             text->SetText(Localized(Texts::ForeignRoundTime, left / 1000));
             if (left < 1) {
                 if (CanMove()) {
                     TextObj->SetActive(false);
                 }
                 if (const Handle<ForeignMnager> manager = FindManager<ForeignMnager>()) {
                     // With stopTime cleared, CanMove answers true without consulting the clock,
                     // until another pause is set.
                     manager->stopTime = nullptr;
                 }
             }
         }});
}

// --- the records ---

std::string EnemyRecordListItem::GetTypeName() { return Localized(Texts::EnemyRecordLabel); }

std::string EnemyRecordListItem::Content(const ForeignRecordData& record) {
    std::string content;
    for (int i = 0; i < record.datas.Count(); ++i) {
        const Ref<RecordData::SCRecord>& line = record.datas[i];
        // An empty entry in the list is treated like a missing tip and logged under id 0.
        const Ref<TipMsgDefine> tip = line ? UIUtils::GetTipMsgById(line->Id) : nullptr;
        if (!tip) {
            Log::Error("tips id：{0} 不存在，检查配置！", line ? line->Id : 0);
            continue;
        }
        std::string text = Localized(tip->contentId);
        // A sentence without values is used as it stands and never goes through the formatter, so
        // braces in it cannot raise a format error.
        if (!line->Parm.IsEmpty()) {
            try {
                // The span passed to FormatAll only points at these strings, so they need a named
                // vector that lives through the call.
                const std::vector<std::string> values(line->Parm.begin(), line->Parm.end());
                text = FormatAll(text, std::span<const std::string>(values));
            } catch (const FormatError& error) {
                Log::Error(Format("The record line {0} does not take its values: {1}", line->Id,
                                  error.what()));
                continue;
            }
        }
        content += text;
        if (i != record.datas.Count() - 1) {
            content += "\n";
        }
    }
    return content;
}

// The order matters: the fitters size themselves by the text that ShowRecord has just set, and the
// row announces its new size only after that.
void EnemyRecordListItem::SetData(const Ref<ForeignRecordData>& record, int) {
    recordData = record;
    ShowRecord();
    for (const Handle<UIContentHeightFitter>& fitter : contentFitters) {
        if (fitter) {
            fitter->SetHeight();
        }
    }
    ChangeItemSize();
}

void EnemyRecordListItem::ShowRecord() {
    if (!recordData) {
        return;
    }
    // A time beyond any date shows no clock, and the record's lines all the same.
    std::string time;
    try {
        time = DateTimeUtils::ToMilliDateTimeStrFormat(recordData->time, "HH:mm:ss");
    } catch (const RangeError&) {
        Log::Error("The server sent a record of the counter-attack at no time: {0}",
                   recordData->time);
    }
    // A record at 14:05:09 is headed by the label in brackets and then 14:05:09; with no valid
    // time, the brackets stand alone.
    infoType->SetText("[" + GetTypeName() + "] " + time);
    infoContent->SetText(Content(*recordData));
}

void EnemyRecordListView::ShowData(const List<Ref<ForeignRecordData>>& records) {
    UpdateList(records);
}

void EnemyRecordListView::UpdateList(const List<Ref<ForeignRecordData>>& records) {
    // The records are stored before the count is set, because SetItemData reads them from this
    // list by index as rows are filled.
    lists = records;
    SetCount(lists.Count(), false);
    Refresh();
}

// For an empty list the index would be -1; it is raised to 0.
void EnemyRecordListView::JumpToLastList() { ScrollTo(std::max(0, lists.Count() - 1)); }

// An index outside the stored records, or a row without the record component, leaves the row
// untouched.
void EnemyRecordListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<EnemyRecordListItem> item = row->node()->GetComponent<EnemyRecordListItem>();
        item && index >= 0 && index < lists.Count()) {
        item->SetData(lists[index], index);
    }
}

// The toggle starts the progress forwards or backwards through ShowListContent, and each progress
// update then moves the panel through Slide.
void EnemyRecordView::Awake() {
    toggle->onValueChanged.Add(this, &EnemyRecordView::ShowListContent);
    progress->OnProgressUpdate.Add(this, &EnemyRecordView::Slide);
}

void EnemyRecordView::Slide(float unfolded) {
    if (!home_) {
        // Home is taken once, before the first shift. Read again on a later call, it would already
        // include a shift, and the panel would drift.
        home_ = node()->AnchoredPosition();
    }
    const float width = content->Size().x;
    node()->SetAnchoredPosition(*home_ +
                                Vector2(width * (1 - std::clamp(unfolded, 0.0F, 1.0F)), 0));
}

// This only subscribes to later changes; the first filling comes from Show, which LoadMap calls
// once the map is up.
void EnemyRecordView::OnEnable() {
    if (const Handle<ForeignMnager> manager = FindManager<ForeignMnager>()) {
        Listen(manager->OnRecordChange, &EnemyRecordView::UpdateList);
    }
}

void EnemyRecordView::Show() { UpdateList(); }

void EnemyRecordView::UpdateList() {
    const Handle<ForeignMnager> manager = FindManager<ForeignMnager>();
    // Without a manager the list is emptied, so no old records stay on view.
    listView->UpdateList(manager ? manager->records : List<Ref<ForeignRecordData>>{});
}

void EnemyRecordView::ShowListContent(bool on) {
    // A negative x scale mirrors the arrow, so one picture serves both directions.
    arrow->SetLocalScale(Vector3(on ? -1.0F : 1.0F, 1, 1));
    if (on) {
        progress->Trigger();
    } else {
        progress->ReverseTrigger();
    }
}

// --- the window ---

void EnemyMapWindow::DoEnable() {
    Listen(data.closeBtn->onClick, &EnemyMapWindow::CloseBtn);
    ForeignMnager& manager = Manager<ForeignMnager>();
    Listen(manager.OnLandChange, &EnemyMapWindow::UpdatePoint);
    Listen(manager.OnLandsChange, &EnemyMapWindow::UpdatePoints);
    // Quit waits for the player to confirm, so the handler starts it and returns at once.
    manager.OnWKQuit.Add(WhileEnabled(), [this] { Quit(); });
    // What came while the map lay hidden under another window: the action points read as the
    // server last gave them, as the end's reason does.
    ActionCount();
}

void EnemyMapWindow::OnDestroy() {
    // Should LoadMap resume after this, it finds mapImage empty and stops before it touches the
    // other widgets.
    data = {};
    UIUtils::Unload2DMap();
    WindowBase::OnDestroy();
}

Task<> EnemyMapWindow::ShowMap(int id, bool reconnect) {
    // A window shown again must start with no march and no quit behind it; a leftover isLine would
    // make OnMove refuse each move.
    isLine = false;
    quitting_ = false;
    quitRefused_ = false;
    define = ToWokouDefine.FromServer("an invasion", id);
    fgDefine = ToWokouFGDefine.FromServer("a counter-attack", id);
    const ForeignMnager& manager = Manager<ForeignMnager>();
    mapData = fgDefine ? manager.enemyData->maps.GetOr(fgDefine->mapId) : nullptr;
    points.Clear();
    // With either row or the map missing, the window stays open without lands, and points is
    // already empty.
    if (!define || !mapData) {
        Log::Error(Format("The counter-attack of event {0} has no map to show", id));
        co_return;
    }
    for (const Ref<FamousData::FamousPointData>& point : mapData->points) {
        points.Set(point->id, point);
    }
    co_await PrepareEffect();
    co_await LoadMap(mapData->mapName, reconnect);
}

// Finds the two effects under this window and hides them. Either may be absent, and the result is
// true in both cases.
Task<bool> EnemyMapWindow::PrepareEffect() {
    soldAround = AC_UI::GetAssetFromUI<Node>("SoldAround", node());
    soldAttack = AC_UI::GetAssetFromUI<Node>("SoldAttack", node());
    for (const Handle<Node>& effect : {soldAround, soldAttack}) {
        if (effect) {
            effect->SetActive(false);
        }
    }
    co_return true;
}

// Old items go back to the pool before the new map loads. CreatePoints has to run before
// CenterContent, which centres on the item that CreatePoints selected. The name is taken by value,
// so the coroutine owns it across the wait.
Task<> EnemyMapWindow::LoadMap(std::string mapName, bool reconnect) {
    ClearMapItems();
    co_await UIUtils::Load2DMap(mapName, false);
    if (!data.mapImage) {
        co_return;
    }
    data.mapImage->SetTexture(UIUtils::Get2DMapTexture(MapTextureWidth, MapTextureHeight));
    CreatePoints(reconnect);
    CenterContent();
    SetInfo();
    ActionCount();
    data.recordView->Show();
    // The fog is worked out from the content's size and the items' positions, so it waits until
    // the frame that placed them has ended.
    co_await Wait::EndOfFrame(node());
    SetFog();
}

void EnemyMapWindow::CreatePoints(bool reconnect) {
    ForeignMnager& manager = Manager<ForeignMnager>();
    maps = define ? ToWokouFGMapListDefine(define->id) : List<Ref<WokouFGMapDefine>>{};
    for (const Ref<WokouFGMapDefine>& row : maps) {
        const Ref<EnemyLandData> land = manager.landDatas.GetOr(row->landId);
        const Ref<FamousData::FamousPointData> point = land ? land->pointData() : nullptr;
        if (!point) {
            Log::Error("据点{0}没有point 信息！", row->landId);
            return;
        }
        // Tested before an item is taken from the pool, so a repeated land uses none up.
        if (lists.ContainsKey(row->landId)) {
            Log::Error(Format("The counter-attack map holds land {0} twice", row->landId));
            return;
        }
        const Handle<EnemyCityItem> item = GetPoolItem({point->x, point->y});
        lists.Add(row->landId, item);
        item->ShowPointData(land, {this, &EnemyMapWindow::OnSelect}, reconnect);
        // The army's land becomes the start of the next march and the current selection. OnSelect
        // shows no move button there, since the army already stands on it.
        if (row->landId == manager.currentLandID) {
            lastSelectItem = item;
            OnSelect(item);
        }
    }
}

// Reuses the item that has waited longest, which ClearMapItems had switched off, and builds a new
// one only when the pool is empty. The position is set in both cases, because a pooled item still
// has its former place.
Handle<EnemyCityItem> EnemyMapWindow::GetPoolItem(Vector2 position) {
    Handle<EnemyCityItem> item;
    if (!pools.IsEmpty()) {
        item = pools[0];
        pools.RemoveAt(0);
        item->node()->SetActive(true);
    } else {
        item = CreateItem();
    }
    item->node()->SetAnchoredPosition(position);
    return item;
}

Handle<EnemyCityItem> EnemyMapWindow::CreateItem() {
    const Handle<Node> copy = Instantiate(data.itemTemplate, data.itemParent);
    copy->SetActive(true);
    copy->SetLocalScale(1);
    copy->SetLocalRotation(Quaternion(1, 0, 0, 0));
    return copy->GetOrAddComponent<EnemyCityItem>();
}

// Hides the items and keeps them for the next map instead of destroying them; entries whose item
// is gone are dropped.
void EnemyMapWindow::ClearMapItems() {
    for (const auto& [id, item] : lists) {
        if (item) {
            item->node()->SetActive(false);
            pools.Add(item);
        }
    }
    lists.Clear();
}

// Positions count from the content's centre with y upwards, while the fog counts from the top
// left. On content of 2000 by 1800, the position (500, 450) gives 1500/2000 = 0.75, 450/1800 =
// 0.25 and a size of 600/1800, cut to 0.333.
Vector3 EnemyMapWindow::FogZone(Vector2 position, Vector2 contentSize) {
    const float w = contentSize.x;
    const float h = contentSize.y;
    // Content that has no size yet would cause a division by zero, so it yields a zero zone.
    if (w <= 0 || h <= 0) {
        return Vector3(0);
    }
    return {Cut((position.x + w * 0.5F) / w), Cut((h * 0.5F - position.y) / h), Cut(Radius / h)};
}

// Builds the whole set of clear zones anew from the items on the map, so a land that is no longer
// visible loses its zone.
void EnemyMapWindow::SetFog() {
    const ForeignMnager& manager = Manager<ForeignMnager>();
    const Vector2 size = data.content->Size();
    List<Vector3> zones;
    for (const auto& [id, item] : lists) {
        if (!item || !item->landData) {
            continue;
        }
        const Ref<WokouFGMapDefine> row = item->landData->define();
        // The army's own land is cleared whatever IsLandVisible says of it.
        const bool here = row && row->landId == manager.currentLandID;
        if (here || ForeignMnager::IsLandVisible(item->landData)) {
            zones.Add(FogZone(item->node()->AnchoredPosition(), size));
        }
    }
    data.fog->Set(zones);
}

void EnemyMapWindow::UpdatePoint(const Ref<EnemyLandData>& land) {
    const Ref<WokouFGMapDefine> row = land ? land->define() : nullptr;
    const Handle<EnemyCityItem>* item = row ? lists.Find(row->landId) : nullptr;
    // Find gives null for a land that is not on the map, and a found entry may still hold an item
    // that is gone; both end here.
    if (!item || !*item) {
        Log::Warning(
            Format("The counter-attack map shows no item for land {0}", row ? row->landId : 0));
        return;
    }
    (*item)->UpdatePoint(land);
    SetFog();
    ActionCount();
}

void EnemyMapWindow::UpdatePoints() {
    SetFog();
    const ForeignMnager& manager = Manager<ForeignMnager>();
    // Goes by the items on the map, so a land of the manager without an item is passed over
    // silently, where UpdatePoint would warn.
    for (const auto& [id, item] : lists) {
        if (const Ref<EnemyLandData> land = manager.landDatas.GetOr(id); item && land) {
            item->UpdatePoint(land);
        }
    }
    ActionCount();
}

void EnemyMapWindow::ActionCount() {
    // Until the server has sent a state, the label keeps its text. An energy below zero is shown
    // as 0.
    if (const Ref<wire::SC_WKFGins>& state = Manager<ForeignMnager>().ReInfos) {
        data.successCondition->SetText(
            Localized(Texts::EnemyMapEnergy, std::max(0, state->energy)));
    }
}

void EnemyMapWindow::SetInfo() {
    data.title->SetText(Localized(Texts::EnemyMapTitle, define ? Localized(define->nameId) : ""));
}

void EnemyMapWindow::StartCountDown() {
    const Ref<wire::SC_WKFGins>& state = Manager<ForeignMnager>().ReInfos;
    if (!state || !data.countDown) {
        return;
    }
    data.countDown->SetTimeWithTarMilliTimestamp(
        state->endTime,
        {this, [this](std::int64_t left) {
             // The remaining time is 64-bit and the formatter is given an int, so it is clamped
             // before the cast: a negative value becomes 0, and anything past about 24.8 days is
             // held there. 90500 milliseconds become 90 seconds.
             const int milliseconds = static_cast<int>(
                 std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
             data.timeTxt->SetText(UIUtils::ToTimespanFormatStrInShort(milliseconds / 1000, false));
         }});
}

void EnemyMapWindow::SetCityInMiddleOfScreen(const Handle<EnemyCityItem>& item) {
    if (item) {
        data.cameraManager->CenterToSelected(item->node(), true, true);
    }
}

// Choosing another item moves the selection; choosing the same one toggles it. A second tap on a
// land therefore hides the buttons, and a third shows them again, because currentSelectItem keeps
// the item even when it is deselected.
void EnemyMapWindow::OnSelect(const Handle<EnemyCityItem>& item) {
    bool deselected = false;
    if (item == currentSelectItem) {
        deselected = item->Select;
        item->SetSelected(!item->Select);
    } else {
        item->SetSelected(true);
        // This relies on currentSelectItem still naming the previous item; it is replaced only at
        // the end of the method.
        UnSelectLast();
    }
    const Ref<WokouFGMapDefine> row = item->landData ? item->landData->define() : nullptr;
    if (deselected || (row && row->landId == Manager<ForeignMnager>().currentLandID)) {
        data.btns->HideBtns();
    } else {
        ShowBtns(item);
    }
    currentSelectItem = item;
}

void EnemyMapWindow::UnSelectLast() {
    if (currentSelectItem) {
        currentSelectItem->SetSelected(false);
    }
}

void EnemyMapWindow::ShowBtns(const Handle<EnemyCityItem>& item) {
    data.btns->SetBtns({EnemyMapBtns::Move}, item->GetBtnParent(), {this, &EnemyMapWindow::OnMove});
}

void EnemyMapWindow::OnMove() {
    // Both refusals come before anything changes, so the selection and its buttons stay for
    // another try.
    if (isLine) {
        UIUtils::SimpleTips(Localized(Texts::EnemyMapMarching));
        return;
    }
    if (!ForeignRound::CanMove()) {
        UIUtils::SimpleTips(Localized(Texts::EnemyMapPaused));
        return;
    }
    data.btns->HideBtns();
    MoveClick(currentSelectItem);
}

void EnemyMapWindow::MoveClick(const Handle<EnemyCityItem>& item) {
    data.line->node()->SetActive(true);
    ShowLine(item);
}

// A march needs both ends: without the army's land, or a target, nothing starts and the next move
// may be tried.
void EnemyMapWindow::ShowLine(const Handle<EnemyCityItem>& end) {
    if (!lastSelectItem || !end || !lastSelectItem->landData || !end->landData) {
        Log::Warning("The counter-attack map shows no land of the army to march from");
        isLine = false;
        return;
    }
    isLine = true;
    // The end refers to currentSelectItem when it comes from OnMove, and another tap can change
    // that during the march. The lambda copies the handle, so the request still names the land
    // that was picked.
    data.line->ShowData(lastSelectItem->landData, end->landData, TimeCD,
                        {this, [this, end] {
                             data.line->node()->SetActive(false);
                             data.btns->HideBtns();
                             QuestToRemote(end);
                         }});
}

Task<> EnemyMapWindow::QuestToRemote(Handle<EnemyCityItem> item) {
    const Ref<WokouFGMapDefine> row = item && item->landData ? item->landData->define() : nullptr;
    // Without a row no request is sent and the move counts as failed.
    const bool moved = row && co_await Manager<ForeignMnager>().FGMove(row->landId);
    // The item is tested again because it may have been destroyed during the wait. The start of
    // the next march changes only once the server has accepted this one.
    if (moved && item) {
        lastSelectItem = item;
        SetCityInMiddleOfScreen(item);
    }
    // Cleared after a refusal as well; otherwise OnMove would go on reporting a march under way.
    isLine = false;
}

// A land counts as shown when its own state is not 0, or when it lies within 300 of a land whose
// state is not 0. With such a land at (0, 0), one at (180, 240) is exactly 300 away and shows; one
// at (200, 240) is about 312 away and does not.
bool EnemyMapWindow::GetItemIsShow(const Ref<EnemyLandData>& land) const {
    const Ref<FamousData::FamousPointData> at = land ? land->pointData() : nullptr;
    for (const auto& [id, each] : Manager<ForeignMnager>().landDatas) {
        if (!each || !each->landInfo || each->landInfo->state == 0) {
            continue;
        }
        if (each == land) {
            return true;
        }
        const Ref<FamousData::FamousPointData> point = each->pointData();
        if (at && point && glm::length(Vector2(point->x - at->x, point->y - at->y)) <= 300) {
            return true;
        }
    }
    return false;
}

void EnemyMapWindow::CloseBtn() {
    UIUtils::MsgWindowAsk(Localized(Texts::EnemyMapQuitAsk), {this, [this] { QuitMap(); }});
}

// While a quit awaits its answer the key does nothing, so the question is not asked over a pending
// request.
void EnemyMapWindow::CloseByBackKey() {
    if (quitRefused_) {
        FinishWindow();
    } else if (!quitting_) {
        CloseBtn();
    }
}

Task<> EnemyMapWindow::QuitMap() {
    // The window can be destroyed during the wait. The handle then tests empty, and no member may
    // be touched before that test.
    const Handle<EnemyMapWindow> self = this;
    quitting_ = true;
    const bool left = co_await Manager<ForeignMnager>().Quit();
    if (!self) {
        co_return;
    }
    quitting_ = false;
    if (!left) {
        // The window stays open after a refusal, and the flag lets the next back key close it
        // without the server; ShowMap resets it.
        quitRefused_ = true;
        co_return;
    }
    isLine = false;
    FinishWindow();
}

// The order decides when several reasons hold: with no energy left and the time over as well, the
// energy is named. An end time equal to now already counts as over.
std::string EnemyMapWindow::EndReason(const Ref<wire::SC_WKFGins>& state, std::int64_t now) {
    if (!state) {
        return Localized(Texts::EnemyMapEnded);
    }
    if (state->energy <= 0) {
        return Localized(Texts::EnemyMapNoEnergy);
    }
    if (state->endTime - now <= 0) {
        return Localized(Texts::EnemyMapTimeUp);
    }
    return Localized(Texts::EnemyMapEnded);
}

// The reason is fixed before the message opens, from the state at that moment. Confirming closes
// the window without another request, unlike QuitMap, since here the stage has already ended.
Task<> EnemyMapWindow::Quit() {
    const std::string reason =
        EndReason(Manager<ForeignMnager>().ReInfos, UIUtils::ClientTimeMillisecond());
    co_await UIUtils::MsgWindowConfirm(Localized(Texts::EnemyMapEnd, reason), {this, [this] {
                                                                                   isLine = false;
                                                                                   FinishWindow();
                                                                               }});
}

void UIUtils::BackToEnemyMapWindow(bool reconnect) {
    if (const Handle<EnemyMapWindow> window = UIManager::Instance().OpenWindow<EnemyMapWindow>()) {
        // The loading runs on by itself, so the caller gets control back before the map is ready.
        window->ShowMap(Manager<ForeignMnager>().wdID, reconnect);
    }
}

namespace {

// After a reconnection the lord is still in a counter-attack: its map opens over the city, once
// the city's scene has opened its own window, which it opens over whatever stood before.
Task<> ReopenCounterAttack() {
    const Handle<ForeignMnager> manager = FindManager<ForeignMnager>();
    if (!manager || !manager->needReconnect) {
        co_return;
    }
    co_await Wait::Until(Unowned([] { return static_cast<bool>(MyCityUIInterface::Instance()); }));
    co_await Wait::NextFrame();
    // Everything is checked again, because during the waits the manager, the flag or the scene may
    // have changed.
    if (const Handle<ForeignMnager> now = FindManager<ForeignMnager>();
        now && now->needReconnect && SceneDirector::Instance().IsInCityScene()) {
        // Cleared only when the map is really opened: a player who has left the city keeps the
        // flag, and the next entry tries again, while later entries do not open the map twice.
        now->needReconnect = false;
        UIUtils::BackToEnemyMapWindow(true);
    }
}

// Started, not awaited: the city's scene comes up meanwhile.
R47_SCENE_ENTER(MyCity, 20) {
    ReopenCounterAttack();
    co_return;
}

}  // namespace

}  // namespace r47
