/*
 * Plays the intro battle on the world map from fixed tables. Cities and marches are built as the
 * same wire records that the network layer defines and are handed to the map manager, which draws
 * them. Playing the first scene widens the drawn area, places the cities, starts the marches and
 * runs the dialogues beside them, then ends with the camera move and the clouds. The marches are a
 * chain of coroutines: two passes, then a last change of cities. An app-wide holder gives the
 * tutorial steps the controller and the staged city they point at, so the map must be loaded
 * before a scene is played.
 */
#include "game/tutorial/guide_map.h"

#include "app/language_manager.h"
#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/input/input.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/main_city.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/guide_log.h"
#include "net/wire/worldmap.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_COMPONENT(GuideMapArmyItem, Component, Optional(ui));
R47_RECORD(GuideMapArmyItem::UI, Optional(generalModel, soldierModel));
R47_RECORD(GuideMapCtrl::UI, Fields(mapManager),
           Optional(model, army, army1, army2, roleArmy, cameraAnimation));
R47_COMPONENT(GuideMapCtrl, Component, Fields(ui), Optional(viewPoint));

namespace {

constexpr char MapData[] = "famous_map_5";
constexpr int CityType = 11;
constexpr int PlayerType = 10;
constexpr int StagedCitySub = 999;
// The id of the staged city at 46, 69, whose drawn cell InitCity publishes as MapItem.
constexpr int FirstCityId = 1;
constexpr int MarchPasses = 2;
constexpr int GoOut = 1;
constexpr int UsualFight = 8;
constexpr int MarchTroop = 9;
constexpr int GreenLine = 0;
constexpr int RedLine = 2;
// All the march figures are created at this one point; the marches themselves are drawn from the
// staged records.
constexpr Vector2 FiguresStart{89, -1.5F};
constexpr float ModelScale = 0.7F;

// One object to place on the map. The name is a text id, translated when the record is built, and
// wall goes out as the jifeizhi of the record's player. Ids 1 to 4 occur once each, while seven
// rows share 5, so a search by id can single out only the first four.
struct StagedCity {
    int sceneType;
    int sub;
    int id;
    int x;
    int y;
    int nameId;
    int wall;
};

// Three map cities and the eight lords' cities round them; the lords' all carry the id 5.
constexpr StagedCity Cities[] = {
    {CityType, StagedCitySub, 1, 46, 69, Texts::IntroCityAllies, 100},
    {CityType, StagedCitySub, 2, 44, 69, Texts::IntroCityWest, 100},
    {CityType, StagedCitySub, 3, 46, 71, Texts::IntroCitySouth, 100},
    {PlayerType, 0, 4, 47, 66, Texts::IntroLordCity, 1},
    {PlayerType, 0, 5, 49, 69, Texts::IntroLordCity, 1},
    {PlayerType, 0, 5, 52, 70, Texts::IntroLordCity, 100},
    {PlayerType, 0, 5, 43, 71, Texts::IntroLordCity, 1},
    {PlayerType, 0, 5, 46, 74, Texts::IntroLordCity, 100},
    {PlayerType, 0, 5, 41, 68, Texts::IntroLordCity, 100},
    {PlayerType, 0, 5, 44, 64, Texts::IntroLordCity, 1},
    {PlayerType, 0, 5, 45, 61, Texts::IntroRebelCity, 100},
};

// One army's way between two cells. The times are in milliseconds, as the waits of PlayScene2
// show, and the order of the rows matters: the position in the table gives the army id, and the
// first three rows are used again for the fights.
struct StagedMarch {
    int type;
    int startX;
    int startY;
    int endX;
    int endY;
    int allTime;
    int colour;
    int nameId;
};

constexpr StagedMarch Marches[] = {
    {1, 46, 69, 49, 69, 12000, GreenLine, Texts::IntroMarchAllies},
    {2, 44, 69, 41, 68, 12000, GreenLine, Texts::IntroMarchWest},
    {3, 46, 71, 46, 74, 12000, GreenLine, Texts::IntroMarchSouth},
    {3, 52, 70, 49, 69, 8000, RedLine, Texts::IntroMarchRebels},
    {3, 41, 68, 43, 71, 8000, RedLine, Texts::IntroMarchRebels},
    {3, 44, 64, 45, 61, 8000, RedLine, Texts::IntroMarchRebels},
};
// The fights of the first three, named as the storytellers name the three armies.
constexpr int FightNames[] = {Texts::IntroFightAllies, Texts::IntroFightCaoCao,
                              Texts::IntroFightSunJian};
// How far the first three marches have come when they turn into fights. PlayScene2 waits 11
// seconds after staging them, so at 11000 of 12000 the armies stay about where they had got to; a
// change here needs the same change there.
constexpr int FightAt = 11000;

struct SceneThreeCity {
    int x;
    int y;
    int nameId;
};
// These cells are the ends of the first three marches: 49, 69, then 41, 68, then 46, 74. Moving
// the end of one of those marches means moving its city here too.
constexpr SceneThreeCity TakenCities[] = {{49, 69, Texts::IntroTakenEast},
                                          {41, 68, Texts::IntroMarchWest},
                                          {46, 74, Texts::IntroMarchSouth}};

struct OpeningLine {
    int dialogId;
    float seconds;
};
// The times add up to 27 seconds, while the two passes of PlayScene2 that run alongside wait 15
// seconds each. Changing one side shifts which part of the battle is on the map during a line.
constexpr OpeningLine Opening[] = {{3121, 6}, {3122, 3}, {3123, 2}, {3124, 6},
                                   {3125, 2}, {3126, 6}, {3127, 2}};

// Leaves roleName to the caller, because the same row carries one name while it marches and
// another while it fights.
Ref<wire::SC_PushArmyOne> MarchRecord(int figure, const StagedMarch& march) {
    // The march lines are kept by army: each figure is an army of its own.
    return Share(wire::SC_PushArmyOne{.armyId = figure,
                                      .startx = march.startX,
                                      .starty = march.startY,
                                      .startType = PlayerType,
                                      .endx = march.endX,
                                      .endy = march.endY,
                                      .endType = PlayerType,
                                      .percent = 0,
                                      .allTime = march.allTime,
                                      .state = GoOut,
                                      .colour = march.colour,
                                      .troopType = MarchTroop});
}

// Every character container of the figure and below it.
void ChangeActions(const Handle<Node>& figure, ActionEnum action) {
    if (!figure) {
        return;
    }
    for (const Handle<CharacterContainer>& container :
         figure->GetComponentsInChildren<CharacterContainer>(Search::All)) {
        container->ChangeAction(action);
    }
}

// The drawn cell that holds the staged object of an id.
Handle<WorldMapItem> DrawnItemOf(WorldMapManager& map, std::int64_t id) {
    // Only cells that are drawn at the moment are searched, so an object outside the visible grid
    // gives null. Of several objects with one id, the first drawn is returned.
    for (const Ref<WorldMapItem>& item : map.Grid().ShownItems()) {
        if (item->data && item->data->dynamicData && item->data->dynamicData->id == id) {
            return item;
        }
    }
    return nullptr;
}

// The copy goes under the template's own parent, so the point is read in the same space. It is
// switched on explicitly, as the template may be kept hidden in the scene.
template <class T>
Handle<T> CopyAt(const Handle<T>& original, Vector2 point) {
    if (!original) {
        throw Error("The intro map lacks a figure's template");
    }
    const Handle<T> copy = Instantiate(original, original->node()->Parent());
    copy->node()->SetActive(true);
    copy->node()->SetPosition(Vector3(point, 0));
    return copy;
}

}  // namespace

