/*
 * Fills the bag window and turns the player's taps into item operations. OnReload is the hub: item
 * changes, tab switches and a composed hero lead to it, and it redraws the tabs, rebuilds the
 * cells from ItemManager and then the right-hand side through OnItemSelected. The choice is kept
 * as an id, not a reference, so an action looks the item up again and copes with one that has
 * gone. Using an item passes a dialog or a question first; BackPackUseItem then decides between a
 * cost question, the choice box and a direct request.
 */
#include "game/items/windows/back_pack_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/equipment.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "game/common/items/item_details_view.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "game/items/windows/box_item_view.h"
#include "game/items/windows/item_use_dialog_window.h"
#include "texts/common.h"
#include "texts/items.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

// BackPackWindow is optional because SetData assigns it from the row's data, and both methods test
// it before use.
R47_COMPONENT(BackPackCellListViewItem, BaseListViewItem, Fields(ItemShowView, RedPoint),
              Optional(BackPackWindow), Methods(OnClick));
R47_COMPONENT(BackPackWindow, WindowBase,
              Fields(BackPackListView, viewUseButton, ViewFragTakeApartButton,
                     viewOneKeyTakePartBtn, ViewFragComposeButton, ViewSkillButton,
                     viewGemComposeBtn, EmptyObject, itemUseDialog, itemUseNumberInput,
                     itemUseNumberSlider, itemUseMaxText, itemUseDialogIcon, itemUseDialogItemName,
                     itemUseDialogItemDescribt, RightItemShowView, rightNormnalItems,
                     rightTreasureItems, rightEquipItems, EmptyHideObjectList, ArrowObj, itemShow,
                     BoxView, ViewKindImgs, KindRedPointImg),
              Optional(RightAnimationTransform, TestItemView, TestBool, equipInfoPanel,
                       treasureInfoView),
              Methods(OnItemKindButtonClicked, OnItemUseClicked, OnItemTakeApartButtonClicked,
                      OnOneKeyTakePartHeroClick, OnItemConposeHeroItemClick, OnSkillBookCompose,
                      OnGemMakeClick, OnBackButtonClicked, OnDialogItemUseButtonClicked,
                      OnItemUseMaskClicked, OnItemUseNumberChangeClicked, OnUIItem));

namespace {

using wire::ItemType;

// Ids up to this one are resources and points, which the first tab leaves out.
constexpr int LastCounterId = 99;
// How far y is lowered before a tab change slides the list back to 0.
constexpr float ListDrop = 20;
// Added to the right side's local x before it slides back to 0.
constexpr float RightShift = 15;

// The table keeps the kind as a plain int, hence the cast.
bool IsKind(const Ref<ItemBase>& item, ItemType kind) {
    return item->ItemDefine()->kind == static_cast<int>(kind);
}

ItemManager& Items() { return Manager<ItemManager>(); }

}  // namespace

// Gives one cell holding the whole count, in a list so that fixCell can append it with AddRange.
// The count is a snapshot and does not follow the item afterwards.
List<BackPackCell> BackPackCell::FixItemInCell(const Ref<ItemBase>& item) {
    return {BackPackCell{item, item->ItemNumer()}};
}

// Runs again whenever the list redraws a row, so the selection is worked out here from the
// window's current choice and not stored in the row. Without a window no row counts as chosen.
void BackPackCellListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    itemData_ = data.As<BackPackItemListViewData>();
    itemID_ = itemData_.cell.item->id;
    BackPackWindow = itemData_.backPackWindow;
    const bool chosen = BackPackWindow && itemID_ == BackPackWindow->ChosenItemId();
    itemData_.controler->SetSelected(chosen);
    itemData_.controler->ShowItemToView(*ItemShowView);
    // The chosen row hides its point even while IsNew is still set, because SetChosenItemId
    // redraws the list before OnItemSelected clears the flag.
    RedPoint->SetActive(itemData_.cell.item->IsNew && !chosen);
}

void BackPackCellListViewItem::OnClick() {
    AudioManagerExtension::PlaySound(AC_Audio::Items::beibao_xuanzhong);
    if (BackPackWindow) {
        BackPackWindow->SetChosenItemId(itemID_);
    }
}

void BackPackWindow::OnAwake() { itemUseDialog->SetActive(false); }

