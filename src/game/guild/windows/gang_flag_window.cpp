/*
 * Shows two windows about a guild's castle: a panel that pages through the castle's levels and
 * starts its actions, and a list of the armies standing in it. Each opens through a coroutine that
 * first awaits GangManager's answer and creates no window without one. Later answers reach the
 * open window through the listeners set on enabling, and take the same drawing path, which keeps
 * the answer in flagData and combines it with a row of the castle table. In the panel, ShowData
 * must store the answer before InitData runs, since the shield and experience steps read flagData
 * untested.
 */
#include "game/guild/windows/gang_flag_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/city/my_city_res_view.h"
#include "game/common/faces/army.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/guild.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "net/wire/common.h"
#include "net/wire/worldmap.h"
#include "texts/guild.h"
#include "texts/items.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/text_effects.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/messages.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GangFlagBuffItem, UIGridItemBase, Fields(text));
using GangFlagWindowData = GangFlagWindow::TransformData;
R47_RECORD(GangFlagWindowData,
           Fields(flag, TitleTxt, timeTitleTxt, timeTxt, btnTxt, timeObj, openBtn, descTxt, leftBtn,
                  rightBtn, expSlider, expBtn, expTimeObj, expTime, defenceSlider, defenceRecover,
                  location, locationBtn, locChangeBtn, buffArea, buffGrid, createBtn, rightObj,
                  noObj, gangFund, noPosition, moveBtn),
           Optional(rightTitleTxt));
R47_COMPONENT(GangFlagWindow, WindowBase, Fields(data), Methods(CloseBtn));
using GangFlagTeamItemData = GangFlagTeamItem::TransformData;
R47_RECORD(GangFlagTeamItemData, Fields(head, nameTxt, teamName, power, callBtn, detailBtn));
R47_COMPONENT(GangFlagTeamItem, UIGridItemBase, Fields(data));
using GangFlagTeamWindowData = GangFlagTeamWindow::TransformData;
R47_RECORD(GangFlagTeamWindowData,
           Fields(flag, TitleTxt, joinBtn, defenceSlider, teamCount, teamGrid, noTeamObj, descTxt));
R47_COMPONENT(GangFlagTeamWindow, WindowBase, Fields(data), Methods(CloseBtn));

namespace {

using namespace TabtoyLoaderExtension;

constexpr int CastleInfoTip = 22001;
constexpr int CastleArmiesTip = 22002;
// This and the next are question templates: FormatAll puts two numbers from the castle's row into
// each before the player is asked.
constexpr int DonateQuestion = 20302;
constexpr int ShieldQuestion = 20303;

// An id without a row gives an empty string, so the label goes blank.
std::string TipText(int id) {
    const Ref<TipMsgDefine> row = ToTipDefine.Find(id);
    return row ? Localized(row->contentId) : std::string();
}

// Milliseconds on the client's clock. The panel's end times are compared with it directly, so they
// have to be in the same unit.
std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

// Null both when there is no active info and for a duty below 1; callers treat either as holding
// no right.
Ref<GangDutyDefine> MyDuty() {
    const Ref<wire::SC_GangActiveInfo>& active = Manager<GangManager>().activeInfo;
    return active && active->duty >= 1 ? GangManager::DutyRights(active->duty) : nullptr;
}

void Tip(const std::string& text) { UIUtils::SimpleTips(text, 0.6F, 1.2F); }

// A missing row clears the picture, so that the icon of another level does not stay.
void SetIcon(const Handle<Image>& image, const Ref<GangCastleDefine>& row) {
    image->SetSprite(row ? AC_UI::GetAssetFromUI<Sprite>(row->icon) : nullptr);
}

// Base() returns a reference to this and the armies window binds one, so it needs static storage;
// a local would leave them dangling.
const wire::GangCantleBase NoCastle{};

}  // namespace

// For a castle at level 3 with 40 of its own, page 2 gives that page's full value, page 3 gives 40
// and page 4 gives 0.
int GangCastleBarValue(int pageLevel, int castleLevel, int full, int own) {
    if (pageLevel < castleLevel) {
        return full;
    }
    return pageLevel == castleLevel ? own : 0;
}

