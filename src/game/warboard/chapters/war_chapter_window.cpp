/*
 * Builds the list of war chapters from the config table and the lord's progress. Show asks the
 * manager for the progress, ShowData gives each group cell its rows, and InitData opens out the
 * group of the current chapter and may point the guide's hand at it. A group fills a grid of
 * chapter cells, and a tapped chapter becomes the manager's current one before its details open.
 * That current id is shared state: the group opened, the hand and the energy figure all follow
 * from it, so it must be set before they are drawn.
 */
#include "game/warboard/chapters/war_chapter_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/items.h"
#include "game/common/facts.h"
#include "game/common/items/item_manager.h"
#include "game/warboard/chapters/war_chapter_info_window.h"
#include "game/warboard/gods_war_manager.h"
#include "net/wire/warboard.h"
#include "texts/warboard_chapters.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/content_fitters.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(WarChapterItem::TransformData,
           Fields(rect, expandItem, toggle, select, completeObj, lockObj, lockBtn, gridCount),
           Fields(bgImg, normalImg, lightImg), Optional(fitter));
R47_COMPONENT(WarChapterItem, Component, Fields(data));
R47_RECORD(WarChapterCampItem::TransformData,
           Fields(icon, name, btn, btnEffect, lockGroup, lvGrid, count, countGrid, countObj),
           Fields(scoreBg));
R47_COMPONENT(WarChapterCampItem, UIGridItemBase, Fields(data));
R47_COMPONENT(WarChapterWindow, WindowBase, Fields(itemGrid, energyCount),
              Methods(OnGetConsumClicked));

namespace {

// The looks of a group and of a chapter.
constexpr int Open = 1;
constexpr int Locked = 2;
// The marks of a chapter that the lord has never tried.
constexpr int AttemptsWithoutProgress = 3;
constexpr int MostStars = static_cast<int>(wire::GodsWarScore::Sss);

GodsWarManager& Chapters() { return Manager<GodsWarManager>(); }

}  // namespace

// ---- A group ----

void WarChapterItem::Awake() {
    // The list that lays the groups out, when the cell is one of its copies.
    if (!data.fitter) {
        data.fitter = node()->GetComponentInParent<UIContentSizeFitter>();
    }
    // The toggle is the one way in for a player's tap: its change folds or opens the group through
    // ExpandItem. OnDestroy takes both listeners off again.
    data.toggle->onValueChanged.Add(this, &WarChapterItem::ExpandItem);
    data.lockBtn->onClick.Add(this, &WarChapterItem::LockBtn);
}

void WarChapterItem::OnDestroy() {
    if (data.toggle) {
        data.toggle->onValueChanged.RemoveAll(this);
    }
    if (data.lockBtn) {
        data.lockBtn->onClick.RemoveAll(this);
    }
}

// chapterId holds the group's number here, the key of the table's grouping, and not the id of a
// single chapter.
void WarChapterItem::ShowData(const List<Ref<GodsWarDefine>>& rows, int group) {
    chapters = rows;
    chapterId = group;
    SetData();
    SetIconAndName();
}

void WarChapterItem::SetData() {
    SetGrid();
    if (chapterId == 1) {
        // The first group is open from the start, whatever the progress.
        SetLock(false);
        isActive = true;
    } else {
        isActive = Chapters().IsChapterUnLocked(chapters);
        SetLock(!isActive);
    }
    // A group that the last build opened out and that is locked now folds.
    if (!isActive && data.toggle->IsOn()) {
        // The fold itself comes through the toggle's listener. ExpandItem lets a false pass even
        // when isActive is false, so a locked group can close but not open.
        data.toggle->SetOn(false);
    }
}

void WarChapterItem::SetGrid() {
    data.gridCount->SetCount(AC_UI::Items::WarChapterCampItem, chapters);
}

void WarChapterItem::SetLock(bool b) {
    data.lockObj->SetActive(b);
    data.select->Show(b ? Locked : Open);
}

