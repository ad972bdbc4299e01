/*
 * Shows the player's soldiers and sends the orders to promote or dismiss them.
 * SoldierUpgradeWindow lists the idle ones and can promote them all at once; a click on a cell
 * opens SoldierDetails, which in turn opens SoldierLevelUp or SoldierDismiss for a chosen number.
 * Counts come from SoldierManager and orders leave through DrillGroundManager. The two popups get
 * RefreshUI of the details window as a callback, so a completed order first redraws that window
 * and then closes the popup. SoldierLevelUp also works directly on the soldier list owned by
 * SoldierDetails.
 */
#include "game/army/windows/soldier_windows.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "game/army/windows/soldier_camp_window.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/army/soldier_widgets.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/jumps.h"
#include "net/wire/army.h"
#include "net/wire/heroes.h"
#include "texts/army.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/center_on_child.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

SoldierManager& Soldiers() { return Manager<SoldierManager>(); }

std::string Value(float value) { return Format("{0}", value); }

// Reads the base attributes, and a key the soldier lacks gives the default of GetOr instead of
// failing.
float Attribute(const Ref<Soldier>& soldier, propKey key) {
    return soldier->baseAttrProps.GetOr(key);
}

// One id and count pair, the unit in which both promotion and dismissal orders are sent.
Ref<wire::SoldBean> Bean(int id, int count) {
    return Share(wire::SoldBean{.soldId = id, .soldNum = count});
}

}  // namespace

R47_COMPONENT(SoldierListItem, ListRow, Fields(icon, iconBg, count, name), Optional(upState),
              Methods(OnClick_Select));
R47_COMPONENT(SoldierUpgradeWindow, WindowBase,
              Fields(allSoldier, citySoldier, woundedSoldier, soldierPower, listView, window1,
                     window2),
              Methods(OnClick_SendLevelUp, OnClick_GotoCamp, OnClick_GotoHospital,
                      OnClick_CloseWindow));
R47_COMPONENT(SoldierDetails, WindowBase,
              Fields(soldierName, soldierDesc, soldierCount, renderTextureTool, soldierAttrPanel,
                     mainPropers, mainPropersSlider, otherPropers, soldierItemTemplate,
                     soldierItemPoolParent, dismissBtn, mScrollRect, centerOnChild),
              Methods(OnClick_Close, OnClick_Dismiss, OnClick_LevelUp, OnClick_OpenAttrPanel));
R47_COMPONENT(SoldierLevelUp, WindowBase,
              Fields(left, right, rigthCount, power, atk, def, bag, hp, speed, nextPower, nextAtk,
                     nextDef, nextBag, nextHp, nextSpeed, slider),
              Methods(OnClick_LevelUp, OnClick_Close));
R47_COMPONENT(SoldierDismiss, WindowBase, Fields(icon, iconBg, name, slider),
              Methods(OnClick_Confirm, OnClick_Close));

// Keeps the soldier for the click as well as drawing it. The level-up window uses the same cell
// for its two sides, so nothing here may depend on the list. The soldier needs a table row, which
// is read unchecked.
void SoldierListItem::Show(const Ref<Soldier>& soldier) {
    data = soldier;
    count->SetText(std::to_string(soldier->num));
    name->SetText(LanguageManager::ToLanguage(soldier->staticData()->nameId));
    icon->SetSprite(soldier->HeadIcon());
    iconBg->SetSprite(
        UIUtils::GetItemIconBgByQuatity(soldier->staticData()->quality, ItemIconType::Sold));
}

void SoldierListItem::OnClick_Select() {
    if (const auto window = UIManager::Instance().OpenWindow<SoldierDetails>(
            {.loadMaskLayer = true, .oldTop = OldTop::Close})) {
        // Init has to come after the window's DoEnable, which clears the current soldier and the
        // mark that the strip is built.
        window->Init(data);
    }
}

// The event reports only later changes, so the first filling is done by hand.
void SoldierUpgradeWindow::DoEnable() {
    Soldiers().idleEvent.Add(WhileEnabled(),
                             [this](const List<Ref<Soldier>>&) { RefreshSoldiers(); });
    RefreshSoldiers();
}

