/*
 * Prices and checks the next level of one building and sends the upgrade, either the normal one or
 * the one done at once for gold. OpenBuildLevelupWindow stores the building, ShowLevelEffec then
 * works out the time and the gold price, and ShowCondition builds conditionList. The rows on
 * screen, the gold price of lacking resources and the checks behind the buttons all come from that
 * list. Resource and queue events run the whole path again through Refresh. ShowLevelEffec must
 * come before ShowCondition, which writes the price found by the former into its label.
 */
#include "game/main_city/windows/build_level_up_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/city.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_base_detail.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/city/city_scene_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/faces/items.h"
#include "game/common/faces/player.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/resource_utils.h"
#include "game/common/player/additive_type_define.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/main_city/windows/speed_up_window.h"
#include "net/wire/items.h"
#include "texts/items.h"
#include "texts/main_city.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(BuildingLevelUpListViewItem, BaseListViewItem,
              Fields(viewText, viewIcon, viewEnough, viewNotEnough),
              Methods(OnNotEnougthButtonClicked));
R47_COMPONENT(BuildLevelUpWindow, WindowBase,
              Fields(ViewRawImage, viewBuildingName, viewBuildingLv, viewPowerAddThisLevel,
                     viewPowerAddNextLevel, viewSpecialEffet, viewSpecialEffetMNext,
                     viewBuildingTimeNeed, vBuildingMaxLevel, LevelUpAtOnceGoldText,
                     AddResAtOnceGoldText, costObj, lvUpOnceName, listView, AddResToEnougth,
                     LvUpAtOnce, freeBtnObj, lvUpBtnObj),
              Optional(effectRow),
              Methods(OnLvUpClicked, OnUseGoldLvUpClicked, OnAddResToEnoughClicked,
                      OpenMainBuildingWindow, OnClose));

namespace {

using Condition = BuildingLevelupConsitionEntity;
using Type = BuildConditionType;
using wire::ItemResType;

// The tip that both upgrade buttons show when a condition is not met.
constexpr int ConditionTip = 20019;
constexpr int GoldId = 10;

// Without a manager the caller gets a buff with just its type set, so no caller has to check for
// null.
BuffData Buff(int type) {
    const Handle<BuffManager> buffs = FindManager<BuffManager>();
    return buffs ? buffs->GetBuffPairByType(type) : BuffData{.Type = type};
}

std::int64_t Holding(ItemResType type) { return PlayerResourceNum(type); }

// Each link down to the level may be null, and then the level counts as 0.
int VipLevel() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level
                                                                 : 0;
}

// The level rows of a building type, in table order.
List<Ref<BuildingTimeDefine>> LevelRows(int type) {
    List<Ref<BuildingTimeDefine>> rows;
    for (const Ref<BuildingTimeDefine>& row : TabtoyLoader::Config().BuildingTime) {
        if (row->type == type) {
            rows.Add(row);
        }
    }
    return rows;
}

// Null is a normal answer here: ShowLevelEffec takes a next level without a row as the end of the
// upgrades and finishes the window.
Ref<BuildingTimeDefine> RowOfLevel(const List<Ref<BuildingTimeDefine>>& rows, int level) {
    for (const Ref<BuildingTimeDefine>& row : rows) {
        if (row->level == level) {
            return row;
        }
    }
    return nullptr;
}

