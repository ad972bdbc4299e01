/*
 * Runs the blacksmith's screen: tabs, a list of rows and the detail of the chosen row at the side,
 * plus the popup that opens a socket. Choosing a tab rebuilds the list, the list settles on a row,
 * and that row redraws the right side. The window keeps the tab, the row index and the current
 * list; rows and tabs hold a handle to it and report clicks there. Item and making events enter at
 * the tab step and redraw with the row index kept. Orders go to the item and smith managers, and
 * coroutines wait for those that answer.
 */
#include "game/forge/windows/blacksmith_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/equip_attr_name_and_num.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/player_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/blacksmith_gem_window.h"
#include "game/forge/windows/equip_one_key_window.h"
#include "game/forge/windows/treasure_make_window.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "texts/forge.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"
#include "ui/widgets/motion_widgets.h"

namespace r47 {

// The parts under Optional may be absent from a layout, so the code tests them before use. GemImg
// is used without a test and has to be bound.
R47_COMPONENT(EquipHoleView, Component, Fields(GemImg, IsSimpleHole),
              Optional(BgImg, LockImg, GemName, GemAttrNum, GemAtrrName, AddImge, LockRotateView),
              Methods(Hole, Gem));
R47_COMPONENT(BlackSmithHoleWindowItem, Component, Fields(ItemShow, Num, OkObj, NotOkObj),
              Methods(OnGotoBuyItem));
R47_COMPONENT(BlackSmithHoleWindow, WindowBase, Fields(ItemMod, HoleRateTxt),
              Methods(OnConfirm, OnClose));
R47_COMPONENT(BlackSmithToggleView, Component, Fields(Text, SelectImg, NormalColor, SelectedColor),
              Methods(OnClick));
R47_COMPONENT(BlackSmithEquipListviewItem, BaseListViewItem,
              Fields(ItemShowView, SelectImg, Lv, EquipAttrNameAndNums, EquipHoleViews),
              Optional(MoreAttrButton), Methods(OnSelected, OnMoreButtonClicked));
R47_COMPONENT(BlackSmithEquipShow, Component, Fields(EquipName, Level, Des, AttList));
R47_COMPONENT(BlackSmithInMakingItem, Component,
              Fields(ItemMakeTimeText, ItemMakeNameText, ItemMakeGetButton, ItemMakeSpeedUpButton,
                     Slider));
R47_RECORD(BlackSmithWindow::BlackSmithView,
           Fields(ToggleMod, EquipListView, FragListView, RightEmptyObj, RightNotEmptyObj,
                  RightItems, BlackSmithEquipShowTop, VSmithTypeTittle, VInMakeingEquip, NormPos,
                  GemPos, ComposePos, VScrollItemMod, ScrollObj, MakeTimeGroup, MakeNeedTime,
                  MakeNeedGood, MakeButton, MakeByGoldButton, BlackSmithInMakingItem, ComposeGroup,
                  ComposeNeedRes, ComPoseAllNeedRes, ComposeButton, ComposeAllButton,
                  ComposeResIcon, ComposeAllResIcon, ComposeFragItemShowView, ComposeFragGroup,
                  MakeArrow, ComposeArrow, TakeApartArrow, TakeApartButton, OneKeyTakeApartButton,
                  RecycleButton, OneKeyRecycleButton, CanNotRecycleLabel, GemObj, GemHoleMod,
                  HoleParent));
R47_COMPONENT(BlackSmithWindow, WindowBase, Fields(View),
              Methods(OnCloseClicked, OnTreasureClicked));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;
using wire::ItemType;

constexpr int BlacksmithLand = 123;
constexpr float GemRingRadius = 1.1F;
// These two are row ids in the city button unlock table. InitToggles looks them up for the Gem and
// TakeOpart tabs, which need an unlock on top of the player level.
constexpr int GemUnlock = 12;
constexpr int TakeApartUnlock = 13;
constexpr int Gold = static_cast<int>(wire::ItemResType::Gold);

ItemManager& Items() { return Manager<ItemManager>(); }

// An item whose definition can't be found is of no kind, so the filters built on this drop it
// rather than read through a null row.
bool IsKind(const Ref<ItemBase>& item, ItemType kind) {
    const Ref<ItemDefine> row = item->ItemDefine();
    return row && row->kind == static_cast<int>(kind);
}

// An attribute without a name is shown by its number, so id 57 reads "57" instead of leaving a
// gap.
std::string AttrName(int id) {
    return BlackSmithManager::GetAttrNameOfEquip(id).value_or(std::to_string(id));
}

// The result can be null, and the callers here test it before use. The coroutines that send orders
// go through Manager instead.
Handle<BlackSmithManager> Smith() { return FindManager<BlackSmithManager>(); }

// A piece's attributes: those it has, else those of the first level of its kind.
Dict<int, float> AttributesOf(const Ref<ItemDefine>& row, const Ref<ItemBase>& item) {
    // A piece with equip data returns from its own props even if that list is empty; the fallback
    // is for definitions with no piece behind them, such as the product of a recipe.
    Dict<int, float> attrs;
    if (item && item->itemData->equip) {
        for (const Ref<wire::Propertys>& prop : item->itemData->equip->props) {
            attrs.Set(prop->key, prop->value);
        }
        return attrs;
    }
    // The first-level row is found by position, grade and equipment type. If the manager or the
    // row is missing, the result stays empty and the views simply show no attributes.
    const Handle<BlackSmithManager> smith = Smith();
    if (const Ref<EquipBaseEntity> first =
            smith
                ? smith->GetEquipBaseLvEntity(row->position, row->grade, UIUtils::GetEquipType(row))
                : nullptr) {
        attrs = first->EquiAtrrs();
    }
    return attrs;
}

// Takes the same road as AttributesOf: the piece's own level, else that of the first-level row,
// else 0. The two should stay in step, or a preview would pair the level of one row with the
// attributes of another.
int LevelOf(const Ref<ItemDefine>& row, const Ref<ItemBase>& item) {
    if (item && item->itemData->equip) {
        return item->itemData->equip->level;
    }
    const Handle<BlackSmithManager> smith = Smith();
    const Ref<EquipBaseEntity> first =
        smith ? smith->GetEquipBaseLvEntity(row->position, row->grade, UIUtils::GetEquipType(row))
              : nullptr;
    return first ? first->DefineData->lv : 0;
}

// Decides whether taking apart or recycling asks first. A grade with no quality row counts as no
// question, so the order goes out at once. The piece must be non-null and have a definition.
bool AsksWhenBroken(const Ref<ItemBase>& piece) {
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(piece->ItemDefine()->grade);
    return quality && quality->isAskWhenBreak == 1;
}

// The right side is redrawn many times and binds its buttons with values of the row then chosen.
// Setting the handler, rather than adding one, keeps a click from also acting on a row chosen
// earlier. A null action leaves the button idle.
void Replace(const Handle<Button>& button, Action<> action) { button->onClick.Set(action); }

// The gear of the bag that no hero wears.
List<Ref<ItemBase>> FreeGear() {
    return Items().GetItemsInBag().Where(
        [](const Ref<ItemBase>& item) { return IsKind(item, ItemType::ItemOutfit); });
}

}  // namespace

