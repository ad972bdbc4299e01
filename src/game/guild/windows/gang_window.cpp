/*
 * Runs the guild's main window: its figures, the edits that a duty permits and the ways to the
 * other guild windows. GangWindow feeds GangMainView with an SC_GangMain taken from the caller,
 * from GangManager's stored copy or from a new request, and the view redraws fully from it. Most
 * buttons fetch their data first and open a window once it has arrived. GangBaseWindow gives other
 * guild windows a shared way out when the player is removed from the guild.
 */
#include "game/guild/windows/gang_window.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/guild.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/guild.h"
#include "game/common/faces/main_city.h"
#include "game/common/faces/player.h"
#include "game/common/faces/shop.h"
#include "game/common/guild/force_flag.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/change_gang_name_window.h"
#include "game/guild/windows/editor_flag_window.h"
#include "game/guild/windows/gang_boss_window.h"
#include "game/guild/windows/gang_flag_window.h"
#include "game/guild/windows/gang_help_window.h"
#include "game/guild/windows/gang_history_window.h"
#include "game/guild/windows/gang_member_window.h"
#include "game/guild/windows/gang_package_window.h"
#include "game/guild/windows/gang_science_window.h"
#include "texts/guild.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using GangMainViewData = GangMainView::TransformData;
R47_RECORD(GangMainViewData,
           Fields(nameTxt, simpleName, levelTxt, expTxt, powerTxt, leaderTxt, memberTxt, cityTxt,
                  contributeTxt, battleTxt, contentTxt, expProgress, levelUpBtn, flagEditBtn,
                  contentEditBtn, flag, activeBtn, changeNameBtn));
R47_COMPONENT(GangMainView, Component, Fields(data),
              Methods(LevelUpBtn, FlagEditBtn, NoticeEditBtn, MemberBtn, ScienceBtn, TopBtn,
                      QuestsBtn, TreasureBtn, HistoryBtn, GangBoss, ActiveBtn, ShopBtn, HelpBtn,
                      OnCHangeNameClicked));
R47_COMPONENT(GangWindow, WindowBase, Fields(mainView), Methods(CloseWindow));

// Shows the main data already held by the manager. If there is none, the window still opens and
// its labels stay as they were.
void UIUtils::OpenGangWindow() {
    if (const auto gang = UIManager::Instance().OpenWindow<GangWindow>({.oldTop = OldTop::Close})) {
        gang->ShowMainView();
    }
}

void UIUtils::OpenGangWindow(const Ref<wire::SC_GangMain>& main) {
    if (const Handle<GangWindow> window = UIManager::Instance().OpenWindow<GangWindow>()) {
        window->ShowMainView(main);
    }
}

// The guild's main state, as the server sent it, is the record.
R47_JUMP("OpenGangWindow", [](const JumpArgs& args) {
    UIUtils::OpenGangWindow(args.record.AsOr<Ref<wire::SC_GangMain>>());
});

namespace {

using namespace TabtoyLoaderExtension;

// The tutorial of the guild's castle, for a duty that may build it.
constexpr int CastleGuide = 903;
// A notice is one line of 1 to 50 16-bit units, as the server measures it (an emoji is two): the
// pattern counts characters, and the dialog the units.
constexpr int NoticeUnits = 50;

// A right is held when its column is 1; a missing duty row holds none. Passing the column as a
// member pointer lets one test serve all rights.
bool Holds(const Ref<GangDutyDefine>& row, int GangDutyDefine::* right) {
    return row && row.Get()->*right == 1;
}

// Scans the whole table, so the order of its rows doesn't matter. An empty table gives 0, which
// makes any level from 0 up count as the top.
int TopLevel() {
    int top = 0;
    for (const Ref<GangLvDefine>& row : TabtoyLoader::Config().GangLv) {
        top = std::max(top, row->lv);
    }
    return top;
}

}  // namespace

// Derived windows put their own setup in DoOnEnable and so get the kick handling without asking
// for it. One that overrides DoEnable instead must call this version to keep it.
void GangBaseWindow::DoEnable() {
    WindowBase::DoEnable();
    DoOnEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnBeKick, &GangBaseWindow::BeKicked);
    }
}

