/*
 * Shows the lord's figure with the treasure slots around it, lists the treasures that fit the
 * selected slot, and lets them be worn, taken off, forged or filtered by attribute. Slots and list
 * rows don't call the window directly: they invoke actions of TreasureManager, which the window
 * listens to while it is enabled. SelectPos, buffTypeList and the two toggles together decide what
 * ShowTreasure lists and in what order. ShowEquip redraws the slots and then the list, and a
 * change of wear also plays floating lines with the attributes gained or lost.
 */
#include "game/forge/windows/treasure_main.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/toggle.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/forge.h"
#include "game/common/forge/treasure_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/treasure_combined.h"
#include "game/forge/windows/treasure_forging.h"
#include "texts/forge.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(TEquipSelect, Component,
              Fields(img_select, obj_active, img_iconback, img_icon, obj_lock, img_default,
                     img_lock, obj_tipbg, text_tip, img_redpoint, UIPos),
              Methods(OnGameClick));
R47_RECORD(TreasureItem::TreasureAdd, Fields(obj_, text_title, text_value));
R47_COMPONENT(TreasureItem, BaseListViewItem,
              Fields(img_iconbg, img_icon, text_name, text_lv, text_state, btn_xiexia, btn_chuandai,
                     btn_jinjie, btn_duanzao, addArray),
              Methods(OnClick_Xiexia, OnClick_Chuandai, OnClick_Jinjie, OnClick_Duanzao));
R47_COMPONENT(TM_SPItem, Component, Fields(toggle, text_label));
R47_COMPONENT(TM_ShaixuanPanel, Component, Fields(itemMod, mItemCountPerRow),
              Methods(OnClick_Close));
R47_COMPONENT(TreasureDressItem, Component, Fields(background, label));
R47_COMPONENT(TreasureDressAnimation, Component,
              Fields(posCurve, scaleCurve, alphaCurve, addColor, removeColor, stay, duration,
                     startPoint, endPoint, item));
R47_RECORD(TreasureMain::UI, Fields(figureRoot, equipArray, listView, toggle_dress, toggle_create,
                                    obj_right, obj_empty, panel_shaixuan, tda));
R47_COMPONENT(TreasureMain, WindowBase, Fields(ui, figureScale, figurePosition),
              Methods(OnToggleChange, OnClick_Combined, OnClick_Shaixuan));

Task<bool> UIUtils::SendLordTreasurePanel() {
    return Manager<TreasureManager>().Send_CS_PlayerTreasurePanel();
}

void UIUtils::OpenTreasureMain() {
    if (const auto window = UIManager::Instance().OpenWindow<TreasureMain>()) {
        // Zero asks for no preset filter, so the filter panel stays closed.
        window->ShowUI(0);
    }
}

namespace {

using namespace TabtoyLoaderExtension;

// Id of the building whose level is compared with a slot's hallLv.
constexpr int Palace = 1001;

// Can come back empty, so the callers test the handle before using it.
Handle<TreasureManager> Treasures() { return FindManager<TreasureManager>(); }

// Counts as level 0 while the player data is absent, so a slot or treasure that asks for level 1
// or more is then out of reach.
int LordLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->mPlayerData() ? player->mPlayerData()->playerLevel : 0;
}

// Each link down to the level may be absent; a gap anywhere gives 0.
int VipLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level
                                                                 : 0;
}

int HallLevel() {
    const Handle<BuildingManager> buildings = FindManager<BuildingManager>();
    const Ref<CityBuilding> palace = buildings ? buildings->GetBuildingDataById(Palace) : nullptr;
    return palace && palace->buildingData ? palace->buildingData->level : 0;
}

}  // namespace

// --- a slot -----------------------------------------------------------------------------------

void TEquipSelect::Start() {
    // The empty picture depends on UIPos alone, so it is set once here and not on each SetData.
    const Ref<PlayerTreasurePosDefine> row = ToPlayerTreasurePosDefine.Find(UIPos);
    if (row && !row->emptyicon.empty()) {
        img_default->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->emptyicon));
    }
}

