/*
 * Fills the panels that report a scouting or a robbed convoy. A ShowData here first hands the mail
 * to MailBaseWindow::ShowData, then takes its own record out of specialMail, hides the panel when
 * there is none, and otherwise writes labels and lists from it. In SearchWindow and
 * SearchOtherWindow the record's chaju decides how much is written, through SizeShown for the
 * armies' total and IsShowArmy for the soldiers of a block. ShowArmies passes the armies on to
 * SearchSoldierGroup blocks. The record stays in specialMailData afterwards, because the
 * coordinate buttons read their target from it when they are clicked.
 */
#include "game/mail/reports/scout_report_windows.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_cells.h"
#include "game/common/mail/mail_utils.h"
#include "game/mail/reports/search_soldier_group.h"
#include "game/mail/windows/normal_mail_window.h"
#include "net/wire/common.h"
#include "texts/mail.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/armies.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"

namespace r47 {

using SearchWindowData = SearchWindow::TransformData;
// Members under Optional are tested before use, in ShowData or by BindClick, while those under
// Fields are used untested. A member moved from Fields to Optional therefore needs a test wherever
// it is used. The same holds for the other records here.
R47_RECORD(SearchWindowData,
           Fields(lvLbl, vipLbl, timeLbl, nameLbl, partyLbl, buildLbl, fightLbl, woodItem, foodItem,
                  ironItem, stoneItem, enemyNum, cityDefenceLbl, gridCount, cordLbl, armyScienceLbl,
                  developScienceLbl, assistantScienceLbl),
           Optional(headImg, cordBtn));
R47_COMPONENT(SearchWindow, MailBaseWindow, Fields(data));
using SearchOtherWindowData = SearchOtherWindow::TransformData;
R47_RECORD(SearchOtherWindowData, Fields(timeLbl, nameLbl, partyLbl, enemyNum, gridCount, cordLbl),
           Optional(headImg, cordBtn));
R47_COMPONENT(SearchOtherWindow, MailBaseWindow, Fields(data));
using BeSearchedWindowData = BeSearchedWindow::TransformData;
R47_RECORD(BeSearchedWindowData, Fields(nameLbl, partyLbl, selflbl, timeLbl, warningLbl),
           Optional(selfCordBtn, targetCordBtn, headImg, targetLbl, targetCordLbl, selfCordLbl));
R47_COMPONENT(BeSearchedWindow, MailBaseWindow, Fields(data));
using EscortReportWindowData = EscortReportWindow::TransformData;
R47_RECORD(EscortReportWindowData,
           Fields(timeLbl, fightCordLbl, tarName, targetCordLbl, robTitle, robCount, lastTitle,
                  lastCount, win, lostWarning),
           Optional(fightCordBtn, targetCordBtn, tarImg));
R47_COMPONENT(EscortReportWindow, MailBaseWindow, Fields(data));

namespace {

// Reads as three question marks; the escapes keep them from being taken for the start of a
// trigraph.
constexpr std::string_view Unknown = "?\?\?";

// Resource ids as the resource widget takes them.
constexpr int Food = 13;
constexpr int Wood = 14;
constexpr int Stone = 15;
constexpr int Iron = 16;

std::string Number(auto value) { return Format("{0}", value); }

// One army block for each army, each shown as far as the gap allows.
template <class Panel>
void ShowArmies(const Panel& panel, const Handle<UIGridCount>& grid,
                const List<Ref<wire::MailArmyInfo>>& armys) {
    // The loop below indexes armys by the grid's used items, so it relies on SetCount leaving no
    // more of them in use than there are armies.
    grid->SetCount(armys.Count());
    for (int i = 0; i < grid->ItemUsed.Count(); ++i) {
        if (const Handle<SearchSoldierGroup> block =
                grid->ItemUsed[i]->GetComponentInChildren<SearchSoldierGroup>(Search::All)) {
            // IsShowArmy is a plain member of the two scouting windows and not a virtual of
            // MailBaseWindow, which is why the panel's type is a template parameter. The block is
            // filled even when the answer is false: its cells then show unknown soldiers.
            block->SetData(armys[i], panel.IsShowArmy(armys[i]));
        }
    }
}

std::string Time(std::int64_t milliseconds, std::string_view format) {
    return DateTimeUtils::ToMilliDateTimeStrFormat(milliseconds, format);
}

// Called at the end of ShowData, after ShowArmies, so that a block which the grid adds beside the
// button cannot come after it.
void MoveDeleteLast(const Handle<Button>& deleteBtn) {
    if (deleteBtn) {
        deleteBtn->node()->SetAsLastSibling();
    }
}

}  // namespace

// Null armies and null slots count as nothing: slots of 100, null and 50 soldiers give 150. An
// empty list gives 0.
int TotalSoldiers(const List<Ref<wire::MailArmyInfo>>& armys) {
    int total = 0;
    for (const Ref<wire::MailArmyInfo>& army : armys) {
        for (const Ref<wire::GroupInfo>& slot : army ? army->sold : List<Ref<wire::GroupInfo>>()) {
            total += slot ? slot->soldNum : 0;
        }
    }
    return total;
}

// Callers pass the real total whatever the gap is, and this switch is what withholds it. The
// default branch serves ArmySizeShown::Unknown.
std::string ArmySizeText(ArmySizeShown shown, int total) {
    switch (shown) {
    case ArmySizeShown::Words:
        return UIUtils::GetSoldierCountDecs(total);
    case ArmySizeShown::Number:
        return UIUtils::ResourceFormatByInt(total);
    default:
        return std::string(Unknown);
    }
}

// A lord's city.

ArmySizeShown SearchWindow::SizeShown(int chaju) {
    // Up to 1 the size is unknown, from 2 to 5 it is put in words, and from 6 on it is the number.
    // The limits differ from those of SearchOtherWindow, so the two functions are not
    // interchangeable.
    return chaju <= 1 ? ArmySizeShown::Unknown
                      : (chaju <= 5 ? ArmySizeShown::Words : ArmySizeShown::Number);
}

// From a gap of 11 on, every army's soldiers are shown; from 6 to 10, just those of the army that
// bears the lord's own name. With a gap of 8, an army named like tarName is shown and another one
// in the same city stays unknown. Without a record the gap counts as -1, which shows none.
bool SearchWindow::IsShowArmy(const Ref<wire::MailArmyInfo>& army) const {
    const int chaju = specialMailData ? specialMailData->chaju : -1;
    return chaju >= 11 || (chaju >= 6 && army && army->name == specialMailData->tarName);
}

// Reached from the base class's Awake through the virtual call. The base version has to be called
// too, or the buttons common to the mail panels stay unbound; RemoveListener mirrors both steps.
void SearchWindow::AddListener() {
    MailBaseWindow::AddListener();
    BindClick(data.cordBtn, this, &SearchWindow::CordBtn, true);
}

void SearchWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.cordBtn, this, &SearchWindow::CordBtn, false);
}

void SearchWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                            bool show) {
    // Has to come first: it sets mailData and specialMail, which the lines below read. Both
    // arguments are moved from here, so from now on the members must be used in their place.
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    specialMailData = specialMail ? specialMail->zhencha : nullptr;
    // A mail without this record has nothing to show, so the panel hides itself and the buttons
    // find a null specialMailData.
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    const wire::SpecialMailZhencha& city = *specialMailData;
    data.timeLbl->SetText(Time(mailData->time, "yyyy/MM/dd HH:mm"));
    data.lvLbl->SetText(Number(city.level));
    data.vipLbl->SetText(Number(city.vipLevel));
    data.nameLbl->SetText(city.tarName);
    data.cordLbl->SetText(Format("({0} , {1})", city.posx, city.posy));
    data.partyLbl->SetText(city.gangName);
    data.buildLbl->SetText(Localized(Texts::MailCityLevel, city.cityLevel));
    data.fightLbl->SetText(Number(city.power));
    if (data.headImg) {
        data.headImg->SetSprite(UIUtils::GetIconByString(city.head));
    }
    data.cityDefenceLbl->SetText(Format("({0}/{1})", city.cityValue, city.cityValueMax));
    // The first entry spells out the tuple and the others take its type, so the four amounts must
    // fit the type of city.wood.
    for (const auto& [widget, id, amount] : {std::tuple{data.woodItem, Wood, city.wood},
                                             {data.foodItem, Food, city.food},
                                             {data.ironItem, Iron, city.iron},
                                             {data.stoneItem, Stone, city.stone}}) {
        // Resources need a gap of at least 0, a lower limit than the armies' size has: at 0 the
        // four amounts are readable while enemyNum still shows the unknown mark.
        widget->SetData(
            id, city.chaju < 0 ? std::string(Unknown) : UIUtils::ResourceFormatByInt(amount));
    }
    data.enemyNum->SetText("(" + ArmySizeText(SizeShown(city.chaju), TotalSoldiers(city.armys)) +
                           ")");
    // The second member is the type looked for among the kejis, one total for each label.
    for (const auto& [label, kind] : {std::pair{data.armyScienceLbl, 1},
                                      {data.developScienceLbl, 2},
                                      {data.assistantScienceLbl, 3}}) {
        const Ref<wire::MailKejiInfo> total =
            city.kejis.Find([&](const auto& keji) { return keji && keji->type == kind; });
        // The highest limit of this report, 16. From there on a type that the record lacks reads
        // 0, while below it the label is unknown even if the total was sent, so 0 and unknown stay
        // distinct.
        label->SetText(city.chaju >= 16 ? Number(total ? total->num : 0) : std::string(Unknown));
    }
    ShowArmies(*this, data.gridCount, city.armys);
    MoveDeleteLast(deleteBtn);
}

