/*
 * Shows a list of beauties and the details of the selected one in three modes: the whole table, a
 * city's list, or the prisoners. The static openers fetch server data where needed and hand the
 * mode to Show, which resets the state and calls Refresh; a click in the list changes the
 * selection and refreshes again. The model follows separately: ShowNameAndMod only sets toShowId,
 * and Update starts LoadModel once that differs from ShowedId. Tasks that use the window after
 * waiting first check a handle to it, since it may have been closed meanwhile.
 */
#include "game/harem/windows/harem_beauty_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/hero_head.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_manager.h"
#include "game/harem/harem_scene_bind.h"
#include "game/harem/harem_talk.h"
#include "game/harem/windows/harem_give_gift_window.h"
#include "game/harem/windows/select_harem_window.h"
#include "texts/harem.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(HaremBeautyHead, Component, Fields(headImage, bgImage, nameTxt));
R47_COMPONENT(HaremBreautyLeftListItem, UIGridItemBase, Fields(head, palaceNameTxt, selectedObj),
              Methods(OnClick));
R47_COMPONENT(HaremBeautyProptyItem, UIGridItemBase, Fields(propName, propNum, addBtn),
              Methods(OnAddClick));
R47_COMPONENT(HaremBeautyWindow, WindowBase,
              Fields(leftListView, renderTextureTool, onlySymble, onlySymble2, beautyNameTxt,
                     beautyDecTxt, ownerTxt, propGrid, cefengBtn, bianchuBtn, saveBtn, saveGoldBtn,
                     saveBtnTxt, saveGoldBtnTxt, slaveBtn, slaveGoldBtn, slaveBtnTxt,
                     slaveGoldBtnTxt, releaseBtn, talk, helpBeauty, helpSlave),
              Methods(OnCefengClick, OnFeichuClick, OnSave, OnGoldSave, OnSlave, OnGoldSlave,
                      OnReleaseSalve, OnClose));

using namespace TabtoyLoaderExtension;

namespace {

Handle<HaremManager> Harem() { return FindManager<HaremManager>(); }

// "{0}x{1}" for each pair of the price, joined by ",".
std::string PriceText(int operId) {
    // Each pair in consume holds an item id in x and its amount in y. An operation without a row
    // gives an empty text.
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(operId);
    List<std::string> parts;
    if (oper) {
        for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(oper->consume)) {
            parts.Add(Format("{0}x{1}", ItemNameWithColor(ToItemDefine.Find(pair.x)), pair.y));
        }
    }
    return Join(",", parts);
}

// Looks up the value stored under a key in x. An absent key counts as 0, so an attribute row can
// be shown even when the data has no entry for it.
int ValueOf(const List<IntPair>& values, int key) {
    const int index = values.FindIndex([&](const IntPair& pair) { return pair.x == key; });
    return index >= 0 ? values[index].y : 0;
}

}  // namespace

// --- the openers ---

Task<> HaremBeautyWindow::AskAndOpenHarenBeauty(bool forCeFeng, int forCefengHousId) {
    // The window opens only after the answer has arrived, so its first Refresh already works on
    // current data. The -1 passed as selection lets RefreshBeauty pick the first row.
    const Handle<HaremManager> harem = Harem();
    if (!harem || !co_await harem->AskHarem()) {
        co_return;
    }
    if (const Handle<HaremBeautyWindow> window =
            UIManager::Instance().OpenWindow<HaremBeautyWindow>()) {
        window->Show(forCeFeng, -1, forCefengHousId, false, nullptr, false, {});
    }
}

Task<Ref<wire::SC_HaremEnterPrison>> HaremBeautyWindow::AskHaremSlaves() {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        co_return nullptr;
    }
    co_return co_await harem->AskHaremSlaves();
}

Task<> HaremBeautyWindow::AskAndOpenHarenSlaves() {
    const Ref<wire::SC_HaremEnterPrison> prison = co_await AskHaremSlaves();
    // A failed request and an empty prison end alike, with the tip and without a window.
    if (!prison || prison->prisons.IsEmpty()) {
        ShowEmptySlave();
        co_return;
    }
    if (const Handle<HaremBeautyWindow> window =
            UIManager::Instance().OpenWindow<HaremBeautyWindow>()) {
        window->Show(false, -1, 0, true, prison, false, {});
    }
}

void HaremBeautyWindow::ShowEmptySlave() {
    UIUtils::SimpleTips(Localized(Texts::HaremPrisonEmpty));
}

