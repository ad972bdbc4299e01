/*
 * Shows one team against a boss, or the form for creating one when teamData is null. ShowData and
 * ShowCreateData fill the same target fields and both end in InitData, which first derives the
 * boss row, hero ids and traits and then redraws from them. The buttons send requests through
 * TeamManager; records it announces come back through UpdateData, which drops those of other teams
 * and passes the rest to ShowData. Requests and dialogs suspend, so code after them works on
 * copies taken before or checks a handle to the window.
 */
#include "game/pvp/rally/windows/team_info_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/chat/chat_shares.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/world.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/player/player_manager.h"
#include "game/common/pvp/team_manager.h"
#include "game/pvp/rally/windows/team_window.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/social.h"
#include "texts/city.h"
#include "texts/guild.h"
#include "texts/heroes.h"
#include "texts/pvp_rally.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(TeamInfoGroupHeadItem, Component, Fields(head, headBg, select), Methods(SetTeam));
R47_COMPONENT(TeamInfoGroupItem, UIGridItemBase,
              Fields(emptySelect, captain, headIcon, disconnect, name, power, stateTxt,
                     powerLimitTxt, heads, kickBtn, detailBtn));
R47_COMPONENT(TeamInfoBuffItem, UIGridItemBase, Fields(select, hint), Methods(ShowHint));
using TeamInfoWindowData = TeamInfoWindow::TransformData;
// A layout may leave out rawImage and halfBody, which SetModel therefore tests before use; the
// other fields are used untested and must be bound.
R47_RECORD(TeamInfoWindowData,
           Fields(bossName, bossLv, bossCord, power, grid, buffGrid, powerBtn, worldBtn, gangBtn,
                  startBtn, cancelBtn, armyBtn, joinBtn, createBtn, quitBtn, effectDetailBtn,
                  rendererTool, buffRect, killedObj, countDown, countDownObj),
           Optional(rawImage, halfBody));
R47_COMPONENT(TeamInfoWindow, WindowBase, Fields(data), Methods(CloseBtn));

using namespace TabtoyLoaderExtension;

namespace {

constexpr int Slots = 3;

// Gives 0 while there is no player record. Leader and member checks compare against this value, so
// they then match no record with a real id.
std::int64_t PlayerId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    return profile ? profile->id : 0;
}

std::int64_t GangId() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    return profile ? profile->gangId : 0;
}

void Tip(int text) { UIUtils::SimpleTips(Localized(text), 0.6F, 1.2F); }

// A gap anywhere on the way to the groups gives an empty list, so callers can loop or test for
// emptiness without checks of their own. Single entries may still be null.
List<Ref<wire::GroupInfo>> Groups(const Ref<wire::TeamUnitInfo>& unit) {
    return unit && unit->armyInfo ? unit->armyInfo->armyInfo : List<Ref<wire::GroupInfo>>();
}

}  // namespace

// State 2 is the free place, 1 a hero. The click action is replaced on each call, so a reused head
// does not keep the action of its former place; a null one makes SetTeam do nothing.
void TeamInfoGroupHeadItem::ShowData(const Ref<HeroDefine>& hero, bool empty, Action<> click) {
    select->Show(empty ? 2 : 1);
    onClick = std::move(click);
    if (hero) {
        HeroHead::Show(headBg, head, hero);
    }
}

void TeamInfoGroupHeadItem::SetTeam() {
    if (onClick) {
        onClick();
    }
}

bool TeamInfoGroupItem::IsSelf() const { return unitInfo && unitInfo->playerId == PlayerId(); }

bool TeamInfoGroupItem::IsCaptain() const {
    return baseInfo && unitInfo && baseInfo->playerId == unitInfo->playerId;
}

// Asks about the player at the screen, whereas IsCaptain asks about the member in this row.
// Kicking depends on this one, the leader's badge on the other.
bool TeamInfoGroupItem::HasCaptainPower() const {
    return baseInfo && baseInfo->playerId == PlayerId();
}

void TeamInfoGroupItem::OnEnable() {
    UIGridItemBase::OnEnable();
    detailBtn->onClick.Add(WhileEnabled(), [this] { Detail(); });
    kickBtn->onClick.Add(WhileEnabled(), [this] { Kick(); });
}