void BackPackWindow::OnStart() {
    itemUseDialogViewModel = New<ItemUseDialogViewModel>(this);
    // The list could not be filled before it woke.
    OnReload();
}

// Besides listening for later changes, this reloads at once so that the window shows the bag as it
// is now.
void BackPackWindow::DoEnable() {
    Listen(Items().OnItemChangeAction, &BackPackWindow::OnReload);
    OnReload();
}

void BackPackWindow::DoDisable() {}

// Gives null when there is no item manager or the id finds no item. Callers treat both as nothing
// chosen, so NoneChosen needs no test of its own here.
Ref<ItemBase> BackPackWindow::Chosen() const {
    const Handle<ItemManager> items = FindManager<ItemManager>();
    return items ? items->GetItemBaseByID(chosenItemId_) : nullptr;
}

// The order matters: the buttons are hidden, the tabs and cells are rebuilt, and only then is the
// right side drawn, because rebuilding the cells can change which item is chosen.
void BackPackWindow::OnReload() {
    if (!BackPackListView->IsAwake()) {
        return;
    }
    // Start with no buttons. OnItemSelected shows those that fit the chosen item, and with no item
    // it returns early and they stay hidden.
    for (const Handle<Node>& button :
         {viewUseButton, ViewFragTakeApartButton, viewOneKeyTakePartBtn, ViewFragComposeButton,
          ViewSkillButton, viewGemComposeBtn}) {
        button->SetActive(false);
    }
    ReKindViewRefresh();
    upadtaItems();
    // Read the id only now, since upadtaItems may have replaced it. When the old choice survived,
    // this is the one call that refreshes the right side after a reload.
    OnItemSelected(chosenItemId_);
}

// Tab index and big kind are the same number here. A tab with fewer than two children has no on
// and off pictures to switch and is left as it is.
void BackPackWindow::ReKindViewRefresh() {
    for (int index = 0; index < ViewKindImgs.Count(); ++index) {
        const Handle<Node>& tab = ViewKindImgs[index];
        if (tab->ChildCount() >= 2) {
            tab->Child(0)->SetActive(index != itemViewType_);
            tab->Child(1)->SetActive(index == itemViewType_);
        }
    }
    SetKindRedPoint();
}

void BackPackWindow::SetKindRedPoint() {
    for (const Handle<Node>& point : KindRedPointImg) {
        point->SetActive(false);
    }
    // Kind 3 lights entry 2. A kind without an entry is passed over, so tab 0 has no point of its
    // own.
    for (const int kind : Items().NewItemKinds()) {
        if (KindRedPointImg.HasIndex(kind - 1)) {
            KindRedPointImg[kind - 1]->SetActive(true);
        }
    }
}

// Rebuilds the cells and the rows made from them, switches between the empty and the filled look,
// and repairs the choice if its item is no longer listed.
void BackPackWindow::upadtaItems() {
    // oldKind_ starts at -5, which differs from the first tab's 0, so the first fill slides in
    // too. The flag stops a second switch from lowering a list that is still moving: at y -12 it
    // would otherwise drop to -32.
    if (!isMidItemsAnimationPlaying_ && itemViewType_ != oldKind_) {
        const Handle<Node> list = BackPackListView->node();
        list->SetAnchoredPosition(list->AnchoredPosition() - Vector2(0, ListDrop));
        isMidItemsAnimationPlaying_ = true;
        Tweens::AnchoredMoveY(list, 0, 0.3F)->OnComplete({this, [this] {
                                                              isMidItemsAnimationPlaying_ = false;
                                                          }});
    }
    // Updated even when the slide was skipped, so a switch made during the animation does not play
    // a late one on the next reload.
    oldKind_ = itemViewType_;
    itemShow->SetActive(false);
    fixCell();
    backPackDataList_.Clear();
    for (int index = 0; index < cells.Count(); ++index) {
        backPackDataList_.Add({index, this, cells[index],
                               ItemShowControler::Make()->SetItemUUID(cells[index].item->id)});
    }
    const bool empty = cells.IsEmpty();
    ArrowObj->SetActive(!empty);
    EmptyObject->SetActive(empty);
    for (const Handle<Node>& part : EmptyHideObjectList) {
        part->SetActive(!empty);
    }
    BackPackListView->UpdateList(backPackDataList_);
    // The choice is repaired after the list has its new rows, because SetChosenItemId redraws them
    // with the new selection. If item 7 was chosen and only 5 and 8 remain, 5 becomes the choice;
    // the initial NoneChosen leads to the first cell in the same way.
    if (empty) {
        SetChosenItemId(NoneChosen);
    } else if (!cells.Exists(
                   [&](const BackPackCell& cell) { return cell.item->id == chosenItemId_; })) {
        SetChosenItemId(cells.First().item->id);
    }
}