void HaremBeautyWindow::OpenCityBeauties(List<int> beauties) {
    if (const Handle<HaremBeautyWindow> window =
            UIManager::Instance().OpenWindow<HaremBeautyWindow>()) {
        window->Show(false, -1, 0, false, nullptr, true, std::move(beauties));
    }
}

// The one entry point for all modes. Everything left from an earlier showing is overwritten before
// Refresh reads it; slave takes precedence over fromCity there. A selectedId that the list does
// not hold, such as -1, is replaced by the first entry.
void HaremBeautyWindow::Show(bool forCefeng, int selectedId, int houseId, bool slave,
                             Ref<wire::SC_HaremEnterPrison> prison, bool fromCity,
                             List<int> beauties) {
    forCeFeng = forCefeng;
    forCefengHouseId = houseId;
    isSlave = slave;
    slaveData = std::move(prison);
    isfromCity = fromCity;
    beautyList = std::move(beauties);
    propGrid->SetCount(0);
    selctedId = selectedId;
    toShowId = -1;
    // Forgetting the last loaded id makes Update load the model again, even if the same beauty
    // ends up selected.
    ShowedId = -1;
    isShowingMod = false;
    // Without this, SetBeauty could compare with values kept from the previous showing and play a
    // reaction as the window opens.
    talk->Clear();
    Refresh();
}

Task<> HaremBeautyWindow::AskAndShow(bool forCeng, int id) {
    const Handle<HaremBeautyWindow> self = this;
    const Handle<HaremManager> harem = Harem();
    // The order of the conditions matters: self is tested after the wait, when the window may be
    // gone.
    if (harem && co_await harem->AskHarem() && self) {
        self->Show(forCeng, id, 0, false, nullptr, false, {});
    }
}

// Ignores the parameters and shows the lord's own list with no house to fill and nothing
// preselected.
void HaremBeautyWindow::DynamicCall(const List<std::string>&) { AskAndShow(false, -1); }

void HaremBeautyWindow::DoEnable() {
    if (const Handle<HaremManager> harem = Harem()) {
        // Redraws in whichever mode is active. In prison mode this uses the slaveData already
        // held; new prisoners are fetched only by AskAndRefreshSlave.
        Listen(harem->OnHaremHaveChanged, &HaremBeautyWindow::Refresh);
    }
}

// --- what is shown ---

void HaremBeautyWindow::ShowTitle() {
    // The title is found by node name, so renaming titleBar or title in the layout would leave the
    // caption unchanged without an error.
    const Handle<Node> bar = node()->FindDescendant("titleBar");
    const Handle<Node> title = bar ? bar->FindDescendant("title") : nullptr;
    if (const Handle<Label> label = title ? title->GetComponent<Label>() : nullptr) {
        label->SetText(Localized(isSlave      ? Texts::HaremPrisonTitle
                                 : isfromCity ? Texts::HaremCityBeauties
                                              : Texts::HaremBeautiesTitle));
    }
}

void HaremBeautyWindow::Refresh() {
    ShowTitle();
    helpBeauty->SetActive(false);
    helpSlave->SetActive(false);
    if (isSlave) {
        RefreshSlave();
        helpSlave->SetActive(true);
    } else if (isfromCity) {
        RefreshCityBeautyList();
    } else {
        RefreshBeauty();
        helpBeauty->SetActive(true);
    }
    // Looked up only now because the branches above may have replaced selctedId with the first
    // entry or with the chosen prisoner's model.
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(selctedId);
    onlySymble->SetActive(row && row->only == 1);
    onlySymble2->SetActive(row && row->only == 1);
}

// Ranks a beauty for the list, higher first: 11000 for an own beauty in a house, 1000 for an own
// one without, 0 for the rest, each less the sort value of the table. With sort 5 the three cases
// give 10995, 995 and -5. The groups stay apart only while the sort values differ by less than the
// gaps between them.
int HaremBeautyWindow::SortScore(int id) {
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(id);
    const int sort = row ? row->sort : 0;
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(id);
    if (!mine) {
        return -sort;
    }
    return (mine->houseId >= 1 ? 11000 : 1000) - sort;
}

