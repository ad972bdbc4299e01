/*
 * Fills the battle report panels from a mail and its attached fight record.
 * BattleReportWindow::ShowData lets the base class take the mail, gets the record, closes the
 * window if there is none, and otherwise runs the Set steps in turn. SetGroups makes one
 * BattleMailGroupItem for each engagement, which in turn fills a grid of squares and an effect
 * block for each side. MassReportWindow takes its figures from massInfo and reuses the shared
 * steps, but has no two sides to find.
 */
#include "game/mail/reports/battle_report_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/table_lookups.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/faces/battle.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "game/mail/windows/mail_window.h"
#include "game/mail/windows/normal_mail_window.h"
#include "net/wire/player.h"
#include "texts/heroes.h"
#include "texts/mail.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(BattleMailEffectDescItem, UIGridItemBase, Fields(desc));
R47_COMPONENT(BattleMailEffectItem, Component,
              Fields(relationTitle, relationGrid, texinTitle, texinGrid, formationTitle,
                     formationGrid));
R47_COMPONENT(BattleMailTeamItem, UIGridItemBase,
              Fields(headIconImg, nameTxt, lvTxt, loyalty, exp, soldierName, soldierCount,
                     hurtSoldier, diedSoldier, lastSoldier),
              Optional(headBgImg, bgObj));
R47_COMPONENT(BattleMailGroupItem, UIGridItemBase,
              Fields(titleTxt, selfNameTxt, targetNameTxt, replayBtn, selfTeamGrid, targetTeamGrid,
                     foldSelect, foldBtn, selfEffect, enemyEffect),
              Optional(titleSelf, titleTarget));
using BattleReportWindowData = BattleReportWindow::TransformData;
R47_RECORD(BattleReportWindowData,
           Fields(fightCordLbl, timeLbl, fightPosName, soldierNum, soldierLast, soldierHurtChange,
                  soldierHurt, soldierDied, targetCountTxt, targetDiedCountTxt, catchTxt,
                  becatchTxt, wallDefenceTxt, contentTxt, itemTitle, gridCount, groupGrid),
           Optional(fightCordBtn, arrowTrans, selfHeadItem, targetHeadItem, massIcon, massName,
                    selfTeamCount, tarTeamCount, itemBlock, bottomBtnsObjs, sidesObj));
R47_COMPONENT(BattleReportWindow, MailBaseWindow, Fields(data));
R47_COMPONENT(MassReportWindow, BattleReportWindow, Optional(selfMark, tarMark));