void TEquipSelect::SetState_Dress() {
    obj_active->SetActive(true);
    obj_lock->SetActive(false);
}

void TEquipSelect::SetState_Open() {
    obj_active->SetActive(false);
    // obj_lock is on for each slot without a treasure, open ones too; img_lock and obj_tipbg are
    // what set a locked slot apart.
    obj_lock->SetActive(true);
    img_lock->SetActive(false);
    obj_tipbg->SetActive(false);
}

void TEquipSelect::SetState_Lock() {
    obj_active->SetActive(false);
    obj_lock->SetActive(true);
    img_lock->SetActive(true);
    obj_tipbg->SetActive(true);
}

// Picks one of the looks from the slot's record: no record is locked for good, a set state with a
// treasure id is worn, a set state without one is open, and state 0 is locked with a tip naming
// the condition in the way.
void TEquipSelect::SetData(const std::optional<wire::PlayerTreasurePos>& pos) {
    posData = pos;
    // Turned off first, because only the open slot below may turn it on again.
    img_redpoint->SetActive(false);
    const Handle<TreasureManager> treasures = Treasures();
    if (!pos) {
        SetState_Lock();
        text_tip->SetText(Localized(Texts::TreasureSlotNever));
    } else if (pos->state != 0 && pos->id != 0) {
        SetState_Dress();
        const Ref<TreasureClientData> worn =
            treasures ? treasures->treasureDic.GetOr(pos->id) : nullptr;
        if (worn && worn->define) {
            img_iconback->SetSprite(
                UIUtils::GetItemIconBgByQuatity(worn->define->grade, ItemIconType::Item));
            img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(worn->define->icon));
        }
    } else if (pos->state != 0) {
        SetState_Open();
        // An open slot is flagged when some treasure for it is in state 3, the state in which the
        // list offers the button to put it on.
        img_redpoint->SetActive(treasures && treasures->GetTreasuresByPos(UIPos).Exists(
                                                 [](const Ref<TreasureClientData>& treasure) {
                                                     return treasure->state() == 3;
                                                 }));
    } else if (const Ref<PlayerTreasurePosDefine> row = ToPlayerTreasurePosDefine.Find(pos->pos)) {
        SetState_Lock();
        // The conditions are tried in a fixed order and only the first unmet one is named. With
        // playerLv 20 and hallLv 8, a lord of level 15 with a hall of level 5 is told about level
        // 20 only.
        if (row->lock == 1) {
            text_tip->SetText(Localized(Texts::TreasureSlotNever));
        } else if (LordLevel() < row->playerLv) {
            text_tip->SetText(Localized(Texts::TreasureSlotLordLevel, row->playerLv));
        } else if (HallLevel() < row->hallLv) {
            text_tip->SetText(Localized(Texts::TreasureSlotHallLevel, row->hallLv));
        } else if (VipLevel() < row->vipLv) {
            text_tip->SetText(Localized(Texts::TreasureSlotVip, row->vipLv));
        } else {
            // Reached when the levels are sufficient but the slot's state is still 0.
            text_tip->SetText(Localized(Texts::TreasureSlotSoon));
        }
    } else {
        Log::Error("没有找到对应的配置{0}", pos->pos);
    }
    // Filling a slot also deselects it, so a caller that wants it selected must call
    // SetSelect(true) afterwards.
    SetSelect(false);
}

// The slot hands itself to the action, and the window finds its position from that. The red point
// goes off at the click and can return with the next SetData.
void TEquipSelect::OnGameClick() {
    img_redpoint->SetActive(false);
    if (const Handle<TreasureManager> treasures = Treasures()) {
        treasures->action_EquipSelect.Invoke(this);
    }
}

// --- a treasure of the list -------------------------------------------------------------------