void HaremBeautyWindow::RefreshBeauty() {
    List<Ref<HaremBeautyDefine>> rows = TabtoyLoader::Config().HaremBeauty;
    rows.SortBy([](const Ref<HaremBeautyDefine>& row) { return -SortScore(row->id); });
    // Settles the selection before anything is drawn, as the name, the list highlight, the bubble
    // and the attributes below all read selctedId.
    if (!rows.Exists([&](const auto& row) { return row->id == selctedId; }) && !rows.IsEmpty()) {
        selctedId = rows.First()->id;
    }
    ShowNameAndMod();
    FillList(rows.Select([](const Ref<HaremBeautyDefine>& row) { return row->id; }));
    talk->SetBeauty(selctedId);
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(selctedId);
    // An own beauty with isSex 0 is at the lord's disposal; with 1 she is held captive, as the
    // caption in SetData shows. Only a free one gets the add buttons and the house buttons, and
    // only a captive one the rescue buttons.
    const bool free = mine && mine->isSex == 0;
    FillProps(mine ? HaremFunction::GetPropsOfHaremBeauty(mine)
                   : HaremFunction::GetBasePropsOfHaremBeauty(ToHaremBeautyDefine.Find(selctedId)),
              free);
    HideButtons();
    if (free) {
        // Exactly one of the two shows, depending on whether she already has a house: houseId 3
        // shows bianchuBtn, houseId 0 shows cefengBtn.
        bianchuBtn->SetActive(mine->houseId > 0);
        cefengBtn->SetActive(mine->houseId < 1);
    } else if (mine && mine->isSex == 1) {
        // Both rescue buttons draw on the same count, so an attempt made with either lowers the
        // number on both.
        const int used = GetOperNum(HaremManager::HelpOper, mine->operInfo);
        SetOperButton(saveBtn, saveBtnTxt, HaremManager::HelpOper, used);
        SetOperButton(saveGoldBtn, saveGoldBtnTxt, HaremManager::HelpOper, used);
    }
}

void HaremBeautyWindow::RefreshCityBeautyList() {
    if (!beautyList.Contains(selctedId) && !beautyList.IsEmpty()) {
        selctedId = beautyList.First();
    }
    ShowNameAndMod();
    FillList(beautyList);
    talk->SetBeauty(selctedId);
    // A city's beauties are only on view: base attributes, no add buttons, and every action button
    // hidden.
    FillProps(HaremFunction::GetBasePropsOfHaremBeauty(ToHaremBeautyDefine.Find(selctedId)), false);
    HideButtons();
}

void HaremBeautyWindow::RefreshSlave() {
    // Also closes the window once the last prisoner has gone, since AskAndRefreshSlave stores the
    // empty answer and then calls this method.
    if (!slaveData || slaveData->prisons.IsEmpty()) {
        FinishWindow();
        return;
    }
    // Rebuilt on each refresh, so entries of prisoners no longer held cannot be found by Slave or
    // ReleaseTask.
    HaremPrisonInfoDic.Clear();
    for (const Ref<wire::HaremPrisonInfo>& entry : slaveData->prisons) {
        HaremPrisonInfoDic.Set(entry->id, entry);
    }
    // The selection is kept by prisoner id and not by modelId, so two prisoners of the same model
    // stay distinct. If the selected one has left, the first takes over.
    if (!HaremPrisonInfoDic.ContainsKey(selctedSlaveId)) {
        selctedSlaveId = slaveData->prisons.First()->id;
    }
    const Ref<wire::HaremPrisonInfo> chosen = HaremPrisonInfoDic[selctedSlaveId];
    const List<Ref<wire::HaremPrisonInfo>> entries = slaveData->prisons;
    const Handle<HaremBeautyWindow> self = this;
    leftListView->SetCount(
        entries.Count(), Unowned([self, entries](const Handle<UIGridItemBase>& cell, int index) {
            if (const Handle<HaremBreautyLeftListItem> item = cell.As<HaremBreautyLeftListItem>()) {
                item->window = self;
                item->SetData(entries[index]->modelId, entries[index]);
            }
        }));
    // Carries the chosen prisoner's model over into the common selection, which ShowNameAndMod,
    // FillProps and the prison operations use.
    selctedId = chosen->modelId;
    ShowNameAndMod();
    FillProps(chosen->props.Select(
                  [](const Ref<wire::HaremKV>& prop) { return IntPair{prop->key, prop->vue}; }),
              false);
    HideButtons();
    releaseBtn->SetActive(true);
    const int used = GetOperNum(HaremManager::EnticeOper, chosen->operInfo);
    SetOperButton(slaveBtn, slaveBtnTxt, HaremManager::EnticeOper, used);
    SetOperButton(slaveGoldBtn, slaveGoldBtnTxt, HaremManager::EnticeOper, used);
}