std::string TypeName(int type) {
    const Ref<BuildingConfigDefine> row = TabtoyLoaderExtension::ToBuildingConfigDefine.Find(type);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

// The worth of one gold. Time and resources are first turned into worth and then divided by this
// to get a price in gold.
float GoldWorth() { return UIUtils::GetValueByID(GoldId); }

// A type other than these four costs 0, for which GetResEntity makes no row.
int ResourceCost(const Ref<BuildingTimeDefine>& row, ItemResType type) {
    switch (type) {
    case ItemResType::Food:
        return row->food;
    case ItemResType::Wood:
        return row->wood;
    case ItemResType::Stone:
        return row->stone;
    case ItemResType::Iron:
        return row->iron;
    default:
        return 0;
    }
}

// Null without a city scene or a building, so callers have to check before they move the camera or
// open the speed-up menu.
Handle<CityBuildBase> ViewOf(const Ref<CityBuilding>& building) {
    const Handle<CitySceneManager> scene = CitySceneManager::Instance();
    return scene && building ? scene->GetCityBuildBaseByLandId(building->buildingData->id)
                             : nullptr;
}

}  // namespace

// A condition row.

void BuildingLevelUpListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    entity = data.As<Ref<Condition>>();
    // Forgets the last time shown, so that a row reused for another building writes its text even
    // when both have the same number of seconds left.
    oldTime = -1;
    viewText->SetText(entity->ConditionAlert);
    if (entity->Icon) {
        viewIcon->SetSprite(entity->Icon);
    }
    // A VIP row that is met shows neither mark: it is left out here, and the line below shows its
    // mark only for unmet rows.
    viewEnough->SetActive(entity->IsEnough && entity->ConditionType != Type::Vip);
    viewNotEnough->SetActive(!entity->IsEnough);
    node()->SetActive(true);
}

void BuildingLevelUpListViewItem::Update() {
    if (!entity || entity->ConditionType != Type::BuildingQueen || !entity->QueueCityBuilding) {
        return;
    }
    // The text is rebuilt only when the whole second changes, not on every update.
    const std::int64_t seconds = entity->QueueCityBuilding->UpgradeTime();
    if (seconds != oldTime) {
        oldTime = seconds;
        viewText->SetText(TypeName(entity->QueueCityBuilding->buildingData->buildingType) + " " +
                          UIUtils::ToTimespanFormatStrInShort(static_cast<int>(seconds)));
    }
}

void BuildingLevelUpListViewItem::OnNotEnougthButtonClicked() {
    if (entity && entity->OnNotEnoughButtonClicted) {
        entity->OnNotEnoughButtonClicted();
    }
}

// The window.

int BuildLevelUpWindow::UpgradeSeconds(int baseSeconds, int flat, float percent) {
    // The percentage is a gain in speed, so it divides the time, and the flat seconds come off
    // afterwards. A base of 600 with 0.25 and 30 flat gives 600 / 1.25 = 480, then 450 seconds;
    // taking a quarter off would give 420.
    return static_cast<int>(
        std::ceil(static_cast<double>(baseSeconds) / (1 + static_cast<double>(percent)) - flat));
}

std::int64_t BuildLevelUpWindow::ReducedCost(double base, int flat, float percent) {
    // Here the percentage is taken off the price, the result is rounded up, and the flat amount is
    // subtracted last. A base of 1001 with 0.25 and 50 flat gives 750.75, then 751, then 701. The
    // result can be zero or less when the flat amount is large, which GetResEntity treats as no
    // cost.
    return static_cast<std::int64_t>(std::ceil(base * (1 - static_cast<double>(percent)))) - flat;
}

void BuildLevelUpWindow::DoEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->resourceEvent.Add(WhileEnabled(),
                                  [this](const PlayerManager::Resources&) { Refresh(); });
    }
    if (const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>()) {
        queues->functionQueueEvent.Add(WhileEnabled(),
                                       [this](const List<Ref<FunctionQueue>>&) { Refresh(); });
    }
    // Brings a window that is enabled again up to date; before the first building is set, Refresh
    // returns at once.
    Refresh();
}

void BuildLevelUpWindow::DoDisable() {
    if (buildingDetail) {
        buildingDetail->CloseCam();
    }
}

void BuildLevelUpWindow::Refresh() {
    if (!cityBuilding) {
        return;
    }
    // Refresh runs from the event listeners too, so a failure is logged here and does not reach
    // whoever raised the event.
    try {
        OpenBuildLevelupWindow(cityBuilding);
    } catch (const std::exception& error) {
        Log::Error("BuildLevelUpWindow.Refresh: {0}", error.what());
    }
}