namespace {

using enum wire::SpecialMailType;

constexpr std::string_view Unknown = "(?\?\?,?\?\?)";

std::string Number(auto value) { return Format("{0}", value); }

// Keeps the order of first appearance and skips null squares: heroes 7, 3, 7 give 7, 3.
List<int> DistinctHeroes(const List<Ref<wire::SquareFightInfo>>& squares) {
    List<int> heroes;
    for (const Ref<wire::SquareFightInfo>& square : squares) {
        if (square && !heroes.Contains(square->heroConfigId)) {
            heroes.Add(square->heroConfigId);
        }
    }
    return heroes;
}

void ShowNode(const Handle<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

}  // namespace

// The effects of a side.

void BattleMailEffectDescItem::ShowData(const Any& value) {
    desc->SetText(value.Is<std::string>() ? value.As<std::string>() : std::string());
}

void BattleMailEffectItem::ShowKind(const Handle<Node>& title, const Handle<UIGridCount>& grid,
                                    const List<std::string>& texts) {
    // A kind with no texts loses its heading along with its grid. The count is still set, so the
    // grid is told of the empty list too.
    title->SetActive(!texts.IsEmpty());
    grid->SetActive(!texts.IsEmpty());
    grid->SetCount(AC_UI::Items::BattleMailEffectDescItem, texts);
}

void BattleMailEffectItem::ShowData(List<int> ownHeroes, List<int> otherHeroes,
                                    List<int> formationIds) {
    selfs = std::move(ownHeroes);
    enemys = std::move(otherHeroes);
    formations = std::move(formationIds);
    // Bonds are worked out from the heroes of both sides, traits from this side's heroes alone.
    ShowKind(relationTitle, relationGrid, UIUtils::GetHeroRelationDesc(selfs, enemys));
    ShowKind(texinTitle, texinGrid, UIUtils::GetValidTeXinDescByArmyIDs(selfs));
    List<std::string> formationTexts;
    for (const int id : formations) {
        // An id without a table row is left out; if none is found, the formation heading is hidden
        // as well.
        if (const Ref<FomationDefine> row = TabtoyLoaderExtension::FormationById.Find(id)) {
            formationTexts.Add(Localized(row->desId));
        }
    }
    ShowKind(formationTitle, formationGrid, formationTexts);
}

// A square.

void BattleMailTeamItem::ShowData(const Any& value) {
    // A value of another type leaves teamInfo null, and the method returns before it changes a
    // label.
    teamInfo =
        value.Is<Ref<wire::SquareFightInfo>>() ? value.As<Ref<wire::SquareFightInfo>>() : nullptr;
    if (!teamInfo) {
        return;
    }
    const Ref<SoldierDefine> soldier =
        TabtoyLoaderExtension::ToSoldierDefine.Find(teamInfo->sqoConfigId);
    // Troops that no hero leads, as a monster's beasts, stand under their own head and name.
    if (teamInfo->heroConfigId == 0 && soldier) {
        HeroHead::ShowNamed(headBgImg, headIconImg, soldier->headIcon, 1);
        nameTxt->SetText(Localized(soldier->nameId));
        lvTxt->SetText("");
    } else {
        const Ref<HeroDefine> hero =
            TabtoyLoaderExtension::ToHeroDefine.Find(teamInfo->heroConfigId);
        HeroHead::ShowOrEmpty(headBgImg, headIconImg, hero);
        nameTxt->SetText(hero ? Localized(hero->nameId) : std::string("???"));
        lvTxt->SetText(Localized(Texts::HeroLevelLine, teamInfo->heroLv));
    }
    // Zero loyalty counts as a gain and shows as a green "+0"; -3 brings its own minus sign and is
    // red. Experience differs: its plus appears only above zero, so zero is a bare "0".
    const bool gained = teamInfo->addLoyalty >= 0;
    loyalty->SetText(Format("{0}{1}", gained ? "+" : "", teamInfo->addLoyalty));
    loyalty->SetColor(gained ? ColorUtils::GREEN : ColorUtils::RED);
    exp->SetText(Format("{0}{1}", teamInfo->addExp > 0 ? "+" : "", teamInfo->addExp));
    soldierName->SetText(soldier ? Localized(soldier->nameId) : std::string("???"));
    soldierCount->SetText(Number(teamInfo->allSold));
    hurtSoldier->SetText(Number(teamInfo->hurtSold));
    diedSoldier->SetText(Number(teamInfo->dieSold));
    lastSoldier->SetText(Number(teamInfo->soldNum));
}

void BattleMailTeamItem::SetBgObj(bool shown) { ShowNode(bgObj, shown); }

// An engagement.

void BattleMailGroupItem::OnEnable() {
    replayBtn->onClick.Add(WhileEnabled(), [this] { Replay(); });
    foldBtn->onClick.Add(WhileEnabled(), [this] { Fold(); });
}

void BattleMailGroupItem::ShowData(const Any& value) {
    armyInfo =
        value.Is<Ref<wire::ArmyFightInfo>>() ? value.As<Ref<wire::ArmyFightInfo>>() : nullptr;
    if (!armyInfo) {
        return;
    }
    // The index counts from 0, so the first engagement is titled with 1.
    titleTxt->SetText(Localized(Texts::MailEngagement, index + 1));
    // Fills one side, its name and its squares, and is run once for each. The grid's cells exist
    // only after SetCount, so the backgrounds are set afterwards, on rows 0, 2, 4 and so on, to
    // stripe the list.
    const auto army = [](const Handle<Label>& name, const std::string& text,
                         const Handle<UIGridCount>& grid,
                         const List<Ref<wire::SquareFightInfo>>& squares) {
        name->SetText(text);
        grid->SetCount(AC_UI::Items::BattleMailTeamItem, squares);
        for (int i = 0; i < grid->ItemUsed.Count(); ++i) {
            if (const Handle<BattleMailTeamItem> square =
                    grid->ItemUsed[i]->GetComponent<BattleMailTeamItem>()) {
                square->SetBgObj(i % 2 == 0);
            }
        }
    };
    army(selfNameTxt, armyInfo->oneName, selfTeamGrid, armyInfo->squareInfoOne);
    army(targetNameTxt, armyInfo->twoName, targetTeamGrid, armyInfo->squareInfoTwo);
    const List<int> own = DistinctHeroes(armyInfo->squareInfoOne);
    const List<int> other = DistinctHeroes(armyInfo->squareInfoTwo);
    // ShowData takes the heroes of the side being described first and their opponents second,
    // hence the swapped lists in the second call. A formation id of 0 or less becomes an empty
    // list, which hides the formation part.
    selfEffect->ShowData(
        own, other,
        armyInfo->oneFormationId > 0 ? List<int>{armyInfo->oneFormationId} : List<int>());
    enemyEffect->ShowData(
        other, own,
        armyInfo->twoFormationId > 0 ? List<int>{armyInfo->twoFormationId} : List<int>());
    // Set to the opposite of the wanted state, because Fold flips it at once: the first engagement
    // goes from true to false and opens, the others go from false to true and start collapsed.
    fold = index == 0;
    Fold();
}

// Flips the state, then brings the selector and the parts into line with it. ShowNode passes over
// the two side titles when the layout has none. The names and the engagement's title are not in
// the list, so folding leaves them alone.
void BattleMailGroupItem::Fold() {
    fold = !fold;
    foldSelect->Show(fold ? 2 : 1);
    for (const Handle<Node>& part :
         {titleSelf, titleTarget, selfTeamGrid->node(), targetTeamGrid->node(), selfEffect->node(),
          enemyEffect->node()}) {
        ShowNode(part, !fold);
    }
    // May be unset: SetGroups attaches it only after the grid has made the group.
    if (OnHeightChange) {
        OnHeightChange();
    }
}

// The server keeps the record under the engagement's name.
Task<> BattleMailGroupItem::Replay() {
    if (!armyInfo || armyInfo->fightLog.empty()) {
        co_return;
    }
    const Handle<MailBaseWindow> report = node()->GetComponentInParent<MailBaseWindow>();
    // The mail to come back to must be noted before playback starts, while this item and its
    // parent window are still at hand. Without a parent report, null is passed.
    MailWindow::ReturnHereAfterBattle(report ? report->mailData : nullptr);
    co_await UIUtils::PlayBattleRecord(armyInfo->fightLog);
    // If no gameplay scene is current once the wait is over, the noted return is dropped, so that
    // it can't take effect after some later battle. Nothing past the wait reads a member, so these
    // lines don't depend on the item still existing.
    if (!SceneDirector::Instance().IsInGameplayScene()) {
        MailWindow::ForgetReturn();
    }
}

// The panel.

std::string BattleReportWindow::Cord(int x, int y) {
    // One negative coordinate is enough to hide both: (-1, 20) gives the unknown text, while (12,
    // 0) is a real place and gives "(12,0)".
    return x < 0 || y < 0 ? std::string(Unknown) : Format("({0},{1})", x, y);
}

void BattleReportWindow::AddListener() {
    MailBaseWindow::AddListener();
    // FightCordBtn is virtual, so this binding reaches MassReportWindow's override in a rally's
    // report. RemoveListener must name the same button and method to undo it.
    BindClick(data.fightCordBtn, this, &BattleReportWindow::FightCordBtn, true);
}

void BattleReportWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.fightCordBtn, this, &BattleReportWindow::FightCordBtn, false);
}

void BattleReportWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                  bool show) {
    // Both arguments are moved into the base call, so everything below reads the members mailData
    // and specialMail instead.
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    specialMailData = specialMail ? MailUtils::GetFightRecord(*specialMail) : nullptr;
    // A report without its battle has nothing to show.
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    // Has to run before SetSides, which reads self and target. Both are cleared and found anew at
    // each call, so a window that is shown again keeps no side of the previous mail.
    FindSides();
    SetClaimState();
    SetTop(specialMailData->posx, specialMailData->posy);
    SetSides();
    SetTroops();
    const bool wallBreached =
        specialMail->type == static_cast<int>(FightWall) && specialMailData->hurtP > 0;
    SetInfo(specialMailData->fulu, specialMailData->beiFulu, specialMailData->wallValue,
            specialMailData->otherAllSold, wallBreached);
    SetItems();
    SetGroups(specialMailData->armyFightInfo);
    data.fightPosName->SetText(MailUtils::GetScenceTypeName(specialMailData->scType));
}

// Picks out the player's side by name; every other entry, a null one included, goes to target. If
// that leaves either place empty, as when the player is in neither side, the record's order
// decides. For sides A and B and a player C, both land in target and self stays null, so self
// becomes A and target B. With fewer than two entries a side can still be null, which SetSides
// allows for.
void BattleReportWindow::FindSides() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const std::string me =
        player && player->mPlayerData() ? player->mPlayerData()->name : std::string();
    self = nullptr;
    target = nullptr;
    for (const Ref<wire::FightObjectInfo>& side : specialMailData->infos) {
        (side && side->name == me ? self : target) = side;
    }
    if (!self || !target) {
        self = specialMailData->infos.GetOr(0);
        target = specialMailData->infos.GetOr(1);
    }
}