void HaremBeautyWindow::FillList(const List<int>& beauties) {
    const Handle<HaremBeautyWindow> self = this;
    leftListView->SetCount(
        beauties.Count(), Unowned([self, beauties](const Handle<UIGridItemBase>& cell, int index) {
            if (const Handle<HaremBreautyLeftListItem> item = cell.As<HaremBreautyLeftListItem>()) {
                // Must be set before SetData, which reads the mode and the selection from the
                // window.
                item->window = self;
                item->SetData(beauties[index], nullptr);
            }
        }));
}

void HaremBeautyWindow::FillProps(const List<IntPair>& values, bool addButtons) {
    // Each row receives the beauty selected at this moment, so its add button goes on acting for
    // her and not for a later selection.
    const int beauty = selctedId;
    const List<int> props = ShowProps();
    propGrid->SetCount(
        props.Count(),
        Unowned([beauty, props, values, addButtons](const Handle<UIGridItemBase>& cell, int index) {
            if (const Handle<HaremBeautyProptyItem> row = cell.As<HaremBeautyProptyItem>()) {
                row->Show(beauty, props[index], ValueOf(values, props[index]), addButtons);
            }
        }));
}

// Every refresh starts from all buttons hidden and then shows those of its mode, so no branch has
// to undo what another one showed.
void HaremBeautyWindow::HideButtons() {
    for (const Handle<Button>& button :
         {cefengBtn, bianchuBtn, saveBtn, saveGoldBtn, slaveBtn, slaveGoldBtn, releaseBtn}) {
        button->SetActive(false);
    }
}

void HaremBeautyWindow::SetOperButton(const Handle<Button>& button, const Handle<Label>& text,
                                      int operId, int used) {
    button->SetActive(true);
    text->SetText(GetOperNumString(operId, used));
    button->SetInteractable(IsOperEnough(operId, used));
}

void HaremBeautyWindow::ShowNameAndMod() {
    // Only a request: Update compares it with ShowedId and starts the load when no other is
    // running.
    toShowId = selctedId;
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(selctedId);
    beautyNameTxt->SetText(HaremFunction::GetColoredNameOfBeuty(row));
    beautyDecTxt->SetText(row ? LanguageManager::ToLanguage(row->story) : std::string());
    // The owner's name comes from data and is shown literally, so characters in it that look like
    // markup are not read as formatting.
    ownerTxt->SetRichText(false);
    ownerTxt->SetText({});
    if (const Handle<HaremManager> harem = Harem()) {
        if (const Ref<wire::HaremOnlyInfo>* owner = harem->beautyOnlyDic.Find(selctedId)) {
            ownerTxt->SetText((*owner)->ownName);
        }
    }
    // The caption goes with the name of the owner, which only a unique beauty has.
    ownerTxt->node()->Parent()->SetActive(!ownerTxt->Text().empty());
}

void HaremBeautyWindow::Update() {
    // One load at a time. If the selection moves from beauty 7 to 9 while 7 is loading, LoadModel
    // finishes with ShowedId 7, and the next Update sees the difference and loads 9.
    if (!isShowingMod && toShowId != ShowedId) {
        LoadModel(toShowId);
    }
}

Task<> HaremBeautyWindow::LoadModel(int id) {
    // The bubble must let go of the old model before it is replaced. Until a new role is set it
    // speaks no idle lines, and a reaction lasts its fixed time.
    talk->role = nullptr;
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(id);
    if (!row) {
        // Marked as shown although there is nothing to load; otherwise Update would try the same
        // id again in every frame.
        ShowedId = id;
        co_return;
    }
    const Handle<HaremBeautyWindow> self = this;
    isShowingMod = true;
    const Handle<Node> model =
        co_await renderTextureTool->SetModelAsync(row->model, 1.0F, false, false);
    if (!self) {
        co_return;
    }
    isShowingMod = false;
    // Set even when no model came back, so a failed load is not repeated until another beauty is
    // selected or the window is shown anew.
    ShowedId = id;
    if (model) {
        Handle<HaremBeautyCharacter> character = model->GetComponent<HaremBeautyCharacter>();
        // The component is added only when missing, so a model that already carries one keeps it.
        if (!character) {
            character = model->AddComponent<HaremBeautyCharacter>();
        }
        talk->role = character;
    }
}

