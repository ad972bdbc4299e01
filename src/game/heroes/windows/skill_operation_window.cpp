/*
 * Runs the skill book window: one panel teaches a hero a book's skill, the other merges two books,
 * and both draw their books through the same cell type. The toggle group decides which panel is
 * on, while ShowCompose opens merging without a hero. Each panel redraws by returning its cells to
 * a pool and taking them again, so a choice is remembered by the book or its model id and matched
 * to the new cells afterwards. Learning and merging rebuild the lists only after the server's
 * answer.
 */
#include "game/heroes/windows/skill_operation_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(SkillUIItem, Component, Fields(skillIcon),
              Optional(IconBgImg, skillName, lockTxt, num, selectimg, go_lock, go_Unlock, go_select,
                       go_info, equipedState),
              Methods(ItemLongPress, SkillLongPress, OnClicked));
R47_COMPONENT(SkillScrollRectUIItem, BaseListViewItem, Fields(skillUIItem));
R47_COMPONENT(HeroSkillScrollPanel, Component, Fields(skillUIItems));
R47_COMPONENT(EquipSkillPanel, Component,
              Fields(equipSkillItem, equipSkillItemPoolParent, skillUI, heroSkillScrollPanel,
                     EmptyObj),
              Methods(OnLearnClicked));
R47_COMPONENT(HeChengSkillPanel, Component,
              Fields(heChengSkillItem, HeChengSkillPoolParent, selectSkillUI, selectSkillUI_result,
                     EmptyObj, Rate1, Rate2, Rate3),
              Optional(SucEffct), Methods(OnMergeClicked, SelectedItemClick));
R47_COMPONENT(SkillOperationWindow, WindowBase,
              Fields(mEquipSkillPanel, mHeChengSkillPanel, group, leftToggles));

void UIUtils::OpenSkillComposeWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<SkillOperationWindow>()) {
        window->ShowCompose();
    }
}

R47_JUMP("OpenSkillComposeWindow", [](const JumpArgs&) { UIUtils::OpenSkillComposeWindow(); });
R47_COMPONENT(SkillInfoWindow, WindowBase, Fields(icon, skillName, skillType, desc));

namespace {

using namespace TabtoyLoaderExtension;
using wire::ItemType;

constexpr int StrengthKey = 1;
constexpr int IntellectKey = 2;

// The skill row that a book teaches.
int SkillOfBook(const Ref<ItemBase>& book) { return ParseInt(book->ItemDefine()->data); }

// Higher grades first, then the later unique ids.
List<Ref<ItemBase>> SkillBooks() {
    List<Ref<ItemBase>> books = Manager<ItemManager>().GetItemsByItemType(ItemType::ItemSkill);
    books.Sort([](const Ref<ItemBase>& a, const Ref<ItemBase>& b) {
        const int ga = a->ItemDefine()->grade;
        const int gb = b->ItemDefine()->grade;
        // For example, grade 4 with id 10, grade 5 with id 3 and grade 4 with id 12 come out as
        // ids 3, 12, 10.
        return ga != gb ? ga > gb : a->id > b->id;
    });
    return books;
}

// One cell for each entry, the others hidden, in the order given.
List<Handle<SkillUIItem>> CellsFor(GamePool<SkillUIItem>& pool, List<Handle<SkillUIItem>>& used,
                                   int count) {
    for (const Handle<SkillUIItem>& cell : used) {
        pool.RecycleItem(cell);
    }
    used.Clear();
    for (int i = 0; i < count; ++i) {
        const Handle<SkillUIItem> cell = pool.GetItem();
        // Whatever order the pool hands cells out in, this makes the order on screen follow the
        // index; callers rely on used[i] standing for entry i.
        cell->node()->SetAsLastSibling();
        used.Add(cell);
    }
    pool.ClearTmpRecycledItem();
    return used;
}

}  // namespace

// --- a skill cell ------------------------------------------------------------------------------

void SkillUIItem::SetShown(const Handle<Node>& part, bool shown) {
    if (part) {
        part->SetActive(shown);
    }
}