void SoldierUpgradeWindow::RefreshSoldiers() {
    int all = 0;
    std::int64_t strength = 0;
    for (const Ref<Soldier>& soldier : Soldiers().GetAllSoldier()) {
        all += soldier->num;
        const Ref<SoldierDefine>& row = soldier->staticData();
        if (row) {
            // Strength is power times number, added up over all soldiers: 200 with a power of 12.5
            // add 2500. Soldiers without a table row count in the total number but add no
            // strength.
            strength += ToLong(static_cast<double>(row->power * static_cast<float>(soldier->num)));
        }
    }
    const List<Ref<Soldier>>& idle = Soldiers().GetIdleSoldier();
    const auto sum = [](const List<Ref<Soldier>>& list) {
        int total = 0;
        for (const Ref<Soldier>& soldier : list) {
            total += soldier->num;
        }
        return total;
    };
    allSoldier->SetText(std::to_string(all));
    citySoldier->SetText(std::to_string(sum(idle)));
    woundedSoldier->SetText(std::to_string(sum(Soldiers().GetInjuredSoldier())));
    soldierPower->SetText(strength < 0 ? "<size=36>∞</size>" : std::to_string(strength));
    // The list callback captures this variable, since cells may be filled after the method has
    // returned and the local reference is gone.
    const List<Ref<Soldier>> shown = idle;
    listView->Show<SoldierListItem>(
        shown.Count(),
        {this, [shown](const Handle<SoldierListItem>& cell, int i) { cell->Show(shown[i]); }});
    // An empty idle list swaps the whole view for the second one; exactly one of the two is
    // active.
    SwitchWindow(!idle.IsEmpty());
}

void SoldierUpgradeWindow::SwitchWindow(bool haveSoldier) {
    window1->SetActive(haveSoldier);
    window2->SetActive(!haveSoldier);
}

// Offers every idle soldier with its full number; CheckLv later takes out those that cannot be
// promoted.
List<Ref<wire::SoldBean>> SoldierUpgradeWindow::SetSendData() const {
    return Soldiers().GetIdleSoldier().Select(
        [](const Ref<Soldier>& soldier) { return Bean(soldier->soldierId, soldier->num); });
}

// One entry above zero is enough, and entries of zero beside it stay in the list. SoldierDismiss
// uses the same check for its single entry.
bool SoldierUpgradeWindow::CheckCount(const List<Ref<wire::SoldBean>>& list) {
    if (list.Exists([](const Ref<wire::SoldBean>& bean) { return bean->soldNum > 0; })) {
        return true;
    }
    UIUtils::SimpleTips(Localized(Texts::NoSoldiersChosen));
    return false;
}

// Not just a test: on success it also strips the list down to soldiers that are idle and can be
// promoted. With three idle kinds of which one can be promoted, one entry is left to send.
bool SoldierUpgradeWindow::CheckLv(List<Ref<wire::SoldBean>>& list) const {
    const List<Ref<Soldier>>& idle = Soldiers().GetIdleSoldier();
    if (!idle.Exists([](const Ref<Soldier>& soldier) { return soldier->CanPromoted(); })) {
        UIUtils::SimpleTips(Localized(Texts::NoSoldierToPromote));
        return false;
    }
    list.RemoveAll([&](const Ref<wire::SoldBean>& bean) {
        const Ref<Soldier> record = idle.Find(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == bean->soldId; });
        return !record || !record->CanPromoted();
    });
    return true;
}

void SoldierUpgradeWindow::OnClick_SendLevelUp() {
    List<Ref<wire::SoldBean>> beans = SetSendData();
    // The order matters: CheckLv is skipped when CheckCount fails, so the player sees a single
    // tip, and the list is cut down only after it has passed the count.
    if (!CheckCount(beans) || !CheckLv(beans)) {
        return;
    }
    // The window stays open after the order and only redraws its numbers, unlike the popups below.
    Manager<DrillGroundManager>().Send_SoldierLevelUp(
        wire::CS_SoldUpLevel{.soldUp = beans}, {this, &SoldierUpgradeWindow::RefreshSoldiers});
}

