/*
 * Keeps one set of recipe entries for the whole app and shows it as a sorted list beside the
 * details of the chosen recipe. Show and each change of items or resources lead to Refresh, which
 * sorts the entries, refills the list and then selects one. Selecting redraws the cells and fills
 * in the details. Make asks the BlackSmithManager for the treasure and, on success, plays a timed
 * presentation under a mask, with item tips paused from before the request until the end.
 * TreasureMakeAnimation follows the animator's "play" flag to time its sparks.
 */
#include "game/forge/windows/treasure_make_window.h"

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/formula/void_lisp.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_paths.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/hero2_treasure_view.h"
#include "texts/forge.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(TreasureMakeListItem, BaseListViewItem,
              Fields(selectObj, normalObj, icon, name, win, OkEffect), Methods(OnClick));
R47_COMPONENT(TreasureMakeAnimation, Component, Fields(particular, animator, sparkEvery));
R47_COMPONENT(TreasureMakeWindow, WindowBase,
              Fields(icon, nameText, colorText, leftListView, infoView, costList, gotos, effect,
                     itemBgEffct, makeAnimator, makeSucImg, aniTime, Mask),
              Methods(OnMakeClicked, OnClose));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

// The optional tells a list not yet built from one that was built and came out empty, so an empty
// table is not read again and again.
struct MakeList {
    std::optional<Dict<int, Ref<TreasureListViewData>>> entries;
};

Handle<TipsItemMsg> ItemTips() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    return root ? root->tipsItemMsg : nullptr;
}

// Called both at the end of Make and from DoDisable, so that the tips do not stay paused when the
// window closes during the presentation.
void ResumeItemTips() {
    if (const Handle<TipsItemMsg> tips = ItemTips()) {
        tips->Resume();
    }
}

}  // namespace

// --- a recipe ---------------------------------------------------------------------------------

void TreasureListViewData::SetItem(Ref<ItemDefine> product) {
    _item = std::move(product);
    // Drops the old product's heroes first, so that a null product or unreadable data leaves none
    // and IsHero and HasHero answer false.
    heros.reset();
    if (!_item) {
        return;
    }
    // Only the first comma-separated part counts: data of "12,3" looks up the heroes of treasure
    // 12. If that part is no number, heros stays empty.
    if (const std::optional<int> treasure = TryParseInt(Split(_item->data, ',').First())) {
        heros = Hero2treasureView::GetHeroListOfTreasure(*treasure);
    }
}

const List<ParseExcelStringTool::Paras>& TreasureListViewData::GetCost() {
    // Only the parsed costs are kept, as they come from the table. The amounts held are read anew
    // in CanMake and ShowSelected, so they follow the bag.
    if (!_cost) {
        _cost = ParseExcelStringTool::ParseItemStrToListParas(def->items);
    }
    return *_cost;
}

bool TreasureListViewData::CanMake() {
    // Every material must be held in full; exactly the needed amount is enough. A recipe without
    // costs passes, since All is true for an empty list.
    return GetCost().All([](const ParseExcelStringTool::Paras& cost) {
        return static_cast<float>(UIUtils::GetItemNumByConfigId(cost.key)) >= cost.val;
    });
}

Ref<EquipOnlyCatchData> TreasureListViewData::GetTresureData() {
    // Built on first request. Without a product it stays null, and a later call tries again.
    if (!_data && _item) {
        _data = Hero2treasureView::GetData(_item);
    }
    return _data;
}

bool TreasureListViewData::HasHero() const {
    if (!heros) {
        return false;
    }
    const HeroTrainManager& heroes = Manager<HeroTrainManager>();
    return heros->Exists([&](int hero) { return heroes.GetHeroById(hero) != nullptr; });
}

// --- a cell of the list -----------------------------------------------------------------------

void TreasureMakeListItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    // On a wrong type the cell keeps its former recipe and look, apart from what the base class
    // has set.
    if (!data.Is<Ref<TreasureListViewData>>()) {
        Log::Error("TreasureMakeListItem: the data is no recipe");
        return;
    }
    _data = data.As<Ref<TreasureListViewData>>();
    // Without a window no cell is marked as selected.
    const bool selected = win && _data->def->id == win->SelecedId();
    selectObj->SetActive(selected);
    normalObj->SetActive(!selected);
    if (const Ref<ItemDefine>& product = _data->item()) {
        icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(product->iconName));
        name->SetText(ItemNameWithColor(product));
    }
    const bool can = _data->CanMake();
    if (win) {
        // Draws the icon grey when materials are short. The material comes from the window's pool,
        // which DoDisable clears, so it must not be kept beyond that.
        UISpecialEffectExtension::SetSaturation(icon, can ? 1 : 0, &win->matPool());
    }
    OkEffect->SetActive(can);
}