// Brings the cell to a blank, visible state for the Show methods to fill in, so parts switched on
// for the previous book or skill do not stay on in a reused cell. onClicked and HeroId are left as
// they were.
void SkillUIItem::ResetUI() {
    node()->SetActive(true);
    ToggleIsOn(false);
    for (const Handle<Node>& part : {go_lock, go_Unlock, go_select, go_info, equipedState}) {
        SetShown(part, false);
    }
    skillIcon->SetActive(false);
    if (skillName) {
        skillName->SetText("");
    }
    if (num) {
        num->SetText("");
    }
    itemBase = nullptr;
    currSkillId = 0;
}

void SkillUIItem::ToggleIsOn(bool val) { SetShown(selectimg, val); }

void SkillUIItem::ShowEmptySkill() {
    ResetUI();
    SetShown(go_Unlock, true);
}

// Has to follow ShowItem, which turns go_select on and, through ResetUI, equipedState off.
// EquipSkillPanel::ToggleSelected reads the active equipedState to refuse a tap.
void SkillUIItem::ShowEquipedSkillState() {
    SetShown(go_select, false);
    SetShown(equipedState, true);
}

void SkillUIItem::Lock(const std::string& txt) {
    ResetUI();
    SetShown(go_lock, true);
    if (lockTxt) {
        lockTxt->SetText(txt);
    }
}

void SkillUIItem::ShowSkill(int skillId) {
    ResetUI();
    currSkillId = skillId;
    SetShown(go_Unlock, true);
    skillIcon->SetActive(true);
    if (const Ref<SkillConifgDefine> row = ToSkillConfig(skillId)) {
        if (skillName) {
            skillName->SetText(LanguageManager::ToLanguage(row->skillnameId));
        }
        skillIcon->SetSprite(UIUtils::GetSkillIcon(skillId));
    }
}

// Draws one of three states: a locked slot with its condition, an open slot with a skill, or an
// open slot with none, where go_info may show. Lock resets the cell again, so a locked cell ends
// with currSkillId 0.
void SkillUIItem::ShowHeroSkill(const Hero::Skill& skilldata, int heroId, bool showInfo) {
    HeroId = heroId;
    ResetUI();
    currSkillId = skilldata.skillId;
    if (!skilldata.unlock) {
        Lock(skilldata.pos == Hero::AwakenSkillPos
                 ? LanguageManager::ToLanguage(Texts::SkillAwakenSlotLocked)
                 : std::to_string(skilldata.unlockStar) + Localized(Texts::SkillUnlocksAtStar));
        return;
    }
    SetShown(go_Unlock, true);
    if (currSkillId > 0) {
        skillIcon->SetActive(true);
        if (const Ref<SkillConifgDefine> row = ToSkillConfig(currSkillId)) {
            if (skillName) {
                skillName->SetText(LanguageManager::ToLanguage(row->skillnameId));
            }
            skillIcon->SetSprite(UIUtils::GetSkillIcon(currSkillId));
        }
    } else {
        SetShown(go_info, showInfo);
    }
}

// The book must not be null. itemBase is set after the reset, which clears it, and is where taps,
// long presses and the merge later find the book.
void SkillUIItem::ShowItem(const Ref<ItemBase>& book, bool isShowSkillIcon) {
    ResetUI();
    itemBase = book;
    SetShown(go_Unlock, true);
    SetShown(go_select, true);
    if (num) {
        num->SetText(std::to_string(book->ItemNumer()));
    }
    const Ref<ItemDefine> row = book->ItemDefine();
    skillIcon->SetActive(true);
    skillIcon->SetSprite(UIUtils::GetItemIconByConfigID(row->id));
    // The item's icon set above stays when the book's skill has no row.
    if (isShowSkillIcon) {
        if (const Ref<SkillConifgDefine> skill = ToSkillConfig(SkillOfBook(book))) {
            skillIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(skill->icon));
        }
    }
    if (IconBgImg) {
        IconBgImg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
    }
    if (skillName) {
        skillName->SetText(LanguageManager::ToLanguage(row->nameId));
    }
}