// The test covers a click while the panel has no record, as after a ShowData that hid it.
void SearchWindow::CordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->posx, specialMailData->posy, true);
    }
}

// A city of the map.

ArmySizeShown SearchOtherWindow::SizeShown(int chaju) {
    // Up to 0 the size is unknown, from 1 to 8 it is put in words, and from 9 on it is the number:
    // a gap of 1 already gives words here, while SearchWindow still answers unknown.
    return chaju <= 0 ? ArmySizeShown::Unknown
                      : (chaju <= 8 ? ArmySizeShown::Words : ArmySizeShown::Number);
}

// The gap alone decides, for all armies alike. The army is taken as a parameter so that ShowArmies
// can call both windows in the same way. From 6 to 8 the soldiers in the blocks are shown while
// the total above them is still in words.
bool SearchOtherWindow::IsShowArmy(const Ref<wire::MailArmyInfo>&) const {
    return specialMailData && specialMailData->chaju >= 6;
}

void SearchOtherWindow::AddListener() {
    MailBaseWindow::AddListener();
    BindClick(data.cordBtn, this, &SearchOtherWindow::CordBtn, true);
}

void SearchOtherWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.cordBtn, this, &SearchOtherWindow::CordBtn, false);
}

void SearchOtherWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                 bool show) {
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    // This panel reads another member of specialMail than SearchWindow does, with its own record
    // type; a mail that carries just the other one ends in the hidden panel below.
    specialMailData = specialMail ? specialMail->zhenchaCity : nullptr;
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    const wire::SpecialMailZhCCity& city = *specialMailData;
    data.timeLbl->SetText(Time(mailData->time, "yyyy/MM/dd HH:mm"));
    data.cordLbl->SetText(Format("({0} , {1})", city.x, city.y));
    // A city that the tables do not know keeps its name unknown.
    const Ref<MapCityDefine> row = TabtoyLoaderExtension::ToMapCityDefine.Find(city.cityID);
    data.nameLbl->SetText(row ? Localized(row->nameId) : std::string(Unknown));
    if (data.headImg && row) {
        data.headImg->SetSprite(UIUtils::GetIconByString(row->icon));
    }
    data.partyLbl->SetText(city.holdname);
    data.enemyNum->SetText("(" + ArmySizeText(SizeShown(city.chaju), TotalSoldiers(city.armys)) +
                           ")");
    ShowArmies(*this, data.gridCount, city.armys);
    MoveDeleteLast(deleteBtn);
}

void SearchOtherWindow::CordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->x, specialMailData->y, true);
    }
}

// The own city was scouted.

void BeSearchedWindow::AddListener() {
    MailBaseWindow::AddListener();
    BindClick(data.selfCordBtn, this, &BeSearchedWindow::SelfCordBtn, true);
    BindClick(data.targetCordBtn, this, &BeSearchedWindow::TargetCordBtn, true);
}

void BeSearchedWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.selfCordBtn, this, &BeSearchedWindow::SelfCordBtn, false);
    BindClick(data.targetCordBtn, this, &BeSearchedWindow::TargetCordBtn, false);
}