bool BuildLevelUpWindow::IsBuildUpWindow(int buildId) const {
    return cityBuilding &&
           ToString(cityBuilding->buildingData->buildingType).find(ToString(buildId)) !=
               std::string::npos;
}

void BuildLevelUpWindow::OpenBuildLevelupWindow(const Ref<CityBuilding>& building) {
    cityBuilding = building;
    thisBuildingID = building->buildingData->id;
    buildingDetail = New<BuildingBaseDetail>(thisBuildingID, viewBuildingName, viewBuildingLv);
    buildingDetail->rawImg = ViewRawImage;
    buildingDetail->showView();
    // Cleared before the search, so it stays null when the city has no building of that type;
    // GotoBuildingWindow accepts null.
    mainBuiding = nullptr;
    for (const auto& [land, each] : Manager<BuildingManager>().CityBuildingDic) {
        if (each->buildingData->buildingType == mainCityId) {
            mainBuiding = each;
        }
    }
    ShowLevelEffec();
    // ShowCondition reads the building without a check, and ShowLevelEffec may have finished the
    // window by now.
    if (cityBuilding) {
        ShowCondition();
    }
}

// The row of the present level holds the time and the cost of leaving it, while the row of the
// next level holds what is reached. For a building at level 4, time and resources come from row 4,
// the buildings it requires from row 5, and the power and effect texts from both.
void BuildLevelUpWindow::ShowLevelEffec() {
    const int type = cityBuilding->buildingData->buildingType;
    const List<Ref<BuildingTimeDefine>> rows = LevelRows(type);
    const int thisLevel = cityBuilding->buildingData->level;
    const int nextLevel = thisLevel + 1;
    viewPowerAddThisLevel->SetText("");
    viewPowerAddNextLevel->SetText("");
    const Ref<BuildingTimeDefine> now = RowOfLevel(rows, thisLevel);
    const BuffData timeBuff = Buff(AdditiveTypeDefine::TimeBuild);
    const int seconds = now ? UpgradeSeconds(now->time, timeBuff.Value, timeBuff.ValuePer) : 0;
    const int free = Buff(AdditiveTypeDefine::BuildFreeTime).Value;
    // Time within the free time costs nothing. Otherwise, say timeToWorth is 0.5 and one gold is
    // worth 20: 600 seconds make 300 worth and 15 gold, and 10 seconds make 5 worth, a quarter of
    // a gold, which rounds up to 1.
    levelUpAtOnceGoldNeed =
        free >= seconds ? 0
                        : static_cast<int>(std::ceil(TabtoyLoader::GlobalConfig()->timeToWorth *
                                                     static_cast<float>(seconds) / GoldWorth()));
    const Ref<BuildingTimeDefine> next = RowOfLevel(rows, nextLevel);
    if (!next) {
        FinishWindow();
        return;
    }
    // A present level without a row leaves its power and effect texts empty, and its time counts
    // as 0 seconds.
    viewPowerAddThisLevel->SetText(now ? ToString(now->totalPower) : "");
    viewPowerAddNextLevel->SetText(ToString(next->totalPower));
    viewSpecialEffet->SetText(now && now->effectId != 0 ? LanguageManager::ToLanguage(now->effectId)
                                                        : "");
    viewSpecialEffetMNext->SetText(next->effectId != 0 ? LanguageManager::ToLanguage(next->effectId)
                                                       : "");
    if (effectRow) {
        // The row goes away only when both levels lack an effect text; one text is enough to keep
        // it.
        effectRow->SetActive(!viewSpecialEffet->Text().empty() ||
                             !viewSpecialEffetMNext->Text().empty());
    }
    viewBuildingTimeNeed->SetText(UIUtils::ToTimespanFormatStrInShort(seconds));
    SetBtnState(seconds);
}