void SoldierUpgradeWindow::OnClick_GotoCamp() {
    UIManager::Instance().OpenWindowByStrAndParam("SoldierCampWindow");
}

void SoldierUpgradeWindow::OnClick_GotoHospital() { Jumps::Open("GotoHospital"); }

void SoldierDetails::OnAwake() {
    soldierItemPool_ = SceneObjectPool::CreateSetActivePool("soldierItemPool", node(), true);
}

void SoldierDetails::DoEnable() {
    // A window from the cache builds its strip anew for the arm that it is opened on.
    inited_ = false;
    currSoldier_ = nullptr;
}

// The pool made in OnAwake has a node of its own, which is destroyed here before the base class
// cleans up.
void SoldierDetails::OnDestroy() {
    if (soldierItemPool_) {
        Destroy(soldierItemPool_->node());
    }
    WindowBase::OnDestroy();
}

// Fills the window for one soldier, both on opening and on each later choice. currSoldier_ must be
// set before the strip is built, because InitSoldierDic reads the arm from it.
void SoldierDetails::Init(const Ref<Soldier>& soldier) {
    currSoldier_ = soldier;
    const Ref<SoldierDefine>& row = soldier->staticData();
    soldierName->SetText(LanguageManager::ToLanguage(row->nameId));
    soldierDesc->SetText(row->solStr);
    soldierCount->SetText(Localized(Texts::SoldiersInCity) +
                          Format(":<color=#ffffff>      {0}</color>", soldier->num));
    renderTextureTool->SetModelAsync(row->model, 1, true, false);
    // The strip holds the whole arm and stays the same while the player moves between its
    // soldiers, so it is built only on the first call after opening.
    if (!inited_) {
        InitSoldierDic();
        SetSoldierTypePanel();
        inited_ = true;
    }
    const List<int> keys = SoldierSheet::MainPropKeys();
    const List<int> maxima = SoldierSheet::BarMaxima();
    for (int i = 0; i < mainPropers.Count() && i < keys.Count(); ++i) {
        const float value = Attribute(soldier, static_cast<propKey>(keys[i]));
        mainPropers[i]->SetText(Value(value));
        // A value of 150 against a maximum of 600 fills a quarter of the bar. A missing or zero
        // maximum leaves it empty and avoids a division by zero.
        const int maximum = maxima.GetOr(i, 0);
        mainPropersSlider[i]->SetValue(maximum > 0 ? value / static_cast<float>(maximum) : 0);
    }
    const List<std::string> others = SoldierSheet::OtherValues(soldier);
    for (int i = 0; i < otherPropers.Count() && i < others.Count(); ++i) {
        otherPropers[i]->SetText(others[i]);
    }
    // The strip also holds soldiers the player has none of, and those cannot be dismissed.
    dismissBtn->SetInteractable(soldier->num >= 1);
}

// Collects every soldier of the current arm in table order, owned or not. Idle ones use the
// manager's record with its real number; the others get a new Soldier with a count of 0, so the
// strip always shows the full line.
void SoldierDetails::InitSoldierDic() {
    soldierList.Clear();
    const int type = currSoldier_->staticData()->type;
    for (const Ref<SoldierDefine>& row : TabtoyLoader::Config().Soldier) {
        if (row->type != type) {
            continue;
        }
        const Ref<Soldier> idle = Soldiers().GetIdleSoldier().Find(
            [&](const Ref<Soldier>& soldier) { return soldier->soldierId == row->id; });
        soldierList.Add(idle ? idle : New<Soldier>(row->id, 0));
    }
}

void SoldierDetails::SetSoldierTypePanel() {
    const List<Ref<Soldier>> shown = soldierList;
    listGo_ = soldierItemPool_->ConstrainAndGetList<SoldierUIItem>(
        soldierItemTemplate, soldierItemPoolParent, shown.Count(),
        {this, [this, shown](const Handle<SoldierUIItem>& cell, int i) {
             cell->node()->SetActive(true);
             // The level of -1 makes the cell ask the city's camp building whether the soldier can
             // be trained, as no camp is given here.
             cell->Set(shown[i], {this, &SoldierDetails::SelectSoldier}, -1);
         }});
    // Relies on an arm's rows standing in the table by level from 1 without gaps: level 3 is
    // looked up at index 2. An index outside the strip selects nothing.
    const int index = currSoldier_->staticData()->level - 1;
    if (listGo_.HasIndex(index)) {
        listGo_[index]->SelectState();
        CenterOn(listGo_[index]);
    }
}