// --- sockets ----------------------------------------------------------------------------------

void EquipHoleView::Show(const Ref<ItemBase>& item, int listIndex, bool isSimpleHole) {
    // Sockets count from 1 for the manager and both popups, while places in the list count from 0:
    // the third cell has listIndex 2 and asks for socket 3.
    _pos = listIndex + 1;
    _itemBase = item;
    IsSimpleHole = isSimpleHole;
    // Reset before the early returns below, because a reused cell may still hold the state of
    // another piece. It turns true only once the socket is known to be open.
    _couldGem = false;
    GemImg->SetActive(false);
    const Ref<wire::EquipCellBean> bean = BlackSmithManager::GetGemBean(item, _pos);
    // The small form used in list rows shows the gem's icon or nothing. It leaves before the lock,
    // the name and the attribute are touched, and its flag also turns off both click handlers.
    if (IsSimpleHole) {
        if (bean && bean->valId != 0) {
            SetIcon(bean);
        }
        return;
    }
    // What a filled or open socket shows is hidden first, and the lock is shown, so the steps
    // below only switch on what applies. The attribute name is hidden through its parent and must
    // be shown again the same way.
    for (const Handle<Node>& part :
         {BgImg ? BgImg->node() : nullptr, GemName ? GemName->node() : nullptr,
          GemAtrrName ? GemAtrrName->node()->Parent() : nullptr,
          GemAttrNum ? GemAttrNum->node() : nullptr, AddImge}) {
        if (part) {
            part->SetActive(false);
        }
    }
    if (LockImg) {
        LockImg->SetActive(true);
    }
    // Only drives the lock's animation, as a hint that this socket can be opened now. Hole doesn't
    // test it, so the popup opens for a locked socket either way.
    canHole = BlackSmithManager::IsCanHole(item, _pos);
    if (LockRotateView) {
        LockRotateView->SetAnimationEnable(canHole);
    }
    // No bean means the socket is still locked. From here on there are three outcomes: locked,
    // open and empty with valId 0, and filled with valId as the gem's item id.
    if (!bean) {
        return;
    }
    if (LockImg) {
        LockImg->SetActive(false);
    }
    if (AddImge) {
        AddImge->SetActive(true);
    }
    _couldGem = true;
    if (bean->valId == 0) {
        return;
    }
    if (AddImge) {
        AddImge->SetActive(false);
    }
    SetIcon(bean);
    // If the gem's definition is missing the icon stays, but name, attribute and background remain
    // hidden, since all three are drawn from that row.
    const Ref<ItemDefine> gem = ToItemDefine.Find(bean->valId);
    if (!gem) {
        return;
    }
    if (GemName) {
        GemName->SetActive(true);
        GemName->SetText(
            ColorUtils::withColor(LanguageManager::ToLanguage(gem->nameId), gem->grade));
    }
    if (const auto attr =
            BlackSmithManager::GetAttrNameAndNumberOfGem(BlackSmithManager::GetGemEntity(gem))) {
        // Name and number are shown as a pair, so a layout that has just one of them shows
        // neither.
        if (GemAtrrName && GemAttrNum) {
            GemAtrrName->node()->Parent()->SetActive(true);
            GemAttrNum->SetActive(true);
            GemAtrrName->SetText(attr->first);
            GemAttrNum->SetText(std::to_string(attr->second));
        }
    }
    if (BgImg) {
        BgImg->SetActive(true);
        BgImg->SetSprite(UIUtils::GetItemIconBgByQuatity(gem->grade, ItemIconType::Item));
    }
}

void EquipHoleView::SetIcon(const Ref<wire::EquipCellBean>& bean) {
    GemImg->SetActive(true);
    GemImg->SetSprite(UIUtils::GetItemIconByConfigID(bean->valId));
}

void EquipHoleView::Hole() {
    // Hole and Gem test _couldGem in opposite ways, so for a given socket just one of them acts: a
    // locked one opens the hole popup, an open one the gem window. Both stay idle in the small
    // form and before Show has set a piece.
    if (IsSimpleHole || !_itemBase || _couldGem) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<BlackSmithHoleWindow>(PopUp)) {
        window->Show(_itemBase, _pos);
    }
}

void EquipHoleView::Gem() {
    if (IsSimpleHole || !_itemBase || !_couldGem) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<BlackSmithGemWindow>(PopUp)) {
        window->Show(_itemBase->id, _pos, nullptr);
    }
}

void BlackSmithHoleWindowItem::Show(int itemId, int needNum) {
    ItemDefineId = itemId;
    const int held = UIUtils::GetItemNumByConfigId(itemId);
    // The icon's own detail click is switched off and its number blanked, because this cell has
    // its own Num label for held against needed and its own way to the item's detail.
    ItemShow->clickShowDetail = false;
    ItemShowControler::Make()->SetConfigID(itemId, held)->ShowItemToView(*ItemShow);
    if (ItemShow->vNum) {
        ItemShow->vNum->SetText("");
    }
    // Fixed at the moment of drawing and read later by OnConfirm. With 3 held and 5 needed the
    // label reads 3/5 in red and NotOkObj is on; with 5 held it is enough.
    IsEnouth = held >= needNum;
    OkObj->SetActive(IsEnouth);
    NotOkObj->SetActive(!IsEnouth);
    Num->SetText(UIUtils::ResourceFormatByInt(held) + "/" + UIUtils::ResourceFormatByInt(needNum));
    Num->SetColor(IsEnouth ? Colors::White : ColorUtils::RED);
}

void BlackSmithHoleWindowItem::OnGotoBuyItem() {
    UIUtils::OpenItemDetailWindow(ItemDefineId, false);
}

void BlackSmithHoleWindow::Show(const Ref<ItemBase>& item, int holePos) {
    _item = item;
    _holePos = holePos;
    // The table's rate is divided by 100 for the text, so a value of 7500 is shown as 75.
    HoleRateTxt->SetText(
        Localized(Texts::GemHoleRate, EquipTables::GetHoleRateByHoleIndex(holePos) / 100));
    // ItemMod is only the pattern for the cost cells. It stays hidden and each copy is switched on
    // by hand. Old copies are destroyed first, so showing another socket doesn't leave its costs
    // beside the former ones.
    ItemMod->SetActive(false);
    for (const Handle<BlackSmithHoleWindowItem>& cell : _items) {
        if (cell) {
            Destroy(cell->node());
        }
    }
    _items.Clear();
    for (const IntPair& cost :
         ParseExcelStringTool::GetIntVec2(EquipTables::GetHoleCosumByHoleIndex(holePos))) {
        const Handle<Node> copy = Instantiate(ItemMod->node(), ItemMod->node()->Parent());
        copy->SetActive(true);
        const Handle<BlackSmithHoleWindowItem> cell =
            copy->GetComponent<BlackSmithHoleWindowItem>();
        // In a cost pair x is the item id and y the amount needed.
        cell->Show(cost.x, cost.y);
        _items.Add(cell);
    }
}