void GuideMapArmyItem::Init(const std::string& modelName1, const std::string&) {
    if (ui.generalModel) {
        ui.generalModel->ModelName = modelName1;
    }
}

GuideMap& GuideMap::Instance() { return AppState<GuideMap>(); }

// Published in Awake so that other code can find the controller before its Start has loaded the
// map.
void GuideMapCtrl::Awake() { GuideMap::Instance().GuideMapCtrl = this; }

void GuideMapCtrl::Start() {
    if (!ui.mapManager) {
        return;
    }
    ui.mapManager->LoadMapData(MapData);
    ui.mapManager->Marches().Init();
    ui.mapManager->GotoTargetPosition(viewPoint.x, viewPoint.y);
    // Raised last, when the data, the march lines and the view are in place.
    ui.mapManager->Inited = true;
}

void GuideMapCtrl::Update() {
    // The developers' keys, which a player's keyboard must not reach: only with the console set up.
    if (!UIUtils::GuideLogEnabled()) {
        return;
    }
    constexpr std::pair<Key, PlayScene> Keys[] = {{Key::Digit1, PlayScene::Scene1},
                                                  {Key::Digit2, PlayScene::Scene2},
                                                  {Key::Digit3, PlayScene::Scene3}};
    for (const auto& [key, scene] : Keys) {
        if (Input::GetKeyDown(key)) {
            // The task is not awaited, so the scene plays on over the following frames while
            // Update returns.
            [[maybe_unused]] const Task<> play = Play(scene);
        }
    }
}

