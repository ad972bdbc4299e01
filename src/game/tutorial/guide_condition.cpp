/*
 * Decides whether one row of the tutorial's condition table holds at the moment of asking.
 * AnalysisCondition picks a predicate by the row's type, and the predicate reads its text from
 * param and its number from paramNum. Many predicates pass a plain yes or no to Sensed, so that
 * paramNum 1 asks for yes and another number asks for no; others compare paramNum with a count,
 * level or state. Nothing is kept between calls: the facts come from managers, windows and nodes,
 * so the answer can change from one call to the next.
 */
#include "game/tutorial/guide_condition.h"

#include "app/scene_director.h"
#include "config/tables/quests.h"
#include "config/tabtoy_loader.h"
#include "engine/widgets/toggle.h"
#include "game/common/army/science_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/city/guide_targets.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/world.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/tutorial/guide_log.h"
#include "game/tutorial/guide_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"
#include "ui/utils/game_facts.h"

namespace r47 {
namespace {

// Quest states as the quests report them.
constexpr int QuestFinished = 2;
constexpr int QuestDelivered = 3;
constexpr int ArmyQueueKind = 3;
// The generals' window, whose gear tab types 33 and 40 to 43 read.
constexpr std::string_view HeroWindow = "Hero2Window";

// Types whose text argument must be a whole number.
int Strict(const std::string& text) { return ParseInt(text); }
// Text that is no whole number becomes 0 here, whereas Strict lets the parse error out through
// AnalysisCondition to the caller.
int Lenient(const std::string& text) { return TryParseInt(text).value_or(0); }

Ref<wire::PlayerData> PlayerData() {
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    return players ? players->mPlayerData() : nullptr;
}

// Whether the chapter's listed quests are all finished or delivered.
bool ChapterQuestsDone(int chapterId) {
    // An id without a row gives a null chapter and so an empty list below, and 0 >= 0 then counts
    // the chapter as done.
    const Ref<QuestsChapterDefine> chapter = TabtoyLoader::Config().QuestsChapter.Find(
        [&](const Ref<QuestsChapterDefine>& row) { return row->id == chapterId; });
    const List<std::string> ids =
        chapter ? SplitNonEmpty(chapter->questsIds, ',') : List<std::string>{};
    // With ids 101, 102, 103 in states 2, 3 and 1, done is 2 against a count of 3, so the chapter
    // is not done. A quest without a state is not counted.
    const int done = ids.Count([](const std::string& id) {
        const std::optional<int> state = facts::questState(TryParseInt(id).value_or(0));
        return state && (*state == QuestFinished || *state == QuestDelivered);
    });
    return done >= ids.Count();
}

}  // namespace

GuideCondition::GuideCondition(Ref<GuideConditionDefine> row) : define(std::move(row)) {}

// A null row is logged and inactive. AnalysisCondition repeats the test because it is public too
// and dereferences the row.
bool GuideCondition::IsActive() const {
    if (!define) {
        UIUtils::GuideLogError("this has no condition!");
        return false;
    }
    return AnalysisCondition();
}

bool GuideCondition::AnalysisCondition() const {
    if (!define) {
        UIUtils::GuideLogError("***** Condition Define is Null！***** ");
        return false;
    }
    // The numbers come from the table, so a case must keep its number. Types 3 and 16 negate a
    // whole predicate, which makes them true also when no window is on top or the player's data is
    // missing.
    switch (define->type) {
    case 1:
        return QuestState();
    case 2:
        return Window();
    case 3:
        return !Window();
    case 4:
        return BuildLv();
    case 5:
        return BuildState(true);
    case 6:
        return QuestValue();
    case 7:
        return TeamCount();
    case 8:
        return HeroId();
    case 9:
        return HeroCount();
    case 15:
        return JoinedGang();
    case 16:
        return !JoinedGang();
    case 18:
        return SceneName();
    case 19:
        return CompleteGuide();
    case 20:
        return TeamState();
    case 21:
        return TransformActive(define->param);
    case 22:
        return HeroLvLessThan();
    case 23:
        return HeroLvGreaterThan();
    case 24:
        return HeroEquiped();
    case 25:
        return ChapterQuestComplete();
    case 26:
        return IsNotInWindows();
    case 27:
        return IsScienceResearching();
    case 28:
        return NotBuildState();
    case 29:
        return IsCitySpaceExist();
    case 30:
        return IsCitySpaceLockExist();
    case 31:
        return HasHeroCanEquip();
    case 32:
        return HasHeroCanStar();
    case 33:
        return HasHeroEquip();
    case 34:
        return HasIdleSoldierCamp();
    case 35:
        return IsMonsterDetail();
    case 36:
        return IsMonsterDetailNot();
    case 37:
        return CanGatherBuild();
    case 38:
        return IsBtnServerCondition();
    case 39:
        return IsInUpWindowWithId();
    case 40:
        return IsHeroEquipInEquipWindow();
    case 41:
        return HasCanMaigicEquip();
    case 42:
        return HasCanStrengthEquip();
    case 43:
        return HasCanGemEquip();
    case 44:
        return IsToggleOn();
    case 45:
        return IsScriptEnable();
    case 46:
        return IsTiggerHeroState();
    case 47:
        return IsVantorFormationLeft();
    case 48:
        return IsVantorFormationRight();
    case 49:
        return IsVantorHasArmy();
    // Types without a case, such as 10 to 14 and 17, hold unconditionally.
    default:
        return HotFixCondition();
    }
}

// Gives 0 when no hero has dynamic data, so type 22 then holds for a paramNum of 0 or more.
int GuideCondition::GetMaxHeroLv() {
    int highest = 0;
    for (const Ref<Hero>& hero : Manager<HeroTrainManager>().heroList) {
        if (hero && hero->dynamicData()) {
            highest = std::max(highest, hero->dynamicData()->level);
        }
    }
    return highest;
}

bool GuideCondition::InWhiteNameList(std::string_view windowName) const {
    return WhiteNames.Exists([&](const std::string& name) { return Contains(windowName, name); });
}

// An id of 0 or less is false here, unlike in QuestValue and HeroId, where it counts as met.
bool GuideCondition::QuestState() const {
    const int id = Strict(define->param);
    if (id <= 0) {
        return false;
    }
    if (define->paramNum == QuestDelivered) {
        return facts::isQuestDelivered(id);
    }
    const std::optional<int> state = facts::questState(id);
    if (!state) {
        return false;
    }
    // Values 0 to 2 must equal the state: with paramNum 1, state 1 passes and state 2 does not.
    // Another value, such as 5, is met by a quest that merely has a state.
    return define->paramNum >= 0 && define->paramNum <= QuestFinished ? *state == define->paramNum
                                                                      : true;
}

bool GuideCondition::Window() const {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    return top && Contains(top->node()->name, define->param);
}

// A building that is missing or has no data is false whatever paramNum says; otherwise level 5
// meets both 5 and 4.
bool GuideCondition::BuildLv() const {
    const Ref<CityBuilding> building =
        Manager<BuildingManager>().GetBuildingDataById(Strict(define->param));
    return building && building->buildingData && building->buildingData->level >= define->paramNum;
}

bool GuideCondition::BuildState(bool inState) const {
    return Manager<BuildingManager>().IsBuildInState(Strict(define->param), define->paramNum,
                                                     inState);
}

bool GuideCondition::NotBuildState() const { return BuildState(false); }

// The value must equal paramNum, not just reach it: a value of 6 does not meet 5.
bool GuideCondition::QuestValue() const {
    const int id = Strict(define->param);
    return id < 1 || facts::questValue(id) == define->paramNum;
}

bool GuideCondition::TeamCount() const {
    return Manager<DrillGroundManager>().GetTeamCount(TeamType::Regular) == define->paramNum;
}

bool GuideCondition::HeroId() const {
    const int id = Strict(define->param);
    return id < 1 || Manager<HeroTrainManager>().GetHeroById(id) != nullptr;
}

bool GuideCondition::HeroCount() const {
    return Manager<HeroTrainManager>().heroList.Count() == define->paramNum;
}

bool GuideCondition::JoinedGang() const {
    const Ref<wire::PlayerData> data = PlayerData();
    return data && data->gangId > 0;
}

bool GuideCondition::SceneName() const {
    return Contains(AC_Scenes::ToStringQuick(SceneDirector::Instance().CurrentScene()),
                    define->param);
}

// Strictly below mustId: with mustId 12, id 11 passes and id 12 does not.
bool GuideCondition::CompleteGuide() const {
    const int id = Lenient(define->param);
    return id != 0 && id < Manager<GuideManager>().mustId;
}

// Null queues and queues without a config row are left out of the count, which must equal paramNum
// exactly.
bool GuideCondition::TeamState() const {
    const List<Ref<FunctionQueue>>& queues = Manager<FuncQueueManager>().functionQueueList;
    const int armies = queues.Count([](const Ref<FunctionQueue>& queue) {
        const Ref<QueueConfigDefine> config = queue ? queue->configData() : nullptr;
        return config && config->kind == ArmyQueueKind;
    });
    return armies == define->paramNum;
}

// A missing node counts as inactive: paramNum 1 then gives false, but paramNum 0 gives true,
// because Sensed compares false with false.
bool GuideCondition::TransformActive(std::string_view path) const {
    const Handle<Node> found = GuideUtils::FindBelowCanvas(path);
    return Sensed(found && found->ActiveSelf());
}

// paramNum 1 looks at the chapter's quests and 2 at its place before the current chapter; other
// numbers, and ids below 1, hold without a check.
bool GuideCondition::ChapterQuestComplete() const {
    const int id = Lenient(define->param);
    if (id < 1) {
        return true;
    }
    if (define->paramNum == 1) {
        return ChapterQuestsDone(id);
    }
    if (define->paramNum == 2) {
        const int current = facts::currentChapter();
        // With current chapter 4, chapter 3 passes and 4 does not. A negative current chapter lets
        // each id pass.
        return id < current || current < 0;
    }
    return true;
}

// Not the negation of Window: with no window on top, or a white-listed one, it is false. It holds
// only while another window is on top whose node name contains none of the '|'-separated names in
// param.
bool GuideCondition::IsNotInWindows() const {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    if (!top || InWhiteNameList(top->WinName())) {
        return false;
    }
    const std::string& name = top->node()->name;
    return !Split(define->param, '|').Exists([&](const std::string& listed) {
        return Contains(name, listed);
    });
}

// The sense is chosen by the text in param, not by paramNum: "1" asks for a running research,
// other text for none.
bool GuideCondition::IsScienceResearching() const {
    const bool researching = Manager<ScienceManager>().learningData() != nullptr;
    return (define->param == "1") == researching;
}

bool GuideCondition::IsCitySpaceExist() const {
    const std::optional<bool> shown = UIUtils::IsCitySpaceShown(Lenient(define->param));
    // An absent answer is false in both senses; paramNum 0 does not turn it into a yes.
    return shown && Sensed(*shown);
}

bool GuideCondition::IsCitySpaceLockExist() const {
    return Sensed(UIUtils::IsCityLockShown(Lenient(define->param)));
}

// The details window found anywhere on the stack must show a match; the one on top must not.
bool GuideCondition::MonsterDetailIs(bool onTop) const {
    const std::optional<bool> matches =
        UIUtils::MonsterDetailMatches(define->param, define->paramNum, onTop);
    // With onTop false a match passes, as true != false; with onTop true only a mismatch passes.
    // No answer fails both, so types 35 and 36 can be false together.
    return matches && *matches != onTop;
}

bool GuideCondition::IsMonsterDetail() const { return MonsterDetailIs(false); }

bool GuideCondition::IsMonsterDetailNot() const { return MonsterDetailIs(true); }

// Includes paramNum itself: a highest level of 10 meets 10 here and fails HeroLvGreaterThan, so
// exactly one of the two holds for the same number.
bool GuideCondition::HeroLvLessThan() const { return GetMaxHeroLv() <= define->paramNum; }

bool GuideCondition::HeroLvGreaterThan() const { return GetMaxHeroLv() > define->paramNum; }

bool GuideCondition::HeroEquiped() const {
    return Sensed(!Manager<ItemManager>().GetEquipedItemOnHero().IsEmpty());
}

bool GuideCondition::HasHeroCanEquip() const {
    return Sensed(Manager<HeroTrainManager>().HasHeroCanDress());
}

bool GuideCondition::HasHeroCanStar() const {
    return Sensed(Manager<HeroTrainManager>().HasHeroCanStar());
}

bool GuideCondition::HasIdleSoldierCamp() const {
    return Sensed(Manager<BuildingManager>().IsSoldierCampIdle());
}

bool GuideCondition::CanGatherBuild() const {
    return Sensed(Manager<BuildingManager>().GetCanGatherBuild() != nullptr);
}

bool GuideCondition::IsBtnServerCondition() const {
    return Sensed(Manager<GuideManager>().CompleteEvent(Lenient(define->param)));
}

bool GuideCondition::IsInUpWindowWithId() const {
    return UIUtils::IsInUpWindowWithId(Lenient(define->param));
}

bool GuideCondition::HasHeroEquip() const {
    return Sensed(HasShownEquip([](const ItemBase&) { return true; }));
}

bool GuideCondition::HasCanMaigicEquip() const {
    return Sensed(HasShownEquip([](const ItemBase& item) { return item.CanMagic(); }));
}

bool GuideCondition::HasCanStrengthEquip() const {
    return Sensed(HasShownEquip([](const ItemBase& item) { return item.CanIntensify(); }));
}

bool GuideCondition::HasCanGemEquip() const {
    return Sensed(HasShownEquip([](const ItemBase& item) { return item.CanGem(); }));
}

// Looks at filled alone, not at shown and equip as HasShownEquip does. Without the window it is
// false in both senses, so paramNum 0 needs the window present with no filled slot.
bool GuideCondition::IsHeroEquipInEquipWindow() const {
    if (!UIManager::Instance().FindWindow(HeroWindow)) {
        return false;
    }
    const bool worn = GetCurrentEquipItem().Exists(
        [](const UIUtils::HeroEquipSlot& slot) { return slot.filled; });
    return Sensed(worn);
}

bool GuideCondition::HasShownEquip(FunctionRef<bool(const ItemBase&)> test) {
    return GetCurrentEquipItem().Exists([&](const UIUtils::HeroEquipSlot& slot) {
        return slot.shown && slot.equip && test(*slot.equip);
    });
}

// A missing node is false in both senses, whereas a node without a Toggle counts as off and so
// meets paramNum 0.
bool GuideCondition::IsToggleOn() const {
    const Handle<Node> found = GuideUtils::FindBelowCanvas(define->param);
    if (!found) {
        return false;
    }
    const Handle<Toggle> toggle = found->GetComponent<Toggle>();
    return Sensed(toggle && toggle->IsOn());
}

// param holds a node path and a component's type name split by '|'; without the second part the
// whole text goes to TransformActive as a path. A missing component counts as disabled, but a
// missing node is false in both senses.
bool GuideCondition::IsScriptEnable() const {
    const List<std::string> parts = Split(define->param, '|');
    if (parts.Count() < 2) {
        return TransformActive(define->param);
    }
    const Handle<Node> found = GuideUtils::FindBelowCanvas(parts[0]);
    if (!found) {
        return false;
    }
    const Handle<Component> script = found->Components().Find([&](const Ref<Component>& c) {
        // typeid is taken of the object, not of the Ref, so that the name compared is not the
        // smart pointer's.
        const Component& component = *c;
        return TypeName(typeid(component)) == parts[1];
    });
    return Sensed(script && script->Enabled());
}

// While the formation is open, paramNum 0 asks for no soldier figure at all, 2 for a figure above
// 0, and other numbers for one below 1. A figure of 0 thus meets 1 but neither 0 nor 2.
bool GuideCondition::IsVantorFormationRight() const {
    if (!facts::vantorFormationOpen()) {
        return false;
    }
    const std::optional<int> soldiers = facts::vantorFormationSoldiers();
    if (define->paramNum == 0) {
        return !soldiers;
    }
    if (!soldiers) {
        return false;
    }
    if (define->paramNum == 2) {
        return *soldiers > 0;
    }
    const bool result = *soldiers < 1;
    Log::Info(Format("num:{0}  result;{1}  paramNum:{2}", *soldiers, result, define->paramNum));
    return result;
}

bool GuideCondition::IsVantorHasArmy() const {
    const List<int> armies = facts::vantorArmyIds();
    // An empty list is false in both senses, but a list holding just zeros meets paramNum 0.
    return !armies.IsEmpty() && Sensed(armies.Exists([](int id) { return id > 0; }));
}

bool GuideCondition::IsTiggerHeroState() const {
    const Ref<wire::PlayerData> data = PlayerData();
    return data && data->tiggerVisitState == define->paramNum;
}

// A closed formation is false in both senses, so paramNum 0 needs it open with no hero placed.
bool GuideCondition::IsVantorFormationLeft() const {
    return facts::vantorFormationOpen() && Sensed(facts::vantorFormationHeroPlaced());
}

}  // namespace r47