void TeamInfoGroupItem::ShowData(const Ref<wire::TeamListInfo>& base,
                                 const Ref<wire::TeamUnitInfo>& unit) {
    baseInfo = base;
    unitInfo = unit;
    // Written before the test for a free place, so that free places show the limit too. In create
    // mode there is no base and the text is blank.
    powerLimitTxt->SetText(
        base ? Localized(Texts::TeamPowerLimit) + " " +
                   ColorUtils::withColor(std::to_string(base->powerLimit), ColorUtils::RED)
             : "");
    if (IsEmpty()) {
        // A free place has nobody to show or to remove.
        emptySelect->Show(2);
        kickBtn->SetActive(false);
        detailBtn->SetActive(false);
        return;
    }
    detailBtn->SetActive(true);
    emptySelect->Show(1);
    captain->SetActive(IsCaptain());
    disconnect->SetActive(unit->online == 0);
    headIcon->SetSprite(UIUtils::GetIconByString(unit->head));
    const List<Ref<wire::GroupInfo>> groups = Groups(unit);
    // Runs over the head widgets, not the groups: with three heads and two groups the third head
    // turns to its empty state, and groups beyond the last head are not drawn.
    for (int i = 0; i < heads.Count(); ++i) {
        if (!heads[i]) {
            continue;
        }
        const Ref<wire::GroupInfo> group = groups.GetOr(i);
        if (group) {
            heads[i]->ShowData(ToHeroDefine.Find(group->heroId), false, nullptr);
        } else {
            heads[i]->ShowData(nullptr, true, [] {});
        }
    }
    // Names are chosen by players; with rich text off, markup inside a name appears as plain
    // characters.
    name->SetRichText(false);
    name->SetText(unit->name);
    power->SetText(UIUtils::CountText(unit->power));
    // The leader gets the button on the rows of others but not on his own; he ends his part
    // through CancelTeam.
    kickBtn->SetActive(HasCaptainPower() && !IsSelf());
    if (base->state == 1) {
        stateTxt->SetText(Localized(Texts::HeroTeamAway));
    }
    // Comes after the away text so that being offline wins when both hold.
    if (unit->online == 0) {
        stateTxt->SetText(Localized(Texts::TeamOffline));
    }
}

Task<> TeamInfoGroupItem::Kick() {
    // Copies taken before the question: the row may be redrawn for someone else while the dialog
    // is open, and the kick must still hit the member whose name was asked about. Nothing of the
    // row itself is touched after the wait.
    const Ref<wire::TeamListInfo> base = baseInfo;
    const Ref<wire::TeamUnitInfo> member = unitInfo;
    if (!base || !member) {
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TeamAskKick, member->name))) {
        co_return;
    }
    // A member whose army the server left out is named with army 0.
    co_await Manager<TeamManager>().KickTeam(base->teamId, member->playerId,
                                             member->armyInfo ? member->armyInfo->teamId : 0);
}

// Repacks the member's record that the row already holds into the form the army view takes; a free
// place has none and does nothing.
void TeamInfoGroupItem::Detail() {
    if (!unitInfo) {
        return;
    }
    Manager<DrillGroundManager>().ShowOtherArmy(
        Share(wire::OtherArmyInfo{.playerId = unitInfo->playerId,
                                  .name = unitInfo->name,
                                  .head = unitInfo->head,
                                  .armyInfoOne = unitInfo->armyInfo,
                                  .power = unitInfo->power}),
        true, false, true);
}

void TeamInfoBuffItem::ShowData(const Ref<HeroTeXinDefine>& trait) {
    // Stored before the level check, so ShowHint can still describe a trait whose level has no
    // picture. The hint is closed on each fill, since the item may have shown another trait
    // before.
    define = trait;
    hint->node()->SetActive(false);
    if (!trait || trait->lv < 1 || trait->lv > 30) {
        return;
    }
    // The choice is one bit per level: level 1 gives 1, level 3 gives 4, level 30 gives 1 << 29.
    // The range check above keeps the shift from going negative or past an int.
    select->Show(1 << (trait->lv - 1));
    // Read after Show, because the icon belongs on the item that Show has just made current.
    if (const Handle<UISelectItem> shown = select->currentItem) {
        if (const Handle<Image> image = shown->node()->GetComponent<Image>()) {
            image->SetSprite(
                UIUtils::GetIconByString(LanguageManager::ToLanguageAssetName(trait->icon)));
        }
    }
}

void TeamInfoBuffItem::ShowHint() {
    if (!define) {
        return;
    }
    hint->SetText(HeroTraits::GetTraitDes(define));
    hint->node()->SetActive(!hint->node()->ActiveSelf());
}