void GuideMapCtrl::OnDestroy() {
    if (materialPool_) {
        materialPool_->Clear();
    }
    GuideMap& holder = GuideMap::Instance();
    // Another controller may have taken the place before this one is destroyed; its entry must
    // stay.
    if (holder.GuideMapCtrl.Get() == this) {
        holder.GuideMapCtrl = nullptr;
    }
    holder.MapItem = nullptr;
}

// Made on first use, so a scene that asks for no material has no pool, and OnDestroy checks for
// that.
MaterialPool& GuideMapCtrl::GetMaterialPool() {
    if (!materialPool_) {
        materialPool_ = std::make_unique<MaterialPool>();
    }
    return *materialPool_;
}

Task<> GuideMapCtrl::Play(PlayScene scene) {
    if (scene != PlayScene::Scene1) {
        co_return;
    }
    ShowMainCityMask(true);
    if (ui.mapManager) {
        WorldMapGrid& grid = ui.mapManager->Grid();
        // The drawn area is set and refreshed before InitCity, because that looks for its city
        // among the drawn cells only.
        grid.distanceLeft = 20;
        grid.distanceRight = 20;
        grid.distanceTop = 25;
        grid.distanceBottom = 15;
        grid.RefreshBaseMapData();
    }
    InitCity(1);
    // The marches run beside the dialogues.
    [[maybe_unused]] const Task<> marches = PlayScene2();
    ShowMainCityMask(true);
    // The opening ends with its scene: a dialogue that the next scene closes is the last.
    const Handle<GuideMapCtrl> self = this;
    for (const OpeningLine& line : Opening) {
        co_await GuideDialog(line.dialogId, line.seconds);
        // A dialogue can outlast the scene, as its wait is not bound to this controller. Once the
        // handle is empty the object is gone, and no member may be touched.
        if (!self) {
            co_return;
        }
    }
    ShowMainCityMask(true);
    if (ui.cameraAnimation) {
        ui.cameraAnimation->Restart();
    }
    // Gives the camera move a second before the clouds cover the map. Like the other waits bound
    // to this, it ends with the controller.
    co_await Wait::Seconds(1, this);
    // The clouds stay up: the step that called enters the world map and parts them.
    if (const Handle<UICanvasRoot> root = UICanvasRoot::Instance()) {
        root->ShowCloud();
    }
    // The clouds get half a second to close before the caller goes on.
    co_await Wait::Seconds(0.5F, this);
}

List<Ref<wire::SC_ViewMoveOne>> GuideMapCtrl::StagedCities(int level) {
    List<Ref<wire::SC_ViewMoveOne>> objects;
    for (const StagedCity& city : Cities) {
        objects.Add(
            Share(wire::SC_ViewMoveOne{.sceneType = city.sceneType,
                                       .sceneTypeSub = city.sub,
                                       .id = city.id,
                                       .x = city.x,
                                       .y = city.y,
                                       .level = level,
                                       .name = LanguageManager::ToLanguage(city.nameId),
                                       .player = Share(wire::ViewPlayer{.jifeizhi = city.wall})}));
    }
    return objects;
}