void BattleReportWindow::SetClaimState() {
    // True only for a mail that has something to receive and whose receive is still 0. The one
    // flag drives the button, the bottom bar and the button's state, which keeps them in
    // agreement.
    const bool gains = MailUtils::IsMailHasRecieveBtn(mailData) && mailData->receive == 0;
    if (recieveBtn) {
        recieveBtn->SetActive(gains);
    }
    ShowNode(data.bottomBtnsObjs, gains);
    SetRecieveBtnState(gains);
}

void BattleReportWindow::SetTop(int x, int y) {
    data.fightCordLbl->SetText(Cord(x, y));
    data.timeLbl->SetText(
        DateTimeUtils::ToMilliDateTimeStrFormat(mailData->time, "yy-MM-dd HH:mm"));
}

// A side that the report lacks shows question marks.
void BattleReportWindow::SetSides() {
    // A scale of -1 in x mirrors the arrow when the player's side attacked. A defender, or a
    // missing side, leaves it as drawn.
    if (data.arrowTrans) {
        data.arrowTrans->SetLocalScale(
            Vector3(self && self->attOrdef == attack ? -1.0F : 1.0F, 1.0F, 1.0F));
    }
    for (const auto& [row, side] :
         {std::pair{data.selfHeadItem, self}, {data.targetHeadItem, target}}) {
        // The head rows are optional in the layout, and a side can be null apart from that, so
        // each is tested separately. A missing side gets empty texts, is marked as having no place
        // by the last argument of SetCord, and doesn't count as a winner.
        if (!row) {
            continue;
        }
        row->SetData(side ? side->head : std::string(), side ? side->name : std::string(), "",
                     side ? Number(side->power) : std::string());
        row->SetCord(side ? side->x : 0, side ? side->y : 0, side != nullptr);
        row->SetHeadState(side && side->win);
    }
}

// A title of 0 stands for no heading and passes an empty string. The value is written even when
// the row is hidden.
void BattleReportWindow::Row(const Handle<UIKeyValueItem>& row, int title, const std::string& value,
                             bool shown) {
    row->SetActive(shown);
    row->ShowData(title ? Localized(title) : std::string(), value);
}

void BattleReportWindow::SetTroops() {
    const wire::FightMailInfo& fight = *specialMailData;
    const bool wall = specialMail->type == static_cast<int>(FightWall);
    // A wall battle is one of two cases, told apart by hurtP: 5 makes it breached, 0 makes it
    // held. In other battles both flags are false, which gives the plain enemy and own headings.
    const bool breached = wall && fight.hurtP > 0;
    const bool held = wall && fight.hurtP <= 0;
    Row(data.targetCountTxt, breached ? Texts::MailWallTroops : Texts::MailEnemyTroops,
        Number(fight.otherAllSold));
    Row(data.targetDiedCountTxt, breached ? Texts::MailWallLost : Texts::MailEnemyLost,
        Number(fight.otherDieSold));
    Row(data.soldierNum, held ? Texts::MailEnemyTroops : Texts::MailOwnTroops,
        Number(fight.allSold));
    Row(data.soldierDied, held ? Texts::MailEnemyLost : Texts::MailOwnLost, Number(fight.dieSold));
    // These three rows are hidden when the wall held, and shown in every other case.
    Row(data.soldierLast, 0, Number(fight.soldNum), !held);
    Row(data.soldierHurtChange, 0, Format("{0}%", fight.hurtP), !held);
    Row(data.soldierHurt, 0, Number(fight.hurtSold), !held);
}

void BattleReportWindow::SetInfo(int fulu, int beiFulu, int wallValue, int otherAllSold,
                                 bool wallBreached) {
    // Each line appears only when its number calls for it, so a caller can pass zeros to leave out
    // the prisoners and the wall. wallValue only decides whether the wall line is shown; the
    // number in its text is otherAllSold.
    data.catchTxt->SetActive(fulu > 0);
    if (fulu > 0) {
        data.catchTxt->SetText(UIUtils::ToTipsContent(30401, {Number(fulu)}));
    }
    data.becatchTxt->SetActive(beiFulu > 0);
    if (beiFulu > 0) {
        data.becatchTxt->SetText(UIUtils::ToTipsContent(30402, {Number(beiFulu)}));
    }
    data.wallDefenceTxt->SetActive(wallValue != 0);
    if (wallValue != 0 && specialMail->type == static_cast<int>(FightWall)) {
        data.wallDefenceTxt->SetText(Localized(Texts::MailWallLine, otherAllSold));
    }
    data.contentTxt->SetText(mailData->content);
    data.contentTxt->SetActive(wallBreached);
}