// Goes from the buff's row by its first additive id to that additive's description; further ids
// are not read. A missing row at either step, or an empty id list, ends in a blank text and false,
// on which SetBuffCount hides the cell.
bool GangFlagBuffItem::ShowData(int buffId) {
    const Ref<CommonBuffDefine> buff = ToCommonBuffDefines.Find(buffId);
    const Ref<AdditiveDefine> additive =
        buff && !buff->addid.IsEmpty() ? ToAdditiveDefine.Find(buff->addid[0]) : nullptr;
    const std::string shown = additive ? UIUtils::GetAdditiveDes(additive) : std::string();
    text->SetText(shown);
    return !IsBlank(shown);
}

// The castle panel.

Task<> UIUtils::OpenGangFlagWindow(std::int64_t gangId, bool tipWhenRefused) {
    return GangFlagWindow::Open(gangId, tipWhenRefused);
}

Task<> UIUtils::OpenGangFlagTeamWindow(Action<int> march) {
    return GangFlagTeamWindow::Open(std::move(march));
}

// The guild's id, and 1 when a refusal is to be tipped.
R47_JUMP("OpenGangFlagWindow", [](const JumpArgs& args) {
    // A missing id is told apart from an id of 0, which asks for the player's own castle and is
    // let through.
    if (!args.Long(0)) {
        Log::Warning("The castle's panel names no guild: \"{0}\"", args.Text(0));
        return;
    }
    UIUtils::OpenGangFlagWindow(*args.Long(0), args.Int(1) == 1);
});
// As the record what sends the army chosen, by its id.
R47_JUMP("OpenGangFlagTeamWindow", [](const JumpArgs& args) {
    // The record's type is tested before As reads it; without the action, Join would have nothing
    // to hand the chosen team to.
    if (!args.record.Is<Action<int>>()) {
        Log::Warning("The castle's defenders were asked for with nothing to send them");
        return;
    }
    UIUtils::OpenGangFlagTeamWindow(args.record.As<Action<int>>());
});

// The window is created only once the answer is there, so the player does not look at an unfilled
// panel while waiting.
Task<> GangFlagWindow::Open(std::int64_t gangId, bool tipWhenRefused) {
    const Ref<wire::SC_GangCastlePanel> panel =
        co_await Manager<GangManager>().GetGangFlagPanel(gangId);
    if (!panel) {
        if (tipWhenRefused) {
            Tip(Localized(Texts::OperationFailed));
        }
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangFlagWindow>()) {
        window->ShowData(panel);
    }
}

void GangFlagWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        // A later panel goes through ShowData as the first one did, so it also takes the player
        // back to the page of the castle's own level.
        Listen(gang->OnGangFlagPanelChange, &GangFlagWindow::ShowData);
    }
    const Handle<Object> owner = WhileEnabled();
    data.leftBtn->onClick.Add(owner, [this] { LeftClick(); });
    data.rightBtn->onClick.Add(owner, [this] { RightClick(); });
    data.expBtn->onClick.Add(owner, [this] { AddExp(); });
    data.openBtn->onClick.Add(owner, [this] { OpenShield(); });
    data.locationBtn->onClick.Add(owner, [this] { ToWorld(); });
    data.createBtn->onClick.Add(owner, [this] { CreateCastle(); });
    data.locChangeBtn->onClick.Add(owner, [this] { ChangeCastleLoc(); });
    // Placing a castle that has no position runs the same check and marker as building one.
    data.moveBtn->onClick.Add(owner, [this] { CreateCastle(); });
}

// The reference lasts only as long as flagData holds the same panel, so do not keep it across a
// ShowData.
const wire::GangCantleBase& GangFlagWindow::Base() const {
    // A panel without its castle is a guild without one.
    return flagData && flagData->base ? *flagData->base : NoCastle;
}