Task<> BlackSmithHoleWindow::OnConfirm() {
    if (!_item) {
        co_return;
    }
    // Checks the flags set when the cells were drawn; the bag isn't counted again here. The
    // manager's answer has the last word, and the window closes only on success, so a failed
    // attempt can be repeated.
    if (!_items.All([](const Handle<BlackSmithHoleWindowItem>& cell) { return cell->IsEnouth; })) {
        UIUtils::SimpleTips(Texts::ResetCostShort);
        co_return;
    }
    if (co_await Manager<ItemManager>().EquipGemHole(_item, _holePos)) {
        FinishWindow();
    }
}

// --- the tabs and the list --------------------------------------------------------------------

void BlackSmithToggleView::OnClick() {
    if (!BlackSmithWindow) {
        return;
    }
    // The sound belongs to a real change of tab, so it is compared before the window takes the new
    // type. Clicking the tab already open stays silent but still refreshes the list.
    if (BlackSmithWindow->SelectedBlackSmithType() != BlackSmithType) {
        AudioManagerExtension::PlaySound(Sound::yeqian_qiehuan);
    }
    BlackSmithWindow->SetSelectedBlackSmithType(BlackSmithType);
}

void BlackSmithEquipListviewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    _data = data.As<BlackSmithEquipListData>();
    // The highlight comes from comparing this row's index with the window's, so the window has to
    // store its new index before it hands the list its data again.
    SelectImg->SetActive(_data.Window && _data.Index == _data.Window->SelectedEquipIndex());
    ItemShowView->clickShowDetail = false;
    _data.ItemShowControler->ShowItemToView(*ItemShowView);
    // Fragments have no level and no attributes of their own.
    const bool gear = _data.ItemDefine->kind == static_cast<int>(ItemType::ItemOutfit);
    Lv->SetText(gear ? Localized(Texts::ItemLevel, LevelOf(_data.ItemDefine, _data.Item))
                     : LanguageManager::ToLanguage(_data.ItemDefine->nameId));
    // List cells are reused for other rows, so attributes, sockets and the more button are hidden
    // before the early return below. Otherwise a fragment could keep the attributes of the gear
    // that was shown in the same cell.
    for (const Handle<EquipAttrNameAndNum>& cell : EquipAttrNameAndNums) {
        cell->SetActive(false);
    }
    for (const Handle<EquipHoleView>& hole : EquipHoleViews) {
        hole->SetActive(false);
    }
    if (MoreAttrButton) {
        MoreAttrButton->SetActive(false);
    }
    if (_data.BlackSmithType == BlackSmithType::GemMake || !gear) {
        return;
    }
    const int holes = EquipTables::GemHoles(_data.ItemDefine->grade);
    // Bounded both by the sockets of the grade and by the views in the layout. With 4 sockets and
    // 3 views, three are drawn. The last argument picks the small form, which takes no clicks.
    for (int i = 0; i < EquipHoleViews.Count() && i < holes; ++i) {
        EquipHoleViews[i]->SetActive(true);
        EquipHoleViews[i]->Show(_data.Item, i, true);
    }
    const Dict<int, float> attrs = AttributesOf(_data.ItemDefine, _data.Item);
    int i = 0;
    for (const auto& [id, value] : attrs) {
        // Attributes beyond the cells are left out here. Values are cut to whole numbers, so 12.7
        // reads 12; the panel behind the more button formats the uncut value.
        if (!EquipAttrNameAndNums.HasIndex(i)) {
            break;
        }
        EquipAttrNameAndNums[i]->SetActive(true);
        EquipAttrNameAndNums[i]->ShowStr(AttrName(id), std::to_string(static_cast<int>(value)));
        ++i;
    }
    // With more than three attributes the third cell gives way to the button, so five attributes
    // show as two plus the button. With exactly three, all three cells stay and there is no
    // button.
    if (MoreAttrButton && attrs.Count() > 3) {
        MoreAttrButton->SetActive(true);
        if (EquipAttrNameAndNums.HasIndex(2)) {
            EquipAttrNameAndNums[2]->SetActive(false);
        }
    }
}

void BlackSmithEquipListviewItem::OnSelected() {
    AudioManagerExtension::PlaySound(Sound::yeqian_qiehuan);
    if (_data.Window) {
        _data.Window->SetSelectedEquipIndex(_data.Index);
    }
}

void BlackSmithEquipListviewItem::OnMoreButtonClicked() {
    Log::Info("more");
    std::string xml = " <xml> ";
    // Each attribute adds three text nodes: the name, the value in a lighter colour, and a blank
    // one that separates it from the next.
    for (const auto& [id, value] : AttributesOf(_data.ItemDefine, _data.Item)) {
        xml +=
            "<node type = 'text' fontSize='22' color='0.4627,0.5843138,0.7372549,1' marginTop = "
            "'18' textValue = '" +
            AttrName(id) + "' />";
        xml +=
            " <node type = 'text' fontSize='20' color='0.7568628,0.7647059,0.7647059,1' marginTop "
            "= '19' textValue = '" +
            Format("{0}", value) + "' /> ";
        xml +=
            " <node type = 'text' fontSize='22' color='0.4627,0.5843138,0.7372549,1' marginTop = "
            "'18' textValue = ' ' /> ";
    }
    xml += "</xml>";
    if (const auto tip = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp)) {
        tip->RenderXml(xml, LanguageManager::ToLanguage(_data.ItemDefine->nameId));
    }
}

void BlackSmithEquipShow::ShowEquip(const Ref<ItemDefine>& itemDef, const Ref<ItemBase>& item) {
    Level->SetText(Localized(Texts::ItemLevel, LevelOf(itemDef, item)));
    Des->SetText(LanguageManager::ToLanguage(itemDef->descId));
    EquipName->SetText(LanguageManager::ToLanguage(itemDef->nameId));
    const Dict<int, float> attrs = AttributesOf(itemDef, item);
    // A layout with too few cells is logged but not fatal: the loop below fills the cells there
    // are and stops. The item id goes to the log so that the piece can be found.
    if (attrs.Count() > AttList.Count()) {
        Log::Error("铁匠铺 装备展示，需要展示的属性数量超过了，视图里的属性数量");
        Log::Info("itemDefineId:{0}:", itemDef->id);
    }
    for (const Handle<EquipAttrNameAndNum>& cell : AttList) {
        cell->SetActive(false);
    }
    int i = 0;
    for (const auto& [id, value] : attrs) {
        if (!AttList.HasIndex(i)) {
            break;
        }
        AttList[i]->SetActive(true);
        AttList[i]->ShowStr(AttrName(id), std::to_string(static_cast<int>(value)));
        ++i;
    }
}

// --- the making in progress -------------------------------------------------------------------

void BlackSmithInMakingItem::SetNeedTime(int seconds) {
    // Remembered so that Update redraws only when the shown second changes.
    _needTime = seconds;
    ItemMakeTimeText->SetText(UIUtils::ToTimespanFormatStrInShort(seconds));
    // The slider shows the share already done: with _holeTime 100 and 25 seconds left it stands at
    // 0.75. _holeTime must not be 0 here. Setting without notice keeps the slider's change
    // handlers quiet.
    Slider->SetValueWithoutNotify(static_cast<float>(_holeTime - seconds) /
                                  static_cast<float>(_holeTime));
}