void TreasureItem::SetData(const Any& entry, Handle<ListView> listView) {
    BaseListViewItem::SetData(entry, listView);
    // One entry carries the treasure, its place in the list and the active filter, since the list
    // passes a single value to a row.
    const Entry& shown = entry.As<Entry>();
    SetItemData(shown.data, shown.index, shown.buffTypeList);
}

void TreasureItem::SetItemData(const Ref<TreasureClientData>& shown, int at,
                               const List<int>& buffTypeList) {
    data = shown;
    index = at;
    const Ref<PlayerTreasureDefine>& row = shown->define;
    // A row can be filled again with another treasure, so the four buttons start hidden and the
    // state below turns on only its own.
    for (const Handle<Node>& button : {btn_xiexia, btn_chuandai, btn_jinjie, btn_duanzao}) {
        button->SetActive(false);
    }
    // Without a config row the buttons stay hidden and the rest of the row is left as it was.
    if (!row) {
        return;
    }
    img_iconbg->SetSprite(UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
    img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->icon));
    AddItemEff(row->grade);
    // The name takes the colour code of the grade, or white when the grade has no quality row.
    const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(row->grade);
    text_name->SetText(Format("<color=#{0}>{1}</color>", quality ? quality->code : "ffffff",
                              LanguageManager::ToLanguage(row->nameId)));
    // Decides both the colour of the level line and, in state 3, whether the button to put the
    // treasure on appears.
    const bool canWear = LordLevel() >= row->dressLv;
    text_lv->SetText(
        Format(canWear ? "<color=#7795bc>{0} Lv.{1}</color>" : "<color=#de4646>{0} Lv.{1}</color>",
               Localized(Texts::TreasureWearLevel), row->dressLv));
    // State 1 is worn and can be taken off, 2 can be made, 3 is held and can be put on; any other
    // state shows no text but still offers the forge. The upgrade button in states 1 and 3 also
    // depends on Showjinjie.
    switch (shown->state()) {
    case 1:
        text_state->SetText(Localized(Texts::TreasureWorn));
        btn_xiexia->SetActive(true);
        btn_jinjie->SetActive(shown->Showjinjie());
        break;
    case 2:
        text_state->SetText(Localized(Texts::TreasureMakeable));
        btn_duanzao->SetActive(true);
        break;
    case 3:
        text_state->SetText("<color=#17ecff>" + Localized(Texts::TitlePermanent) + "</color>");
        btn_chuandai->SetActive(canWear);
        btn_jinjie->SetActive(shown->Showjinjie());
        break;
    default:
        text_state->SetText("");
        btn_duanzao->SetActive(true);
        break;
    }
    for (int i = 0; i < addArray.Count(); ++i) {
        const TreasureAdd& add = addArray[i];
        // Cells beyond the treasure's attributes are hidden: with 3 attributes and 5 cells, cells
        // 3 and 4 go off. The type and value lists are read at the same index as the descriptions,
        // so the three must run in parallel.
        add.obj_->SetActive(shown->addDescIdList.HasIndex(i));
        if (!shown->addDescIdList.HasIndex(i)) {
            continue;
        }
        const std::string title = Localized(shown->addDescIdList[i]);
        // Titles whose kind is in the active filter turn green, showing why the treasure passed
        // it.
        add.text_title->SetText(buffTypeList.Contains(shown->addTypeList[i])
                                    ? "<color=#67D940>" + title + "</color>"
                                    : title);
        add.text_value->SetText("+" + shown->addValueList[i]);
    }
}

void TreasureItem::AddItemEff(int grade) {
    // The old effect goes first, or refilling the row would pile effects up on the same icon.
    if (quatity_eff) {
        Destroy(quatity_eff);
    }
    quatity_eff = UIUtils::GetItemEffByGrade(grade, img_iconbg->node());
}