void BuildLevelUpWindow::SetBtnState(int seconds) {
    // The same comparison as for the gold price in ShowLevelEffec, so the button reads as free in
    // the cases where that price is set to 0. Change both together.
    const bool free = Buff(AdditiveTypeDefine::BuildFreeTime).Value >= seconds;
    lvUpOnceName->SetText(Localized(free ? Texts::FreeLevelUp : Texts::LevelUpAtOnce));
    costObj->SetActive(!free);
}

void BuildLevelUpWindow::ShowCondition() {
    const int next = cityBuilding->buildingData->level + 1;
    const Ref<BuildingConfigDefine> config = cityBuilding->StaticData();
    conditionList.Clear();
    // At the highest level the list is emptied on screen as well, and the window finishes before
    // any condition is worked out. A building without a config row is not taken as being at its
    // limit.
    if (config && config->maxlevel < next) {
        isMaxLevel = true;
        listView->UpdateList(conditionList);
        vBuildingMaxLevel->SetActive(true);
        UIUtils::SimpleTips(Texts::MaxLevelReached);
        FinishWindow();
        return;
    }
    isMaxLevel = false;
    vBuildingMaxLevel->SetActive(false);
    bool isAllQuereNotIdle = true;
    // Sets the flag that BuildingQuenVipCondition needs further down, so it has to run before it.
    AddQueueRows(isAllQuereNotIdle);
    AddBuildingRows();
    for (const ItemResType type :
         {ItemResType::Wood, ItemResType::Food, ItemResType::Stone, ItemResType::Iron}) {
        // The cost is looked up under the present level, not the next; a null row means that this
        // resource is not needed.
        if (const Ref<Condition> row = GetResEntity(type, cityBuilding->buildingData->level)) {
            conditionList.Add(row);
        }
    }
    BuildingQuenVipCondition(isAllQuereNotIdle);
    listView->UpdateList(conditionList);
    bool enough = true;
    // In single precision, as the server prices it.
    float worth = 0;
    for (const Ref<Condition>& row : conditionList) {
        if (row->ConditionType == Type::Res && !row->IsEnough) {
            enough = false;
            // Adds up the worth of what is lacking. With 100 wood lacking at a worth of 0.5 and 40
            // iron at 0.25, the sum is 50 + 10 = 60.
            worth += UIUtils::GetValueByID(static_cast<int>(row->ResType)) *
                     static_cast<float>(row->ResNeed - row->ResHave);
        }
    }
    // One of the two buttons shows at a time, and only resources decide which. Queues, required
    // buildings and the VIP level are checked when an upgrade button is pressed.
    AddResToEnougth->SetActive(!enough);
    LvUpAtOnce->SetActive(enough);
    // Rounded up once for the whole sum. A worth of 60 with gold at 8 gives 7.5 and so 8 gold,
    // while rounding 50 and 10 on their own would give 7 + 2 = 9.
    addResAtOnceGoldNeed = static_cast<int>(std::ceil(worth / GoldWorth()));
    Log::Info("addResNeedGold:{0}", addResAtOnceGoldNeed);
    SetGoldText(addResAtOnceGoldNeed, AddResAtOnceGoldText);
    SetGoldText(levelUpAtOnceGoldNeed, LevelUpAtOnceGoldText);
}

List<Ref<FunctionQueue>> BuildLevelUpWindow::GetBuildingQueens() {
    return Manager<FuncQueueManager>().GetQueuesByType(1);
}