// No gap is involved here: whatever the record holds about the scout is written out.
void BeSearchedWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                bool show) {
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    specialMailData = specialMail ? specialMail->bezhencha : nullptr;
    // A notice without its record has no scout to name.
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    const wire::SpecialMailBeiZhencha& scout = *specialMailData;
    if (data.headImg) {
        data.headImg->SetSprite(UIUtils::GetIconByString(scout.head));
    }
    data.nameLbl->SetText(scout.tarName);
    data.partyLbl->SetText(scout.gangName);
    // These labels may be missing from the template. Where they exist they are emptied, as the
    // notice in selflbl already carries both places.
    for (const Handle<Label>& label : {data.targetLbl, data.targetCordLbl, data.selfCordLbl}) {
        if (label) {
            label->SetText("");
        }
    }
    // The order of the arguments matters: guild, name, the scout's place, then the own place. In
    // this record posx and posy belong to the scout, myposx and myposy to the player's city.
    data.selflbl->SetText(Localized(Texts::MailScoutedNotice, scout.gangName, scout.tarName,
                                    Format("({0},{1})", scout.posx, scout.posy),
                                    Format("({0},{1})", scout.myposx, scout.myposy)));
    data.timeLbl->SetText(Time(mailData->time, "yy-MM-dd HH:mm"));
    data.warningLbl->SetText(UIUtils::GetTipsById(11003));
}

void BeSearchedWindow::SelfCordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->myposx, specialMailData->myposy, true);
    }
}

// The scout's city, as against SelfCordBtn, which goes to the player's own.
void BeSearchedWindow::TargetCordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->posx, specialMailData->posy, true);
    }
}

// A robbed convoy.

void EscortReportWindow::AddListener() {
    MailBaseWindow::AddListener();
    BindClick(data.fightCordBtn, this, &EscortReportWindow::FightCordBtn, true);
    BindClick(data.targetCordBtn, this, &EscortReportWindow::TargetCordBtn, true);
}

void EscortReportWindow::RemoveListener() {
    MailBaseWindow::RemoveListener();
    BindClick(data.fightCordBtn, this, &EscortReportWindow::FightCordBtn, false);
    BindClick(data.targetCordBtn, this, &EscortReportWindow::TargetCordBtn, false);
}

void EscortReportWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                                  bool show) {
    MailBaseWindow::ShowData(std::move(mailInfo), std::move(special), show);
    specialMailData = specialMail ? specialMail->escort : nullptr;
    if (!specialMailData) {
        FinishWindow();
        return;
    }
    const wire::EscortMailInfo& robbery = *specialMailData;
    // Must follow the base ShowData, since it reads the mailData and showBtn set there. A mail
    // whose items can no longer be claimed gets the disabled button.
    SetRecieveBtnState(MailUtils::CanMailRecieve(mailData));
    // One negative coordinate is enough to make the place unknown: (-1, 40) shows the unknown
    // mark, (0, 40) is a valid place. Both labels below get this same text.
    const std::string cord = robbery.posX < 0 || robbery.posY < 0
                                 ? std::string(Unknown)
                                 : Format("({0},{1})", robbery.posX, robbery.posY);
    data.fightCordLbl->SetText(cord);
    data.targetCordLbl->SetText(cord);
    data.timeLbl->SetText(Time(mailData->time, "yy-MM-dd HH:mm"));
    // The place may be missing from the table. The name then turns unknown and the icon is asked
    // for with an empty string, so nothing of the mail shown before stays in the panel.
    const Ref<MapCityDefine> place = TabtoyLoaderExtension::ToMapCityDefine.Find(robbery.spriteId);
    if (data.tarImg) {
        data.tarImg->SetSprite(UIUtils::GetIconByString(place ? place->icon : std::string()));
    }
    data.tarName->SetText(place ? Localized(place->nameId) : std::string(Unknown));
    // A result of 1 picks the first state and hides the warning; any other value picks the second
    // and shows it. The two lines must keep testing the same value.
    data.win->Show(robbery.result == 1 ? 1 : 2);
    data.lostWarning->SetActive(robbery.result != 1);

    // A null entry becomes the pair 0, 0 and is not dropped, so goods has as many entries as
    // loseReward and the title's test sees the same length.
    const List<IntPair> goods = robbery.loseReward.Select(
        [](const auto& good) { return good ? IntPair{good->id, good->num} : IntPair{0, 0}; });
    data.robTitle->SetActive(!goods.IsEmpty());
    ShowMailItems(data.robCount, goods);
    // The items attached to the mail itself, a separate list from the goods in the robbery record;
    // its title is hidden when there are none.
    const List<IntPair> items = ParseExcelStringTool::GetIntVec2(mailData->items, ';', '#');
    data.lastTitle->SetActive(!items.IsEmpty());
    ShowMailItems(data.lastCount, items);
}

void EscortReportWindow::FightCordBtn() {
    if (specialMailData) {
        UIUtils::EnterWorldMap(specialMailData->posX, specialMailData->posY, true);
    }
}

}  // namespace r47