void BlackSmithInMakingItem::Show(const ItemMakeEntity& itemMakeEntity,
                                  const BlackSmithEquipListData&) {
    // A copy is kept, because the handlers and Update read it long after the caller's reference is
    // gone.
    _itemMakeEntity = itemMakeEntity;
    ItemMakeGetButton->onClick.Set({this, [this] { GetEquip(); }});
    ItemMakeSpeedUpButton->onClick.Set({this, [this] {
                                            if (_itemMakeEntity && Smith()) {
                                                Smith()->SpeedUp(*_itemMakeEntity);
                                            }
                                        }});
    // Despite its name, endTime serves here as the whole length of the making, the base of the
    // slider's share.
    _holeTime = itemMakeEntity.ItemMakeData->endTime;
    const Ref<ItemMakeDefine> recipe = ItemMakeById(itemMakeEntity.ItemMakeData->index);
    const Ref<ItemDefine> product = recipe ? ToItemDefine.Find(recipe->itemId) : nullptr;
    ItemMakeNameText->SetText(product ? LanguageManager::ToLanguage(product->nameId) : "");
    // A length below 1 counts as already finished. Leaving here also keeps a zero length out of
    // the division in SetNeedTime.
    if (_holeTime < 1) {
        OnTimeFinishid();
        return;
    }
    _state = InMakeingState::InTiming;
    ItemMakeGetButton->node()->Parent()->SetActive(false);
    ItemMakeSpeedUpButton->node()->Parent()->SetActive(true);
    // The countdown shows two seconds more than the computed remainder: 10 left reads as 12.
    // Update adds the same 2, and changing one without the other would make the clock jump.
    SetNeedTime(BlackSmithManager::GetNeedTimeSecond(itemMakeEntity) + 2);
}

void BlackSmithInMakingItem::Update() {
    if (_state != InMakeingState::InTiming || !_itemMakeEntity) {
        return;
    }
    const int left = BlackSmithManager::GetNeedTimeSecond(*_itemMakeEntity);
    // The shown time reaches 0 at a remainder of -2, and only below that does the item count as
    // done. A remainder of -3 therefore ends it, and the get button isn't offered while the clock
    // still runs.
    if (left < -2) {
        OnTimeFinishid();
    } else if (left + 2 != _needTime) {
        SetNeedTime(left + 2);
    }
}

void BlackSmithInMakingItem::OnTimeFinishid() {
    // A length of 1 makes the division in SetNeedTime come out as (1 - 0) / 1, a full slider, even
    // when the making arrived with length 0.
    _holeTime = 1;
    SetNeedTime(0);
    // Leaving InTiming stops Update from coming here again on the next frame, so the manager is
    // told once for each Show.
    _state = InMakeingState::ClientTimeOver;
    ItemMakeSpeedUpButton->node()->Parent()->SetActive(false);
    ItemMakeGetButton->node()->Parent()->SetActive(true);
    if (Smith()) {
        Smith()->OnItemMakeFinish();
    }
    Slider->SetValueWithoutNotify(1);
}

Task<> BlackSmithInMakingItem::GetEquip() {
    // The button may be pressed before Show has filled in a making. The tip appears only when the
    // manager reports success; a failure shows nothing from here.
    if (!_itemMakeEntity) {
        co_return;
    }
    if (co_await Manager<BlackSmithManager>().CollectMade(
            _itemMakeEntity->ItemMakeData->generateId)) {
        UIUtils::SimpleTips(Texts::SmithCollected);
    }
}

// --- the window -------------------------------------------------------------------------------

void BlackSmithWindow::DoEnable() {
    Listen(Items().OnItemChangeAction, &BlackSmithWindow::OnItemChange);
    if (const Handle<BlackSmithManager> smith = Smith()) {
        // This registration is made by hand and has to be undone in DoDisable, or the manager
        // would go on calling a window that is no longer open.
        smith->ListenersFacecade.AddListener(this);
    }
    // Must come before InitToggles, which selects the first tab and fills the list at once. The -1
    // tells InitializationLeftList to start at the top instead of keeping the row from the last
    // time the window was open.
    _selectedEquipIndex = -1;
    InitToggles();
}

void BlackSmithWindow::DoDisable() {
    if (const Handle<BlackSmithManager> smith = Smith()) {
        smith->ListenersFacecade.RomoveListener(this);
    }
}

void BlackSmithWindow::OnItemChange() {
    // While refreshBlock is set, changes of the bag don't redraw the window. News about a making
    // isn't held back by it.
    if (!refreshBlock) {
        RefreshSmithType(_selectedBlackSmithType);
    }
}

void BlackSmithWindow::OnItemMakeDataChange() { RefreshSmithType(_selectedBlackSmithType); }

void BlackSmithWindow::InitToggles() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    // Without player data the level counts as 0, which leaves just the tabs open from level 0.
    const int level = player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
    // A missing unlock row counts as locked, so a gap in the table hides the tab.
    const auto unlocked = [](int id) {
        const Ref<CityBtnUnlockDefine> row = ToCityBtnUnlockDefine.Find(id);
        return row && UIBtnUnlockUtils::IsUnlock(row);
    };
    List<Ref<BlackSmithLvDefine>> rows;
    for (const Ref<BlackSmithLvDefine>& row : TabtoyLoader::Config().BlackSmithLv) {
        if (row->playerLv > level ||
            (row->id == static_cast<int>(BlackSmithType::Gem) && !unlocked(GemUnlock)) ||
            (row->id == static_cast<int>(BlackSmithType::TakeOpart) &&
             !unlocked(TakeApartUnlock))) {
            continue;
        }
        rows.Add(row);
    }
    for (const Handle<BlackSmithToggleView>& toggle : _toggles) {
        if (toggle) {
            Destroy(toggle->node());
        }
    }
    _toggles.Clear();
    // The pattern stays hidden and only its copies are shown. Their order follows the config
    // table, which also decides which tab opens first.
    View.ToggleMod->SetActive(false);
    for (const Ref<BlackSmithLvDefine>& row : rows) {
        const Handle<Node> copy =
            Instantiate(View.ToggleMod->node(), View.ToggleMod->node()->Parent());
        copy->SetActive(true);
        copy->name = Format("tab{0}", row->id);
        const Handle<BlackSmithToggleView> toggle = copy->GetComponent<BlackSmithToggleView>();
        toggle->BlackSmithType = static_cast<r47::BlackSmithType>(row->id);
        toggle->Text->SetText(LanguageManager::ToLanguage(row->nameId));
        // A toggle without this handle ignores its clicks.
        toggle->BlackSmithWindow = this;
        _toggles.Add(toggle);
    }
    // With no tab open there is nothing to select, so the method leaves before First is asked of
    // an empty list.
    if (_toggles.IsEmpty()) {
        UIUtils::SimpleTips(Texts::SmithNothingYet);
        return;
    }
    SetSelectedBlackSmithType(_toggles.First()->BlackSmithType);
}

void BlackSmithWindow::SetSelectedBlackSmithType(BlackSmithType type) {
    // The order matters: the refresh compares _oldSelected with _selectedBlackSmithType to see
    // whether the tab changed. If _oldSelected were updated first, a new tab would open on the row
    // index of the former one.
    _selectedBlackSmithType = type;
    RefreshSmithType(type);
    _oldSelected = type;
}