void BuildLevelUpWindow::AddQueueRows(bool& allBusy) {
    List<Ref<Condition>> rows;
    // Starts as true, so having no queue at all counts the same as having all of them busy.
    allBusy = true;
    for (const Ref<FunctionQueue>& queue : GetBuildingQueens()) {
        const bool open = queue->staticData && queue->staticData->state == 0;
        // One open and idle queue is enough for the upgrade; the rows gathered for the others are
        // then dropped at the end.
        if (open && queue->IsIdle()) {
            allBusy = false;
            continue;
        }
        // Without data there is no building to name, so the queue gets no row, yet it does not
        // count as idle either.
        if (!queue->data) {
            continue;
        }
        auto row =
            New<Condition>(Type::BuildingQueen, Localized(Texts::QueueBusy), queue->FunImg());
        row->BuildingLandId = queue->data->typeId;
        row->QueueCityBuilding =
            Manager<BuildingManager>().GetBuildingDataByLandId(queue->data->typeId);
        // The action keeps the land's number and looks the building up when pressed, so it does
        // not hold on to the queue.
        const int land = queue->data->typeId;
        row->OnNotEnoughButtonClicted = {this, [this, land] { GotoBuildingWindowByLandId(land); }};
        rows.Add(row);
    }
    if (allBusy) {
        conditionList.AddRange(rows);
    }
}

void BuildLevelUpWindow::AddBuildingRows() {
    const Ref<BuildingTimeDefine> next = RowOfLevel(
        LevelRows(cityBuilding->buildingData->buildingType), cityBuilding->buildingData->level + 1);
    // No next level, or a blank text, means that no other building is required.
    if (!next || Trim(next->needBuild).empty()) {
        return;
    }
    for (const auto [type, level] : ParseExcelStringTool::GetIntVec2(next->needBuild)) {
        // These two types stand in for each other. A condition of type 1006 at level 5 is met by a
        // building of type 1022 at level 6.
        const bool copper = type == 1006 || type == 1022;
        Ref<CityBuilding> best;
        for (const auto& [land, each] : Manager<BuildingManager>().CityBuildingDic) {
            const int eachType = each->buildingData->buildingType;
            const bool matches =
                eachType == type || (copper && (eachType == 1006 || eachType == 1022));
            // The highest matching building is kept, since one building of sufficient level meets
            // the condition.
            if (matches && (!best || each->buildingData->level > best->buildingData->level)) {
                best = each;
            }
        }
        auto row = New<Condition>(Type::MainBuilding, Format("{0} Lv.{1}", TypeName(type), level),
                                  UIUtils::GetIconByString("TB0048_IconJianzhu01"));
        if (!best) {
            Log::Error("建筑id:{0} 找不到", type);
        }
        // With no matching building the row is unmet and gets no action, as there is nothing to go
        // to.
        row->IsEnough = best && best->buildingData->level >= level;
        if (best) {
            row->OnNotEnoughButtonClicted = {this, [this, best] { GotoBuildingWindow(best); }};
        }
        conditionList.Add(row);
    }
}

double BuildLevelUpWindow::GetNeedRes(ItemResType t, int level) const {
    const int buildingType = cityBuilding->buildingData->buildingType;
    const Ref<BuildingTimeDefine> now = RowOfLevel(LevelRows(buildingType), level);
    // A level without a row is logged and costs 0, so the window still opens but shows no row for
    // the resource.
    if (!now) {
        Log::Error("{0}{1}", LogText(Texts::NoLevelRow, buildingType, level),
                   LogText(Texts::CheckTheTable));
        return 0;
    }
    return ResourceCost(now, t);
}