void GangBaseWindow::DoDisable() {
    WindowBase::DoDisable();
    DoOnDisable();
}

void GangBaseWindow::BeKicked() { UIUtils::BackToMainCityWindow(); }

void GangWindow::ShowMainView(const Ref<wire::SC_GangMain>& gangData) {
    // The view is switched on before it is filled; ShowData may return early on missing data and
    // would leave it hidden otherwise.
    mainView->node()->SetActive(true);
    mainView->ShowData(gangData);
}

void GangWindow::ShowMainView() { ShowMainView(Manager<GangManager>().mainData); }

void GangWindow::UpdateMainView() { mainView->ShowData(Manager<GangManager>().mainData); }

// Goes straight to WindowBase::DoEnable, not through GangBaseWindow, so it has to listen for the
// kick itself.
void GangWindow::DoEnable() {
    WindowBase::DoEnable();
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnBeKick, &GangWindow::OnBeKicked);
        Listen(gang->OnGangMainDataChange, &GangWindow::UpdateMainView);
    }
}

void GangWindow::DoReactive() {
    WindowBase::DoReactive();
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    // Only a player who is in a guild asks for its data; a gangId of 0 means no request.
    if (profile && profile->gangId > 0) {
        AskMainData();
    }
}

// Without a reply the view keeps what it last showed.
Task<> GangWindow::AskMainData() {
    if (const Ref<wire::SC_GangMain> reply = co_await Manager<GangManager>().GangMain()) {
        mainView->ShowData(reply);
    }
}

void GangWindow::OnBeKicked() { UIUtils::BackToMainCityWindow(); }

// Data without a gang is ignored, which lets InitData and SetBtnState read gangData and its gang
// without checks.
void GangMainView::ShowData(const Ref<wire::SC_GangMain>& shown) {
    if (!shown || !shown->gang) {
        return;
    }
    gangData = shown;
    const Ref<wire::SC_GangActiveInfo>& active = Manager<GangManager>().activeInfo;
    // The duty here comes from the manager's activeInfo, not from the data being shown. It decides
    // the rename button and the castle guide, while SetBtnState uses the duty inside gangData.
    const Ref<GangDutyDefine> activeRow = active ? GangManager::DutyRights(active->duty) : nullptr;
    data.changeNameBtn->SetActive(Holds(activeRow, &GangDutyDefine::gangname));
    gd = nullptr;
    InitData();
    // A castleLv below 0 together with the building right starts the guide. ShowData also runs on
    // each change of the main data, so this test is repeated then.
    if (Holds(activeRow, &GangDutyDefine::twonFlagBuil) && shown->castleLv < 0) {
        facts::startGuide(CastleGuide);
    }
}

void GangMainView::InitData() {
    const wire::GangBaseInfo& gang = *gangData->gang;
    flagData = gang.flag;
    // Names are the players' own: they are shown as they stand, never read as mark-up.
    data.nameTxt->SetRichText(false);
    data.nameTxt->SetText(gang.name);
    data.simpleName->SetRichText(false);
    data.simpleName->SetText("[" + gang.nameSimple + "]");
    data.levelTxt->SetText(ToString(gang.level));
    gd = ToGangLvDefine.Find(gang.level);
    // A level without a row, or with an upExp of 0, gives needed 0, which the label and the bar
    // below treat as the highest level.
    const int needed = gd ? gd->upExp : 0;
    // The button sounds only when the experience suffices, matching the refusal in LevelUpBtn.
    if (const Handle<ButtonEffect> effect = data.levelUpBtn->GetComponent<ButtonEffect>()) {
        effect->enableAudio = gangData->currExp >= needed;
    }
    data.expTxt->SetText(needed != 0 ? Format("{0}/{1}", std::max(0, gangData->currExp), needed)
                                     : Localized(Texts::GangExpMax));
    data.powerTxt->SetText(ToString(gang.allPower));
    data.leaderTxt->SetRichText(false);
    data.leaderTxt->SetText(gang.headName);
    data.memberTxt->SetText(Format("{0}/{1}", gang.unitCurr, gang.unitMax));
    // 150 of 200 fills 0.75 of the bar; 250 of 200 is cut to 1. Testing needed first also keeps
    // the division away from 0.
    data.expProgress->SetFillAmount(
        needed != 0 ? std::min(1.0F, static_cast<float>(gangData->currExp) / needed) : 1.0F);
    data.cityTxt->SetText(ToString(gangData->cityNum));
    // These two figures belong to the player, not to the guild, and read 0 until resources are
    // known.
    const Ref<wire::ResourceInfo>& resources = Manager<PlayerManager>().resource;
    data.contributeTxt->SetText(ToString(resources ? resources->gangHonor : 0));
    data.battleTxt->SetText(ToString(resources ? resources->gangFeats : 0));
    if (gang.notice.empty()) {
        SetNoticeText(Localized(Texts::GangNoNotice), ColorUtils::ORANGE);
    } else {
        SetNoticeText(gang.notice, ColorUtils::SCIENCE_GRAY_LIGHTER);
    }
    SetBtnState(gang.level >= TopLevel());
    data.flag->ShowFlag(flagData);
}