void SkillUIItem::ItemLongPress() {
    if (itemBase) {
        UIUtils::OpenItemDetailWindow(itemBase->ItemDefine()->id, false);
    }
}

void SkillUIItem::SkillLongPress() {
    if (const auto info = UIManager::Instance().OpenWindow<SkillInfoWindow>(Unmasked)) {
        info->Show(currSkillId, HeroId);
    }
}

void SkillUIItem::OnClicked() {
    if (onClicked) {
        onClicked(this);
    }
}

void SkillScrollRectUIItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (data.Is<Ref<ItemBase>>()) {
        skillUIItem->ShowItem(data.As<Ref<ItemBase>>(), false);
    }
}

// Cell i shows skill i + first, where first skips index 0 unless the active skill is asked for.
// With three skills and showActiveSkill false, cells 0 and 1 show skills 1 and 2, and later cells
// are hidden. A null hero leaves the cells as they were.
void HeroSkillScrollPanel::Set(const Ref<Hero>& hero, bool showActiveSkill) {
    currHero = hero;
    if (!hero) {
        return;
    }
    const int first = showActiveSkill ? 0 : 1;
    for (int i = 0; i < skillUIItems.Count(); ++i) {
        if (hero->skillList.HasIndex(i + first)) {
            skillUIItems[i]->ShowHeroSkill(hero->skillList[i + first], hero->Id(), false);
        } else {
            skillUIItems[i]->SetActive(false);
        }
    }
}

// --- learning ----------------------------------------------------------------------------------

void EquipSkillPanel::Show(int heroId) {
    currHero = Manager<HeroTrainManager>().GetHeroById(heroId);
    if (!currHero) {
        return;
    }
    SetActive(true);
    Refresh();
}

// Redraws the hero's slots and the book list, then finds the chosen book again by
// selectedModelId_, because the cell it was drawn in may now hold another book. A hero without
// skills ends it before anything is redrawn.
void EquipSkillPanel::Refresh() {
    if (!currHero || currHero->skillList.IsEmpty()) {
        return;
    }
    skillUI->ShowHeroSkill(currHero->skillList.First(), currHero->Id(), false);
    heroSkillScrollPanel->Set(currHero, false);
    const List<Ref<ItemBase>> books = SkillBooks();
    EmptyObj->SetActive(books.IsEmpty());
    if (!pool_) {
        pool_.emplace(equipSkillItem->node(), equipSkillItemPoolParent, 0);
    }
    CellsFor(*pool_, skillUIItemList, books.Count());
    selectedItem = nullptr;
    for (int i = 0; i < books.Count(); ++i) {
        const Handle<SkillUIItem>& cell = skillUIItemList[i];
        cell->ShowItem(books[i], false);
        cell->onClicked = {this, &EquipSkillPanel::ToggleSelected};
        // 0 stands for no choice. If several books share the chosen model id, each is ticked but
        // selectedItem is the first, so ChangeSkill sends that one's id.
        const bool chosen = selectedModelId_ != 0 && books[i]->ModelID() == selectedModelId_;
        cell->ToggleIsOn(chosen);
        if (chosen && !selectedItem) {
            selectedItem = cell;
        }
        const int taught = SkillOfBook(books[i]);
        if (currHero->skillList.Exists(
                [&](const Hero::Skill& slot) { return slot.skillId == taught; })) {
            cell->ShowEquipedSkillState();
        }
    }
    // The chosen book is no longer listed, so its id is forgotten instead of being ticked again
    // should such a book return.
    if (!selectedItem) {
        selectedModelId_ = 0;
    }
}

// A tap on the book already chosen keeps it chosen. The choice is stored as a model id before
// Refresh, which deals the books out to the cells anew and sets selectedItem from that id.
void EquipSkillPanel::ToggleSelected(Handle<SkillUIItem> cell) {
    if (!cell || !cell->itemBase || (cell->equipedState && cell->equipedState->ActiveSelf())) {
        return;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::jineng_gouxuan);
    selectedModelId_ = static_cast<int>(cell->itemBase->ModelID());
    Refresh();
}