Ref<BuildingLevelupConsitionEntity> BuildLevelUpWindow::GetResEntity(ItemResType type, int level) {
    const BuffData buff = Buff(AdditiveTypeDefine::UseBuild);
    const std::int64_t need = ReducedCost(GetNeedRes(type, level), buff.Value, buff.ValuePer);
    // A null answer tells ShowCondition to leave the resource out, so free resources take no place
    // in the list.
    if (need <= 0) {
        return nullptr;
    }
    const std::int64_t have = Holding(type);
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(static_cast<int>(type));
    const bool enough = have >= need;
    const std::string haveText = UIUtils::ResourceFormat(static_cast<double>(have));
    const std::string needText = UIUtils::ResourceFormat(static_cast<double>(need));
    auto row = New<Condition>(
        Type::Res,
        enough ? haveText + "/" + needText : "<color=red>" + haveText + "</color>/" + needText,
        item ? UIUtils::GetIconByString(item->iconName) : nullptr);
    row->ResType = type;
    row->ResHave = have;
    row->ResNeed = need;
    row->IsEnough = enough;
    if (!enough) {
        // Hands over the whole need, not the gap between need and holding.
        row->OnNotEnoughButtonClicted = {
            this, [this, type, need] { OpenResWindow(type, static_cast<double>(need)); }};
    }
    return row;
}

void BuildLevelUpWindow::OpenResWindow(ItemResType t, double need) {
    UIUtils::OpenResourceSupplyWindow(need, t);
}

// Only when every building queue is busy: the VIP level that opens another.
void BuildLevelUpWindow::BuildingQuenVipCondition(bool isAllQuereNotIdle) {
    if (!isAllQuereNotIdle) {
        return;
    }
    int needed = 0;
    for (const Ref<QueueConfigDefine>& row : TabtoyLoader::Config().QueueConfig) {
        // Looks for the second queue of kind 1, the same kind that GetBuildingQueens asks for.
        // Without such a row the needed level stays 0.
        if (row->id == 2 && row->kind == 1) {
            needed = row->vip;
        }
    }
    const bool met = VipLevel() >= needed;
    auto row = New<Condition>(
        Type::Vip, met ? Localized(Texts::VipSecondQueue) : Localized(Texts::VipNeeded, needed),
        UIUtils::GetIconByString("TB0057_Iconchui_highlighted"));
    // A met row is still added, as a hint about the second queue, and does not block the upgrade.
    row->IsEnough = met;
    if (!met) {
        row->OnNotEnoughButtonClicted = {this, [] { UIUtils::OpenPlayerVipWindow(OpenFlags{}); }};
    }
    conditionList.Add(row);
}

void BuildLevelUpWindow::SetGoldText(int goldNeed, const Handle<Label>& text) const {
    text->SetText(UIUtils::ResourceFormatByInt(goldNeed));
    // Holding exactly the price is enough and shows green.
    text->SetColor(Holding(ItemResType::Gold) < goldNeed ? ColorUtils::RED : ColorUtils::GREEN);
}

// The check for the normal upgrade, in which each row counts; an empty list passes.
bool BuildLevelUpWindow::AllConditionOk() const {
    for (const Ref<Condition>& row : conditionList) {
        if (!row->IsEnough) {
            return false;
        }
    }
    return true;
}

bool BuildLevelUpWindow::GoldConditionOk() const {
    for (const Ref<Condition>& row : conditionList) {
        // Busy queues do not stop an upgrade paid with gold. Resources, required buildings and an
        // unmet VIP row still do.
        if (!row->IsEnough && row->ConditionType != Type::BuildingQueen) {
            return false;
        }
    }
    return true;
}

Task<bool> BuildLevelUpWindow::CheckIsMainCity8(int buildId, int level) {
    // Asks only when the main city is about to reach askFoodLevel. If that were 8, a main city at
    // level 7 would bring up the question and one at level 6 or 8 would not. In the other cases
    // the answer is yes without asking.
    if (buildId == mainCityId && askFoodLevel == level + 1) {
        co_return co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskMainCityEight));
    }
    co_return true;
}

void BuildLevelUpWindow::OnLvUpClicked() { LevelUp(); }