void TeamInfoWindow::DoEnable() {
    WindowBase::DoEnable();
    data.worldBtn->onClick.Add(WhileEnabled(), [this] { ShareWorld(); });
    data.gangBtn->onClick.Add(WhileEnabled(), [this] { ShareGang(); });
    data.cancelBtn->onClick.Add(WhileEnabled(), [this] { CancelTeam(); });
    data.startBtn->onClick.Add(WhileEnabled(), [this] { StartTeam(); });
    data.armyBtn->onClick.Add(WhileEnabled(), [this] { SetTeam(); });
    data.powerBtn->onClick.Add(WhileEnabled(), [this] { SetPower(); });
    data.joinBtn->onClick.Add(WhileEnabled(), [this] { JoinTeam(); });
    data.createBtn->onClick.Add(WhileEnabled(), [this] { CreateTeam(); });
    data.quitBtn->onClick.Add(WhileEnabled(), [this] { QuitTeam(); });
    data.effectDetailBtn->onClick.Add(WhileEnabled(), [this] { EffectDetail(); });
    // The window also opens without a team manager; it then gets no updates.
    if (const Handle<TeamManager> teams = FindManager<TeamManager>()) {
        Listen(teams->OnTeamChange, &TeamInfoWindow::UpdateData);
        Listen(teams->OnQuit, &TeamInfoWindow::OnQuit);
    }
}

void TeamInfoWindow::ShowData(const Ref<wire::TeamInfoMsg>& team) {
    teamData = team;
    const Ref<wire::TeamListInfo> base = team ? team->baseInfo : nullptr;
    // A team without target data falls back to a default record, so the fields below can be read
    // without further checks.
    const wire::TeamUnitHallInfo def = base && base->def ? *base->def : wire::TeamUnitHallInfo{};
    x = def.posx;
    y = def.posy;
    power = def.power;
    modelId = base ? base->tarModel : 0;
    // The scene types and the target id serve CreateTeam alone, so a shown team clears what an
    // earlier create form left behind.
    sceneType = 0;
    sceneTypeSub = 0;
    targetId = 0;
    InitData();
}

void TeamInfoWindow::ShowCreateData(int newSceneType, int newSceneTypeSub,
                                    const Ref<wire::SC_BossInfo>& boss) {
    // A null team is what marks create mode: UpdateData then waits for a matching record, and
    // AnalysisArmys and SetTeamCount find no members.
    teamData = nullptr;
    sceneType = newSceneType;
    sceneTypeSub = newSceneTypeSub;
    x = boss ? boss->posx : 0;
    y = boss ? boss->posy : 0;
    modelId = boss ? boss->modelId : 0;
    power = boss ? boss->power : 0;
    targetId = boss ? boss->bossId : 0;
    InitData();
}

void TeamInfoWindow::UpdateData(const Ref<wire::TeamInfoMsg>& team) {
    if (!team || !team->baseInfo) {
        return;
    }
    if (teamData) {
        // A window on team 7 ignores a record of team 9. A shown team without base data cannot be
        // matched and takes no update.
        if (!teamData->baseInfo || team->baseInfo->teamId != teamData->baseInfo->teamId) {
            return;
        }
    } else {
        // Waiting for the team that the lord creates: his own, or one against this boss.
        const Ref<wire::TeamUnitHallInfo>& def = team->baseInfo->def;
        const bool own = team->baseInfo->playerId == PlayerId();
        // The target is matched by its map position, not by its id: a form for a boss at (120,45)
        // takes a team whose target lies at 120 and 45. A record without target data matches by
        // its leader alone.
        const bool thisBoss = def && def->posx == x && def->posy == y;
        if (!own && !thisBoss) {
            return;
        }
    }
    ShowData(team);
}

void TeamInfoWindow::OnQuit(int oper) {
    Tip(oper == 1 ? Texts::TeamLeftKicked : Texts::TeamLeftOther);
    FinishWindow();
}

// The order matters: the hero ids need teamData, the traits need the hero ids, and the name, model
// and trait grid need define and texin. Run the whole method after changing the target or the
// team, not single steps.
void TeamInfoWindow::InitData() {
    define = ToMonsterDefine.Find(modelId);
    AnalysisArmys();
    AnalysisTexin();
    // Not awaited, so the texts, grids and buttons below need not wait for the model to load.
    SetModel();
    data.bossName->SetText(define ? ColorUtils::withColor(Localized(define->nameId), define->color)
                                  : "");
    data.bossLv->SetText(define ? std::to_string(define->level) : "");
    data.power->SetText(UIUtils::CountText(power));
    data.bossCord->SetText(Format("({0},{1})", x, y));
    SetTeamCount();
    SetBuffCount();
    SetButtons();
    data.killedObj->SetActive(IsEnd());
    SetCountDown();
}

