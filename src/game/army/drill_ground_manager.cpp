/*
 * Holds the player's regular, garrison, temporary and allied teams and keeps the first two in step
 * with what the server pushes. A pushed team becomes a formation built on the shared soldier pool,
 * goes to the place its id gives, and may open or refresh the drill ground window. Edits of the
 * selected team use point codes of row times 1000 plus column, tested against a grid of covered
 * cells that the point methods rebuild after they change the team. A drag needs SetStartPoint
 * first and SetCurrentPoint after it. The Send_ methods are coroutines that wait for the server's
 * reply before they act on it.
 */
#include "game/common/faces/army/drill_ground_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "game/army/drill_ground/drill_ground_window.h"
#include "game/army/windows/soldier_windows.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/wall_manager.h"
#include "game/common/faces/army.h"
#include "game/common/facts.h"
#include "game/common/heroes/hero.h"
#include "game/common/jumps.h"
#include "net/codec.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/map_operations.h"
#include "texts/army.h"
#include "texts/drill_ground.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/requests.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_MANAGER(DrillGroundManager);

namespace {

using wire::ArmyInfoOne;
using wire::GroupInfo;

constexpr int RegularTeamCount = 5;
constexpr int FirstRegularTeam = 1;
// Team ids become list indexes by subtracting the first id of their kind, so regular team 3 sits
// at index 2 and garrison team 12 at index 1.
constexpr int FirstGarrisonTeam = 11;
// Pushed team ids up to this are regular teams, the rest garrison teams.
constexpr int LastRegularTeamId = 9;
constexpr int MultiHeroes = 5;

// Logs what of a team of the server's the drill ground cannot show, which the formation leaves out:
// a hero or a soldier that no table knows, a place off the grid. The team is kept as it came, so
// that saving it gives the server back its own groups.
void ReportUnknown(const Ref<ArmyInfoOne>& record) {
    if (!record) {
        return;
    }
    for (const Ref<GroupInfo>& group : record->armyInfo) {
        TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", group->heroId);
        // A soldier id of 0 is left out of the lookup, so that a hero sent without soldiers is not
        // reported as unknown.
        if (group->soldId != 0) {
            TabtoyLoaderExtension::ToSoldierDefine.FromServer("a soldier", group->soldId);
        }
        if (!DrillGroundManager::IsOnGrid(group->pos)) {
            Log::Error("The server sent a hero at a place off the drill ground: {0}", group->pos);
        }
    }
}

// Replaces the team at the record's place in the list. A team whose place lies outside it is
// refused, with a logged error, and the list stays as it was.
void Replace(List<Ref<ArmyFormation>>& teams, int index, Ref<ArmyFormation> team) {
    if (index < 0 || index >= teams.Count()) {
        Log::Error("The server sent a team that the drill ground has no place for: {0}",
                   team->GetTeamId());
        return;
    }
    // The report has to come before the move, as it still reads the record through team.
    ReportUnknown(team->GetTeamData());
    teams[index] = std::move(team);
}

std::string GroupsText(const List<Ref<GroupInfo>>& groups) {
    std::string text;
    for (const Ref<GroupInfo>& group : groups) {
        text += AnyMessage(group).ToString();
    }
    return text;
}

}  // namespace

// Starts with five empty teams of each kind, ids 1 to 5 and 11 to 15, so that Replace has an entry
// to swap when the first push arrives; it never lengthens a list.
DrillGroundManager::DrillGroundManager() {
    for (int n = 0; n < RegularTeamCount; ++n) {
        regularTeams_.Add(MakeTeam(Share(ArmyInfoOne{.teamId = FirstRegularTeam + n})));
        garrisonTeams_.Add(MakeTeam(Share(ArmyInfoOne{.teamId = FirstGarrisonTeam + n})));
    }
}

void DrillGroundManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ArmyInfo.Add(this, &DrillGroundManager::SC_PushArmyInfo);
    dispatcher.onSC_ArmyInfoOne.Add(this, &DrillGroundManager::SC_PushArmyOneInfo);
    dispatcher.onSC_WallArmyInfo.Add(this, &DrillGroundManager::SC_PushWallArmy);
    dispatcher.onSC_WallArmyInfoHelp.Add(this, &DrillGroundManager::SC_PushWallArmyHelp);
    dispatcher.onSC_ArmyNum.Add(this, &DrillGroundManager::SC_PushArmyNum);
}

void DrillGroundManager::OnGameDocInit() {
    // Hands out no more teams than the attack count allows: with five teams and a count of 3 the
    // first three are given. The lower bound of 0 keeps a negative count from reaching GetRange.
    facts::attackTeams.Answer({this, [this] {
                                   List<Ref<ArmyFormation>> teams = GetTeams(TeamType::Regular);
                                   if (teams.Count() > AttackArmyNum()) {
                                       teams = teams.GetRange(0, std::max(0, AttackArmyNum()));
                                   }
                                   return teams;
                               }});
    facts::selectedTeam.Answer({this, [this] { return GetSelectTeam(); }});
    facts::drillSoldierPool.Answer({this, [this] { return soldiers; }});
    facts::heroArmyState.Answer({this, [](int heroId) { return UIUtils::HeroArmyState(heroId); }});
    if (const Handle<SoldierManager> soldierManager = FindManager<SoldierManager>()) {
        soldierManager->idleEvent.Add(this, &DrillGroundManager::RefreshSoldiers);
    }
}

// A point names the first corner of a hero's two by two cells, so the last row and column cannot
// be one: 2003 is row 2, column 3, and covers rows 2 to 3 and columns 3 to 4. A negative point is
// refused first, since -5 would split into row 0 and column -5 and pass both upper bounds.
bool DrillGroundManager::IsOnGrid(int point) {
    return point >= 0 && point / 1000 <= Rows - 2 && point % 1000 <= Columns - 2;
}

Ref<ArmyFormation> DrillGroundManager::MakeTeam(Ref<ArmyInfoOne> record) const {
    return New<ArmyFormation>(record, soldiers);
}

Handle<DrillGroundWindow> DrillGroundManager::Window() const {
    return UIManager::Instance().FindWindow<DrillGroundWindow>();
}

// Gives 0 for a hero in no regular team, 1 for one whose team is idle and 2 for one whose team is
// not. Without the queue manager a team counts as idle.
int UIUtils::HeroArmyState(int heroId) {
    const Handle<DrillGroundManager> drillGround = FindManager<DrillGroundManager>();
    if (!drillGround) {
        return 0;
    }
    const Ref<ArmyFormation> team =
        drillGround->GetTeams(TeamType::Regular).Find([heroId](const Ref<ArmyFormation>& entry) {
            return entry->Contain(heroId);
        });
    if (!team) {
        return 0;
    }
    const Handle<FuncQueueManager> queues = FindManager<FuncQueueManager>();
    return !queues || queues->ArmyIsIdle(team->GetTeamId()) ? 1 : 2;
}

void UIUtils::CloseDrillWindowRayCaster() {
    if (const Handle<DrillGroundWindow> window =
            UIManager::Instance().FindWindow<DrillGroundWindow>()) {
        window->SetArmyRay(false);
    }
}

bool UIUtils::OpenArmyChooser(Action<int> callback, std::string btnName, bool checkIdle,
                              bool checkLoyalty) {
    const Handle<DrillGroundWindow> chooser = UIManager::Instance().OpenWindow<DrillGroundWindow>();
    if (!chooser) {
        return false;
    }
    chooser->InitDefaultFight(std::move(callback), std::move(btnName), checkIdle, checkLoyalty);
    return true;
}