List<Ref<wire::SC_PushArmyOne>> GuideMapCtrl::StagedMarches() {
    List<Ref<wire::SC_PushArmyOne>> records;
    int figure = 0;
    for (const StagedMarch& march : Marches) {
        // Counted up before use, so the six rows become armies 1 to 6.
        const Ref<wire::SC_PushArmyOne> record = MarchRecord(++figure, march);
        record->roleName = LanguageManager::ToLanguage(march.nameId);
        records.Add(record);
    }
    return records;
}

// The fights reuse the first three marches with the same army ids, 1 to 3. As the march lines are
// kept by army, each record takes over the line of its march instead of adding a fourth. The three
// rebel marches get no fight record.
List<Ref<wire::SC_PushArmyOne>> GuideMapCtrl::StagedFights() {
    List<Ref<wire::SC_PushArmyOne>> records;
    for (int figure = 0; figure < 3; ++figure) {
        const Ref<wire::SC_PushArmyOne> record = MarchRecord(figure + 1, Marches[figure]);
        record->percent = FightAt;
        record->allTime = 12000;
        record->state = UsualFight;
        record->colour = GreenLine;
        record->roleName = LanguageManager::ToLanguage(FightNames[figure]);
        records.Add(record);
    }
    return records;
}

// The cities after the battle, at cells where StagedCities has already put an object of the same
// type and id. Only the name, level and player data can differ: 49, 69 goes from a jifeizhi of 1
// to 100.
List<Ref<wire::SC_ViewMoveOne>> GuideMapCtrl::SceneThreeCities() {
    List<Ref<wire::SC_ViewMoveOne>> objects;
    for (const SceneThreeCity& city : TakenCities) {
        objects.Add(
            Share(wire::SC_ViewMoveOne{.sceneType = PlayerType,
                                       .id = 5,
                                       .x = city.x,
                                       .y = city.y,
                                       .level = 1,
                                       .name = LanguageManager::ToLanguage(city.nameId),
                                       .player = Share(wire::ViewPlayer{.jifeizhi = 100})}));
    }
    return objects;
}

// Goes in record by record, just as single view changes would; without a map manager the staging
// is skipped.
void GuideMapCtrl::Apply(const List<Ref<wire::SC_ViewMoveOne>>& objects) {
    if (!ui.mapManager) {
        return;
    }
    for (const Ref<wire::SC_ViewMoveOne>& object : objects) {
        ui.mapManager->RefreshView(object);
    }
}

void GuideMapCtrl::Stage(const List<Ref<wire::SC_PushArmyOne>>& marches) {
    if (!ui.mapManager) {
        return;
    }
    for (const Ref<wire::SC_PushArmyOne>& march : marches) {
        ui.mapManager->Marches().UpdateOneArmy(march);
    }
}

void GuideMapCtrl::InitCity(int level) {
    // The cities must be on the map before the search. MapItem becomes null when there is no map
    // manager or when the cell of the first city is not drawn.
    Apply(StagedCities(level));
    GuideMap::Instance().MapItem =
        ui.mapManager ? DrawnItemOf(*ui.mapManager, FirstCityId) : nullptr;
}

// The waits are the controller's, so that a pass ends with its scene.
Task<> GuideMapCtrl::PlayScene2() {
    // One figure for each row of Marches, in the same order. The numbers are the types that
    // InitArmy takes, so the last four share one template.
    constexpr int Types[] = {1, 2, 3, 3, 3, 3};
    List<Handle<GuideMapArmyItem>> figures;
    for (const int type : Types) {
        figures.Add(co_await InitArmy(type, FiguresStart));
    }
    co_await Wait::Seconds(2, this);
    Stage(StagedMarches());
    for (const Handle<GuideMapArmyItem>& figure : figures) {
        // The handles were taken before a two-second wait, so a figure may be gone by now; a null
        // node is passed on and ignored.
        co_await PlayAnimation(figure ? figure->node() : nullptr, ActionEnum::Run);
    }
    co_await Wait::Seconds(11, this);
    Stage(StagedFights());
    co_await Wait::Seconds(2, this);
    // The first pass makes this 1, which is below 2, so the pass is played again; the second makes
    // it 2 and leads to the closing scene.
    ++playCount;
    if (playCount < MarchPasses) {
        // Started without being awaited, so this pass finishes instead of staying suspended until
        // the next one ends.
        [[maybe_unused]] const Task<> again = PlayScene2();
    } else {
        [[maybe_unused]] const Task<> last = PlayScene3();
    }
}