void TreasureMakeListItem::OnClick() {
    AudioManagerExtension::PlaySound(Sound::yeqian_qiehuan);
    if (win && _data) {
        // Goes through the window instead of marking this cell directly, because the cell selected
        // before must lose its mark too.
        win->SetSelecedId(_data->def->id);
    }
}

// --- the forging animation --------------------------------------------------------------------

void TreasureMakeAnimation::Update() {
    const bool playing = animator && animator->GetBool("play");
    // Resetting here makes the next run count its first spark from its own start.
    if (!playing) {
        _played = false;
        return;
    }
    const double now = Time::Now();
    if (!_played) {
        _played = true;
        // The first spark comes one interval after the start, not at once. With 0.75 seconds and
        // the 3 seconds that Make plays, sparks fall at about 0.75, 1.5 and 2.25.
        _nextSpark = now + sparkEvery;
    }
    if (now >= _nextSpark) {
        _nextSpark = now + sparkEvery;
        OnSpark();
    }
}

void TreasureMakeAnimation::OnSpark() {
    AudioManagerExtension::PlaySound(Sound::wupin_tanchu);
    if (particular) {
        // Stopped first so that the burst starts over even if the last one is still running.
        particular->Stop();
        particular->Play();
    }
}

// --- the window -------------------------------------------------------------------------------

const Dict<int, Ref<TreasureListViewData>>& TreasureMakeWindow::GetToMakeList() {
    std::optional<Dict<int, Ref<TreasureListViewData>>>& entries = AppState<MakeList>().entries;
    if (!entries) {
        entries.emplace();
        for (const Ref<ItemMakeDefine>& row : TabtoyLoader::Config().ItemMake) {
            // Only rows with rightNow equal to 1 become entries; the others never reach the list,
            // and their ids find nothing in ShowSelected or OnMakeClicked.
            if (row->rightNow != 1) {
                continue;
            }
            const auto entry = New<TreasureListViewData>();
            entry->def = row;
            entry->SetItem(ToItemDefine(row->itemId));
            entries->Set(row->id, entry);
        }
    }
    return *entries;
}

MaterialPool& TreasureMakeWindow::matPool() {
    // Made on demand, and made afresh after DoDisable has dropped it.
    if (!_matPool) {
        _matPool.emplace();
    }
    return *_matPool;
}

void TreasureMakeWindow::DoEnable() {
    // No recipe has been chosen yet, so the next Refresh picks the first of the sorted list. The
    // lines below undo what a presentation cut short may have left: the mask, the running animator
    // and the hidden icon.
    _selectedId = -1;
    Mask->SetActive(false);
    icon->SetActive(true);
    makeAnimator->SetActive(false);
    makeSucImg->SetActive(false);
    itemBgEffct->SetActive(true);
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &TreasureMakeWindow::OnItemChange);
    }
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &TreasureMakeWindow::OnResChange);
    }
}

void TreasureMakeWindow::DoDisable() {
    if (_matPool) {
        _matPool->Clear();
        _matPool.reset();
    }
    ResumeItemTips();
}

void TreasureMakeWindow::Show(int hero) {
    heroId = hero;
    Refresh();
}

void TreasureMakeWindow::Refresh() {
    List<Ref<TreasureListViewData>> entries = GetToMakeList().Values();
    // Each key puts true first: the hero's own, then what can be made, then owned heroes'.
    entries.SortBy([this](const Ref<TreasureListViewData>& entry) {
        // The answers are negated because false sorts before true. The first key outweighs the
        // rest: the hero's own treasure gives (false, true, ...) even when materials are short,
        // and stands before another hero's that can be made, (true, false, ...).
        return std::tuple(!entry->IsHero(heroId), !entry->CanMake(), !entry->HasHero());
    });
    _shown = entries;
    leftListView->UpdateList(entries);
    if (entries.IsEmpty()) {
        return;
    }
    // Keeps the player's choice when a change of items causes the refresh; only a fresh window
    // falls back to the first entry.
    SetSelecedId(_selectedId >= 0 ? _selectedId : entries.First()->def->id);
}

void TreasureMakeWindow::SetSelecedId(int id) {
    _selectedId = id;
    // The cells read SelecedId while being filled, so the id has to be set before this redraw.
    leftListView->UpdateList();
    ShowSelected();
}