void GangMainView::SetNoticeText(const std::string& text, Color colour) {
    // The notice is written by a player: its colour goes on the label, not into mark-up.
    data.contentTxt->SetRichText(false);
    data.contentTxt->SetColor(colour);
    data.contentTxt->SetText(text);
}

// The level-up button needs both the right and a level below the top. Editing the flag and editing
// the notice hang on the same right, modifyNotice, so a change to that column moves both buttons.
void GangMainView::SetBtnState(bool isMax) {
    const Ref<GangDutyDefine> row = GangManager::DutyRights(gangData->duty);
    data.levelUpBtn->SetActive(row && !isMax && row->upLevel == 1);
    data.flagEditBtn->SetActive(Holds(row, &GangDutyDefine::modifyNotice));
    data.contentEditBtn->SetActive(Holds(row, &GangDutyDefine::modifyNotice));
}

void GangMainView::LevelUpBtn() {
    if (!gangData || !gd) {
        UIUtils::SimpleTips(Localized(Texts::GangLevelUnknown));
        return;
    }
    // Experience is checked here, before asking. The fund is merely named in the question, and its
    // sufficiency isn't tested in this method.
    if (gangData->currExp < gd->upExp) {
        UIUtils::SimpleTips(Localized(Texts::GangExpShort));
        return;
    }
    gd = ToGangLvDefine.Find(gangData->gang->level);
    // The next level's row supplies the member limit for the question. At the top level there is
    // no such row, and the tap ends in a tip.
    const Ref<GangLvDefine> next = ToGangLvDefine.Find(gangData->gang->level + 1);
    if (!gd || !next) {
        UIUtils::SimpleTips(Localized(Texts::GangLevelUnknown));
        return;
    }
    UIUtils::MsgWindowAsk(
        Localized(Texts::GangAskLevelUp, UIUtils::ResourceFormatByInt(gd->upFund), next->unitMax),
        {this, [this] { LevelUP(); }});
}

// levelUpPending_ stops a second confirmation from sending another request while the first is
// under way. Sound and redraw wait for a reply, so a failed attempt changes nothing on screen.
Task<> GangMainView::LevelUP() {
    if (levelUpPending_) {
        co_return;
    }
    levelUpPending_ = true;
    const Ref<wire::SC_GangMain> reply = co_await Manager<GangManager>().GangLvUp();
    levelUpPending_ = false;
    if (reply) {
        AudioManagerExtension::PlaySound(AC_Audio::Items::zhugong_shengji);
        ShowData(reply);
    }
}

// The editor starts from the flag now shown and hands its choice to SetFlag; nothing is changed
// before that.
void GangMainView::FlagEditBtn() {
    if (const auto window = UIManager::Instance().OpenWindow<EditorFlagWindow>(PopUp)) {
        window->Show(flagData, {this, [this](Ref<wire::FlagData> chosen) { SetFlag(chosen); }});
    }
}