void TeamInfoWindow::AnalysisTexin() { texin = UIUtils::GetValidTeXinByArmyIDs(armys); }

// Three places, whatever the team's size; in create mode all of them free.
void TeamInfoWindow::SetTeamCount() {
    const Ref<wire::TeamListInfo> base = teamData ? teamData->baseInfo : nullptr;
    const List<Ref<wire::TeamUnitInfo>> units =
        teamData ? teamData->units : List<Ref<wire::TeamUnitInfo>>();
    // The callback keeps its own base and units, so a place filled later still draws the record
    // this call was made for. With two members, index 2 finds no unit and becomes a free place.
    data.grid->SetCount(
        Slots, {this, [base, units](Handle<UIGridItemBase> item, int i) {
                    if (const Handle<TeamInfoGroupItem> slot = item.As<TeamInfoGroupItem>()) {
                        slot->ShowData(base, base ? units.GetOr(i) : nullptr);
                    }
                }});
}

void TeamInfoWindow::SetBuffCount() {
    data.buffGrid->SetCount(texin.Count(), {this, [this](Handle<UIGridItemBase> item, int i) {
                                                if (const Handle<TeamInfoBuffItem> trait =
                                                        item.As<TeamInfoBuffItem>()) {
                                                    trait->ShowData(texin.GetOr(i));
                                                }
                                            }});
}

void TeamInfoWindow::AnalysisArmys() {
    // Cleared before the early return, so create mode does not keep the heroes, and with them the
    // traits, of the team shown before.
    armys.Clear();
    if (!teamData) {
        return;
    }
    for (const Ref<wire::TeamUnitInfo>& unit : teamData->units) {
        for (const Ref<wire::GroupInfo>& group : Groups(unit)) {
            // Each hero id is kept once, in order of first appearance: members with heroes 5, 8
            // and 8, 3 give 5, 8, 3.
            if (group && !armys.Contains(group->heroId)) {
                armys.Add(group->heroId);
            }
        }
    }
}

Task<> TeamInfoWindow::SetModel() {
    if (data.rawImage) {
        data.rawImage->node()->SetActive(true);
    }
    if (data.halfBody) {
        // The portrait is hidden when the table names none, so that the previous boss's picture
        // does not stay up.
        data.halfBody->node()->SetActive(define && !define->halfBodyImg.empty());
        if (define && !define->halfBodyImg.empty()) {
            data.halfBody->SetSprite(UIUtils::GetIconByString(define->halfBodyImg));
        }
    }
    if (define && !define->modelName.empty()) {
        co_await data.rendererTool->SetModelAsync(define->modelName, 1, false, false);
    }
}

Ref<wire::TeamUnitInfo> TeamInfoWindow::SelfEntry() const {
    if (!teamData) {
        return nullptr;
    }
    const std::int64_t me = PlayerId();
    return teamData->units.Find(
        [me](const Ref<wire::TeamUnitInfo>& unit) { return unit && unit->playerId == me; });
}

bool TeamInfoWindow::IsCaptain() const {
    return teamData && teamData->baseInfo && teamData->baseInfo->playerId == PlayerId();
}

// Asks for an army with groups, not mere membership: a lord listed without army data counts as
// having no team, and SetButtons treats him as an outsider.
bool TeamInfoWindow::HasTeam() const { return !Groups(SelfEntry()).IsEmpty(); }

bool TeamInfoWindow::IsArmyWorking() const {
    // State 1 alone does not block. Once the client clock, in milliseconds, reaches needTime, the
    // march counts as over even if no new record has come.
    return teamData && teamData->baseInfo && teamData->baseInfo->state == 1 &&
           UIUtils::ClientTimeMillisecond() < teamData->baseInfo->needTime;
}

bool TeamInfoWindow::IsEnd() const {
    return teamData && teamData->baseInfo && teamData->baseInfo->tarDie == 1;
}

bool TeamInfoWindow::IsChatBtnCD() const { return teamData && Manager<TeamManager>().IsBtnInCD(); }

// Counts the filled entries, since the list may hold nulls: a list of three with one null gives 2.
// The questions before quitting and starting rest on this number.
int TeamInfoWindow::MemberCount() const {
    return teamData ? teamData->units.Count(
                          [](const Ref<wire::TeamUnitInfo>& unit) { return unit != nullptr; })
                    : 0;
}