Task<> TreasureItem::OnClick_Xiexia() {
    // Keeps the treasure the click was meant for, as the row may be given other data during the
    // wait. Afterwards only this local and the manager are used, none of the row's fields.
    const Ref<TreasureClientData> shown = data;
    if (shown &&
        co_await Manager<TreasureManager>().Send_CS_PlayerTreasureDress(shown->treasure.id)) {
        if (const Handle<TreasureManager> treasures = Treasures()) {
            treasures->action_UpdateTreasureList.Invoke(shown, false);
        }
    }
}

// Sends the same request as taking off, with only the treasure's id. The flag passed to the action
// is what differs: true makes the floating lines show a gain, false a loss.
Task<> TreasureItem::OnClick_Chuandai() {
    const Ref<TreasureClientData> shown = data;
    if (shown &&
        co_await Manager<TreasureManager>().Send_CS_PlayerTreasureDress(shown->treasure.id)) {
        if (const Handle<TreasureManager> treasures = Treasures()) {
            treasures->action_UpdateTreasureList.Invoke(shown, true);
        }
    }
}

// Opens the forge at the treasure's next grade, while OnClick_Duanzao opens it at the grade of the
// row itself.
void TreasureItem::OnClick_Jinjie() {
    if (!data || !data->define) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TreasureForging>(PopUp)) {
        window->ShowUI(data->define->id, data->NextGrade);
    }
}

void TreasureItem::OnClick_Duanzao() {
    if (!data || !data->define) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TreasureForging>(PopUp)) {
        window->ShowUI(data->define->id, data->define->grade);
    }
}

// --- the filter -------------------------------------------------------------------------------

void TM_SPItem::OnEnable() {
    toggle->onValueChanged.Add(WhileEnabled(), [this](bool on) { OnValueChange(on); });
}

void TM_SPItem::SetItemData(int id, bool select, Action<int, bool, Handle<TM_SPItem>> onChange) {
    addid = id;
    call = std::move(onChange);
    // Set silently, since a notified change would run the callback stored just above and count as
    // a choice by the player.
    toggle->SetOnWithoutNotify(select);
    const Ref<AdditiveIdDefine> row = TabtoyLoader::Config().AdditiveId.Find(
        [&](const Ref<AdditiveIdDefine>& kind) { return kind->id == id; });
    // Falls back to the id in digits when the kind has no row.
    std::string name = row ? LanguageManager::ToLanguage(row->nameId) : std::to_string(id);
    // The texts may hold placeholders for a value, which a filter label has no use for, so the
    // name is cut at the first brace: "Attack {0}" becomes "Attack ".
    if (const std::size_t brace = name.find('{'); brace != std::string::npos) {
        name.resize(brace);
    }
    text_label->SetText(name);
}

void TM_SPItem::OnValueChange(bool select) {
    if (call) {
        call(addid, select, this);
    }
}

// Can be called again at any time with the filter then in force. The cells are filled from that
// list silently, so opening the panel does not itself report a change.
void TM_ShaixuanPanel::InitPanel(const List<int>& list, Action<List<int>> onChange) {
    call = std::move(onChange);
    item_select = nullptr;
    // The kinds that treasures use and the pool are set up at the first call only; a second pass
    // would add each kind to currentList twice.
    if (!isInit) {
        isInit = true;
        for (const Ref<AdditiveIdDefine>& kind : TabtoyLoader::Config().AdditiveId) {
            if (kind->treasureuse == 1) {
                currentList.Add(kind->id);
            }
        }
        pool_.emplace(itemMod->node(), itemMod->node()->Parent(), 0);
    }
    templist = list;
    // The cells of the last showing go back before new ones are taken, so they can serve again.
    pool_->RecycleItems(shown_);
    shown_.Clear();
    for (const int id : currentList) {
        const Handle<TM_SPItem> cell = pool_->GetItem();
        cell->node()->name = Format("filter{0}", id);
        const bool chosen = templist.Contains(id);
        cell->SetItemData(id, chosen, {this, [this](int kind, bool on, Handle<TM_SPItem> from) {
                                           OnItemChooseChange(kind, on, from);
                                       }});
        // Remembers the cell to switch off when another kind is picked; if the list names several
        // kinds, the last one in currentList order is kept.
        if (chosen) {
            item_select = cell;
        }
        shown_.Add(cell);
    }
    pool_->ClearTmpRecycledItem();
    SetActive(true);
}