// Both branches keep only items whose heroId is 0. The first tab takes the bag's own sorted order,
// while the other tabs fetch one big kind and sort it by the table's order here.
void BackPackWindow::fixCell() {
    List<Ref<ItemBase>> kept;
    if (itemViewType_ == 0) {
        // With the limit at 99, model id 99 is left out and 100 is kept.
        kept = Items().backPack.SortItemByOrder().Where([](const Ref<ItemBase>& item) {
            return item->itemData->heroId == 0 && item->ModelID() > LastCounterId;
        });
    } else {
        kept =
            Items().backPack.getItemsByBigKind(itemViewType_).Where([](const Ref<ItemBase>& item) {
                return item->itemData->heroId == 0;
            });
        kept.SortBy([](const Ref<ItemBase>& item) { return item->ItemDefine()->order; });
    }
    cells.Clear();
    for (const Ref<ItemBase>& item : kept) {
        cells.AddRange(BackPackCell::FixItemInCell(item));
    }
}

// The id is stored first because the rows ask for it while they are redrawn. The right side
// follows last and clears the item's new mark.
void BackPackWindow::SetChosenItemId(std::int64_t id) {
    chosenItemId_ = id;
    // Nothing chosen means there is no row to mark, so the list needs no redraw.
    if (id == NoneChosen) {
        OnItemSelected(NoneChosen);
        return;
    }
    if (BackPackListView->IsAwake()) {
        BackPackListView->UpdateList();
    }
    OnItemSelected(id);
}

// Draws the right side for an id without changing chosenItemId_; use SetChosenItemId to change the
// choice. All three groups of parts are hidden first, so that at most one of them ends up shown.
void BackPackWindow::OnItemSelected(std::int64_t id) {
    for (const List<Handle<Node>>* parts :
         {&rightEquipItems, &rightTreasureItems, &rightNormnalItems}) {
        for (const Handle<Node>& part : *parts) {
            part->SetActive(false);
        }
    }
    // A missing item and no choice end the same way, with the right side hidden.
    const Ref<ItemBase> item = id == NoneChosen ? nullptr : Items().GetItemBaseByID(id);
    if (!item) {
        RightItemShowView->SetActive(false);
        return;
    }
    // The flag keeps quick taps from adding the shift again: a second tap in mid-flight would push
    // the panel another 15 to the side and shrink it to half size once more. Such a tap still
    // changes the content below.
    if (RightAnimationTransform && !isRightItemAnimationShowing_) {
        const Handle<Node> side = RightAnimationTransform;
        side->SetLocalPosition(side->LocalPosition() + Vector3(RightShift, 0, 0));
        side->SetLocalScale(0.5F);
        isRightItemAnimationShowing_ = true;
        // Only x travels, since y and z of the target are read from the present position.
        Tweens::LocalMove(side, {0, side->LocalPosition().y, side->LocalPosition().z}, 0.3F);
        Tweens::Scale(side, 1, 0.2F)->OnComplete({this, [this] {
                                                      isRightItemAnimationShowing_ = false;
                                                  }});
    }
    RightItemShowView->SetActive(true);
    ItemShowControler::Make()->SetItemUUID(id)->ShowItemToView(*RightItemShowView);
    const Ref<ItemDefine> row = item->ItemDefine();
    if (IsKind(item, ItemType::ItemOutfit)) {
        for (const Handle<Node>& part : rightEquipItems) {
            part->SetActive(true);
        }
        equipInfoPanel->ShowItem(item);
    } else if (IsKind(item, ItemType::ItemOutfitonly)) {
        for (const Handle<Node>& part : rightTreasureItems) {
            part->SetActive(true);
        }
        treasureInfoView->ShowItem(item);
    } else {
        for (const Handle<Node>& part : rightNormnalItems) {
            part->SetActive(true);
        }
        // Fragments get the take-apart buttons and, once there are enough for a hero, the compose
        // button. They do not show the use button even if their row has useInBag at 1.
        const bool fragment = IsKind(item, ItemType::ItemHerosp);
        ViewFragTakeApartButton->SetActive(fragment);
        viewOneKeyTakePartBtn->SetActive(fragment);
        ViewFragComposeButton->SetActive(fragment && item->CanCompseHero());
        ViewSkillButton->SetActive(IsKind(item, ItemType::ItemSkill));
        viewUseButton->SetActive(!fragment && row->useInBag == 1);
    }
    // No row for this item as the lower gem means no gem button. With a row asking for 3, a stack
    // of 2 hides the button and a stack of 3 shows it.
    const Ref<GemMakeDefine> gem = Items().HighGemIdByLowGemId(row->id);
    viewGemComposeBtn->SetActive(gem && item->ItemNumer() >= gem->num);
    // Showing an item counts as seeing it, also when the window chose it by itself. The flag is
    // cleared before the tab points are asked for again, so this item no longer counts there.
    item->IsNew = false;
    SetKindRedPoint();
}