// A null panel leaves the window as it was.
void GangFlagWindow::ShowData(const Ref<wire::SC_GangCastlePanel>& shown) {
    if (!shown) {
        return;
    }
    flagData = shown;
    // Pages count from 0 and levels from 1: a castle at level 3 opens on index 2, and a guild
    // without a castle gives -1.
    currentIndex = Base().level - 1;
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    // A guild id of 0, as in the empty base, counts as the player's own, which lets the build
    // button appear for a guild without a castle.
    isSelf = Base().gangId == 0 || (profile && Base().gangId == profile->gangId);
    InitData();
}

// Redraws the whole panel for the page in currentIndex. ShowData and both paging buttons end here,
// so whatever depends on the page has to be set on each run, hidden parts included.
void GangFlagWindow::InitData() {
    const wire::GangCantleBase& base = Base();
    maxIndex = TabtoyLoader::Config().GangCastle.Count() - 1;
    const bool create = base.level < 1;
    // A level past the table shows as the highest that it has.
    flagDefine = ToGangCastleDefine.Find(std::clamp(currentIndex + 1, 0, std::max(0, maxIndex)));
    // This clamp has to follow the lookup above. Without a castle the index is still -1 there and
    // asks for level 0; clamped first, it would be 0 and ask for level 1.
    currentIndex = std::clamp(currentIndex, 0, std::max(0, maxIndex));
    const int pageLevel = flagDefine ? flagDefine->level : 0;
    // True only on the page of the castle's own level. The shield and experience controls depend
    // on it, because their times and costs belong to that level.
    current = flagDefine && pageLevel == base.level;
    data.rightObj->SetActive(!create);
    data.noObj->SetActive(create);
    data.createBtn->node()->SetActive(create && isSelf);
    data.gangFund->node()->SetActive(isSelf);
    data.leftBtn->node()->SetActive(!create && isSelf && currentIndex >= 1);
    // With 11 rows maxIndex is 10 and the highest level looked up is 10, which is index 9; the
    // button therefore goes once the index reaches maxIndex - 1.
    data.rightBtn->node()->SetActive(!create && isSelf && currentIndex < maxIndex - 1);
    const Ref<GangDutyDefine> duty = GangManager::DutyRights(Manager<GangManager>().GetGangDuty());
    data.locChangeBtn->node()->SetActive(isSelf && duty && duty->twonFlagBuil == 1);
    SetIcon(data.flag, flagDefine);
    data.TitleTxt->SetText(pageLevel < 1 ? Localized(Texts::GangCastleNone)
                                         : Localized(Texts::GangCastleLevel, pageLevel));
    SetBtn();
    SetExp();
    const int defence = flagDefine ? flagDefine->defence : 0;
    data.defenceSlider->SetData(GangCastleBarValue(pageLevel, base.level, defence, base.defence),
                                defence);
    data.defenceRecover->SetText(ToString(flagDefine ? flagDefine->defRecover : 0));
    data.buffArea->SetText(ToString(flagDefine ? flagDefine->area : 0));
    data.location->SetText(UIUtils::GetPositionWithUnderLine(base.posX, base.posY, true));
    SetBuffCount();
    data.descTxt->SetText(TipText(CastleInfoTip));
    // Has to stay after the visibility set above, because it overrides part of it.
    SetMoveFlag();
}

// Picks the shield's state from two end times, with the running shield tested first. At a time of
// 10000, a last time of 12000 means running; a last time of 9000 means cooling with a cooldown end
// of 15000, and ready with one of 10000.
void GangFlagWindow::SetBtn() {
    const bool shown = current && Base().level > 0 && isSelf;
    data.openBtn->node()->SetActive(shown);
    data.timeObj->SetActive(shown);
    // On other pages and for other guilds' castles the controls were just hidden, so no countdown
    // is started for them.
    if (!current || !isSelf) {
        return;
    }
    if (flagData->shieldLastTime - Now() > 0) {
        SetShieldRunning();
    } else if (flagData->shieldCdTime - Now() < 1) {
        SetShieldReady();
    } else {
        SetShieldCooling();
    }
}

