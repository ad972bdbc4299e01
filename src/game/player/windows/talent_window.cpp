/*
 * Runs the talent pages on two copies of the manager's data: AllData, which previews change, and
 * AllDataOrigin, the state to fall back to. Opening takes the copy, a successful save, reset or
 * page switch takes a new one and empties editList, and closing puts the copy back. Choosing a
 * page or tab, or news from the manager, leads to Refresh, which checks the page and has
 * RenderTalent build the tree a frame later. A click on a talent opens the detail panel, which
 * adds learnt levels to editList.
 */
#include "game/player/windows/talent_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/settings.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/scroller.h"
#include "engine/widgets/toggle.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/player/talant_manager.h"
#include "game/player/windows/talent_show.h"
#include "net/wire/common.h"
#include "texts/common.h"
#include "texts/items.h"
#include "texts/player.h"
#include "ui/utils/edition.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using enum TalantManager::TalentActiveState;

constexpr int GoldId = 10;
// The amount of the GoldId item asked for both by a reset and by a page switch once no free switch
// is left.
constexpr int Price = 100;
constexpr Color Green{0, 1, 0, 1};
constexpr Color Red{1, 0, 0, 1};
constexpr Color Orange{1, 0.5F, 0, 1};

TalantManager& Talents() { return Manager<TalantManager>(); }

std::string Tip(int id) { return UIUtils::GetTipsById(id); }

std::string Replaced(std::string_view text, std::string_view key, std::string_view value) {
    return Replace(text, key, value);
}

}  // namespace

R47_COMPONENT(TalentTopButton, Component, Fields(Button, HighLightImg, Name, LockImg, InUseImage));
R47_COMPONENT(TalentItem, BlockItemBase);
R47_COMPONENT(TalentLine, BlockLineBase);
R47_COMPONENT(TalentWindow, WindowBase,
              Fields(LeftToggleGroup, BlockManager, TalentShow, PointsText, ToggleButton,
                     TopButtonMod),
              Methods(OnTab, OnSaveBtnClick, OnClose, OnResetClicked, OnToggleGroup));

// A block without talent data counts as not active.
void TalentItem::SetIsActivity() {
    const auto* data = dynamic_cast<TalentBlockData*>(blockData.Get());
    isActivity = data && Talents().GetIsActive(data->GroupId, data->Id).Contains(Active);
}

void TalentItem::UpdateData() {
    const auto* data = dynamic_cast<TalentBlockData*>(blockData.Get());
    if (!data) {
        Log::Error("data talentBlockData is null");
        return;
    }
    const List<TalantManager::TalentActiveState> states =
        Talents().GetIsActive(data->GroupId, data->Id);
    const bool active = states.Contains(Active);
    effectObj->SetActive(false);
    lockImg->node()->SetActive(!active);
    // An active talent has the normal colour. One that is not active is gray at level 0 and light
    // from level 1 on.
    SetItemColor(active                        ? ColorType::Normal
                 : data->TalentData->level < 1 ? ColorType::Gray
                                               : ColorType::Light);
    const Ref<TalentDefine>& row = data->StaticData->TalentDefine;
    PlayerUi::ShowSprite(iconImg, row->icon);
    nameLbl->SetText(Localized(row->desId));
    numLbl->SetText(Format("{0}/{1}", data->TalentData->level, row->maxLevel));
    // The maximum is tested first, so a talent at 5/5 with the MaxLevel state is orange whether or
    // not it is active; below that, green means active and red not.
    numLbl->SetColor(states.Contains(MaxLevel) ? Orange : (active ? Green : Red));
}

// A line is coloured as soon as one talent it leads to is active. The talents it comes from matter
// only in that an end without any makes the line gray.
bool TalentLine::IsGray() {
    if (fromList.IsEmpty() || toList.IsEmpty()) {
        return true;
    }
    for (const auto& [id, to] : toList) {
        const auto* data = dynamic_cast<TalentBlockData*>(to.Get());
        if (data && Talents().GetIsActive(data->GroupId, data->Id).Contains(Active)) {
            return false;
        }
    }
    return true;
}