void BlackSmithWindow::RefreshSmithType(BlackSmithType smithType) {
    for (const Handle<BlackSmithToggleView>& toggle : _toggles) {
        const bool on = toggle->BlackSmithType == smithType;
        toggle->SelectImg->SetActive(on);
        toggle->Text->SetColor(on ? toggle->SelectedColor : toggle->NormalColor);
    }
    InitializationLeftList(smithType);
}

void BlackSmithWindow::InitializationLeftList(BlackSmithType blackSmithType) {
    const bool compose = blackSmithType == BlackSmithType::Composite;
    View.EquipListView->node()->Parent()->SetActive(!compose);
    View.FragListView->node()->Parent()->SetActive(compose);
    // Both the list view in use and its data must be in place before SetSelectedEquipIndex, which
    // sends the one to the other.
    _inUseListView = compose ? View.FragListView : View.EquipListView;
    _leftDataList = GetNewDataList(blackSmithType);
    if (_selectedEquipIndex == -1 || _oldSelected != _selectedBlackSmithType) {
        SetSelectedEquipIndex(0);
        View.EquipListView->SetScrollPercent(0);
    } else {
        // On the same tab the index is kept, not the item. If row 3 was used up, row 3 now holds
        // its follower; if it was the last row, the index moves up by one.
        SetSelectedEquipIndex(_selectedEquipIndex);
    }
    // A second refresh during the slide must not start another. It would read the half-way
    // position as the resting place, and the list would end a little lower each time. The box
    // starts 30 below its place and moves back to it.
    if (!_isListViewAnimationPlaying) {
        _isListViewAnimationPlaying = true;
        const Handle<Node> box = View.EquipListView->node()->Parent();
        const Vector3 at = box->LocalPosition();
        box->SetLocalPosition({at.x, at.y - 30, at.z});
        Tweens::LocalMove(box, at, 0.3F)->OnComplete({this, [this] {
                                                          _isListViewAnimationPlaying = false;
                                                      }});
    }
}

List<BlackSmithEquipListData> BlackSmithWindow::GetNewDataList(BlackSmithType blackSmithType) {
    List<BlackSmithEquipListData> entries;
    // Rows without a definition are dropped here, so the rest of the window can read ItemDefine
    // without a test. The item stays null for recipes.
    const auto add = [&](Ref<ItemDefine> row, Ref<ItemBase> item, Ref<ItemMakeDefine> recipe) {
        if (!row) {
            return;
        }
        BlackSmithEquipListData entry{.ItemMake = std::move(recipe),
                                      .Item = item,
                                      .ItemDefine = row,
                                      .BlackSmithType = blackSmithType,
                                      .Window = this};
        // With an item the icon stands for that one stack, found by its own id. Without one it
        // stands for the definition, with the total the player holds.
        entry.ItemShowControler = item ? ItemShowControler::Make()->SetItemUUID(item->id)
                                       : ItemShowControler::Make()->SetConfigID(
                                             row->id, UIUtils::GetItemNumByConfigId(row->id));
        entries.Add(entry);
    };
    const auto byOrder = [](List<Ref<ItemBase>> items, bool descending) {
        items.SortBy([descending](const Ref<ItemBase>& item) {
            // Descending order comes from negating the key, so orders 1, 2, 3 sort as -3, -2, -1.
            return descending ? -item->ItemDefine()->order : item->ItemDefine()->order;
        });
        return items;
    };
    switch (blackSmithType) {
    case BlackSmithType::Make:
        for (const Ref<ItemMakeDefine>& recipe : TabtoyLoader::Config().ItemMake) {
            // Only recipes with rightNow 0 are listed on this tab.
            if (recipe->rightNow == 0) {
                add(Items().GetItemDefineByID(recipe->itemId), nullptr, recipe);
            }
        }
        break;
    case BlackSmithType::Gem:
        for (const Ref<ItemBase>& item : byOrder(FreeGear().Where([](const Ref<ItemBase>& item) {
                 // Both tests are needed: the grade has to reach the lowest one for sockets, and
                 // the table has to give that grade at least one.
                 const int grade = item->ItemDefine()->grade;
                 return grade >= GetHoleMiniGrade() && EquipTables::GemHoles(grade) > 0;
             }),
                                                 false)) {
            add(item->ItemDefine(), item, nullptr);
        }
        break;
    case BlackSmithType::TakeOpart:
        for (const Ref<ItemBase>& item : byOrder(FreeGear(), true)) {
            add(item->ItemDefine(), item, nullptr);
        }
        break;
    case BlackSmithType::Composite:
        for (const Ref<ItemBase>& item : Items().GetItemsByItemType(ItemType::ItemFrag)) {
            add(item->ItemDefine(), item, nullptr);
        }
        break;
    case BlackSmithType::Reciycling:
        // The same test as in the one-key window, so both offer the same pieces.
        for (const Ref<ItemBase>& item :
             byOrder(FreeGear().Where(&EquipOneKeyItem::CanRecycle), true)) {
            add(item->ItemDefine(), item, nullptr);
        }
        break;
    case BlackSmithType::GemMake:
        for (const Ref<ItemBase>& item : Items().GetItemsInBag()) {
            const Ref<GemMakeDefine> make =
                IsKind(item, ItemType::ItemGem)
                    ? Items().HighGemIdByLowGemId(static_cast<int>(item->ModelID()))
                    : nullptr;
            // The row shows the higher gem, while its item is the stack of lower gems that pays
            // for it. If 3 make one, a stack of 2 isn't listed; two stacks of 2 aren't either,
            // since each is judged alone.
            if (make && item->ItemNumer() >= make->num) {
                add(Items().GetItemDefineByID(make->highId), item, nullptr);
            }
        }
        break;
    }
    // Numbered once the list is complete, so an index equals the place in _leftDataList. The
    // highlight and GetSelectedEquip rely on that.
    for (int i = 0; i < entries.Count(); ++i) {
        entries[i].Index = i;
    }
    return entries;
}

void BlackSmithWindow::SetSelectedEquipIndex(int value) {
    // Held to the last row: with 5 rows a value of 5 becomes 4. For an empty list it becomes -1,
    // which shows the empty panel and makes the next refresh start at the top again.
    _selectedEquipIndex = value >= _leftDataList.Count() ? _leftDataList.Count() - 1 : value;
    // The whole list is sent again so that the former row drops its highlight and the new one
    // gains it.
    _inUseListView->UpdateList(_leftDataList);
    RefreshRightView(_selectedBlackSmithType, GetSelectedEquip());
}

std::optional<BlackSmithEquipListData> BlackSmithWindow::GetSelectedEquip() const {
    // Gives nothing for -1 or an empty list; callers take that as no row chosen. Otherwise the
    // result is a copy, which a later rebuild of the list doesn't touch.
    if (!_leftDataList.HasIndex(_selectedEquipIndex)) {
        return std::nullopt;
    }
    return _leftDataList[_selectedEquipIndex];
}