// The caption of the chooser's button, then whether the army must be idle and whether its heroes
// must be loyal, "1" for each that must; as the record what gets the chosen army's id.
R47_JUMP("OpenArmyChooser", [](const JumpArgs& args) {
    if (!args.record.Is<Action<int>>()) {
        Log::Warning("An army was asked for with nothing to take it");
        return;
    }
    UIUtils::OpenArmyChooser(args.record.As<Action<int>>(), args.Text(0), args.Int(1) == 1,
                             args.Int(2) == 1);
});

// Edits a formation built here, outside the manager's own lists, and passes both callbacks on in
// the window's data. False means that the window did not open.
bool UIUtils::OpenTempTeamEditor(std::string title, std::string confirmName,
                                 Action<Ref<ArmyFormation>> confirm,
                                 Action<Ref<ArmyFormation>> cancel, Ref<wire::ArmyInfoOne> team,
                                 bool checkArmy) {
    const Handle<DrillGroundWindow> editor =
        UIManager::Instance().OpenWindow<DrillGroundWindow>({.loadMaskLayer = false});
    if (!editor) {
        return false;
    }
    const auto data = New<DrillGroundData>();
    // A caller without a team gets an empty record to edit. This formation is built without the
    // shared pool that MakeTeam passes.
    data->team = New<ArmyFormation>(team ? team : New<wire::ArmyInfoOne>());
    data->checkArmy = checkArmy;
    data->autoClose = true;
    data->autoSave = false;
    data->mirrorData = true;
    data->checkIdle = true;
    data->title = std::move(title);
    data->confirmName = std::move(confirmName);
    data->cancel = std::move(cancel);
    data->confirm = std::move(confirm);
    data->teamType = TeamType::Temp;
    editor->Init(data, TeamMode::Multi);
    return true;
}

// The chooser, the temporary editor, the garrison editor and the aid view are all one window
// class, so this closes whichever of them is open.
void UIUtils::CloseArmyChooser() { UIManager::Instance().FinishWindow<DrillGroundWindow>(); }

List<Ref<ArmyFormation>> DrillGroundManager::GetTeams(TeamType type) const {
    switch (type) {
    case TeamType::Regular:
        return regularTeams_;
    case TeamType::Garrison:
        return garrisonTeams_;
    case TeamType::Other:
        return alliesTeams_;
    case TeamType::Temp:
        return tempTeams_;
    default:
        return {};
    }
}

int DrillGroundManager::GetTeamCount(TeamType type) const {
    return GetTeams(type).Count(
        [](const Ref<ArmyFormation>& team) { return !team->CheckIsNull() && team->CheckIsSave(); });
}

// Gives the team that the Team and Point methods work on. Temp ignores CurTeamIndex and takes the
// first entry. An unknown type gives null, which UpdatePoint allows for; the other editing methods
// need a selected team.
Ref<ArmyFormation> DrillGroundManager::GetSelectTeam() const {
    switch (curTeamType) {
    case TeamType::Regular:
    case TeamType::Garrison:
    case TeamType::Other:
        return GetTeams(curTeamType).GetOr(CurTeamIndex);
    case TeamType::Temp:
        return tempTeams_.GetOr(0);
    default:
        return nullptr;
    }
}

Ref<ArmyFormation> DrillGroundManager::GetTempTeam(int teamIndex) const {
    return tempTeams_.GetOr(teamIndex);
}

// Refills the pool in place, because MakeTeam gives this very object to the formations. The
// entries are new Soldier objects, so that taking soldiers out of the pool leaves the soldier
// manager's own counts alone.
void DrillGroundManager::InitSoldiers(bool mirror) {
    soldiers->Clear();
    const SoldierManager& soldierManager = Manager<SoldierManager>();
    const List<Ref<Soldier>> source =
        mirror ? soldierManager.GetAllFineSoldier() : soldierManager.GetIdleSoldier();
    for (const Ref<Soldier>& soldier : source) {
        soldiers->Add(New<Soldier>(soldier->soldierId, soldier->num));
    }
}