// The setting is a list of entries parted by '|', each with a group number and three picture names
// parted by ':'. From "1:a:b:c|2:d:e:f" group 2 takes d, e and f. Entries with fewer than four
// parts are passed over, the last match wins, and without a match the pictures stay as they were.
void WarChapterItem::SetIconAndName() {
    const std::string group = std::to_string(chapterId);
    List<std::string> taken;
    for (const std::string& entry :
         Split(TabtoyLoader::GlobalConfig()->godsWarChapterNameImg, '|')) {
        List<std::string> parts = Split(entry, ':');
        if (parts.Count() > 3 && parts[0] == group) {
            taken = std::move(parts);
        }
    }
    if (taken.IsEmpty()) {
        return;
    }
    data.bgImg->SetSprite(AC_UI::Container()->GetAsset<Sprite>(taken[1]));
    // These two names go through the language lookup, so each language can have its own picture;
    // the background's name is used as it stands.
    data.normalImg->SetSprite(
        AC_UI::Container()->GetAsset<Sprite>(LanguageManager::ToLanguageAssetName(taken[2])));
    data.lightImg->SetSprite(
        AC_UI::Container()->GetAsset<Sprite>(LanguageManager::ToLanguageAssetName(taken[3])));
}

void WarChapterItem::ExpandData() {
    if (data.toggle->IsOn()) {
        // A toggle that is already on would report no change, and the listener would not run, so
        // the content is opened out directly.
        ExpandItem(true);
    } else {
        data.toggle->SetOn(true);
    }
}

void WarChapterItem::ExpandItem(bool b) {
    if (isActive || !b) {
        ExpandContent(b);
    }
}

// Opening out sets the content's horizontal scale to 1 and the cell's width to 870, folding sets
// them to 0 and 113; the height is kept. The fitter is told last, once the new width is in place,
// so that the list is laid out around it.
void WarChapterItem::ExpandContent(bool b) {
    data.expandItem->SetLocalScale({b ? 1.0F : 0.0F, 1, 1});
    data.expandItem->SetActive(b);
    data.rect->SetSizeDelta({b ? expand : normal, data.rect->SizeDelta().y});
    if (!data.fitter) {
        // A second try, for a cell that had no fitter above it when Awake looked.
        data.fitter = node()->GetComponentInParent<UIContentSizeFitter>();
    }
    if (data.fitter) {
        data.fitter->Change();
    }
}

void WarChapterItem::LockBtn() { UIUtils::SimpleTips(Localized(Texts::WarChapterGroupLocked)); }

// Reads the grid's used copies anew at each call, so the result follows the latest fill. Copies
// without a chapter component are left out.
List<Handle<WarChapterCampItem>> WarChapterItem::Cells() const {
    List<Handle<WarChapterCampItem>> cells;
    for (const Handle<Node>& copy : data.gridCount->ItemUsed) {
        if (const Handle<WarChapterCampItem> cell = copy->GetComponent<WarChapterCampItem>()) {
            cells.Add(cell);
        }
    }
    return cells;
}

// ---- A chapter ----

void WarChapterCampItem::Awake() { data.btn->onClick.Add(this, &WarChapterCampItem::OnClick); }

void WarChapterCampItem::OnDestroy() {
    if (data.btn) {
        data.btn->onClick.RemoveAll(this);
    }
    if (materialPool_) {
        materialPool_->Clear();
        materialPool_.reset();
    }
}

// A value that is not a chapter row clears define_, after which InitData and OnClick do nothing.
// The material pool has to exist before InitData, because SetGray dereferences it.
void WarChapterCampItem::ShowData(const Any& row) {
    UIGridItemBase::ShowData(row);
    define_ = row.Is<Ref<GodsWarDefine>>() ? row.As<Ref<GodsWarDefine>>() : nullptr;
    if (!materialPool_) {
        materialPool_.emplace();
    }
    InitData();
}