// Keeps at most one kind chosen by clicks. Picking 7 while 3 is on makes the list {7} and switches
// the cell of 3 off silently, so the callback runs once.
void TM_ShaixuanPanel::OnItemChooseChange(int id, bool select, const Handle<TM_SPItem>& item) {
    if (select) {
        templist = {id};
        if (item_select && item_select != item) {
            item_select->toggle->SetOnWithoutNotify(false);
        }
        item_select = item;
        if (call) {
            call(templist);
        }
    } else if (templist.Contains(id)) {
        // Only switching off the chosen kind itself arrives here, and the empty list it sends
        // means no filter.
        templist.Clear();
        if (call) {
            call(templist);
        }
    }
}

// Closing the panel also drops the filter: the empty list is reported before the panel is hidden.
void TM_ShaixuanPanel::OnClick_Close() {
    templist.Clear();
    if (call) {
        call(templist);
    }
    SetActive(false);
}

// --- the floating lines -----------------------------------------------------------------------

void TreasureDressItem::Init(const std::string& text, Color lineColor, Vector3 from, Vector3 to) {
    label->SetText(text);
    color = lineColor;
    start = from;
    end = to;
    node()->SetLocalPosition(from);
    // Scale 0 keeps the line from being seen until its first UpdateAnimation.
    node()->SetLocalScale(0);
}

void TreasureDressItem::UpdateAnimation(float posRate, float scaleRate, float alphaRate) {
    // A straight blend of the two places: rate 0 is the start, 1 the end, 0.5 halfway.
    node()->SetLocalPosition(start + posRate * (end - start));
    node()->SetLocalScale(scaleRate);
    background->SetColor(Colors::White.WithAlpha(alphaRate));
    // The rate multiplies the text colour's own alpha, so a colour with alpha 0.8 at rate 0.5 is
    // drawn at 0.4.
    label->SetColor(color.WithAlpha(color.a * alphaRate));
}

// Play and Update work on copies from this pool, so Awake must have run before the first Play.
void TreasureDressAnimation::Awake() { pool.emplace(item->node(), item->node()->Parent(), 0); }

void TreasureDressAnimation::Play(const List<std::string>& contents, bool add) {
    // One start time serves the whole batch; each line keeps only its own delay from it.
    _time = Time::Now();
    // A new batch cuts off lines still on their way, so gains and losses of two changes do not
    // mix.
    pool->RecycleItems(effects);
    effects.Clear();
    removes.Clear();
    pool->ClearTmpRecycledItem();
    for (int i = 0; i < contents.Count(); ++i) {
        const Handle<TreasureDressItem> line = pool->GetItem();
        // Each line runs 25 units below the one before, at both ends of its path: the third line
        // is 50 lower than the first.
        const Vector3 below{0, 25.0F * static_cast<float>(i), 0};
        line->Init(contents[i], add ? addColor : removeColor, startPoint - below, endPoint - below);
        line->stay = stay * static_cast<float>(i);
        effects.Add(line);
    }
}

void TreasureDressAnimation::Update() {
    if (effects.IsEmpty()) {
        return;
    }
    const double now = Time::Now();
    for (const Handle<TreasureDressItem>& line : effects) {
        // Negative until the line's turn comes. With a stay of 0.2 per line and a duration of 1,
        // the line at index 2 waits 0.4, so 0.9 after the start its t and rate are 0.5.
        const float t = static_cast<float>(now - _time) - line->stay;
        const float rate = t / duration;
        line->UpdateAnimation(posCurve.Evaluate(rate), scaleCurve.Evaluate(rate),
                              alphaCurve.Evaluate(rate));
        if (t >= duration) {
            // Only noted here, because taking the line out of effects would disturb the loop
            // running over it.
            removes.Add(line);
        }
    }
    for (const Handle<TreasureDressItem>& line : removes) {
        line->SetActive(false);
        effects.Remove(line);
    }
    removes.Clear();
}