void SoldierDetails::CenterOn(const Handle<SoldierUIItem>& cell) {
    // The cells may have just been placed, so the layout is brought up to date before a position
    // is taken from it.
    Layout::ForceRebuild(*soldierItemPoolParent);
    centerOnChild->Center(cell->node()->SiblingIndex());
}

void SoldierDetails::SelectSoldier(const Handle<SoldierUIItem>& item) {
    // Choosing the soldier already shown would only reload its model and texts.
    if (currSoldier_ && currSoldier_->soldierId == item->currSoldier->soldierId) {
        return;
    }
    for (const Handle<SoldierUIItem>& cell : listGo_) {
        cell->ResetState();
    }
    CenterOn(item);
    // The strip is already built by now, so Init changes only the details and leaves the cells in
    // place.
    Init(item->currSoldier);
}

// Runs after a promotion or dismissal, when the numbers have changed. The list is rebuilt first,
// which also restores the table order that SoldierLevelUp may have sorted away and that
// SetSoldierTypePanel needs. The shown soldier is then found again by id, since its object may be
// a new one: after the last is dismissed, it can be a placeholder with a count of 0.
void SoldierDetails::RefreshUI() {
    const int id = currSoldier_->soldierId;
    InitSoldierDic();
    SetSoldierTypePanel();
    const Ref<Soldier> same =
        soldierList.Find([&](const Ref<Soldier>& soldier) { return soldier->soldierId == id; });
    Init(same ? same : currSoldier_);
}

void SoldierDetails::OnClick_Dismiss() {
    if (const auto window = UIManager::Instance().OpenWindow<SoldierDismiss>(PopUp)) {
        window->Init(currSoldier_, {this, &SoldierDetails::RefreshUI});
    }
}

void SoldierDetails::OnClick_LevelUp() {
    if (const auto window = UIManager::Instance().OpenWindow<SoldierLevelUp>(PopUp)) {
        // Hands over a pointer to this window's own list, so the popup must not use it after this
        // window is gone.
        window->Init(currSoldier_, &soldierList, {this, &SoldierDetails::RefreshUI});
    }
}

void SoldierDetails::OnClick_OpenAttrPanel() { soldierAttrPanel->Show(currSoldier_); }

void SoldierLevelUp::DoEnable() {
    slider->slider->onValueChanged.Add(WhileEnabled(), [this](float) { RefreshTargetCount(); });
}

void SoldierLevelUp::Init(const Ref<Soldier>& soldier, List<Ref<Soldier>>* soldierList,
                          Action<> callback) {
    data = soldier;
    soldiers = soldierList;
    // Wraps the caller's callback so that the details are redrawn before the popup closes.
    callback_ = {this, [this, callback] {
                     if (callback) {
                         callback();
                     }
                     FinishWindow();
                 }};
    slider->slider->SetWholeNumbers(true);
    // Starts with all soldiers of the kind chosen, while SoldierDismiss starts with one.
    slider->Init(static_cast<float>(soldier->num), 0, static_cast<float>(soldier->num));
    RefreshSoldierInfo();
    RefreshTargetCount();
}

// Finds the highest soldier of the line that can be trained, by sorting from the top level down
// and taking the first match: with levels 1 to 5 and training open up to 3, it gives level 3. The
// sort reorders the list of SoldierDetails itself. Null when there is no list or nothing can be
// trained.
Ref<Soldier> SoldierLevelUp::GetTargetSolider() {
    if (!soldiers) {
        return nullptr;
    }
    soldiers->Sort([](const Ref<Soldier>& x, const Ref<Soldier>& y) {
        return x->staticData()->level > y->staticData()->level;
    });
    return soldiers->Find([](const Ref<Soldier>& soldier) { return soldier->CanTraining(); });
}