void WarChapterCampItem::InitData() {
    if (!define_) {
        return;
    }
    data.icon->SetSprite(AC_UI::Container()->GetAsset<Sprite>(define_->icon));
    data.name->SetText(LanguageManager::ToLanguage(define_->nameId));
    node()->SetAnchoredPosition({static_cast<float>(define_->x), static_cast<float>(define_->y)});
    // Null for a chapter without progress; the stars then count as 0 and the attempts as
    // AttemptsWithoutProgress.
    const Ref<wire::GodsWarJindu> progress = Chapters().GetChapter(define_->id);
    const bool open = Chapters().IsChapterUnLocked(define_->needId);
    data.lockGroup->Show(open ? Open : Locked);
    SetGray(!open);
    // Each star and each mark is a copy of its own: never more than a chapter can have, whatever
    // the server counts.
    const int stars = progress ? Clamp(progress->bestScore, 0, MostStars) : 0;
    data.lvGrid->SetCount(stars);
    // The stars' backing shows only with at least one star on an open chapter, so a locked one
    // hides it even if a score is on record.
    data.scoreBg->SetActive(stars > 0 && open);
    const int left = progress ? progress->surplusNum : AttemptsWithoutProgress;
    // Only the marks are held to the day's number, not the figure: 5 left of 3 a day gives three
    // marks beside the text "5/3".
    data.countGrid->SetCount(Clamp(left, 0, define_->dayNum));
    // The marks show what is left; so does the figure before the day's allowance.
    data.count->SetText(Format("{0}/{1}", left, define_->dayNum));
}

// Walks the cell's whole subtree, so every graphic in it turns grey or gets its colours back.
// Cells are reused by the grid, hence the reset for an open chapter. Graphics of a locked chapter
// also stop taking taps, which matters because OnClick does not ask about the lock.
void WarChapterCampItem::SetGray(bool gray) {
    for (const Handle<Node>& part : node()->Subtree()) {
        for (const Handle<Graphic>& graphic : part->GetComponents<Graphic>()) {
            if (gray) {
                UISpecialEffectExtension::SetSaturation(graphic, 0, &*materialPool_);
            } else {
                UISpecialEffectExtension::ResetSpecialEffect(graphic, &*materialPool_);
            }
            graphic->raycastTarget = !gray;
        }
    }
}

void WarChapterCampItem::OnClick() {
    if (!define_) {
        return;
    }
    Chapters().SetCurrentChapterId(define_->id);
    if (const Handle<WarChapterInfoWindow> window =
            UIManager::Instance().OpenWindow<WarChapterInfoWindow>()) {
        window->ShowData(define_->id);
    }
}

// ---- The list ----

void WarChapterWindow::DynamicCall(const List<std::string>& param) {
    // The id has to reach the manager before Show, which draws by it. A first parameter of "12"
    // asks for chapter 12; "abc" or no parameter at all gives 0. The hand is asked for by the
    // presence of a parameter, even one that is no number.
    WindowBase::DynamicCall(param);
    int id = 0;
    if (!param.IsEmpty()) {
        // Jump data that is no number names no chapter.
        id = TryParseInt(param.First()).value_or(0);
        Chapters().ShowChapterHand = true;
    }
    Chapters().UpdateCurrentChapterId(id);
    Show(true);
}

void WarChapterWindow::DoEnable() {
    ShowEnergy();
    // The energy stays current while a box dims the list, drawn under it.
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        items->OnItemChangeAction.Add(WhileShown(), [this] { ShowEnergy(); });
    }
}

void WarChapterWindow::DoReactive() {
    WindowBase::DoReactive();
    // Drawn at once from what is known, since the list itself has to wait for the progress.
    ShowEnergy();
    Show(true);
}

// The order matters after the answer: ShowData fills the groups' dictionary from which InitData
// picks the one to open. The parameter has no effect.
Task<> WarChapterWindow::Show(bool GoNewChapter) {
    static_cast<void>(GoNewChapter);
    if (co_await Chapters().QuestChapterProgress()) {
        ShowData();
        InitData();
    }
}