// Teaches the chosen book, asking the player first when no slot is free. Hero and book are held in
// locals across both waits, as the choice may change or the panel go away meanwhile; self is
// tested before members are touched again.
Task<> EquipSkillPanel::ChangeSkill() {
    if (!selectedItem || !selectedItem->itemBase || !currHero) {
        UIUtils::SimpleTips(Localized(Texts::ChooseSkillBook));
        co_return;
    }
    const Handle<EquipSkillPanel> self = this;
    const Ref<Hero> hero = currHero;
    const Ref<ItemBase> book = selectedItem->itemBase;
    // An unlocked slot with skill id 0 is free: with slots 101 and 0 both unlocked no question is
    // asked, while an empty slot that is still locked does not count.
    const bool hasRoom = hero->skillList.Exists(
        [](const Hero::Skill& slot) { return slot.unlock && slot.skillId == 0; });
    if (!hasRoom && !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::ReplaceSkillAsk))) {
        co_return;
    }
    const bool learnt = co_await HeroTrainManager::LearnSkill(hero->Id(), book->id);
    if (!self || !learnt) {
        co_return;
    }
    currHero = Manager<HeroTrainManager>().GetHeroById(hero->Id());
    selectedModelId_ = 0;
    selectedItem = nullptr;
    Refresh();
    UIUtils::SimpleTips(Localized(Texts::SkillLearned));
    AudioManagerExtension::PlaySound(AC_Audio::Items::jineng_tihuan);
}

// --- merging -----------------------------------------------------------------------------------

void HeChengSkillPanel::Show(int heroId) {
    currHero = Manager<HeroTrainManager>().GetHeroById(heroId);
    selectSkillUI_result->ResetUI();
    // Without a hero the panel is not switched on. Merging itself does not read currHero, which is
    // why ShowWithNoHero can do without one.
    if (currHero) {
        SetActive(true);
        Clear();
        Refresh();
    }
}

void HeChengSkillPanel::ShowWithNoHero() {
    selectSkillUI_result->ResetUI();
    SetActive(true);
    Clear();
    Refresh();
}

// Drops the choice and empties the slots and the result, but leaves the ticks in the list as they
// are, so callers follow it with Refresh.
void HeChengSkillPanel::Clear() {
    chosenBooks_.Clear();
    selectedItemList.Clear();
    selectSkillUI_result->ResetUI();
    for (const Handle<SkillUIItem>& slot : selectSkillUI) {
        slot->ResetUI();
    }
    SetSkillPanel();
}

void HeChengSkillPanel::Refresh() {
    const List<Ref<ItemBase>> books = SkillBooks();
    EmptyObj->SetActive(books.IsEmpty());
    if (!pool_) {
        pool_.emplace(heChengSkillItem->node(), HeChengSkillPoolParent, 0);
    }
    CellsFor(*pool_, cells_, books.Count());
    selectedItemList.Clear();
    for (int i = 0; i < books.Count(); ++i) {
        cells_[i]->ShowItem(books[i], false);
        cells_[i]->onClicked = {this, &HeChengSkillPanel::OnSelected};
    }
    // The rebuilt list gives its cells new books: the chosen ones are found again by their book.
    for (const Ref<ItemBase>& book : chosenBooks_) {
        // books and cells_ share their indexes, so a book's position gives its cell. A chosen book
        // missing from the list gets no tick.
        const int at = books.IndexOf(book);
        if (at >= 0) {
            cells_[at]->ToggleIsOn(true);
            selectedItemList.Add(cells_[at]);
        }
    }
}