void BattleReportWindow::SetItems() {
    itemDatas = ParseExcelStringTool::GetIntVec2(mailData->items, ';', '#');
    ShowNode(data.itemBlock, !itemDatas.IsEmpty());
    // One negative count is enough to title the whole block as losses: counts of 5 and -2 read as
    // losses, 5 and 2 as gains.
    const bool cost = itemDatas.Exists([](const IntPair& pair) { return pair.y < 0; });
    data.itemTitle->SetText(Localized(
        Texts::MailItemsTitle, Localized(cost ? Texts::MailWordLosses : Texts::MailWordGains)));
    ShowMailItems(data.gridCount, itemDatas, 0.7F);
}

void BattleReportWindow::SetGroups(const List<Ref<wire::ArmyFightInfo>>& engagements) {
    data.groupGrid->SetCount(AC_UI::Items::BattleMailGroupItem, engagements);
    // The groups exist only once SetCount has run, so the action is attached here, and again at
    // each refill.
    for (const Handle<Node>& group : data.groupGrid->ItemUsed) {
        if (const Handle<BattleMailGroupItem> item = group->GetComponent<BattleMailGroupItem>()) {
            item->OnHeightChange = {this, &BattleReportWindow::SetGroupHeight};
        }
    }
}

void BattleReportWindow::FightCordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->posx, specialMailData->posy, true);
    }
}

// A rally.

void MassReportWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                bool show) {
    // Calls MailBaseWindow directly and passes over BattleReportWindow::ShowData, which works from
    // specialMailData. Here massInfo takes that place, and this method leaves specialMailData,
    // self and target untouched, so only steps that don't read them may be called below.
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    massInfo = specialMail ? specialMail->fightMass : nullptr;
    if (!massInfo) {
        FinishWindow();
        return;
    }
    SetClaimState();
    SetTop(massInfo->posx, massInfo->posy);
    if (data.massName) {
        data.massName->SetText(massInfo->name);
    }
    // The icon is replaced only if the sprite was found and the layout has the image; otherwise
    // the image stays as it was.
    if (const Ref<Sprite> icon = UIUtils::GetIconByString(massInfo->head); icon && data.massIcon) {
        data.massIcon->SetSprite(icon);
    }
    if (data.selfTeamCount) {
        data.selfTeamCount->SetText(Number(massInfo->myArmyNum));
    }
    if (data.tarTeamCount) {
        data.tarTeamCount->SetText(Number(massInfo->otherArmyNum));
    }
    // The rows here get no heading text, unlike in SetTroops, and the default for shown keeps all
    // seven visible.
    Row(data.targetCountTxt, 0, Number(massInfo->otherAllSold));
    Row(data.targetDiedCountTxt, 0, Number(massInfo->otherDieSold));
    Row(data.soldierNum, 0, Number(massInfo->allSold));
    Row(data.soldierDied, 0, Number(massInfo->dieSold));
    Row(data.soldierLast, 0, Number(massInfo->soldNum));
    Row(data.soldierHurtChange, 0, Format("{0}%", massInfo->hurtP));
    Row(data.soldierHurt, 0, Number(massInfo->hurtSold));
    // Zeros and false hide the prisoner, wall and content lines, which a rally's report doesn't
    // use.
    SetInfo(0, 0, 0, 0, false);
    SetItems();
    SetGroups(massInfo->armyFightInfo);
    // The two marks are always opposite: a win shows 1 for the own side and 2 for the other, a
    // defeat the reverse.
    if (selfMark) {
        selfMark->Show(massInfo->win ? 1 : 2);
    }
    if (tarMark) {
        tarMark->Show(massInfo->win ? 2 : 1);
    }
    data.fightPosName->SetText(MailUtils::GetScenceTypeName(massInfo->scType));
}

// Needed because the inherited version reads specialMailData, which this window's ShowData doesn't
// fill.
void MassReportWindow::FightCordBtn() {
    if (massInfo) {
        UIUtils::EnterWorldMap(massInfo->posx, massInfo->posy, true);
    }
}

}  // namespace r47