// The new flag is drawn only after the manager has accepted it. The window is looked up again
// because it may have been closed during the wait.
Task<> GangMainView::SetFlag(Ref<wire::FlagData> chosen) {
    if (!co_await Manager<GangManager>().ModifyFlag(chosen)) {
        co_return;
    }
    data.flag->ShowFlag(chosen);
    UIUtils::SimpleTips(Localized(Texts::GangFlagChanged));
    if (const Handle<GangWindow> window = UIManager::Instance().FindWindow<GangWindow>()) {
        window->Refresh();
    }
}

void GangMainView::NoticeEditBtn() {
    const std::string current = gangData && gangData->gang ? gangData->gang->notice : "";
    // The pattern demands at least one character, so an empty notice is refused. Thirty emoji pass
    // the pattern as 30 characters but make 60 units, which is over NoticeUnits.
    UIUtils::OpenTextInputWindow(Localized(Texts::GangNoticeTitle),
                                 Localized(Texts::GangNoticeDescription), "^.{1,50}$",
                                 {this,
                                  [this](const std::string& text, bool valid) {
                                      if (valid) {
                                          Notice(text);
                                      } else {
                                          UIUtils::SimpleTips(Localized(Texts::GangNoticeInvalid));
                                      }
                                  }},
                                 -1, nullptr, false, current, 1, NoticeUnits);
}

// On success the text takes the colour that InitData gives a written notice, replacing the orange
// of the placeholder.
Task<> GangMainView::Notice(std::string content) {
    if (co_await Manager<GangManager>().ModifyNotice(content)) {
        SetNoticeText(content, ColorUtils::SCIENCE_GRAY_LIGHTER);
    }
}

void GangMainView::MemberBtn() {
    if (const auto window = UIManager::Instance().OpenWindow<GangMemberWindow>()) {
        window->ShowMember();
    }
}

// Fetches before opening because the window's ShowData reads the sciences from the manager. If the
// fetch fails, no window opens.
Task<> GangMainView::ScienceBtn() {
    if (co_await Manager<GangManager>().GetGangScienceList()) {
        if (const auto window = UIManager::Instance().OpenWindow<GangScienceWindow>()) {
            window->ShowData();
        }
    }
}

// Leads to the help window, whose data is fetched first.
Task<> GangMainView::TopBtn() {
    if (co_await Manager<GangManager>().GetHelpInfo()) {
        if (const auto window = UIManager::Instance().OpenWindow<GangHelpWindow>()) {
            window->ShowData();
        }
    }
}

void GangMainView::QuestsBtn() { Jumps::Open("OpenGangQuestsWindow"); }

// PopUp is passed here and for the history and flag editor windows, unlike the member, science,
// help and boss windows.
Task<> GangMainView::TreasureBtn() {
    if (co_await Manager<GangManager>().GetGangHouse()) {
        if (const auto window = UIManager::Instance().OpenWindow<GangPackageWindow>(PopUp)) {
            window->ShowData();
        }
    }
}

Task<> GangMainView::HistoryBtn() {
    // The history is emptied before the request, so entries from an earlier visit are gone even if
    // the request fails.
    Manager<GangManager>().historyList.Clear();
    if (co_await Manager<GangManager>().GetHistory(0)) {
        if (const auto window = UIManager::Instance().OpenWindow<GangHistoryWindow>(PopUp)) {
            window->ShowData();
        }
    }
}

// There are three outcomes: no reply gives a tip, a reply with an empty info does nothing, and a
// filled one opens the window.
Task<> GangMainView::GangBoss() {
    const Ref<wire::SC_GangBossInfo> reply = co_await Manager<GangManager>().GetGangBoss();
    if (!reply) {
        UIUtils::SimpleTips(Localized(Texts::GangNoBoss));
        co_return;
    }
    if (!reply->info.IsEmpty()) {
        if (const auto window = UIManager::Instance().OpenWindow<GangBossWindow>()) {
            window->ShowData(reply);
        }
    }
}

Task<> GangMainView::ActiveBtn() { co_await GangFlagWindow::Open(0, false); }

void GangMainView::ShopBtn() { UIUtils::OpenMarket(wire::MarketType::MktpFortress); }

void GangMainView::OnCHangeNameClicked() { ChangeGangNameWindow::ShowWindow(); }

}  // namespace r47