void WarChapterWindow::ShowData() {
    const Dict<int, List<Ref<GodsWarDefine>>>& groups = TabtoyLoaderExtension::GodsWarChapterDic();
    itemGrid->SetCount(groups.Count());
    const List<int> numbers = groups.Keys();
    items.Clear();
    // Copies and group numbers are paired by position, and the loop stops at the shorter of the
    // two. The dictionary is keyed by group number, so a copy without a group component is hidden
    // and leaves no entry.
    for (int i = 0; i < itemGrid->ItemUsed.Count() && i < numbers.Count(); ++i) {
        const Handle<Node>& copy = itemGrid->ItemUsed[i];
        const Handle<WarChapterItem> group = copy->GetComponent<WarChapterItem>();
        if (!group) {
            copy->SetActive(false);
            continue;
        }
        group->ShowData(groups[numbers[i]], numbers[i]);
        items.Set(numbers[i], group);
    }
}

void WarChapterWindow::InitData() {
    const Ref<GodsWarDefine> current =
        TabtoyLoaderExtension::ToGodsWarDefine.Find(Chapters().CurrentChapterId());
    // With 5 groups, chapter group 3 stays 3, while 0 or a missing row gives 1, and 7 is past the
    // count and also gives 1.
    int wanted = current ? std::max(current->chapter, 1) : 1;
    if (wanted > items.Count()) {
        wanted = 1;
    }
    // Groups that the table leaves out of the numbering fall back on the first that there is.
    Handle<WarChapterItem> group = items.GetOr(wanted);
    if (!group && !items.IsEmpty()) {
        group = items.Values().First();
    }
    ShowEnergy();
    if (!group) {
        return;
    }
    group->ExpandData();
    SetHandPointShow(group);
}

Task<> WarChapterWindow::SetHandPointShow(Handle<WarChapterItem> item) {
    // Progress that comes in while the list is out of sight, under a chapter's details, points
    // at nothing.
    if (!IsActiveAndEnabled()) {
        co_return;
    }
    // The list may change during this frame, so the group is tested and the current chapter read
    // only after the wait.
    co_await Wait::NextFrame(this);
    if (!item) {
        co_return;
    }
    const int current = Chapters().CurrentChapterId();
    const Handle<WarChapterCampItem> cell =
        item->Cells().Find([current](const Handle<WarChapterCampItem>& c) {
            return c->WarDefine() && c->WarDefine()->id == current;
        });
    // The request is used up only when the cell is found, so the hand points once for each
    // request, and a build without that cell leaves it for the next.
    if (cell && Chapters().ShowChapterHand) {
        Chapters().ShowChapterHand = false;
        facts::pointGuideHandAt(cell->node());
    }
}

// With chapters 1, 2 and 3 open and only 3 without a star, the answer is 3; with all three won it
// is 1. The first open chapter is kept without a look at its score. No group opened out, or none
// of its chapters open, gives null.
Handle<WarChapterCampItem> WarChapterWindow::GetCurrentItem() const {
    Handle<WarChapterItem> opened;
    for (const Handle<WarChapterItem>& group : items.Values()) {
        if (group && group->data.toggle->IsOn()) {
            opened = group;
        }
    }
    if (!opened) {
        return nullptr;
    }
    Handle<WarChapterCampItem> first;
    for (const Handle<WarChapterCampItem>& cell : opened->Cells()) {
        const Ref<GodsWarDefine>& row = cell->WarDefine();
        if (!row || !Chapters().IsChapterUnLocked(row->needId)) {
            continue;
        }
        if (!first) {
            first = cell;
            continue;
        }
        const Ref<wire::GodsWarJindu> progress = Chapters().GetChapter(row->id);
        if (!progress || progress->bestScore < 1) {
            return cell;
        }
    }
    return first;
}

void WarChapterWindow::OnGetConsumClicked() { UIUtils::OpenEnergyShopWindow(); }

// The current chapter's cost names the item in its first part, and the lord's holding of that item
// is shown, not the price. Without a row or a readable cost the figure is "0".
void WarChapterWindow::ShowEnergy() {
    const Ref<GodsWarDefine> row =
        TabtoyLoaderExtension::ToGodsWarDefine.Find(Chapters().CurrentChapterId());
    const Ref<IntPair> cost = row ? ParseExcelStringTool::ToVec2(row->consume, ':') : nullptr;
    energyCount->SetText(cost ? UIUtils::ResourceFormatByInt(UIUtils::GetItemNumByConfigId(cost->x))
                              : "0");
}

}  // namespace r47