// The lord's id is part of the key, so lords sharing the same stored settings are told apart.
// Without player data the key is talent:0.
std::string TalentWindow::GetTalentConfigName() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> data = player ? player->mPlayerData() : nullptr;
    return Format("talent:{0}", data ? data->id : 0);
}

void TalentWindow::TalentCheck() {
    const std::string key = GetTalentConfigName();
    if (StoredSettings::GetString(key) != "ok") {
        UIUtils::GameEvent("feature_open");
        StoredSettings::SetString(key, "ok");
    }
}

void TalentWindow::DoEnable() {
    editList.Clear();
    // The fallback copy is taken before the panel can preview anything, so it holds no unsaved
    // level.
    Talents().AllDataOrigin = Talents().DeepCloneAllData();
    Talents().Listeners.AddListener(this);
    BlockManager->OnClick = {this, &TalentWindow::OnTanlentClictd};
    // The panel writes learnt levels into this window's editList and needs the link before its
    // learn button can be used.
    TalentShow->win = this;
    TalentShow->node()->SetActive(false);
    // This also fills talentGroups_, which the check below and Refresh depend on.
    InitTopToggle();
    if (talentGroups_.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::TalentNoPage));
        return;
    }
    SelectedGroup = GetInUseGroup();
    SelectAGroup(SelectedGroup);
}

void TalentWindow::DoDisable() {
    Talents().Listeners.RomoveListener(this);
    // What was learnt and not saved goes; what the server sent meanwhile stays.
    Talents().AllData = std::move(Talents().AllDataOrigin);
    // The move above hands the saved data over to AllData, so AllDataOrigin is filled again from
    // it and the two hold equal but separate copies.
    Talents().AllDataOrigin = Talents().DeepCloneAllData();
}

void TalentWindow::InitTopToggle() {
    talentGroups_ = Talents().GetActiveGroups();
    // The window can be enabled more than once, so the buttons of the last time are destroyed
    // before new ones are made.
    for (const auto& [id, button] : TopToggleItems) {
        Destroy(button->node());
    }
    TopToggleItems.Clear();
    TopButtonMod->node()->SetActive(false);
    // Locked pages get a button too, with a lock on it, so that a click can tell what opens them.
    for (const Ref<TalentGroupDefine>& row : TabtoyLoader::Config().TalentGroup) {
        const Handle<TalentTopButton> button =
            Instantiate(TopButtonMod, TopButtonMod->node()->Parent());
        button->node()->SetLocalScale(TopButtonMod->node()->LocalScale());
        button->node()->SetActive(true);
        TopToggleItems.Set(row->id, button);
        const bool open = talentGroups_.Contains(row->id);
        button->LockImg->SetActive(!open);
        button->HighLightImg->SetActive(false);
        button->InUseImage->SetActive(false);
        button->Name->SetText(Localized(row->nameId));
        button->Name->SetColor(_topButtonTexNormal);
        // Whether the page is open is captured when the button is made; a page unlocked later
        // reacts as open only after InitTopToggle runs again. For a locked page the tip names the
        // VIP level as well if the row has one, otherwise just the lord's level.
        button->Button->onClick.Add(button, [this, row, open] {
            if (open) {
                SelectAGroup(row->id);
            } else if (row->vipLevel > 0) {
                UIUtils::SimpleTips(
                    Replaced(Replaced(Tip(20017), "{rolelevel}", ToString(row->playerLevel)),
                             "{viplevel}", ToString(row->vipLevel)));
            } else {
                UIUtils::SimpleTips(Localized(Texts::TalentPageLocked, row->playerLevel));
            }
        });
    }
}

void TalentWindow::SelectAGroup(int groupId) {
    // The old button is reset before the new one is lit, so choosing the current page again still
    // leaves it highlighted.
    if (const Handle<TalentTopButton> old = TopToggleItems.GetOr(SelectedGroup)) {
        old->HighLightImg->SetActive(false);
        old->Name->SetColor(_topButtonTexNormal);
    }
    SelectedGroup = groupId;
    if (const Handle<TalentTopButton> chosen = TopToggleItems.GetOr(groupId)) {
        chosen->HighLightImg->SetActive(true);
        chosen->Name->SetColor(_topButtonTexSelect);
    }
    Refresh();
}