// First of three states that follow one another without a new answer: the end of this countdown
// calls SetShieldCooling, and the end of that one calls SetShieldReady.
void GangFlagWindow::SetShieldRunning() {
    data.timeObj->SetActive(true);
    data.timeTitleTxt->SetText(Localized(Texts::GangShieldUp));
    data.btnTxt->SetText(Localized(Texts::GangShieldUpButton));
    if (const Handle<ButtonEffect> effect = data.openBtn->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(true, true);
    }
    UIUtils::SetCountDownTimeWithEnd(data.timeTxt, flagData->shieldLastTime,
                                     {this, [this] { SetShieldCooling(); }});
}

// Reached from SetBtn or from the end of the running shield, so it sets every part itself and
// relies on nothing left by the state before.
void GangFlagWindow::SetShieldCooling() {
    data.timeObj->SetActive(true);
    data.timeTitleTxt->SetText(Localized(Texts::GangShieldCooling));
    data.btnTxt->SetText(Localized(Texts::GangShieldCoolingButton));
    if (const Handle<ButtonEffect> effect = data.openBtn->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(true, true);
    }
    UIUtils::SetCountDownTimeWithEnd(data.timeTxt, flagData->shieldCdTime,
                                     {this, [this] { SetShieldReady(); }});
}

// Ends the chain: there is no time to show, and the button effect is set back from what the other
// two states gave it.
void GangFlagWindow::SetShieldReady() {
    data.timeObj->SetActive(false);
    data.btnTxt->SetText(Localized(Texts::GangShieldReady));
    if (const Handle<ButtonEffect> effect = data.openBtn->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(false, false);
    }
}

void GangFlagWindow::SetExp() {
    const wire::GangCantleBase& base = Base();
    const bool running = flagData->expAddTime - Now() > 0;
    const int full = flagDefine ? flagDefine->exp : 0;
    const int pageLevel = flagDefine ? flagDefine->level : 0;
    // Another guild's castle shows 0 experience on each page, while its defence bar still shows
    // real values.
    data.expSlider->SetData(isSelf ? GangCastleBarValue(pageLevel, base.level, full, base.exp) : 0,
                            full);
    // The donate button and the waiting time exclude each other, and on other pages or other
    // guilds' castles both are hidden.
    data.expBtn->node()->SetActive(current && isSelf && !running);
    data.expTimeObj->SetActive(current && isSelf && running);
    if (current && isSelf && running) {
        SetExpTime(flagData->expAddTime);
    }
}

void GangFlagWindow::SetExpTime(std::int64_t end) {
    // Reads current when it runs, not when the countdown starts. If the player has paged to
    // another level by then, the button stays hidden there.
    const auto ended = [this] {
        data.expBtn->node()->SetActive(current);
        data.expTimeObj->SetActive(false);
    };
    // SetExp compared the time with an earlier reading of the clock, so the end may have come in
    // between.
    if (Now() >= end) {
        ended();
        return;
    }
    data.expBtn->node()->SetActive(false);
    data.expTimeObj->SetActive(true);
    // The lambda keeps its own copy of ended, since the local is gone when the countdown finishes.
    // It then asks for the player's own castle again, as the donation time is over.
    UIUtils::SetCountDownTimeWithEnd(data.expTime, end,
                                     {this, [ended] {
                                          ended();
                                          Manager<GangManager>().GetGangFlagPanel(0);
                                      }});
}

// The row holds the buffs as comma-separated ids; "12,,15" makes two cells, for 12 and 15. The
// list is captured by value so that cells can still be filled after this method has returned.
void GangFlagWindow::SetBuffCount() {
    const List<std::string> buffs =
        flagDefine ? SplitNonEmpty(flagDefine->buff, ',') : List<std::string>();
    data.buffGrid->SetCount(buffs.Count(), {this, [buffs](Handle<UIGridItemBase> cell, int i) {
                                                const Handle<GangFlagBuffItem> buff =
                                                    cell.As<GangFlagBuffItem>();
                                                // Text that is no number becomes id 0 and goes
                                                // through the same lookup; if that finds nothing to
                                                // show, the cell is hidden.
                                                const int id = TryParseInt(buffs[i]).value_or(0);
                                                cell->node()->SetActive(buff && buff->ShowData(id));
                                            }});
}