// --- the window -------------------------------------------------------------------------------

void TreasureMain::DoEnable() {
    // Both toggles share one handler, which ignores the value passed and reads the two toggles
    // itself.
    ui.toggle_dress->onValueChanged.Add(WhileEnabled(), [this](bool on) { OnToggleChange(on); });
    ui.toggle_create->onValueChanged.Add(WhileEnabled(), [this](bool on) { OnToggleChange(on); });
    TreasureManager& treasures = Manager<TreasureManager>();
    Listen(treasures.action_UpdateTreasureList, &TreasureMain::UpdateTreasureList);
    Listen(treasures.action_EquipSelect, &TreasureMain::OnEquipSelect);
}

// SelectPos counts from 1 and ShowEquip takes an index from 0, so position 3 is redrawn as index
// 2.
void TreasureMain::DoReactive() { ShowEquip(SelectPos - 1); }

void TreasureMain::ShowUI(int chooseType) {
    Manager<TreasureManager>().Click_TreasureBtn = true;
    buffTypeList.Clear();
    // Reset silently, as a notified change would redraw the list before ShowEquip does so below.
    ui.toggle_dress->SetOnWithoutNotify(false);
    ui.toggle_create->SetOnWithoutNotify(false);
    ShowEquip(0);
    ui.panel_shaixuan->SetActive(false);
    if (chooseType != 0) {
        buffTypeList.Add(chooseType);
        ui.panel_shaixuan->InitPanel(buffTypeList,
                                     {this, [this](List<int> list) { ShaixuanCall(list); }});
    }
}

void TreasureMain::ShowEquip(int selectIn) {
    // The figure is built anew at each call, so the former one is destroyed first or they would
    // stand on top of each other.
    if (figure_) {
        Destroy(figure_);
    }
    figure_ = UIUtils::CreateSelfSkeletonRole(ui.figureRoot);
    if (!figure_) {
        return;
    }
    figure_->SetLocalPosition(figurePosition);
    figure_->SetLocalScale(figureScale);
    const TreasureManager& treasures = Manager<TreasureManager>();
    for (int i = 0; i < ui.equipArray.Count(); ++i) {
        // posDic is keyed from 1 while the slot array starts at 0. A position without an entry is
        // passed as nullopt, which the slot shows as locked.
        const wire::PlayerTreasurePos* pos = treasures.posDic.Find(i + 1);
        ui.equipArray[i]->SetData(pos ? std::optional(*pos) : std::nullopt);
    }
    if (!ui.equipArray.HasIndex(selectIn)) {
        return;
    }
    selectEquip = ui.equipArray[selectIn];
    // Has to follow the loop, since SetData ends by deselecting each slot.
    selectEquip->SetSelect(true);
    // Set before OnToggleChange, because ShowTreasure reads SelectPos to choose the treasures.
    SelectPos = selectIn + 1;
    OnToggleChange(false);
}

void TreasureMain::OnToggleChange(bool) {
    // Turns the toggles into a sort type: 1 for wear, 2 for create, 0 when neither is on. Wear
    // wins if both are on.
    ShowTreasure(ui.toggle_dress->IsOn() ? 1 : ui.toggle_create->IsOn() ? 2 : 0);
}