// Clears what the branches of RefreshRightView may have switched on, so each branch only shows its
// own parts. A part newly shown by one tab belongs in this list too, or it would stay visible on
// the others.
void BlackSmithWindow::HideAllRightItems() {
    for (const Handle<Node>& part :
         {View.ScrollObj, View.MakeTimeGroup, View.BlackSmithInMakingItem->node(),
          View.ComposeGroup, View.ComposeFragGroup, View.GemObj, View.MakeArrow, View.ComposeArrow,
          View.TakeApartArrow, View.TakeApartButton->node()->Parent(),
          View.OneKeyTakeApartButton->node()->Parent(), View.RecycleButton->node()->Parent(),
          View.OneKeyRecycleButton->node()->Parent(), View.CanNotRecycleLabel}) {
        part->SetActive(false);
    }
    // The sockets and composing tabs move this frame, so it goes back to its normal place for the
    // tabs that don't.
    View.VInMakeingEquip->node()->Parent()->SetPosition(View.NormPos->Position());
}

void BlackSmithWindow::RefreshRightView(BlackSmithType smithType,
                                        const std::optional<BlackSmithEquipListData>& itemData) {
    View.RightEmptyObj->SetActive(!itemData);
    View.RightNotEmptyObj->SetActive(static_cast<bool>(itemData));
    if (!itemData) {
        return;
    }
    const Ref<BlackSmithLvDefine> tab = TabtoyLoader::Config().BlackSmithLv.Find(
        [&](const Ref<BlackSmithLvDefine>& row) { return row->id == static_cast<int>(smithType); });
    View.VSmithTypeTittle->SetText(tab ? LanguageManager::ToLanguage(tab->nameId) : "");
    HideAllRightItems();
    switch (smithType) {
    case BlackSmithType::Make:
        View.BlackSmithEquipShowTop->ShowEquip(itemData->ItemDefine, itemData->Item);
        ShowMake(*itemData);
        break;
    case BlackSmithType::Gem:
        View.BlackSmithEquipShowTop->ShowEquip(itemData->ItemDefine, itemData->Item);
        ShowGem(*itemData);
        break;
    case BlackSmithType::TakeOpart:
        View.BlackSmithEquipShowTop->ShowEquip(itemData->ItemDefine, itemData->Item);
        ShowTakeApart(*itemData);
        break;
    case BlackSmithType::Composite:
        // No ShowEquip before this call: the row is a fragment, and ShowComposite puts the piece
        // it turns into at the top instead.
        ShowComposite(*itemData);
        break;
    case BlackSmithType::Reciycling:
    case BlackSmithType::GemMake:
        View.BlackSmithEquipShowTop->ShowEquip(itemData->ItemDefine, itemData->Item);
        // For GemMake the top shows the higher gem from the definition, while the preview and the
        // order are made with the id of the lower stack.
        ShowRecycleing(*itemData);
        break;
    default:
        Log::Error("smithType out of range: {0}", static_cast<int>(smithType));
        return;
    }
    // The same guard as for the list, this time with a slide of 30 from the right. It keeps a
    // half-way position from being taken as the resting place.
    if (!_isRightObjsAnimationPlaying) {
        _isRightObjsAnimationPlaying = true;
        const Handle<Node> side = View.RightItems;
        const Vector3 at = side->LocalPosition();
        side->SetLocalPosition({at.x + 30, at.y, at.z});
        Tweens::LocalMove(side, at, 0.3F)->OnComplete({this, [this] {
                                                           _isRightObjsAnimationPlaying = false;
                                                       }});
    }
}

int BlackSmithWindow::MakeGoldPrice(int seconds) {
    const float worth = UIUtils::GetValueByID(Gold);
    // Written as a negated comparison so that it catches zero, negative and not-a-number alike
    // before the division; the price is then 0.
    if (!(worth > 0)) {
        return 0;
    }
    // The time's worth is turned into gold, cut to a whole number and raised by 1. At timeToWorth
    // 2, 100 seconds and a gold worth of 30 this gives 6.67, then 6, then 7. An exact 6 also
    // becomes 7, so the price is at least 1.
    return static_cast<int>(TabtoyLoader::GlobalConfig()->timeToWorth *
                            static_cast<float>(seconds) / worth) +
           1;
}

void BlackSmithWindow::ShowMake(const BlackSmithEquipListData& itemData) {
    View.VInMakeingEquip->SetConfigId(itemData.ItemDefine->id, 0, true);
    View.ScrollObj->SetActive(true);
    View.MakeArrow->SetActive(true);
    // Must be set; only the rows of the Make tab carry a recipe.
    const Ref<ItemMakeDefine> recipe = itemData.ItemMake;
    List<ScrollItemData> materials;
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(recipe->items)) {
        materials.Add({.ItemDefine = Items().GetItemDefineByID(pair.x),
                       .Num = UIUtils::GetItemNumByConfigId(pair.x),
                       .NeedNum = pair.y,
                       .ScrollViewItemType = ScrollViewItemType::ShowNumhaveAndNeed});
    }
    RenderItemScroll(materials);
    const Handle<BlackSmithManager> smith = Smith();
    const std::optional<ItemMakeEntity> making =
        smith ? smith->GetInMakeItemMakeData() : std::nullopt;
    // The time for a new piece and the progress of the current one take turns: one is shown
    // exactly when the other is hidden.
    View.MakeTimeGroup->SetActive(!making);
    View.BlackSmithInMakingItem->SetActive(static_cast<bool>(making));
    if (making) {
        View.BlackSmithInMakingItem->Show(*making, itemData);
    }
    const int goldNeedNum = MakeGoldPrice(recipe->time);
    const int goldHave = UIUtils::GetItemNumByConfigId(Gold);
    const bool goldEnogh = goldHave >= goldNeedNum;
    // The time shown goes through the player's bonuses, while the gold price above is worked out
    // from the recipe's plain time.
    View.MakeNeedTime->SetText(UIUtils::ToTimespanFormatStrInShort(UIUtils::ToBuffAndBuildBuffValue(
        recipe->time, AdditiveTypeDefine::MakeeuqipTime, BlacksmithLand, false)));
    View.MakeNeedGood->SetText(UIUtils::ResourceFormatByInt(goldHave) + "/" +
                               UIUtils::ResourceFormatByInt(goldNeedNum));
    View.MakeNeedGood->SetColor(goldEnogh ? Colors::White : ColorUtils::RED);
    const bool isItemEnough =
        materials.All([](const ScrollItemData& cell) { return cell.Num >= cell.NeedNum; });
    // The handlers keep copies of the id and of the counts as drawn. A change of the bag redraws
    // this side and binds them anew with fresh numbers.
    const int recipeId = recipe->id;
    Replace(View.MakeButton, {this, [isItemEnough, recipeId] {
                                  if (!isItemEnough) {
                                      UIUtils::SimpleTips(Texts::SmithMaterialsShort);
                                      return;
                                  }
                                  if (const Handle<BlackSmithManager> manager = Smith()) {
                                      manager->MakeEquip(recipeId, false);
                                  }
                                  AudioManagerExtension::PlaySound(Sound::duanzhao);
                              }});
    Replace(View.MakeByGoldButton,
            {this, [isItemEnough, goldEnogh, goldNeedNum, recipeId] {
                 // Gold pays for the time and not for the materials, so those are tested first on
                 // this button too.
                 if (!isItemEnough) {
                     UIUtils::SimpleTips(Texts::SmithMaterialsShort);
                     return;
                 }
                 if (!goldEnogh) {
                     UIUtils::SimpleTips(Texts::SmithGoldShort);
                     return;
                 }
                 UIUtils::MsgWindowAsk(Localized(Texts::SmithMakeForGold, goldNeedNum),
                                       Unowned([recipeId] {
                                           if (const Handle<BlackSmithManager> manager = Smith()) {
                                               manager->MakeEquip(recipeId, true);
                                           }
                                           AudioManagerExtension::PlaySound(Sound::duanzhao);
                                       }));
             }});
}