// A leader with an army gets the share, cancel, start, army and power buttons; an ordinary member
// gets army and quit; an outsider gets join, or create when IsFirstCreate holds. Leadership and
// having an army are separate tests, so check both when adding a button.
void TeamInfoWindow::SetButtons() {
    const bool captain = IsCaptain();
    const bool member = HasTeam();
    const bool first = IsFirstCreate();
    data.worldBtn->SetActive(captain);
    data.gangBtn->SetActive(captain && GangId() >= 1);
    data.cancelBtn->SetActive(captain);
    data.startBtn->SetActive(captain);
    data.armyBtn->SetActive(member);
    data.powerBtn->SetActive(captain && member);
    data.joinBtn->SetActive(!first && !member);
    data.createBtn->SetActive(first && !member);
    data.quitBtn->SetActive(member && !captain);
    data.effectDetailBtn->SetActive(true);
    // The same condition that shows powerBtn, so the trait strip narrows exactly when that button
    // is there.
    data.buffRect->SetWidth(captain && member ? NarrowTraits : WideTraits);
}

void TeamInfoWindow::SetCountDown() {
    if (IsFirstCreate() || !Manager<TeamManager>().IsBtnInCD()) {
        data.countDownObj->SetActive(false);
        return;
    }
    data.countDownObj->SetActive(true);
    UIUtils::SetCountDownTimeWithEnd(data.countDown, Manager<TeamManager>().CoolDownEnd(),
                                     {this, [this] { data.countDownObj->SetActive(false); }});
}

// Tells the lord as well as answering the caller, so call it once per click and before any chooser
// or question opens.
bool TeamInfoWindow::RefusedWhileMarching() const {
    if (IsArmyWorking()) {
        Tip(Texts::OpsMarching);
        return true;
    }
    return false;
}

void TeamInfoWindow::CreateTeam() {
    UIUtils::OpenArmyChooser({this,
                              [this](int armyId) {
                                  // The window becomes the team's once its record comes.
                                  Manager<TeamManager>().CreateTeam(sceneType, sceneTypeSub, armyId,
                                                                    targetId, x, y, 0);
                              }},
                             {}, true, true);
}

void TeamInfoWindow::JoinTeam() {
    if (RefusedWhileMarching()) {
        return;
    }
    UIUtils::OpenArmyChooser({this, [this](int armyId) { Join(armyId); }}, {}, true, true);
}

Task<> TeamInfoWindow::Join(int armyId) {
    // Read when the army has been picked, not when the chooser opened, so it names the team on
    // display now. The Ref keeps the record alive for the second request even if an update
    // replaces teamData.
    const Ref<wire::TeamListInfo> base = teamData ? teamData->baseInfo : nullptr;
    if (!base) {
        co_return;
    }
    if (!co_await Manager<TeamManager>().JoinTeam(armyId, base->playerId, base->armyId,
                                                  base->teamId)) {
        // The team may have changed: its record redraws the window.
        co_await Manager<TeamManager>().GetTeamInfo(base->teamId);
    }
}

void TeamInfoWindow::SetTeam() {
    if (RefusedWhileMarching()) {
        return;
    }
    UIUtils::OpenArmyChooser({this, [this](int armyId) { ChangeArmy(armyId); }},
                             Localized(Texts::TeamChangeArmy), false, true);
}

Task<> TeamInfoWindow::ChangeArmy(int armyId) {
    const Ref<wire::TeamListInfo> base = teamData ? teamData->baseInfo : nullptr;
    if (!base) {
        co_return;
    }
    // Asked again after the choice, because the record can change while the chooser is open: a
    // lord who no longer has an army in the team joins anew.
    if (HasTeam()) {
        co_await Manager<TeamManager>().RefreshTeam(base->teamId);
    } else {
        co_await Join(armyId);
    }
}

Task<> TeamInfoWindow::QuitTeam() {
    if (RefusedWhileMarching() || !teamData || !teamData->baseInfo) {
        co_return;
    }
    const std::int64_t teamId = teamData->baseInfo->teamId;
    const Handle<TeamInfoWindow> self = this;
    // With one or two members the lord is asked first; with three he leaves without a question.
    // The count is tested first, so no dialog opens for a larger team.
    if (MemberCount() <= 2 && !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TeamAskQuit))) {
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Looked up after the question, since an update may have replaced the record meanwhile; a lord
    // no longer listed has nothing to quit. Members may be read here because the handle was
    // checked just before.
    const Ref<wire::TeamUnitInfo> entry = SelfEntry();
    if (!entry) {
        co_return;
    }
    if (co_await Manager<TeamManager>().QuitTeam(teamId,
                                                 entry->armyInfo ? entry->armyInfo->teamId : 0) &&
        self) {
        self->FinishWindow();
    }
}