// A castle with a level but at position 0,0 has been built and has no place on the map. Both the
// level panel and the no-castle panel are then hidden in favour of the placing button; in all
// other cases the choice made by InitData stands.
void GangFlagWindow::SetMoveFlag() {
    const wire::GangCantleBase& base = Base();
    const bool move = base.posX == 0 && base.posY == 0 && base.level > 0;
    if (move) {
        data.rightObj->SetActive(false);
        data.noObj->SetActive(false);
        data.createBtn->node()->SetActive(false);
    }
    data.moveBtn->node()->SetActive(move);
    data.noPosition->SetActive(move);
}

void GangFlagWindow::LeftClick() {
    currentIndex = std::max(0, currentIndex - 1);
    InitData();
}

void GangFlagWindow::RightClick() {
    // InitData looks the row up from this index, so the index moves first and the redraw follows.
    currentIndex = std::min(currentIndex + 1, maxIndex);
    InitData();
}

void GangFlagWindow::ToWorld() { UIUtils::EnterWorldMap(Base().posX, Base().posY, true); }

// The button shows only on the castle's own level, so flagDefine is that level's row and the
// question names its fund cost and experience gain. The donation is sent only from the answer's
// callback.
void GangFlagWindow::AddExp() {
    if (!flagDefine) {
        return;
    }
    UIUtils::MsgWindowAsk(
        FormatAll(TipText(DonateQuestion),
                  List<std::string>{ToString(flagDefine->upLvFund), ToString(flagDefine->expOnce)}
                      .Span()),
        {this, [] { Manager<GangManager>().AddFlagExp(); }});
}

// The right is tested on the click, since SetBtn shows the button to members without it too; they
// get a tip instead of the question.
void GangFlagWindow::OpenShield() {
    const Ref<GangDutyDefine> duty = MyDuty();
    if (!duty || duty->twonFlagPro < 1) {
        Tip(Localized(Texts::GangCastleNoRight));
        return;
    }
    if (!flagDefine) {
        return;
    }
    UIUtils::MsgWindowAsk(
        FormatAll(TipText(ShieldQuestion),
                  List<std::string>{ToString(flagDefine->proContinue), ToString(flagDefine->proCd)}
                      .Span()),
        {this, [] { Manager<GangManager>().OpenShield(); }});
}

// Serves both the build and the placing button. Neither is hidden for a missing right, so it is
// tested here.
void GangFlagWindow::CreateCastle() {
    const Ref<GangDutyDefine> duty = MyDuty();
    if (!duty || duty->twonFlagBuil < 1) {
        Tip(Localized(Texts::GangCastleNoRight));
        return;
    }
    UIUtils::OpenCastleMarker(false);
}

// Tests no right here, because InitData shows its button only to a duty whose twonFlagBuil is 1.
void GangFlagWindow::ChangeCastleLoc() { UIUtils::OpenCastleMarker(true); }

// The stationed armies.

void GangFlagTeamItem::OnEnable() {
    UIGridItemBase::OnEnable();
    data.callBtn->onClick.Add(WhileEnabled(), [this] { CallBack(); });
    data.detailBtn->onClick.Add(WhileEnabled(), [this] { ShowDetail(); });
}

// The army is stored before the null test, so a cell given none keeps its old picture but its
// buttons no longer act on the army shown before.
void GangFlagTeamItem::ShowData(const Ref<wire::OtherArmyInfo>& army) {
    armyData = army;
    if (!army) {
        return;
    }
    data.head->SetSprite(AC_UI::GetAssetFromUI<Sprite>(army->head));
    // The name is a player's text, so markup in it is to appear as typed and not be applied.
    data.nameTxt->SetRichText(false);
    data.nameTxt->SetText(army->name);
    // The team is named after the hero of its first group. With no team, no group or an unknown
    // hero, the name part is left empty.
    const Ref<wire::GroupInfo> first =
        army->armyInfoOne ? army->armyInfoOne->armyInfo.GetOr(0) : nullptr;
    const Ref<HeroDefine> hero = first ? ToHeroDefine.Find(first->heroId) : nullptr;
    data.teamName->SetText(Localized(Texts::GangCastleTeam, hero ? Localized(hero->nameId) : ""));
    data.power->SetText(ToString(army->power));
    const Ref<wire::PlayerData> profile = Manager<PlayerManager>().mPlayerData();
    // Only the owner of an army can call it back, so other members' rows hide the button.
    data.callBtn->node()->SetActive(profile && army->playerId == profile->id);
}