void BlackSmithWindow::ShowGem(const BlackSmithEquipListData& itemData) {
    View.VInMakeingEquip->node()->Parent()->SetPosition(View.GemPos->Position());
    View.VInMakeingEquip->SetConfigId(itemData.ItemDefine->id, 0, true);
    View.GemObj->SetActive(true);
    // Without an item there are no sockets to draw, and the ring below is laid out empty.
    const int count = itemData.Item ? EquipTables::GemHoles(itemData.Item->ItemDefine()->grade) : 0;
    for (const Handle<EquipHoleView>& hole : _equipHoles) {
        if (hole) {
            Destroy(hole->node());
        }
    }
    _equipHoles.Clear();
    View.GemHoleMod->SetActive(false);
    List<Handle<Node>> laid;
    for (int i = 0; i < count; ++i) {
        const Handle<Node> copy = Instantiate(View.GemHoleMod->node(), View.HoleParent->node());
        copy->SetActive(true);
        // Named from 1, the same number the socket uses in its orders.
        copy->name = Format("hole{0}", i + 1);
        const Handle<EquipHoleView> hole = copy->GetComponent<EquipHoleView>();
        hole->Show(itemData.Item, i, false);
        _equipHoles.Add(hole);
        laid.Add(copy);
    }
    View.HoleParent->ShowList(laid);
    // The ring's radius is in world units, where a hundred designed units make one.
    View.HoleParent->OutToRadius(GemRingRadius, 0.3F);
}

void BlackSmithWindow::RenderItemScroll(const List<ScrollItemData>& datas) {
    for (const Handle<r47::ItemShowView>& cell : VScrollItems) {
        if (cell) {
            // The copied frame is the cell's parent, so that is what has to go. Destroying the
            // cell alone would leave empty frames in the scroll.
            Destroy(cell->node()->Parent());
        }
    }
    VScrollItems.Clear();
    _shownScroll = datas;
    // The cell stands in a frame of its own, which is what is copied.
    const Handle<Node> frame = View.VScrollItemMod->node()->Parent();
    frame->SetActive(false);
    for (const ScrollItemData& data : datas) {
        // Entries with an unknown id are skipped here only. They remain in the caller's list, so a
        // missing material still counts when ShowMake tests whether there are enough.
        if (!data.ItemDefine) {
            continue;
        }
        const Handle<Node> copy = Instantiate(frame, frame->Parent());
        copy->SetActive(true);
        const Handle<r47::ItemShowView> cell = copy->GetComponentInChildren<r47::ItemShowView>();
        const int id = data.ItemDefine->id;
        switch (data.ScrollViewItemType) {
        case ScrollViewItemType::ShowNumOfDeFinition:
            cell->SetConfigId(id, data.Num, true);
            break;
        case ScrollViewItemType::ShowNumhaveAndNeed:
            // The count is set to 0 first and the label then written by hand as held/needed, for
            // instance 3/5 in red. The order matters, as setting the id may write the label
            // itself.
            cell->SetConfigId(id, 0, true);
            if (cell->vNum) {
                cell->vNum->SetText(UIUtils::ResourceFormatByInt(data.Num) + "/" +
                                    UIUtils::ResourceFormatByInt(data.NeedNum));
                cell->vNum->SetColor(data.Num < data.NeedNum ? ColorUtils::RED : Colors::White);
            }
            break;
        case ScrollViewItemType::ShowNumPlayerHave:
            cell->SetConfigId(id, UIUtils::GetItemNumByConfigId(id), true);
            break;
        }
        VScrollItems.Add(cell);
    }
}

// --- taking apart, recycling and composing ----------------------------------------------------

void BlackSmithWindow::ShowTakApartAndRecycle(const BlackSmithEquipListData& itemData) {
    View.ScrollObj->SetActive(true);
    View.TakeApartArrow->SetActive(true);
    View.VInMakeingEquip->SetConfigId(itemData.ItemDefine->id, 0, true);
}

float BlackSmithWindow::TakeApartWorth(const Ref<ItemBase>& piece) {
    // Adds each attribute's value times its worth from the table: 10 at worth 2 and 5 at worth 3
    // give 35. An attribute without a row adds nothing, and something that isn't gear is worth 0.
    float worth = 0;
    if (!piece || !piece->itemData->equip) {
        return worth;
    }
    for (const Ref<wire::Propertys>& prop : piece->itemData->equip->props) {
        const Ref<EquipWorthDefine> row = ToEquipWorthDefine.Find(prop->key);
        worth += (row ? row->value : 0) * prop->value;
    }
    return worth;
}

void BlackSmithWindow::ShowTakeApart(const BlackSmithEquipListData& itemData) {
    ShowTakApartAndRecycle(itemData);
    View.TakeApartButton->node()->Parent()->SetActive(true);
    View.OneKeyTakeApartButton->node()->Parent()->SetActive(true);
    // Taking apart gives a single kind of item, named in the global config. Its amount is worked
    // out here and cut to a whole number, so 35.9 becomes 35.
    const List<ScrollItemData> rewards = {
        {.ItemDefine = Items().GetItemDefineByID(TabtoyLoader::GlobalConfig()->equipCutGet),
         .Num = static_cast<int>(TakeApartWorth(itemData.Item))}};
    RenderItemScroll(rewards);
    Replace(View.TakeApartButton,
            {this, [this, itemData, rewards] {
                 if (AsksWhenBroken(itemData.Item)) {
                     UIUtils::MsgWindowAsk(
                         Localized(Texts::SmithTakeApartAsk),
                         {this, [this, itemData, rewards] { TakeApart(itemData, rewards); }});
                 } else {
                     TakeApart(itemData, rewards);
                 }
             }});
    Replace(
        View.OneKeyTakeApartButton,
        {this, [this] {
             if (const auto window = UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp)) {
                 window->Show(false, true, this);
             }
         }});
}

Task<> BlackSmithWindow::TakeApart(BlackSmithEquipListData itemData, List<ScrollItemData> rewards) {
    // The parameters are taken by value because the coroutine goes on after the caller has
    // returned, and the list may have been rebuilt by then.
    const bool done = co_await Manager<BlackSmithManager>().TakeApart(itemData.Item->id);
    if (!done) {
        UIUtils::SimpleTips(Texts::SmithTakeApartFailed);
        co_return;
    }
    UIUtils::SimpleTips(Texts::SmithTakenApart);
    AudioManagerExtension::PlaySound(Sound::fenjie);
    // The window shows the rewards worked out before the order was sent, not amounts read from the
    // reply.
    UIUtils::ShowItemGotWindow(rewards.Select([](const ScrollItemData& cell) {
        return IntPair{cell.ItemDefine->id, cell.Num};
    }),
                               false);
}