void TreasureMakeWindow::ShowSelected() {
    const Ref<TreasureListViewData> entry = GetToMakeList().GetOr(_selectedId);
    if (!entry || !entry->item()) {
        return;
    }
    const Ref<ItemDefine>& product = entry->item();
    const Ref<ItemQuatityDefine> quality = QualityByLevel.Find(product->grade);
    // A grade without a quality row is written in white.
    nameText->SetText("<color=#" + (quality ? quality->code : std::string("ffffff")) + ">" +
                      LanguageManager::ToLanguage(product->nameId) + "</color>");
    colorText->SetText("");
    icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(product->iconName));
    if (const Ref<EquipOnlyCatchData> data = entry->GetTresureData()) {
        infoView->Show(data);
    }
    const List<ParseExcelStringTool::Paras>& costs = entry->GetCost();
    // Cells beyond the recipe's materials would show another recipe's.
    for (int i = 0; i < costList.Count(); ++i) {
        costList[i]->node()->Parent()->SetActive(i < costs.Count());
    }
    // Bounded by both lists, as a recipe may have fewer materials than there are cells, or more;
    // surplus materials are not shown.
    for (int i = 0; i < std::min(costList.Count(), costs.Count()); ++i) {
        const Handle<ItemShowView>& cell = costList[i];
        cell->SetConfigId(costs[i].key, 0, true);
        const int held = UIUtils::GetItemNumByConfigId(costs[i].key);
        if (const Handle<Label> label = cell->GetItemNameText()) {
            label->SetColor(Colors::White);
            // Shows held against needed: 3 held of 5 is red, 5 of 5 is green, by the same
            // comparison as in CanMake.
            label->SetText("<color=" +
                           std::string(static_cast<float>(held) >= costs[i].val ? "green" : "red") +
                           ">" + UIUtils::ResourceFormatByInt(held) + "/" +
                           UIUtils::ResourceFormat(costs[i].val) + "</color>");
        }
    }
    // All are hidden before the early returns below, so that a recipe without a path does not show
    // the places of the one before.
    for (const Handle<ItemGotoView>& view : gotos) {
        view->SetActive(false);
    }
    const std::string path = LanguageManager::ToLanguageData(entry->def->gotoId);
    if (Trim(path).empty()) {
        return;
    }
    const Ref<Met> tree = New<VoidLisp>()->GetTree(path);
    if (!tree) {
        return;
    }
    const List<Ref<Met>>& elements = tree->Mets();
    // Each top-level element of the parsed expression fills one view, and elements beyond the last
    // view are dropped.
    for (int i = 0; i < std::min(elements.Count(), gotos.Count()); ++i) {
        gotos[i]->SetActive(true);
        gotos[i]->Show(elements[i]);
    }
}

void TreasureMakeWindow::OnMakeClicked() {
    const Ref<TreasureListViewData> entry = GetToMakeList().GetOr(_selectedId);
    if (!entry) {
        return;
    }
    if (entry->CanMake()) {
        Make(entry->def->id);
    } else {
        UIUtils::SimpleTips(Texts::TreasureMakeShort);
    }
}

Task<> TreasureMakeWindow::Make(int id) {
    if (const Handle<TipsItemMsg> tips = ItemTips()) {
        // Has to precede the request, so that a tip for the new item does not appear before the
        // presentation has shown it.
        tips->Pause(false);
    }
    // The window may be gone when the answer arrives. The handle is tested after the request and
    // again before the mask is lifted.
    const Handle<TreasureMakeWindow> self = this;
    const bool made = co_await Manager<BlackSmithManager>().MakeEquip(id, false);
    if (made && self) {
        Mask->SetActive(true);
        itemBgEffct->SetActive(false);
        icon->SetActive(false);
        makeAnimator->SetActive(true);
        if (const Handle<TreasureMakeAnimation> animation =
                makeAnimator->node()->GetComponent<TreasureMakeAnimation>();
            animation && animation->particular) {
            animation->particular->Stop();
        }
        makeAnimator->SetBool("play", true);
        co_await Wait::Seconds(3, this);
        // Also ends the sparks, since TreasureMakeAnimation::Update watches this flag.
        makeAnimator->SetBool("play", false);
        makeAnimator->SetActive(false);
        icon->SetActive(true);
        effect->Play();
        makeSucImg->SetActive(true);
        // Eight times its size and fully transparent, the icon is ready to drop into place; the
        // tweens below bring it to size 1 and full opacity.
        icon->node()->SetLocalScale(8);
        icon->SetColor(Color::FromBytes(255, 255, 255, 0));
        co_await Wait::Seconds(aniTime, this);
        makeSucImg->SetActive(false);
        icon->node()->SetLocalScale(8);
        icon->SetColor(Color::FromBytes(255, 255, 255, 0));
        AudioManagerExtension::PlaySound(Sound::duanzhao);
        itemBgEffct->SetActive(true);
        // Not awaited, so it runs alongside the fade. Both last 0.35 seconds, and waiting for the
        // fade covers the two. With aniTime at 0.6 the mask stays up for about 3.95 seconds in
        // all.
        Tweens::Scale(icon->node(), 1, 0.35F)->SetEase(Ease::InQuad);
        co_await Tweens::Fade(icon, 1, 0.35F);
        if (self) {
            Mask->SetActive(false);
        }
    }
    // Reached after a refused request as well, since the tips were paused before the outcome was
    // known.
    ResumeItemTips();
}

}  // namespace r47