void SoldierLevelUp::RefreshSoldierInfo() {
    left->Show(data);
    // The labels are matched by position, so both calls below must pass them in this order: power,
    // attack, defence, load, health, speed.
    const auto fill = [](const Ref<Soldier>& soldier, const std::array<Handle<Label>, 6>& texts) {
        const Ref<SoldierDefine>& row = soldier->staticData();
        texts[0]->SetText(Value(row->power));
        texts[1]->SetText(Value(Attribute(soldier, propKey::Attack)));
        texts[2]->SetText(Value(Attribute(soldier, propKey::Defense)));
        texts[3]->SetText(std::to_string(row->weight));
        texts[4]->SetText(Value(Attribute(soldier, propKey::Hp)));
        texts[5]->SetText(Value(Attribute(soldier, propKey::MoveSpeed)));
    };
    fill(data, {power, atk, def, bag, hp, speed});
    // Without a trainable soldier of the line the right side stays empty.
    if (const Ref<Soldier> target = GetTargetSolider()) {
        right->Show(target);
        fill(target, {nextPower, nextAtk, nextDef, nextBag, nextHp, nextSpeed});
    }
}

void SoldierLevelUp::RefreshTargetCount() {
    const Ref<Soldier> target = GetTargetSolider();
    const float worth = target ? static_cast<float>(target->staticData()->value) : 0.0F;
    // Soldiers are exchanged by their table value, rounded down: 7 of value 2 against a target of
    // value 5 give 14 / 5, so 2. The result is used only when worth is above zero, which covers a
    // missing target.
    const float count = std::floor(static_cast<float>(ToInt(slider->GetValue())) *
                                   static_cast<float>(data->staticData()->value) / worth);
    rigthCount->SetText(worth > 0 ? std::to_string(ToInt(count)) : "0");
}

// Sends only the soldier to promote and its number. The target and its count on the right are for
// display and are not part of the message.
void SoldierLevelUp::OnClick_LevelUp() {
    Manager<DrillGroundManager>().Send_SoldierLevelUp(
        wire::CS_SoldUpLevel{.soldUp = {Bean(data->soldierId, ToInt(slider->GetValue()))}},
        callback_);
}

void SoldierDismiss::Init(const Ref<Soldier>& soldier, Action<> callback) {
    data = soldier;
    callback_ = {this, [this, callback] {
                     if (callback) {
                         callback();
                     }
                     FinishWindow();
                 }};
    slider->slider->SetWholeNumbers(true);
    // Starts at one, so that a hasty confirmation does not dismiss the whole stock.
    slider->Init(1, 0, static_cast<float>(soldier->num));
    icon->SetSprite(soldier->HeadIcon());
    iconBg->SetSprite(
        UIUtils::GetItemIconBgByQuatity(soldier->staticData()->quality, ItemIconType::Sold));
    name->SetText(LanguageManager::ToLanguage(soldier->staticData()->nameId));
}

List<Ref<wire::SoldBean>> SoldierDismiss::SetSendData() const {
    return {Bean(data->soldierId, ToInt(slider->GetValue()))};
}

bool SoldierDismiss::CheckLv(const List<Ref<wire::SoldBean>>& list) const {
    const Handle<SoldierCampManager> camps = FindManager<SoldierCampManager>();
    if (camps && list.Exists([&](const Ref<wire::SoldBean>& bean) {
            return camps->SoldierIsPromoted(bean->soldId);
        })) {
        return true;
    }
    UIUtils::SimpleTips(Localized(Texts::NoSoldierToPromote));
    return false;
}

void SoldierDismiss::OnClick_Confirm() {
    const List<Ref<wire::SoldBean>> beans = SetSendData();
    // The slider goes down to 0, and this stops such an empty order with a tip while the popup
    // stays open.
    if (!SoldierUpgradeWindow::CheckCount(beans)) {
        return;
    }
    Manager<DrillGroundManager>().Send_SoldierDismiss(wire::CS_SoldCastOff{.castOff = beans},
                                                      callback_);
}

}  // namespace r47