Task<> BlackSmithWindow::ShowRecycleing(BlackSmithEquipListData itemData) {
    ShowTakApartAndRecycle(itemData);
    // Both buttons are disarmed until the preview arrives. Otherwise a click during the wait would
    // run the handler of the row shown before. If no preview comes they stay idle.
    Replace(View.RecycleButton, nullptr);
    Replace(View.OneKeyRecycleButton, nullptr);
    View.RecycleButton->node()->Parent()->SetActive(true);
    View.OneKeyRecycleButton->node()->Parent()->SetActive(true);
    const Ref<wire::SC_GetCutResult> reply =
        co_await Manager<BlackSmithManager>().RecyclePreview(itemData.Item->id, this);
    if (!reply) {
        Log::Info("{0}", LogText(Texts::SmithNoPreview));
        co_return;
    }
    List<ScrollItemData> rewards;
    for (const Ref<wire::CutResultData>& data : reply->data) {
        Log::Info("recycle gives {0} of {1}", data->itemNum, data->itemModelId);
        rewards.Add(
            {.ItemDefine = Items().GetItemDefineByID(data->itemModelId), .Num = data->itemNum});
    }
    RenderItemScroll(rewards);
    // An empty preview means nothing would be given back. The label says so, and the button
    // answers with a tip instead of sending the order.
    View.CanNotRecycleLabel->SetActive(rewards.IsEmpty());
    Replace(View.RecycleButton, {this, [this, itemData, rewards] {
                                     Log::Info("OnReCycle");
                                     if (rewards.IsEmpty()) {
                                         UIUtils::SimpleTips(Texts::SmithNothingBack);
                                     } else if (AsksWhenBroken(itemData.Item)) {
                                         UIUtils::MsgWindowAsk(Localized(Texts::SmithRecycleAsk),
                                                               {this, [this, itemData, rewards] {
                                                                    RecycleEquip(itemData, rewards);
                                                                }});
                                     } else {
                                         RecycleEquip(itemData, rewards);
                                     }
                                 }});
    Replace(
        View.OneKeyRecycleButton,
        {this, [this] {
             if (const auto window = UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp)) {
                 window->Show(false, false, this);
             }
         }});
}

Task<> BlackSmithWindow::RecycleEquip(BlackSmithEquipListData itemData,
                                      List<ScrollItemData> rewards) {
    // Works like TakeApart, with the rewards taken from the preview: the tip, the sound and the
    // window of items come only after the manager has confirmed.
    if (!co_await Manager<BlackSmithManager>().Recycle(itemData.Item->id)) {
        UIUtils::SimpleTips(Texts::SmithRecycleFailed);
        co_return;
    }
    UIUtils::SimpleTips(Texts::SmithRecycled);
    AudioManagerExtension::PlaySound(Sound::fenjie);
    UIUtils::ShowItemGotWindow(rewards.Select([](const ScrollItemData& cell) {
        return IntPair{cell.ItemDefine->id, cell.Num};
    }),
                               false);
}

void BlackSmithWindow::ShowComposite(const BlackSmithEquipListData& itemData) {
    View.VInMakeingEquip->node()->Parent()->SetPosition(View.ComposePos->Position());
    // The fragment's data holds two pairs: first the id of the piece and the fragments it takes,
    // then the id of the resource and the amount for one piece. With fewer than two there is
    // nothing to work out, so the method stops.
    const List<IntPair> pairs =
        ParseExcelStringTool::GetIntVec2(itemData.ItemDefine->data, '#', ':');
    if (pairs.Count() < 2) {
        Log::Error("{0}{1}", LogText(Texts::SmithFragmentData), itemData.ItemDefine->id);
        return;
    }
    const IntPair piece = pairs[0];
    const IntPair needRes = pairs[1];
    const int held = itemData.Item ? itemData.Item->ItemNumer() : 0;
    if (const Ref<ItemDefine> equip = Items().GetItemDefineByID(piece.x)) {
        // Without an item ShowEquip falls back to the first-level row, so the piece is shown as it
        // starts out.
        View.BlackSmithEquipShowTop->ShowEquip(equip, nullptr);
    }
    View.ComposeGroup->SetActive(true);
    View.ComposeFragGroup->SetActive(true);
    View.ComposeArrow->SetActive(true);
    View.ComposeFragItemShowView->SetConfigId(itemData.ItemDefine->id, held, true);
    if (View.ComposeFragItemShowView->vNum) {
        View.ComposeFragItemShowView->vNum->SetText(Format("{0}/{1}", held, piece.y));
        View.ComposeFragItemShowView->vNum->SetColor(held < piece.y ? ColorUtils::RED
                                                                    : Colors::White);
    }
    View.VInMakeingEquip->SetConfigId(piece.x, 0, true);
    // Whole pieces only: 25 fragments at 10 each make 2, and 5 are left over. The test for 0 keeps
    // a bad row from dividing by zero.
    const int couldComposeEquipNum = piece.y > 0 ? held / piece.y : 0;
    const int resHave = UIUtils::GetItemNumByConfigId(needRes.x);
    View.ComposeResIcon->SetSprite(UIUtils::GetItemIconByConfigID(needRes.x));
    View.ComposeAllResIcon->SetSprite(UIUtils::GetItemIconByConfigID(needRes.x));
    const bool short_ = held < piece.y;
    // With too few fragments for one piece both costs read "--". Otherwise the second is the cost
    // of all pieces together: 300 each for 2 pieces gives 600.
    View.ComposeNeedRes->SetText(short_ ? "--" : UIUtils::ResourceFormatByInt(needRes.y));
    View.ComPoseAllNeedRes->SetText(
        short_ ? "--" : UIUtils::ResourceFormatByInt(needRes.y * couldComposeEquipNum));
    const int fragId = itemData.ItemDefine->id;
    Replace(View.ComposeAllButton, {this, [this, fragId, couldComposeEquipNum, resHave, needRes] {
                                        ComposeItem(fragId, couldComposeEquipNum, resHave,
                                                    needRes.y, true, needRes.x);
                                    }});
    Replace(View.ComposeButton, {this, [this, fragId, resHave, needRes] {
                                     ComposeItem(fragId, 1, resHave, needRes.y, false, needRes.x);
                                 }});
}

Task<> BlackSmithWindow::ComposeItem(int fragItemId, int aimNumber, int resHave,
                                     int oneEquipResNeed, bool composeAll, int resId) {
    if (oneEquipResNeed * aimNumber >= resHave) {
        const Ref<ItemDefine> res = Items().GetItemDefineByID(resId);
        UIUtils::SimpleTips(Localized(Texts::SmithComposeShort,
                                      res ? LanguageManager::ToLanguage(res->nameId) : ""));
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::SmithComposing, aimNumber));
    // The order carries only the fragment and the flag for all or one. The number of pieces isn't
    // sent; it serves the cost test and the tip above.
    if (co_await Manager<BlackSmithManager>().Compose(fragItemId, composeAll)) {
        AudioManagerExtension::PlaySound(Sound::hecheng);
    }
}

void BlackSmithWindow::OnTreasureClicked() {
    if (const auto window = UIManager::Instance().OpenWindow<TreasureMakeWindow>()) {
        window->Show(0);
    }
}

}  // namespace r47