void TalentWindow::SetSelectType(TalentType type) {
    selectType_ = type;
    Refresh();
}

void TalentWindow::OnTab(int type) {
    // Tab types count from 1 and the toggles from 0, so type 2 looks at LeftToggleGroup[1]. A
    // toggle that is not on and a tab already shown are both ignored, which saves a needless
    // redraw.
    const int index = type - 1;
    if (LeftToggleGroup.HasIndex(index) && LeftToggleGroup[index]->IsOn() &&
        static_cast<int>(selectType_) != type) {
        SetSelectType(static_cast<TalentType>(type));
    }
}

int TalentWindow::GetInUseGroup() const {
    for (const auto& [id, page] : Talents().AllData) {
        if (page->InUse == 1) {
            return id;
        }
    }
    // With no page marked as in use, the first unlocked page is taken, or the current selection if
    // no page is unlocked.
    return talentGroups_.GetOr(0, SelectedGroup);
}

void TalentWindow::Refresh() {
    if (talentGroups_.IsEmpty()) {
        UIUtils::SimpleTips(Tip(20016));
        return;
    }
    if (!talentGroups_.Contains(SelectedGroup)) {
        Log::Info("天赋页没有解锁，玩家等级达不到,talentGroup:l{0}", SelectedGroup);
        return;
    }
    const Ref<TalentGropDynamicData> page = Talents().GeTalentDatasByGroupId(SelectedGroup);
    if (!page) {
        Log::Error("无法获取到玩家的天赋页数据,天赋页ID:{0}", SelectedGroup);
        return;
    }
    // The page already in use cannot be switched to, so its button is hidden.
    ToggleButton->SetActive(page->InUse != 1);
    RenderTalent();
}

Task<> TalentWindow::RenderTalent() {
    for (const auto& [id, button] : TopToggleItems) {
        const Ref<TalentGropDynamicData> page = Talents().GeTalentDatasByGroupId(id);
        button->InUseImage->SetActive(page && page->InUse == 1);
    }
    // The points and the in-use marks are set at once; only the costlier tree waits for the next
    // frame.
    const Ref<TalentGropDynamicData> page = Talents().GeTalentDatasByGroupId(SelectedGroup);
    PointsText->SetText(ToString(page ? page->Point : 0));
    // Only the latest of several redraws in one frame builds the tree.
    const int render = ++renders_;
    co_await Wait::NextFrame(node());
    // Three calls in one frame take the numbers 1, 2 and 3. When they resume renders_ is 3, so the
    // first two stop here.
    if (render != renders_) {
        co_return;
    }
    List<Ref<BlockDataBase>> cells;
    for (const Ref<TalentDefine>& row : TabtoyLoader::Config().Talent) {
        if (row->bigType != static_cast<int>(selectType_)) {
            continue;
        }
        auto cell = New<TalentBlockData>();
        cell->Id = row->id;
        // A coordinate missing from the row counts as 0.
        cell->pos = {static_cast<float>(row->pos.GetOr(0)), static_cast<float>(row->pos.GetOr(1))};
        cell->condition = BlockPreCondition(row->preTalent);
        // Set after the condition is built from the list, since the assignment above replaces the
        // whole object. Only a preType of 1 asks for all talents.
        cell->condition.IsAnd = row->preType == 1;
        cell->TalentData = Talents().GetTalentDataById(SelectedGroup, row->id);
        cell->GroupId = SelectedGroup;
        // A plain pointer into the manager's table: the cell does not own it, and UpdateData reads
        // it unchecked.
        cell->StaticData = Talents().TalentStaticData.Find(row->id);
        cells.Add(cell);
    }
    BlockManager->SetData(cells);
}

void TalentWindow::OnTanlentClictd(int talentId) {
    TalentShow->Show(SelectedGroup, talentId);
    KeepInView(talentId);
}