void HaremBeautyWindow::Selcetd(int beautyId) {
    selctedId = beautyId;
    Refresh();
}

void HaremBeautyWindow::SelcetSlave(std::int64_t slaveId) {
    selctedSlaveId = slaveId;
    Refresh();
}

int HaremBeautyWindow::GetOperNum(int operId, const List<Ref<wire::HaremKV>>& opers) {
    const Ref<wire::HaremKV> pair =
        opers.Find([&](const Ref<wire::HaremKV>& entry) { return entry && entry->key == operId; });
    // No entry for the operation means that it has not been used yet.
    return pair ? pair->vue : 0;
}

std::string HaremBeautyWindow::GetOperNumString(int operId, int usedNum) {
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(operId);
    const int count = oper ? oper->count : 0;
    // Remaining over total: a count of 5 with 2 used gives "3/5", and with 7 used "0/5" because
    // the remainder is held at zero. Without a table row the text is "0/0", and IsOperEnough keeps
    // the button disabled.
    return Format("{0}/{1}", std::max(count - usedNum, 0), count);
}

bool HaremBeautyWindow::IsOperEnough(int operId, int usedNum) {
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(operId);
    return oper && oper->count - usedNum > 0;
}

// --- the buttons ---

void HaremBeautyWindow::OnCefengClick() { CefengTask(); }

Task<> HaremBeautyWindow::CefengTask() {
    // Opened for no particular house, the window leaves the choice of one to SelectHaremWindow.
    // Opened for a given house, it places the beauty there directly and closes only if that
    // succeeded.
    if (!forCeFeng) {
        SelectHaremWindow::Show(selctedId);
        co_return;
    }
    const Handle<HaremBeautyWindow> self = this;
    const Handle<HaremManager> harem = Harem();
    if (harem && co_await harem->SetBeautyToHouse(selctedId, forCefengHouseId) && self) {
        self->FinishWindow();
    }
}

void HaremBeautyWindow::OnFeichuClick() {
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(selctedId);
    // Nothing is redrawn here; the window refreshes when OnHaremHaveChanged is raised.
    if (const Handle<HaremManager> harem = Harem(); harem && mine) {
        harem->HaremOperRevoke(mine->modelId, mine->id, mine->houseId);
    }
}

Task<> HaremBeautyWindow::Save(bool useGold) {
    // Taken before the question, so the answer applies to the beauty whose button was pressed even
    // if the selection changes meanwhile. Her record is looked up only afterwards, when it may
    // have changed or gone.
    const int modelId = selctedId;
    // Only the gold variant asks first, naming the price; the plain one goes straight on.
    if (useGold && !co_await UIUtils::MsgWindowAskAwait(
                       Localized(Texts::HaremRescuePrice, PriceText(HaremManager::HelpOper)))) {
        co_return;
    }
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(modelId);
    if (const Handle<HaremManager> harem = Harem(); harem && mine) {
        harem->HaremOperHelp(modelId, mine->id, useGold);
    }
}

Task<> HaremBeautyWindow::Slave(bool useGold) {
    const Handle<HaremBeautyWindow> self = this;
    const int modelId = selctedId;
    if (useGold && !co_await UIUtils::MsgWindowAskAwait(
                       Localized(Texts::HaremEnticePrice, PriceText(HaremManager::EnticeOper)))) {
        co_return;
    }
    // The lookup below reads members of the window, which may have closed while the question was
    // open.
    if (!self) {
        co_return;
    }
    const Ref<wire::HaremPrisonInfo>* entry = HaremPrisonInfoDic.Find(selctedSlaveId);
    if (!entry) {
        co_return;
    }
    if (const Handle<HaremManager> harem = Harem()) {
        // The entry points into HaremPrisonInfoDic, which a refresh clears. It is therefore read
        // only for the arguments, before the wait, and not used afterwards.
        co_await harem->HaremOperEntice(modelId, (*entry)->id, (*entry)->playerId, useGold);
    }
    if (self) {
        // Asks again whatever the outcome, so that the list and the remaining attempts match the
        // server.
        co_await self->AskAndRefreshSlave();
    }
}

void HaremBeautyWindow::OnReleaseSalve() { ReleaseTask(); }