void GangFlagTeamItem::CallBack() {
    if (armyData && armyData->armyInfoOne) {
        UIUtils::SendArmyRecall(wire::CS_ArmyRecall{.armyId = armyData->armyInfoOne->teamId});
    }
}

void GangFlagTeamItem::ShowDetail() {
    if (!armyData || !armyData->armyInfoOne) {
        Log::Error(LogText(Texts::GangCastleNoTeam));
        return;
    }
    Manager<DrillGroundManager>().ShowOtherArmy(armyData, true, false, false);
}

// The action is taken by value, so it lives in the coroutine while the answer is awaited.
Task<> GangFlagTeamWindow::Open(Action<int> march) {
    const Ref<wire::SC_GangCastleArmys> armies = co_await Manager<GangManager>().GetCastleArmy();
    if (!armies) {
        Tip(Localized(Texts::OperationFailed));
        co_return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangFlagTeamWindow>()) {
        window->ShowData(armies, march);
    }
}

void GangFlagTeamWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangCastleArmyChange, &GangFlagTeamWindow::InitData);
    }
    data.joinBtn->onClick.Add(WhileEnabled(), [this] { Join(); });
}

// Only the opening call brings the action for a chosen team. Later changes go straight to InitData
// and leave OnClick as it is.
void GangFlagTeamWindow::ShowData(const Ref<wire::SC_GangCastleArmys>& shown, Action<int> onClick) {
    // Compares the references, not their contents: the very same answer is not drawn twice.
    if (!shown || shown == flagData) {
        return;
    }
    OnClick = std::move(onClick);
    InitData(shown);
}

void GangFlagTeamWindow::InitData(const Ref<wire::SC_GangCastleArmys>& shown) {
    if (!shown) {
        return;
    }
    flagData = shown;
    // Both branches are existing objects, so this binds without a copy; flagData, set just before,
    // keeps the castle alive.
    const wire::GangCantleBase& base = shown->base ? *shown->base : NoCastle;
    flagDefine = ToGangCastleDefine.Find(base.level);
    SetIcon(data.flag, flagDefine);
    data.TitleTxt->SetText(Localized(Texts::GangCastleLevel, flagDefine ? flagDefine->level : 0));
    // This window has no pages, so the castle's own defence is set against the full value of its
    // level, without GangCastleBarValue.
    data.defenceSlider->SetData(base.defence, flagDefine ? flagDefine->defence : 0);
    // The cell callback captures this list by value, so each row index still matches the count
    // given here if flagData changes later.
    const List<Ref<wire::OtherArmyInfo>> armies = shown->armys;
    data.teamCount->SetText(ToString(armies.Count()));
    data.teamGrid->SetCount(armies.Count(), {this, [armies](Handle<UIGridItemBase> cell, int i) {
                                                 const Handle<GangFlagTeamItem> row =
                                                     cell.As<GangFlagTeamItem>();
                                                 cell->node()->SetActive(row != nullptr);
                                                 if (row) {
                                                     row->ShowData(armies[i]);
                                                 }
                                             }});
    data.noTeamObj->SetActive(armies.IsEmpty());
    data.descTxt->SetText(TipText(CastleArmiesTip));
}

// The team's id arrives in the callback after the player has chosen, and goes on to the action
// given on opening; without an action the choice has no effect.
void GangFlagTeamWindow::Join() {
    UIUtils::OpenArmyChooser({this,
                              [this](int teamId) {
                                  if (OnClick) {
                                      OnClick(teamId);
                                  }
                              }},
                             Localized(Texts::GangCastleMarch), true, true);
}

}  // namespace r47