Task<> BuildLevelUpWindow::LevelUp() {
    if (!cityBuilding) {
        co_return;
    }
    // Checked before the question, so that the player is not asked to confirm an upgrade that
    // cannot start.
    if (!AllConditionOk()) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(ConditionTip));
        co_return;
    }
    if (!co_await CheckIsMainCity8(cityBuilding->buildingData->buildingType,
                                   cityBuilding->buildingData->level)) {
        co_return;
    }
    // The window closes only on success; after a failed request it stays open with its conditions.
    if (co_await Manager<BuildingManager>().Request_UpdagerBuilding(thisBuildingID)) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::jianzhu_shengji_kaishi);
        FinishWindow();
    }
}

void BuildLevelUpWindow::OnUseGoldLvUpClicked() { GoldLevelUp(); }

Task<> BuildLevelUpWindow::GoldLevelUp() {
    if (!cityBuilding) {
        co_return;
    }
    if (!GoldConditionOk()) {
        UIUtils::SimpleTips(UIUtils::GetTipsById(ConditionTip));
        co_return;
    }
    // Compares with the price from the last ShowLevelEffec, the same number that the label shows.
    if (Holding(ItemResType::Gold) < levelUpAtOnceGoldNeed) {
        UIUtils::SimpleTips(Texts::VipNotEnoughGold);
        co_return;
    }
    // A price of 0 means the upgrade is within the free time, so there is no spending to confirm.
    if (levelUpAtOnceGoldNeed < 1) {
        co_await LeveUpByGold();
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::AskGoldUpgrade, levelUpAtOnceGoldNeed))) {
        co_return;
    }
    if (co_await CheckIsMainCity8(cityBuilding->buildingData->buildingType,
                                  cityBuilding->buildingData->level)) {
        co_await LeveUpByGold();
    }
}

Task<> BuildLevelUpWindow::LeveUpByGold() {
    if (co_await Manager<BuildingManager>().Request_UseGoldUpdagerBuilding(thisBuildingID)) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::jianzhu_shengji_chenggong);
        // The window stays open, unlike after a normal upgrade, and is filled again from the
        // building; if no next level is left, ShowLevelEffec finishes it.
        Refresh();
    }
}

void BuildLevelUpWindow::OnAddResToEnoughClicked() { FillResources(); }

// Covers lacking resources in one of two ways: with resource packs if the player has any that
// help, otherwise with gold. The missing and needs lists are filled in step, so one index means
// the same resource in both.
Task<> BuildLevelUpWindow::FillResources() {
    List<ResTypeAndNum> missing;
    List<Ref<wire::BuyRes>> resources;
    List<ResourceUtils::GameResourceNeed> needs;
    bool anyItem = false;
    for (const Ref<Condition>& row : conditionList) {
        if (row->ConditionType != Type::Res || row->IsEnough) {
            continue;
        }
        const std::int64_t lack = row->ResNeed - row->ResHave;
        missing.Add({row->ResType, lack});
        needs.Add(ResourceUtils::ToUseItems(row->ResType, lack));
        // A pack for a single resource is enough to choose the way with packs for all of them.
        anyItem = anyItem || needs.Last().hasItem;
        resources.Add(Share(wire::BuyRes{.resId = static_cast<int>(row->ResType),
                                         .resNum = static_cast<int>(lack)}));
    }
    if (missing.IsEmpty()) {
        co_return;
    }
    if (!anyItem) {
        Log::Info("补足资源");
        // Uses the price that ShowCondition worked out from the same rows.
        if (Holding(ItemResType::Gold) < addResAtOnceGoldNeed) {
            UIUtils::SimpleTips(Texts::VipNotEnoughGold);
            co_return;
        }
        if (co_await UIUtils::MsgWindowAskAwait(
                Localized(Texts::AskBuyResources, addResAtOnceGoldNeed))) {
            // Nothing is redrawn here; the resource event that DoEnable listens to does so when
            // the holdings change.
            BuildingManager::BuyResources(std::move(resources));
        }
        co_return;
    }
    List<IntPair> use;
    std::string gains;
    for (int i = 0; i < missing.Count(); ++i) {
        // The packs of all resources go into one list, so one question and one request cover them
        // together.
        use.AddRange(needs[i].itemUse);
        const Ref<ItemDefine> item =
            TabtoyLoaderExtension::ToItemDefine.Find(static_cast<int>(missing[i].Type));
        gains +=
            ColorUtils::withColor(UIUtils::ResourceFormat(static_cast<double>(needs[i].itemAdd)),
                                  ColorUtils::GREEN) +
            " " +
            (item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade)
                  : "") +
            " ";
    }
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::AskUsePacks, ResourceUtils::ToItemsStr(use), gains))) {
        co_return;
    }
    if (co_await Manager<ItemManager>().UseItemByIDMany(use)) {
        UIUtils::SimpleTips(Texts::PacksUsed);
    }
}