Task<> TalentWindow::KeepInView(int talentId) {
    co_await Wait::NextFrame(node());
    int column = 0;
    int lastColumn = 0;
    // Finds the chosen talent's column and the last column of the current tree. Column 3 of a tree
    // ending at column 6 scrolls to 0.5. A tree whose last column is 0 is not scrolled, which also
    // avoids dividing by zero.
    for (const Ref<TalentDefine>& row : TabtoyLoader::Config().Talent) {
        if (row->bigType == static_cast<int>(selectType_)) {
            lastColumn = std::max(lastColumn, row->pos.GetOr(0));
            column = row->id == talentId ? row->pos.GetOr(0) : column;
        }
    }
    const Handle<Scroller> tree = BlockManager->node()->GetComponent<Scroller>();
    if (tree && lastColumn > 0) {
        tree->SetHorizontalPosition(static_cast<float>(column) / static_cast<float>(lastColumn));
    }
}

// True means the caller may go on: nothing was pending, the player declined, or the save worked.
// Only a failed save gives false. Declining leaves editList and the preview as they are.
Task<bool> TalentWindow::SaveTalent() {
    if (editList.IsEmpty()) {
        co_return true;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TalentSaveAsk, editList.Count()))) {
        co_return true;
    }
    // The levels go to the page in use, not the one being viewed, which fits OnLearnThis: it lets
    // levels be learnt only on the page in use.
    if (co_await TalantManager::LearnMany(GetInUseGroup(), editList, this)) {
        // The saved levels become the new fallback; without this, closing the window would undo
        // them on screen.
        Talents().AllDataOrigin = Talents().DeepCloneAllData();
        editList.Clear();
        UIUtils::SimpleTips(Localized(Texts::Success));
        co_return true;
    }
    UIUtils::SimpleTips(Localized(Texts::OperationFailed));
    co_return false;
}

Task<> TalentWindow::OnClose() {
    if (editList.IsEmpty() ||
        co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TalentLeaveAsk))) {
        // Throwing the preview away is left to DoDisable, which restores the fallback copy.
        FinishWindow();
    }
}

Task<> TalentWindow::OnResetClicked() {
    // The same as having less than the price: 99 is refused and 100 is enough.
    if (UIUtils::GetItemNumByConfigId(GoldId) <= Price - 1) {
        UIUtils::SimpleTips(Localized(Texts::TalentResetNoGold, Price));
        co_return;
    }
    if (co_await UIUtils::MsgWindowAskAwait(Replaced(Tip(20015), "{coinNum}", ToString(Price)))) {
        co_await ResetTalent();
    }
}

Task<> TalentWindow::ResetTalent() {
    Log::Info("重置天赋");
    // The reset applies to the page being viewed. On failure editList and the fallback copy are
    // untouched, so a pending preview survives.
    if (co_await Talents().ResetTanlent(SelectedGroup)) {
        UIUtils::SimpleTips(Localized(Texts::TalentResetDone));
        Talents().AllDataOrigin = Talents().DeepCloneAllData();
        editList.Clear();
    } else {
        UIUtils::SimpleTips(Localized(Texts::TalentResetFailed));
    }
}

Task<> TalentWindow::OnToggleGroup() {
    if (!Talents().Info) {
        UIUtils::SimpleTips(Localized(Texts::TalentNoData));
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TalentToggleAsk))) {
        co_return;
    }
    // Pending levels are dealt with before the switch, and a failed save stops it, so they are not
    // dropped by the clearing in SwitchGroup.
    if (!co_await SaveTalent()) {
        co_return;
    }
    // With a free switch left, both the gold check and the second question are skipped.
    if (Talents().Info->free < 1) {
        if (UIUtils::GetItemNumByConfigId(GoldId) < Price) {
            UIUtils::SimpleTips(Tip(20013));
            co_return;
        }
        if (!co_await UIUtils::MsgWindowAskAwait(
                Replaced(Tip(20014), "{coinNum}", ToString(Price)))) {
            co_return;
        }
    }
    co_await SwitchGroup();
}

Task<> TalentWindow::SwitchGroup() {
    Log::Info("切换天赋组->{0}", SelectedGroup);
    // SelectedGroup is the page on view and becomes the one in use. Only success renews the
    // fallback copy and empties editList.
    if (co_await Talents().ToggleGroup(SelectedGroup)) {
        Talents().AllDataOrigin = Talents().DeepCloneAllData();
        editList.Clear();
    } else {
        UIUtils::SimpleTips(Localized(Texts::TalentToggleFailed));
    }
}

}  // namespace r47