// Needs at least one team, and a pool that InitSoldiers has filled beforehand. The soldiers of the
// first team are taken off the pool: with 500 of a kind there and a group of 120, 380 remain. A
// kind that the pool lacks is passed over.
void DrillGroundManager::SetTempTeams(const List<Ref<ArmyFormation>>& teams) {
    tempTeams_.Clear();
    tempTeams_.AddRange(teams);
    const Ref<ArmyFormation> first = tempTeams_[0];
    for (const Ref<GroupInfo>& group : first->GetTeamData()->armyInfo) {
        if (const Ref<Soldier> entry = soldiers->Find(
                [&](const Ref<Soldier>& soldier) { return soldier->soldierId == group->soldId; })) {
            entry->num -= group->soldNum;
        }
    }
}

void DrillGroundManager::TeamAdd(Hero& data, int pos) { GetSelectTeam()->Add(data, pos); }

void DrillGroundManager::TeamRemove(int pos) { GetSelectTeam()->Remove(pos); }

void DrillGroundManager::TeamSwitch(int oldPos, int newPos) {
    GetSelectTeam()->Switch(oldPos, newPos);
}

void DrillGroundManager::GetPointValue(int& x, int& y, int point) {
    x = point / 1000;
    y = point % 1000;
}

// Writes value into the two by two cells whose first corner is pos. Cells beyond the edge are
// skipped, so a group that the server placed off the grid cannot write outside the array.
void DrillGroundManager::SetFormationPoint(int pos, int value) {
    int row = 0;
    int column = 0;
    GetPointValue(row, column, pos);
    for (int r = row; r <= row + 1; ++r) {
        for (int c = column; c <= column + 1; ++c) {
            if (r >= 0 && r < Rows && c >= 0 && c < Columns) {
                (*formationPoint_)[r][c] = value;
            }
        }
    }
}

// Rebuilds the grid from the selected team, 1 for a covered cell and 0 for a free one. Without a
// team the grid still exists, all free, and CheckPoint can work; before the first call it refuses
// every point.
void DrillGroundManager::UpdatePoint() {
    formationPoint_.emplace();
    for (auto& row : *formationPoint_) {
        row.fill(0);
    }
    if (const Ref<ArmyFormation> team = GetSelectTeam(); team && team->GetTeamData()) {
        for (const Ref<GroupInfo>& group : team->GetTeamData()->armyInfo) {
            SetFormationPoint(group->pos, 1);
        }
    }
}

bool DrillGroundManager::CheckPoint(int point) {
    if (!formationPoint_ || point < 0) {
        return false;
    }
    int row = 0;
    int column = 0;
    GetPointValue(row, column, point);
    if (row > Rows - 2 || column > Columns - 2) {
        return false;
    }
    // The hero being dragged must not block itself. Its cells are cleared first, so that it can
    // move by a single cell onto ground it partly covers; the next UpdatePoint marks them again
    // from the team.
    if (startPoint_ != -1) {
        SetFormationPoint(startPoint_, 0);
    }
    for (int r = row; r <= row + 1; ++r) {
        for (int c = column; c <= column + 1; ++c) {
            if ((*formationPoint_)[r][c] == 1) {
                return false;
            }
        }
    }
    return true;
}