// Leaving a tab marks its items as seen: going from tab 2 to tab 3 clears the new mark on
// everything of big kind 2. Leaving tab 0 clears only items whose big kind is 0, not the whole
// bag.
void BackPackWindow::SelectBigType(int itemkind) {
    itemViewType_ = itemkind;
    if (itemkind != lastSelectedBigType) {
        ClearNewOfKind(lastSelectedBigType);
        SetKindRedPoint();
        lastSelectedBigType = itemkind;
    }
    AudioManagerExtension::PlaySound(AC_Audio::Items::yeqian_qiehuan);
    // Go back to the top, or the new tab would open at the old one's scroll position.
    BackPackListView->SetScrollPercent(0);
    OnReload();
}

void BackPackWindow::ClearNewOfKind(int bigKind) {
    for (const Ref<ItemBase>& item : Items().GetItemsInBag()) {
        if (item->ItemDefine()->bigKind == bigKind) {
            item->IsNew = false;
        }
    }
}

void BackPackWindow::OnItemKindButtonClicked(Handle<Node> clickObj) {
    const int kind = ParseInt(clickObj->name);
    // Tapping the open tab does nothing, so it neither scrolls back nor plays the sound.
    if (kind != itemViewType_) {
        SelectBigType(kind);
    }
}

// Decides how to ask before using. The gang name item opens its own window, a batch item with more
// than one held opens the number dialog, and the rest get a yes or no question for a single one.
void BackPackWindow::OnItemUseClicked() {
    const Ref<ItemBase> item = Chosen();
    if (chosenItemId_ == 0 || !item) {
        UIUtils::SimpleTips(Texts::ChooseAnItem);
        return;
    }
    const Ref<ItemDefine> row = item->ItemDefine();
    if (IsKind(item, ItemType::ItemGangname)) {
        Jumps::Open("OpenChangeGangNameWindow");
        return;
    }
    // isBatch is both the switch and the number handed to the dialog. With isBatch 10 and 3 held
    // the dialog opens with 10; with 1 held the plain question is asked instead.
    if (row->isBatch > 1 && item->ItemNumer() > 1) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::tips_tanchu);
        if (const auto dialog = UIManager::Instance().OpenWindow<ItemUseDialogWindow>(PopUp)) {
            // The callback holds the item itself, so a change of choice while the dialog is open
            // does not change what gets used.
            dialog->Show(item, {this, [this, item](int num) { BackPackUseItem(item, num); }},
                         nullptr, row->isBatch, false);
        }
        return;
    }
    AskToUse(item);
}

void BackPackWindow::AskToUse(Ref<ItemBase> item) {
    // The answer hands its own dialog on, and BackPackUseItem closes it.
    UIUtils::MsgWindowAskWithWindow(
        Localized(Texts::AskUseItem, LanguageManager::ToLanguage(item->ItemDefine()->nameId)),
        {this, [this, item](Handle<MsgWindow> dialog) { BackPackUseItem(item, 1, dialog); }});
}