Task<> TeamInfoWindow::CancelTeam() {
    if (RefusedWhileMarching() || !teamData || !teamData->baseInfo) {
        co_return;
    }
    const std::int64_t teamId = teamData->baseInfo->teamId;
    const Handle<TeamInfoWindow> self = this;
    // Asked whatever the team's size, unlike quitting. The team id was copied before, so the
    // answer applies to the team on display when the lord clicked.
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::TeamAskCancel))) {
        co_return;
    }
    if (co_await Manager<TeamManager>().CancelTeam(teamId) && self) {
        self->FinishWindow();
    }
}

Task<> TeamInfoWindow::StartTeam() {
    if (RefusedWhileMarching() || !teamData || !teamData->baseInfo) {
        co_return;
    }
    if (IsEnd()) {
        Tip(Texts::TeamTargetDead);
        co_return;
    }
    // Holds the record through the question and the request, so the started team and the map
    // position stay those of the click. The code after the waits uses no member of the window and
    // needs no handle.
    const Ref<wire::TeamListInfo> base = teamData->baseInfo;
    if (MemberCount() <= 2 &&
        !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::OpsBossSmallTeam))) {
        co_return;
    }
    if (co_await Manager<TeamManager>().StartTeam(base->teamId)) {
        const wire::TeamUnitHallInfo att = base->att ? *base->att : wire::TeamUnitHallInfo{};
        co_await UIUtils::EnterWorldMapAt(att.posx, att.posy, true);
    }
}

// Opens the setting window on the present limit, or 0 without a team. The new value comes back
// through the callback to ApplyPower, which checks the team again because time has passed.
void TeamInfoWindow::SetPower() {
    const std::int64_t limit = teamData && teamData->baseInfo ? teamData->baseInfo->powerLimit : 0;
    if (const auto window = UIManager::Instance().OpenWindow<TeamSettingWindow>(PopUp)) {
        window->ShowData(limit, {this, [this](std::int64_t value) { ApplyPower(value); }});
    }
}

Task<> TeamInfoWindow::ApplyPower(std::int64_t value) {
    if (!teamData || !teamData->baseInfo) {
        co_return;
    }
    if (co_await Manager<TeamManager>().SetPower(teamData->baseInfo->teamId, value)) {
        // The setting window is looked up again after the request, as the lord may have closed it.
        // If the request fails it stays open with no tip from here.
        if (const Handle<TeamSettingWindow> setting =
                UIManager::Instance().FindWindow<TeamSettingWindow>()) {
            setting->FinishWindow();
        }
        Tip(Texts::SettingsSaved);
    }
}

// Neither tests nor starts the cooldown that ShareGang keeps. A boss missing from the table is
// sent with name id 0.
void TeamInfoWindow::ShareWorld() {
    if (!teamData || !teamData->baseInfo) {
        return;
    }
    const Ref<wire::TeamListInfo> base = teamData->baseInfo;
    const Ref<MonsterModelDefine> boss = ToMonsterDefine.Find(base->tarModel);
    ChatShares::JoinTeamHref(base->teamId, boss ? boss->nameId : 0, base->powerLimit,
                             wire::ChatChanel::WorldChanel);
}

void TeamInfoWindow::ShareGang() {
    if (!teamData || !teamData->baseInfo) {
        return;
    }
    if (IsChatBtnCD()) {
        Tip(Texts::GangShieldCoolingButton);
        return;
    }
    // Must come before SetCountDown, which hides the counter unless the manager reports a running
    // cooldown.
    Manager<TeamManager>().SetTime();
    SetCountDown();
    const Ref<wire::TeamListInfo> base = teamData->baseInfo;
    const Ref<MonsterModelDefine> boss = ToMonsterDefine.Find(base->tarModel);
    ChatShares::JoinTeamHref(base->teamId, boss ? boss->nameId : 0, base->powerLimit,
                             wire::ChatChanel::GangChanel);
}

// Passes the hero ids rather than the traits in texin; in create mode the list is empty.
void TeamInfoWindow::EffectDetail() { UIUtils::OpenTeamBuffWindow(armys, false, true, true); }

}  // namespace r47