Task<> GuideMapCtrl::PlayScene3() {
    Apply(SceneThreeCities());
    co_return;
}

// A staged scene of its own: the figures are placed first, since the animation needs the copy that
// InitRoleArmy returns, and the attack starts only when the dialogue is over.
Task<> GuideMapCtrl::PlayScene1() {
    co_await InitModel("ZhaoYun_low", {89, -1.8F});
    co_await InitModel("GuanYu_low", {89.2F, -2.2F});
    co_await InitModel("ZhangFei_low", {89, -2.5F});
    const Handle<Node> role = co_await InitRoleArmy({88.65F, -2.65F});
    co_await GuideDialog(3001, 0);
    co_await PlayAnimation(role, ActionEnum::Attack);
    // The attack gets 0.8 seconds before the figure is put back to idle.
    co_await Wait::Seconds(0.8F, this);
    co_await PlayAnimation(role, ActionEnum::Idle);
}

Task<> GuideMapCtrl::InitModel(std::string name, Vector2 point) {
    const Handle<CharacterContainer> figure = CopyAt(ui.model, point);
    figure->ModelName = name;
    if (figure->node()->ChildCount() > 0) {
        // Only the first child is scaled, so the copy's own node keeps the template's scale. A
        // copy without children is left at its size.
        figure->node()->Children()[0]->SetLocalScale(ModelScale);
    }
    co_return;
}

Task<Handle<GuideMapArmyItem>> GuideMapCtrl::InitArmy(int type, Vector2 startPoint) {
    const Handle<GuideMapArmyItem> templates[] = {ui.army, ui.army1, ui.army2};
    // Types count from 1 and the array from 0: type 3 takes the template at index 2. The check has
    // to come before the index is used.
    if (type < 1 || type > 3) {
        throw Error(Format("The intro map has no march figure of type {0}", type));
    }
    co_return CopyAt(templates[type - 1], startPoint);
}

// The template is a plain node and not a component, so CopyAt, which goes through the component's
// node, cannot make this copy.
Task<Handle<Node>> GuideMapCtrl::InitRoleArmy(Vector2 point) {
    if (!ui.roleArmy) {
        throw Error("The intro map lacks the lord's army figure");
    }
    const Handle<Node> copy = Instantiate(ui.roleArmy, ui.roleArmy->Parent());
    copy->SetActive(true);
    copy->SetPosition(Vector3(point, 0));
    co_return copy;
}

Task<> GuideMapCtrl::InitArmyModel(Handle<GuideMapArmyItem> army, std::string generalModelName,
                                   std::string soldierModelName) {
    if (army) {
        army->Init(generalModelName, soldierModelName);
    }
    co_return;
}

// Nothing is waited for inside, so awaiting it in a loop starts all the figures together, and the
// caller has to time the length of the action itself.
Task<> GuideMapCtrl::PlayAnimation(Handle<Node> figure, ActionEnum action) {
    ChangeActions(figure, action);
    co_return;
}

// Returns as soon as the movement has started; a caller that needs the figure to arrive must wait
// for the same time.
Task<> GuideMapCtrl::StartMoveArmy(Handle<Node> figure, Vector2 endPoint, float time) {
    if (figure) {
        Tweens::Move(figure, Vector3(endPoint, 0), time);
    }
    co_return;
}

Task<> GuideMapCtrl::GetHero(int heroId) {
    // The flag is shared between this coroutine and the window's callback, so it stays valid for
    // whichever of the two lasts longer. The loop below ends on the frame after the window reports
    // that it has closed.
    const Ref<bool> closed = Share(false);
    UIUtils::OpenHeroGainWindow(heroId, {this, [closed] { *closed = true; }});
    while (!*closed) {
        co_await Wait::NextFrame(this);
    }
}

Task<> GuideMapCtrl::GuideDialog(int id, float waitTime) {
    co_await DialogManager::ShowDialog(id, waitTime, std::nullopt);
}

void GuideMapCtrl::ShowMainCityMask(bool show) { UIUtils::ShowMainCityEventMask(show); }

}  // namespace r47