// Last step before the request. Drop items with readable costs ask about them first, choice boxes
// open their panel, and everything else is sent at once.
void BackPackWindow::BackPackUseItem(Ref<ItemBase> item, int num, Handle<MsgWindow> askMsgWindow) {
    // Close the question first, as another message or the box panel may open below.
    if (askMsgWindow) {
        askMsgWindow->FinishWindow();
    }
    const Ref<ItemDefine> row = item->ItemDefine();
    if (IsKind(item, ItemType::ItemDrop)) {
        // The costs stand before the first '#', as id:count pairs parted by commas:
        // "101:2,102:5#9" gives 2 of item 101 and 5 of item 102.
        const std::string costs = Split(row->data, '#').First();
        std::optional<List<IntPair>> parsed;
        // Costs that fail to parse leave the optional empty, and the item then goes on to the
        // plain request at the end without a cost question.
        try {
            List<IntPair> list;
            for (const std::string& part : Split(costs, ',')) {
                const List<std::string> pair = Split(part, ':');
                list.Add({ParseInt(pair.GetOr(0)), ParseInt(pair.GetOr(1))});
            }
            parsed = std::move(list);
        } catch (const Error&) {
            parsed.reset();
        }
        if (parsed) {
            std::string message = Localized(Texts::UseCostsTitle);
            bool shortfall = false;
            // Each round feeds the text so far into the next line, so the message grows by one
            // line for each cost. A cost of 5 for 3 items asks for 15, and one cost that falls
            // short is enough to set shortfall for good.
            for (const IntPair& cost : *parsed) {
                const int needed = cost.y * num;
                const int owned = UIUtils::GetItemNumByConfigId(cost.x);
                const Ref<ItemDefine> costRow = Items().GetItemDefineByID(cost.x);
                message =
                    Localized(Texts::UseCostLine, message, UIUtils::ResourceFormatByInt(needed),
                              costRow ? LanguageManager::ToLanguage(costRow->nameId) : "",
                              UIUtils::ResourceFormatByInt(owned));
                shortfall = shortfall || owned < needed;
            }
            message += "\n" + Localized(shortfall ? Texts::UseCostsShort : Texts::UseCostsEnough);
            // With a shortfall the message carries no action, so confirming it sends nothing.
            if (shortfall) {
                UIUtils::MsgWindowAsk(message);
            } else {
                UIUtils::MsgWindowAsk(message, {this, [item, num] { UseItemSendMes(item, num); }});
            }
            return;
        }
    } else if (IsKind(item, ItemType::ItemDxBox)) {
        // The panel sends its own request once the player has confirmed the picks, so nothing is
        // sent from here.
        BoxView->SetActive(true);
        UIUtils::OutBounce(BoxView->node());
        BoxView->Show(item, num);
        return;
    }
    UseItemSendMes(item, num);
}

// Static and with arguments by value, so it does not depend on the window while it waits. The list
// is not refreshed here; the window listens to OnItemChangeAction for that.
Task<void> BackPackWindow::UseItemSendMes(Ref<ItemBase> item, int num) {
    if (co_await Manager<ItemManager>().UseItemByID(item->id, num)) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::beibao_shiyong);
    }
}

// More than one held opens the number dialog with the whole stack as its number; a single one
// needs only a question.
void BackPackWindow::OnItemTakeApartButtonClicked() {
    const Ref<ItemBase> item = Chosen();
    if (!item) {
        UIUtils::SimpleTips(Texts::ChooseAnItem);
        return;
    }
    if (item->ItemNumer() > 1) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::tips_tanchu);
        if (const auto dialog = UIManager::Instance().OpenWindow<ItemUseDialogWindow>(PopUp)) {
            dialog->Show(item, {this, [item](int num) { TakeApartFrag(item, num); }}, nullptr,
                         item->ItemNumer(), true);
        }
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::AskTakeApartFragment,
                                    LanguageManager::ToLanguage(item->ItemDefine()->nameId)),
                          {this, [item] { TakeApartFrag(item, 1); }});
}

Task<void> BackPackWindow::TakeApartFrag(Ref<ItemBase> item, int num) {
    const bool done = co_await Manager<ItemManager>().TakeAppartItem(item, num);
    UIUtils::SimpleTips(done ? Texts::Success : Texts::OperationFailed);
}

void BackPackWindow::OnOneKeyTakePartHeroClick() { Jumps::Open("OpenHeroEquipTakeApartWindow"); }