// Takes a tap in the list: a chosen model is dropped, a new one is added, and at most two are
// kept. The comparison is by model id, so two books of one model cannot both be chosen.
void HeChengSkillPanel::OnSelected(Handle<SkillUIItem> cell) {
    if (!cell || !cell->itemBase) {
        return;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::jineng_gouxuan);
    const std::int64_t modelId = cell->itemBase->ModelID();
    const int same = chosenBooks_.FindIndex(
        [&](const Ref<ItemBase>& book) { return book->ModelID() == modelId; });
    if (same >= 0) {
        chosenBooks_.RemoveAt(same);
    } else if (chosenBooks_.Count() < 2) {
        chosenBooks_.Add(cell->itemBase);
    } else {
        // The newest goes first and the second is dropped: with A and B chosen, tapping C gives C
        // and A, and then tapping D gives D and C.
        chosenBooks_ = {cell->itemBase, chosenBooks_.First()};
    }
    Refresh();
    SetSkillPanel();
    selectSkillUI_result->ResetUI();
}

// Slot i shows chosenBooks_[i], so the tapped slot's position names the book to take out, and a
// later book moves down: with A and B chosen, a tap on slot 0 leaves B in slot 0. A tap on an
// empty slot removes nothing.
void HeChengSkillPanel::SelectedItemClick(Handle<SkillUIItem> cell) {
    const int at = selectSkillUI.IndexOf(cell);
    if (at >= 0 && chosenBooks_.HasIndex(at)) {
        chosenBooks_.RemoveAt(at);
        selectedItemList.RemoveAt(std::min(at, selectedItemList.Count() - 1));
    }
    SetSkillPanel();
}

// ShowRate comes last because it reads the books from the slots, not from chosenBooks_.
void HeChengSkillPanel::SetSkillPanel() {
    for (const Handle<SkillUIItem>& slot : selectSkillUI) {
        slot->ResetUI();
        slot->onClicked = {this, &HeChengSkillPanel::SelectedItemClick};
    }
    for (int i = 0; i < chosenBooks_.Count() && i < selectSkillUI.Count(); ++i) {
        selectSkillUI[i]->ShowItem(chosenBooks_[i], true);
    }
    ShowRate();
}

void HeChengSkillPanel::ShowRate() {
    for (const Handle<Label>& rate : {Rate1, Rate2, Rate3}) {
        rate->SetText("");
    }
    if (selectSkillUI.Count() < 2 || !selectSkillUI[0]->itemBase || !selectSkillUI[1]->itemBase) {
        Rate1->SetText(Localized(Texts::MergeNeedsTwo));
        return;
    }
    const auto quality = [](const Handle<SkillUIItem>& slot) {
        const Ref<SkillConifgDefine> row = ToSkillConfig(SkillOfBook(slot->itemBase));
        return row ? row->quality : 0;
    };
    const int q1 = quality(selectSkillUI[0]);
    const int q2 = quality(selectSkillUI[1]);
    Ref<SkillEvolveDefine> match;
    for (const Ref<SkillEvolveDefine>& row : TabtoyLoader::Config().SkillEvolve) {
        // The pair is compared in slot order, so a row for qualities 2 and 3 does not match slots
        // holding 3 and 2. The loop runs to the end, so the last matching row is used.
        if (row->qualityOne == q1 && row->qualityTwo == q2) {
            match = row;
        }
    }
    if (!match) {
        return;
    }
    // Each pair names a label in x and its number in y: (1, 70), (2, 25), (3, 5) put 70, 25 and 5
    // into Rate1, Rate2 and Rate3. A label without a pair keeps the empty text set above.
    for (const IntPair pair : ParseExcelStringTool::GetIntVec2(match->rate)) {
        switch (pair.x) {
        case 1:
            Rate1->SetText(Localized(Texts::MergeRateSame, pair.y));
            break;
        case 2:
            Rate2->SetText(Localized(Texts::MergeRateBetter, pair.y));
            break;
        case 3:
            Rate3->SetText(Localized(Texts::MergeRateBest, pair.y));
            break;
        default:
            break;
        }
    }
}