// Tries the four corners whose two by two cells include the cell pointed at and takes the first
// that fits. For 2003 these are 2003, 2002, 1003 and 1002. At the edges the subtraction gives
// codes that CheckPoint refuses: 2000 - 1 is 1999, which reads as column 999.
std::optional<int> DrillGroundManager::FindFreePoint(int point) {
    for (const int candidate : {point, point - 1, point - 1000, point - 1001}) {
        if (CheckPoint(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Begins a drag. While a start is set, further calls change nothing; -1 stands for no drag.
void DrillGroundManager::SetStartPoint(int point) {
    if (startPoint_ != -1) {
        return;
    }
    UpdatePoint();
    startPoint_ = point;
}

// Moves the hero in the team itself while the drag goes on, then has the window redrawn. Where no
// place is free the hero stays at the last one that was.
void DrillGroundManager::SetCurrentPoint(int point) {
    if (startPoint_ < 0) {
        return;
    }
    if (const std::optional<int> free = FindFreePoint(point)) {
        SwitchPoint(startPoint_, *free);
        UpdateFormationShow();
        // The new place becomes the start, so that the next step moves the hero from where it now
        // stands; with the old value Switch would be given a place the hero has left.
        startPoint_ = *free;
    }
}

// Tests for a hero already in the team, then one not idle, then a full team, and shows a tip for
// the first failure alone. It asks nothing about the grid, which is AddPoint's part.
bool DrillGroundManager::AddPointCheck(Hero& hero) {
    const Ref<ArmyFormation> team = GetSelectTeam();
    const List<Ref<GroupInfo>>& groups = team->GetTeamData()->armyInfo;
    const int heroId = hero.Id();
    if (groups.Exists([&](const Ref<GroupInfo>& group) { return group->heroId == heroId; })) {
        UIUtils::SimpleTips(Localized(Texts::HeroAlreadyInTeam));
        return false;
    }
    if (hero.dynamicData()->state != wire::HeroState::Idle) {
        UIUtils::SimpleTips(Localized(Texts::HeroNotIdle));
        return false;
    }
    if (groups.Count() >= (TeamMode == TeamMode::Multi ? MultiHeroes : 1)) {
        UIUtils::SimpleTips(Localized(Texts::TeamFull));
        return false;
    }
    return true;
}

// Adds the hero at the first free corner around point and rebuilds the grid, so that the next hero
// finds these cells taken. With no room the team stays unchanged.
void DrillGroundManager::AddPoint(const Ref<Hero>& hero, int point) {
    if (!hero) {
        return;
    }
    if (const std::optional<int> free = FindFreePoint(point)) {
        GetSelectTeam()->Add(*hero, *free);
        UpdatePoint();
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::NoRoomOnGrid));
    const Ref<HeroDefine>& row = hero->staticData();
    Log::Error(LogText(Texts::DrillNoRoom, row ? LogText(row->nameId) : "", point));
}

void DrillGroundManager::SwitchPoint(int index1, int index2) {
    GetSelectTeam()->Switch(index1, index2);
    UpdatePoint();
}

void DrillGroundManager::RemovePoint(int index) {
    GetSelectTeam()->Remove(index);
    UpdatePoint();
}

void DrillGroundManager::UpdateFormationShow() {
    if (const Handle<DrillGroundWindow> window = Window()) {
        window->InitGenList();
    }
}

void DrillGroundManager::SetFormationRay(bool sign) {
    if (const Handle<DrillGroundWindow> window = Window()) {
        window->SetArmyRay(sign);
    }
}

void DrillGroundManager::SC_PushArmyNum(const Ref<wire::SC_ArmyNum>& message) {
    attackArmyNum_ = message->attNum;
    defenseArmyNum_ = message->defNum;
    Log::Info("阵型数量推送 攻击阵型数{0}   防守阵型数{1}", attackArmyNum_, defenseArmyNum_);
}

void DrillGroundManager::SC_PushArmyInfo(const Ref<wire::SC_ArmyInfo>& message) {
    for (const Ref<ArmyInfoOne>& record : message->armyAll) {
        Replace(regularTeams_, record->teamId - FirstRegularTeam, MakeTeam(record));
    }
}

// An id up to 9 goes to the regular teams, a higher one to the garrison. Ids between the two
// ranges, such as 7 with index 6 or 10 with index -1, fall outside the lists and are refused by
// Replace.
void DrillGroundManager::SC_PushArmyOneInfo(const Ref<wire::SC_ArmyInfoOne>& message) {
    const Ref<ArmyInfoOne> record = message->armyInfoOne;
    if (!record) {
        Log::Error("The server sent no team in SC_ArmyInfoOne");
        return;
    }
    if (record->teamId <= LastRegularTeamId) {
        Replace(regularTeams_, record->teamId - FirstRegularTeam, MakeTeam(record));
    } else {
        Replace(garrisonTeams_, record->teamId - FirstGarrisonTeam, MakeTeam(record));
    }
    if (const Handle<DrillGroundWindow> window = Window()) {
        window->InitHeros();
        UpdateFormationShow();
    }
}

void DrillGroundManager::SC_PushWallArmy(const Ref<wire::SC_WallArmyInfo>& message) {
    for (const Ref<ArmyInfoOne>& record : message->armyWall) {
        Replace(garrisonTeams_, record->teamId - FirstGarrisonTeam, MakeTeam(record));
    }
    // The teams are replaced in any case. The editor opens only if the scene allows it and the
    // garrison panel is not already up, so that a further push does not open it again.
    if (!SceneDirector::Instance().CanOpenForPush() ||
        UIManager::Instance().FindWindow("WallArmyWindow")) {
        return;
    }
    const Ref<DrillGroundData> data = New<DrillGroundData>();
    data->title = Localized(Texts::GarrisonTitle);
    data->teamType = TeamType::Garrison;
    data->confirm = {this, [](const Ref<ArmyFormation>& team) {
                         Manager<WallManager>().Send_SaveWallArmy(team->GetTeamId(),
                                                                  team->GetTeamData()->armyInfo);
                     }};
    data->cancel = {this, [](const Ref<ArmyFormation>&) {
                        UIManager::Instance().FinishWindow<DrillGroundWindow>();
                        if (const Handle<WindowBase> panel =
                                UIManager::Instance().FindWindow("WallArmyWindow")) {
                            panel->FinishWindow();
                        }
                    }};
    // The editor has to open before the panel, as its handle travels to the panel in the jump's
    // record.
    const Handle<DrillGroundWindow> window = UIManager::Instance().OpenWindow<DrillGroundWindow>(
        {.loadMaskLayer = false, .oldTop = OldTop::Hide});
    if (!window) {
        return;
    }
    window->Init(data, TeamMode::Multi);
    // The garrison's switches beside the editor, which closes them.
    JumpArgs panel{.record = Handle<WindowBase>(window)};
    if (const Ref<wire::WallSetInfo>& settings = message->info) {
        panel.texts = {ToString(settings->autoSold), ToString(settings->battleSort)};
    }
    Jumps::Open("OpenWallArmyWindow", std::move(panel));
}

void DrillGroundManager::SC_PushWallArmyHelp(const Ref<wire::SC_WallArmyInfoHelp>& message) {
    if (SceneDirector::Instance().CanOpenForPush()) {
        ShowOtherArmyList(message->helps, 1);
    }
}

void DrillGroundManager::OpenAidWindow(OpenFlags flags) {
    if (const Handle<DrillGroundWindow> window =
            UIManager::Instance().OpenWindow<DrillGroundWindow>(flags)) {
        window->InitDefaultAid(GetTeams(TeamType::Other));
    }
}

void DrillGroundManager::ShowOtherArmy(const Ref<wire::OtherArmyInfo>& armyInfo, bool loadMaskLayer,
                                       bool closeOld, bool hideOld) {
    alliesTeams_.Clear();
    ReportUnknown(armyInfo->armyInfoOne);
    alliesTeams_.Add(New<ArmyFormation>(armyInfo));
    OpenAidWindow({.loadMaskLayer = loadMaskLayer,
                   .oldTop = closeOld  ? OldTop::Close
                             : hideOld ? OldTop::Hide
                                       : OldTop::Keep});
}

// A type of 1 tells the player when there is nothing to show; Send_SeeCityArmy passes 0 and stays
// silent. An entry without its team is logged and skipped, so that the rest can still be shown.
void DrillGroundManager::ShowOtherArmyList(const List<Ref<wire::OtherArmyInfo>>& armyInfos,
                                           int type) {
    alliesTeams_.Clear();
    for (const Ref<wire::OtherArmyInfo>& info : armyInfos) {
        if (!info->armyInfoOne) {
            Log::Error("The server sent {0}'s army without its team", info->name);
            continue;
        }
        ReportUnknown(info->armyInfoOne);
        alliesTeams_.Add(New<ArmyFormation>(info));
    }
    if (!alliesTeams_.IsEmpty()) {
        OpenAidWindow({.loadMaskLayer = true, .oldTop = OldTop::Hide});
    } else if (type == 1) {
        UIUtils::SimpleTips(Localized(Texts::NoWallHelp));
    }
}

Task<> DrillGroundManager::Send_SeeCityArmy(int cityId) {
    const auto reply =
        co_await Request<wire::SC_CityArmyInfo>(wire::CS_SeeCityDef{.cityID = cityId});
    ShowOtherArmyList(reply->defs, 0);
}

// Gives true only once the server has accepted the groups. A failed request comes back as null
// because of GiveNull and gives false without a tip here; a refusal also logs the groups that were
// sent.
Task<bool> DrillGroundManager::Send_SaveFormationConfig(Ref<ArmyFormation> army) {
    const Ref<ArmyInfoOne> team = army->GetTeamData();
    // The groups as they were sent: later edits change neither the request nor its log.
    const List<Ref<GroupInfo>> groups =
        team->armyInfo.Select([](const Ref<GroupInfo>& group) { return DeepCopy(group); });
    const auto reply = co_await Request<wire::SC_OperState>(
        wire::CS_ArmyConf{.teamId = army->GetTeamId(), .armyConf = groups}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    if (reply->state != UIUtils::OperSuccess) {
        Log::Info("<color=#ff6666>错误阵型数据</color> {0}", GroupsText(groups));
        co_return false;
    }
    UIUtils::SimpleTips(LanguageManager::ToLanguage(
        army->GetTeamData()->armyInfo.IsEmpty() ? Texts::EmptyTeamSaved : Texts::TeamSaved));
    co_return true;
}

Task<bool> DrillGroundManager::Send_OneKeySupply(int armyId) {
    const auto reply = co_await Request<wire::SC_OperState>(wire::CS_AutoAddSold{.armyId = armyId},
                                                            OnFailure::GiveNull);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

// The message and the callback are taken by value, because the coroutine goes on after its
// caller's arguments may be gone. The callback runs only on success, after the tip.
Task<> DrillGroundManager::Send_SoldierLevelUp(wire::CS_SoldUpLevel message, Action<> callback) {
    const auto reply = co_await Request<wire::SC_OperState>(message);
    const bool done = reply->state == UIUtils::OperSuccess;
    UIUtils::SimpleTips(LanguageManager::ToLanguage(done ? Texts::SoldiersLevelledUp
                                                         : Texts::SoldiersNotLevelledUp));
    if (done && callback) {
        callback();
    }
}

Task<> DrillGroundManager::Send_SoldierDismiss(wire::CS_SoldCastOff message, Action<> callback) {
    const auto reply = co_await Request<wire::SC_OperState>(message);
    const bool done = reply->state == UIUtils::OperSuccess;
    UIUtils::SimpleTips(
        LanguageManager::ToLanguage(done ? Texts::SoldiersDismissed : Texts::SoldiersNotDismissed));
    if (done && callback) {
        callback();
    }
}

void DrillGroundManager::RefreshSoldiers(const List<Ref<Soldier>>&) {
    if (const auto window = UIManager::Instance().FindWindow<SoldierUpgradeWindow>()) {
        window->RefreshSoldiers();
    }
}

}  // namespace r47