// The count is checked again here although the button is hidden for items that cannot be composed,
// since the button reflects the last redraw. With 50 needed, 49 gives the tip and 50 asks.
void BackPackWindow::OnItemConposeHeroItemClick() {
    const Ref<ItemBase> item = Chosen();
    if (!item) {
        UIUtils::SimpleTips(Texts::ChooseAnItem);
        return;
    }
    if (item->ItemNumer() < 1) {
        return;
    }
    const int needed = ItemBase::GetHeroFragNumNeed(item->ItemDefine());
    if (item->ItemNumer() < needed) {
        UIUtils::SimpleTips(Texts::FragmentsTooFew);
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::AskComposeHero, needed,
                                    LanguageManager::ToLanguage(item->ItemDefine()->nameId)),
                          {this, [this, item] { ComposeHero(this, item); }});
}

// Takes the window as a handle because it can close while the request is under way, and tests it
// after the wait. A failed request ends here without a tip.
Task<void> BackPackWindow::ComposeHero(Handle<BackPackWindow> window, Ref<ItemBase> item) {
    if (!co_await Manager<ItemManager>().ComposeHero(item, 1)) {
        co_return;
    }
    const Ref<HeroDefine> hero =
        TabtoyLoaderExtension::ToHeroDefine(UIUtils::HeroIdOfItem(item->ItemDefine()));
    // Without a hero row the tip has an empty name, and the gain window below is not opened.
    UIUtils::SimpleTips(
        Localized(Texts::HeroComposed, hero ? LanguageManager::ToLanguage(hero->nameId) : ""));
    if (window) {
        window->OnReload();
    }
    if (hero) {
        // The gain window receives this as its record and can reload the bag through it. The
        // window is tested again inside, as it may have closed by then.
        const Action<> reload = {window, [window] {
                                     if (window) {
                                         window->OnReload();
                                     }
                                 }};
        Jumps::Open("OpenHeroGainWindow", {.texts = {ToString(hero->id)}, .record = reload});
    }
}

void BackPackWindow::OnSkillBookCompose() { Jumps::Open("OpenSkillComposeWindow"); }

void BackPackWindow::OnGemMakeClick() {
    // This is the id of the item in the bag, not the id of its table row.
    Jumps::Open("OpenGemMakeWindow", {.texts = {ToString(ChosenItemId())}});
}

// Going back marks everything in the bag as seen. The flags are cleared before the main button's
// red point is told to change, so that it finds none of them set.
void BackPackWindow::OnBackButtonClicked() {
    for (const Ref<ItemBase>& item : Items().GetItemsInBag()) {
        item->IsNew = false;
    }
    RedPointItem::ClientChanged(RedPointTypeUtils::ItemMainBtn);
    FinishWindow();
}

void BackPackWindow::OnDialogItemUseButtonClicked() {
    try {
        // The number comes from the view model, not from the input field. The request is not
        // awaited, so the log line tells that it was started, not that it succeeded, and the
        // dialog closes either way.
        const int count = itemUseDialogViewModel->toUseItemNumber.Value();
        Items().UseItemByID(chosenItemId_, count);
        Log::Info("using item :{0}", count);
    } catch (const Error&) {
        Log::Info(LogText(Texts::ItemUseFailed));
    }
    toggleItemUseDiaLog(false);
}

// The argument is a step, not the new count: with 4 entered, -1 asks for 3. An error leaves the
// dialog as it was.
void BackPackWindow::OnItemUseNumberChangeClicked(int number) {
    try {
        itemUseDialogViewModel->chageNum(itemUseDialogViewModel->toUseItemNumber.Value() + number);
    } catch (const Error&) {
    }
}

void BackPackWindow::toggleItemUseDiaLog(bool open) {
    itemUseDialog->SetActive(open);
    if (open) {
        itemUseDialogViewModel->refreshDialog();
    }
}

Ref<Sprite> BackPackWindow::getIconSpritByID(std::int64_t modelID) {
    return UIUtils::GetItemIconByConfigID(static_cast<int>(modelID));
}

// Does nothing unless the optional test cell is assigned.
void BackPackWindow::OnUIItem(int ID) {
    if (!TestItemView) {
        return;
    }
    const Ref<ItemShowControler> controler = ItemShowControler::Make();
    controler->SetSelected(TestBool);
    controler->SetConfigID(ID, UIUtils::GetItemNumByConfigId(ID))->ShowItemToView(*TestItemView);
}

}  // namespace r47