// Sends the ids of the books in the two slots and, once the reply is there, rebuilds the panel and
// shows the new book. Without a reply the choice stays as it was. self is tested because the panel
// may be gone after the wait.
Task<> HeChengSkillPanel::HeCheng() {
    if (selectSkillUI.Count() < 2 || !selectSkillUI[0]->itemBase || !selectSkillUI[1]->itemBase) {
        UIUtils::SimpleTips(Localized(Texts::MergeChooseTwo));
        co_return;
    }
    const Handle<HeChengSkillPanel> self = this;
    const Ref<wire::SC_HeroSkillUp> reply = co_await HeroTrainManager::MergeSkills(
        selectSkillUI[0]->itemBase->id, selectSkillUI[1]->itemBase->id);
    if (!self || !reply) {
        co_return;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::jineng_hecheng);
    if (SucEffct) {
        SucEffct->Play();
    }
    // Has to come before the result is shown, as Clear empties the result cell too.
    Clear();
    Refresh();
    if (const Ref<ItemBase> made =
            Manager<ItemManager>().GetItemBaseByModelID(static_cast<int>(reply->itemId))) {
        selectSkillUI_result->ShowItem(made, true);
        // ShowItem has turned go_select on and written the count, neither of which the result
        // shows.
        if (selectSkillUI_result->go_select) {
            selectSkillUI_result->go_select->SetActive(false);
        }
        if (selectSkillUI_result->num) {
            selectSkillUI_result->num->SetText("");
        }
    }
    UIUtils::SimpleTips(Localized(Texts::MergeDone));
}

// --- the window --------------------------------------------------------------------------------

void SkillOperationWindow::DoEnable() {
    // Selecting a toggle reaches the panels through this handler, which DoDisable takes off again.
    group->OnSelect.Set({this, &SkillOperationWindow::OnToggleValChane});
}

void SkillOperationWindow::DoDisable() { group->OnSelect.Clear(); }

void SkillOperationWindow::Show(int id) {
    // Set before Select, whose handler passes heroId on to the panel it opens.
    heroId = id;
    // A window from the cache may have been left in the merge-only layout.
    leftToggles->SetActive(true);
    group->Select(1);
}

void SkillOperationWindow::OnToggleValChane(const std::string& indexTab) {
    // Only "0" stands for merging; any other value opens learning.
    if (indexTab == "0") {
        mEquipSkillPanel->SetActive(false);
        mHeChengSkillPanel->Show(heroId);
    } else {
        mEquipSkillPanel->Show(heroId);
        mHeChengSkillPanel->SetActive(false);
    }
}

// Switches the panels directly instead of through group, whose handler would open merging for
// heroId.
void SkillOperationWindow::ShowCompose() {
    mEquipSkillPanel->SetActive(false);
    mHeChengSkillPanel->ShowWithNoHero();
    // The panels' row closes up over the toggles' room, and the title stays centred over it;
    // the layout places them anew, so a window from the cache is laid out as the first time.
    leftToggles->SetActive(false);
}

// The description depends on the hero as well as the skill: two of the hero's properties are read
// and passed to GetSkillDes. A skill id without a row closes the window at once.
void SkillInfoWindow::Show(int skillId, int heroId) {
    const Ref<SkillConifgDefine> row = ToSkillConfig(skillId);
    if (!row) {
        FinishWindow();
        return;
    }
    skillName->SetText(LanguageManager::ToLanguage(row->skillnameId));
    desc->SetText(UIUtils::GetSkillDes(row, ToHeroDefine(heroId),
                                       UIUtils::GetHeroPropById(StrengthKey, heroId, false),
                                       UIUtils::GetHeroPropById(IntellectKey, heroId, false)));
    skillType->SetText(Localized(row->autoLaunch == 0   ? Texts::SkillLaunchActive
                                 : row->autoLaunch == 1 ? Texts::SkillLaunchAuto
                                                        : Texts::SkillLaunchPassive));
    // Without a sprite the icon keeps the picture it had.
    if (const Ref<Sprite> sprite = UIUtils::GetSkillIcon(skillId)) {
        icon->SetSprite(sprite);
    }
}

}  // namespace r47