// Rebuilds the list in three steps: the treasures for SelectPos, then those matching the filter,
// then the order asked for by sorttype.
void TreasureMain::ShowTreasure(int sorttype) {
    const TreasureManager& treasures = Manager<TreasureManager>();
    currentList = treasures.GetTreasuresByPos(SelectPos);
    // An empty filter means no filter; without this test CheckAddId would reject each treasure.
    if (!buffTypeList.IsEmpty()) {
        currentList = currentList.Where([this](const Ref<TreasureClientData>& treasure) {
            return CheckAddId(treasure->AddIdList);
        });
    }
    const int level = LordLevel();
    currentList.SortBy([sorttype, level](const Ref<TreasureClientData>& treasure) {
        const int state = treasure->state();
        // The state itself is the sort key unless the sort type moves it. For type 0, states 1, 2,
        // 3 get keys 1, 5, 3, so makeable treasures come after worn and held ones.
        int key = state;
        // Type 1 brings forward only what can be put on now; a held treasure above the lord's
        // level keeps key 3.
        if (sorttype == 1 && state == 3 && treasure->define && level >= treasure->define->dressLv) {
            key = 0;
        } else if (sorttype == 2 && state == 2) {
            key = 0;
        } else if (sorttype == 0 && state == 2) {
            key = 5;
        }
        // The lower pair comes first, so the negated grade puts the higher grade ahead within one
        // key: (3, -5) precedes (3, -2).
        return std::pair(key, -treasure->treasure.grade);
    });
    List<TreasureItem::Entry> entries;
    for (int i = 0; i < currentList.Count(); ++i) {
        // The filter goes along with each entry, as the row needs it to colour the matching
        // titles.
        entries.Add({.data = currentList[i], .index = i, .buffTypeList = buffTypeList});
    }
    ui.listView->UpdateList(entries);
    // The content may be quite different from before, so the view returns to the top.
    ui.listView->SetScrollPercent(0);
    const wire::PlayerTreasurePos* slot = treasures.posDic.Find(SelectPos);
    // State 1 shows the list side and state 0 the empty notice; with no entry for the position
    // both are hidden.
    ui.obj_right->SetActive(slot && slot->state == 1);
    ui.obj_empty->SetActive(slot && slot->state == 0);
}

void TreasureMain::OnEquipSelect(Handle<Component> equip) {
    const Handle<TEquipSelect> cell = equip.As<TEquipSelect>();
    if (!cell) {
        return;
    }
    // A click on the slot already selected leaves the list and its scroll position alone.
    if (cell != selectEquip) {
        if (selectEquip) {
            selectEquip->SetSelect(false);
        }
        // Turns the array index back into the position counted from 1, before ShowTreasure uses
        // it.
        SelectPos = ui.equipArray.IndexOf(cell) + 1;
        ShowTreasure(0);
    }
    selectEquip = cell;
    cell->SetSelect(true);
}

// Runs after a treasure was put on or taken off. The slots and list are redrawn with the first
// slot selected, then one line per attribute floats up, such as "Attack+120" for a gain or
// "Attack-120" for a loss.
void TreasureMain::UpdateTreasureList(Ref<TreasureClientData> shown, bool add) {
    ShowEquip(0);
    List<std::string> lines;
    for (int i = 0; i < shown->addDescIdList.Count(); ++i) {
        lines.Add(Localized(shown->addDescIdList[i]) + (add ? "+" : "-") +
                  shown->addValueList.GetOr(i));
    }
    ui.tda->Play(lines, add);
}

// One shared kind is enough: a treasure with kinds 3 and 7 passes the filter {7}. An empty filter
// matches nothing, so the caller has to test for that first.
bool TreasureMain::CheckAddId(const List<int>& list) const {
    return list.Exists([this](int type) { return buffTypeList.Contains(type); });
}

void TreasureMain::OnClick_Combined() {
    if (const auto window = UIManager::Instance().OpenWindow<TreasureCombined>()) {
        window->ShowUI();
    }
}

void TreasureMain::OnClick_Shaixuan() {
    // The panel gets the filter in force, so its cell appears already chosen when the panel opens.
    ui.panel_shaixuan->InitPanel(buffTypeList,
                                 {this, [this](List<int> list) { ShaixuanCall(list); }});
}

void TreasureMain::ShaixuanCall(List<int> list) {
    // Replaced before the redraw, since ShowTreasure filters by this field; the slot and the
    // toggles stay as they are.
    buffTypeList = std::move(list);
    OnToggleChange(false);
}

}  // namespace r47