Task<> HaremBeautyWindow::ReleaseTask() {
    const Handle<HaremBeautyWindow> self = this;
    const Ref<wire::HaremPrisonInfo>* entry = HaremPrisonInfoDic.Find(selctedSlaveId);
    if (!entry) {
        co_return;
    }
    const Handle<HaremManager> harem = Harem();
    const bool released =
        harem && co_await harem->HaremOperRelease(selctedId, (*entry)->id, (*entry)->playerId);
    // Unlike Slave, a failed release changes nothing on screen: the tip and the new list come only
    // with success.
    if (released && self) {
        UIUtils::SimpleTips(Localized(Texts::HaremReleased));
        co_await self->AskAndRefreshSlave();
    }
}

Task<> HaremBeautyWindow::AskAndRefreshSlave() {
    const Handle<HaremBeautyWindow> self = this;
    const Ref<wire::SC_HaremEnterPrison> prison = co_await AskHaremSlaves();
    // Without an answer the old list stays. An empty answer is passed on, and RefreshSlave then
    // closes the window.
    if (prison && self) {
        self->slaveData = prison;
        self->RefreshSlave();
    }
}

// --- the companions ---

void HaremBeautyHead::ShowBeautyById(int beautyId) {
    const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(beautyId);
    // The icon and the frame colour come from the item that belongs to the beauty, while the name
    // comes from her own row.
    const Ref<ItemDefine> item = HaremFunction::GetItemDefineByHaremBeauty(row);
    if (!item) {
        return;
    }
    headImage->SetSprite(UIUtils::GetItemIconByConfigID(item->id));
    bgImage->SetSprite(HeroHead::Frame(item->grade));
    nameTxt->SetText(HaremFunction::GetColoredNameOfBeuty(row));
}

// Fills one cell of the left list; prisoner is null outside prison mode. Each visible part is set
// or cleared on every call, so a cell filled before does not keep a highlight, grey tint or
// caption from its former entry.
void HaremBreautyLeftListItem::SetData(int beauty, const Ref<wire::HaremPrisonInfo>& prisoner) {
    beautyId = beauty;
    slaveId = prisoner ? prisoner->id : 0;
    selectedObj->SetActive(prisoner ? prisoner->id == window->selctedSlaveId
                                    : beauty == window->selctedId);
    head->ShowBeautyById(beauty);
    // Only the lord's own list mixes beauties he has with those he lacks, so only there does grey
    // mark a missing one.
    const bool own = !window->isSlave && !window->isfromCity;
    const Ref<wire::HaremBeautyInfo> mine = HaremFunction::GetMyBeautyDataById(beauty);
    const bool grey = own && !mine;
    head->headImage->SetGrey(grey);
    head->bgImage->SetGrey(grey);
    palaceNameTxt->SetRichText(false);
    palaceNameTxt->SetText({});
    if (prisoner) {
        palaceNameTxt->SetText(prisoner->name);
    } else if (own && mine) {
        // Captivity comes before the house: a captive beauty shows that caption even if her record
        // names a house. A free one without a matching house row keeps the empty text.
        if (mine->isSex == 1) {
            palaceNameTxt->SetText(Localized(Texts::HaremHeldCaptive));
        } else if (const Ref<HaremHouseDefine> house = ToHaremHouseDefine.Find(mine->houseId)) {
            palaceNameTxt->SetText(LanguageManager::ToLanguage(house->houseName));
        }
    }
}

void HaremBreautyLeftListItem::OnClick() {
    if (!window) {
        return;
    }
    if (window->isSlave) {
        window->SelcetSlave(slaveId);
    } else {
        window->Selcetd(beautyId);
    }
}

void HaremBeautyProptyItem::Show(int beauty, int prop, int num, bool showAddBtn) {
    // Remembered for OnAddClick, which gets no arguments.
    beautyId = beauty;
    propId = prop;
    const Ref<PropertyDefine> define = PropertyById.FromServer("an attribute", prop);
    propName->SetText((define ? LanguageManager::ToLanguage(define->nameId) : std::string()) + ":");
    propNum->ShowBeautyProp(beauty, prop, num);
    addBtn->SetActive(showAddBtn);
}

void HaremBeautyProptyItem::OnAddClick() {
    // Local copies, because the gift may be chosen after this cell has been filled for another
    // beauty. The callback then still gives it to the beauty and attribute that were clicked.
    const int beauty = beautyId;
    const int prop = propId;
    HaremGiveGiftWindow::ShowWindow(beauty, {prop}, Unowned([beauty, prop](int itemId) {
                                        HaremFunction::GiveGift(beauty, itemId, prop);
                                    }),
                                    true);
}

}  // namespace r47