void BuildLevelUpWindow::GotoBuildingWindow(const Ref<CityBuilding>& building) {
    if (!building) {
        return;
    }
    // A building that is not being upgraded takes over this window. One that is gets the speed-up
    // menu instead, which needs its view in the scene; without a view nothing opens.
    if (building->buildingState != wire::BuildingState::BdstUpgrade) {
        OpenBuildLevelupWindow(building);
        return;
    }
    if (const Handle<CityBuildBase> view = ViewOf(building)) {
        OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(view));
    }
}

void BuildLevelUpWindow::GotoBuildingWindowByLandId(int landId) {
    Ref<CityBuilding> found;
    for (const auto& [land, each] : Manager<BuildingManager>().CityBuildingDic) {
        // Goes by the id in the building's data; if none matches, the null result makes
        // GotoBuildingWindow do nothing.
        if (each->buildingData->id == landId) {
            found = each;
        }
    }
    GotoBuildingWindow(found);
}

void BuildLevelUpWindow::OpenMainBuildingWindow() { AskMainBuilding(); }

Task<> BuildLevelUpWindow::AskMainBuilding() {
    if (co_await UIUtils::MsgWindowAskAwait(Localized(Texts::AskGoToMainBuilding))) {
        GotoMainBuidingWindow();
    }
}

void BuildLevelUpWindow::GotoMainBuidingWindow() { GotoBuildingWindow(mainBuiding); }

// Opens the window from a list of texts. An empty list leaves the choice of building to the
// manager; otherwise the first text is read as a building type and the rest are not used.
void BuildLevelUpWindow::DynamicCall(const List<std::string>& param) {
    WindowBase::DynamicCall(param);
    BuildingManager& buildings = Manager<BuildingManager>();
    if (param.IsEmpty()) {
        const Ref<CityBuilding> lowest = buildings.GetMinOrMaxLevelLandData(true, true);
        if (!lowest) {
            Log::Error("{0}", LogText(Texts::NoBuildingToUpgrade));
            FinishWindow();
            return;
        }
        OpenBuildLevelupWindow(lowest);
        return;
    }
    // A text that is no number falls back to the main city.
    const int id = TryParseInt(param[0]).value_or(mainCityId);
    // The soldier camp has a lookup of its own, while other types go through the general one.
    const Ref<CityBuilding> building = id == BuildingType::SoldierCamp
                                           ? buildings.GetSoldCampBuild(false)
                                           : buildings.GetBuildingDataById(id, false);
    if (!building) {
        FinishWindow();
        return;
    }
    const Handle<CityBuildBase> view = ViewOf(building);
    // The camera moves before the state is looked at, so the building comes into view for the
    // upgrade and for the speed-up alike.
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance(); ui && view) {
        ui->MoveToBuild(view);
    }
    if (building->buildingState == wire::BuildingState::BdstUpgrade) {
        if (view) {
            // This window finishes first, so that the speed-up menu takes its place.
            FinishWindow();
            OpenSpeedUpWindow(New<BuildingUpLevelSpeedUpMenu>(view));
        }
        return;
    }
    OpenBuildLevelupWindow(building);
}

}  // namespace r47
