/*
 * Lists the guild's members, sorts them by column and opens one member's detail, from which the
 * player can mail, expel, promote or befriend that member. A tap travels from the row through the
 * list view and the main view's OnClick event to the window, which asks GangManager for the detail
 * and hands the reply to the info view. GangManager holds the shared state: the member list, the
 * player's own guild record and the duty rights that decide which buttons show. Each server action
 * waits for its result before the page changes, and a successful expulsion or hand-over returns to
 * a list drawn anew from the manager.
 */
#include "game/guild/windows/gang_member_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/widgets/button.h"
#include "game/common/chat/chat_shares.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/faces/mail.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/gang_apply_window.h"
#include "game/guild/windows/gang_duty_views.h"
#include "game/guild/windows/gang_window.h"
#include "texts/chat.h"
#include "texts/guild.h"
#include "texts/items.h"
#include "texts/ui_utils.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/routines.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

using GangMemberListItemData = GangMemberListItem::TransformData;
R47_RECORD(GangMemberListItemData,
           Fields(name, contribute, battle, power, lastLogin, dutyLevel, duty, headIcon));
R47_COMPONENT(GangMemberListItem, ListRow, Fields(data), Methods(OnClickBtn));
R47_COMPONENT(GangMemberListView, RecyclingList);
using GangMemberMainViewData = GangMemberMainView::TransformData;
// SetBtns checks the optional buttons it switches for null, while the required fields are used
// without a check.
R47_RECORD(GangMemberMainViewData, Fields(toggleBtn, selectLists, nextTime, view),
           Optional(quitBtn, applyBtn, onekeySendBtn, adBtn));
R47_COMPONENT(GangMemberMainView, Component, Fields(data), Methods(QuitGang, OneKeySend, AdBtn));
using GangMemberInfoViewData = GangMemberInfoView::TransformData;
R47_RECORD(GangMemberInfoViewData,
           Fields(sendBtn, kickBtn, dutyBtn, leaderBtn, addFriendBtn, deleteFriendBtn, cordBtn,
                  power, name, level, vip, lastLogin, gangName, buildLv, dutyLv, duty, atribute,
                  killCount, battle, city, coord, headIcon));
R47_COMPONENT(GangMemberInfoView, Component, Fields(data),
              Methods(SendMail, KickMember, ChangeLeader, OnAddFriend, OnDeleteFriend));
R47_COMPONENT(GangMemberWindow, WindowBase, Fields(mainView, infoView, dutyChangeView, dutyInfo),
              Methods(BackToMemberList, ShowApplyView, ShowDutyInfo, HideDutyInfo, CloseWindow));

namespace {

using namespace TabtoyLoaderExtension;

// The duty id whose holder may not quit while others remain, and whose title appears in the
// hand-over question.
constexpr int LeaderDuty = 1;

// Null both without a player manager and before the profile exists, so callers test only the
// result.
Ref<wire::PlayerData> Profile() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

// Falls back to 0, which matches no member whose detail can be opened, since ShowMemberInfo
// rejects ids of 0 and below.
std::int64_t OwnId() {
    const Ref<wire::PlayerData> profile = Profile();
    return profile ? profile->id : 0;
}

int OwnDuty() {
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    return main ? main->duty : 0;
}

// The right is passed as a pointer to a column of the duty row, as in Holds(row,
// &GangDutyDefine::mail). Only the value 1 grants it, and a missing row grants nothing, so buttons
// stay hidden while the duty is unknown.
bool Holds(const Ref<GangDutyDefine>& row, int GangDutyDefine::* right) {
    return row && row.Get()->*right == 1;
}

std::string DutyLevel(const Ref<GangDutyDefine>& row) {
    return Localized(Texts::ItemLevel, row ? row->lv : 0);
}

// For names chosen by players. Rich text is turned off before the text is set, so formatting tags
// inside a name appear as plain characters.
void ShowPlayerText(const Handle<Label>& label, const std::string& text) {
    label->SetRichText(false);
    label->SetText(text);
}

}  // namespace

// A time 1,500 ms ago gives 1, and a time still ahead of the client clock gives zero or a negative
// number.
int SecondsSince(std::int64_t milliseconds) {
    const std::int64_t elapsed = UIUtils::ClientTimeMillisecond() - milliseconds;
    // The limit is 2^31 seconds in milliseconds, the first value whose quotient no longer fits an
    // int; one millisecond less still divides to 2,147,483,647. The other end is clamped below
    // with max, so the cast never overflows.
    if (elapsed >= 2'147'483'648'000LL) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(
        std::max<std::int64_t>(elapsed / 1000, std::numeric_limits<int>::min()));
}

List<Ref<wire::GangUnitMsg>> SortMembers(List<Ref<wire::GangUnitMsg>> members, int index,
                                         int forward) {
    // Numeric columns share one 64-bit key. The name cannot be such a key, so the comparator
    // handles index 1 itself, and any index not listed here sorts by duty.
    const auto key = [index](const wire::GangUnitMsg& member) -> std::int64_t {
        switch (index) {
        case 2:
            return member.weekHonor;
        case 3:
            return member.weekFeats;
        case 4:
            return member.power;
        case 5:
            return member.lastTime;
        default:
            return member.duty;
        }
    };
    // Descending order swaps the operands instead of negating the result, so equal members compare
    // false both ways, as a sort requires. Both entries are dereferenced, so the list must hold no
    // null.
    members.Sort([&](const Ref<wire::GangUnitMsg>& x, const Ref<wire::GangUnitMsg>& y) {
        if (index == 1) {
            return forward == 1 ? x->name < y->name : y->name < x->name;
        }
        return forward == 1 ? key(*x) < key(*y) : key(*y) < key(*x);
    });
    return members;
}

// A row.

void GangMemberListItem::SetData(const Ref<wire::GangUnitMsg>& shown, int) {
    // Rows are recycled, so visibility is set both ways: a row hidden earlier for lack of a member
    // comes back when it gets one. With no member the row is hidden and its old texts and gangData
    // stay untouched.
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    // Must be set before SetState, which reads the member from this field, and it is also what a
    // tap passes on.
    gangData = shown;
    ShowPlayerText(data.name, shown->name);
    data.contribute->SetText(ToString(shown->weekHonor));
    data.battle->SetText(ToString(shown->weekFeats));
    data.power->SetText(ToString(shown->power));
    data.dutyLevel->SetText(DutyLevel(GangManager::DutyRights(shown->duty)));
    data.duty->SetSprite(UIUtils::GetSpByGangDuty(shown->duty));
    data.headIcon->SetSprite(UIUtils::GetIconByString(shown->head));
    SetState();
}

// The player's own row says "just now" whatever lastTime holds; other rows turn the elapsed
// seconds into a text.
void GangMemberListItem::SetState() {
    data.lastLogin->SetText(gangData->playerId == OwnId()
                                ? Localized(Texts::JustNow)
                                : UIUtils::ConvertTimeToShowTime(SecondsSince(gangData->lastTime)));
}

void GangMemberListItem::OnClickBtn() {
    if (OnClick && gangData) {
        OnClick(gangData);
    }
}

void GangMemberListView::ShowData(List<Ref<wire::GangUnitMsg>> shown) {
    // The list is stored before the count is set, because SetItemData reads the members from
    // gangDatas when rows are filled.
    gangDatas = std::move(shown);
    SetCount(gangDatas.Count(), true);
}

void GangMemberListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangMemberListItem> item =
            row->node()->GetComponentInChildren<GangMemberListItem>()) {
        // Handed over on every fill, so that a reused or newly made row carries the list's current
        // handler.
        item->OnClick = OnClick;
        item->SetData(gangDatas.GetOr(index), index);
    }
}

void GangMemberListView::ItemOnClick(Handle<ListRow> row) {
    RecyclingList::ItemOnClick(row);
    if (const Handle<GangMemberListItem> item =
            row->node()->GetComponentInChildren<GangMemberListItem>()) {
        item->OnClickBtn();
    }
}

// The list page.

void GangMemberMainView::Awake() {
    Component::Awake();
    data.toggleBtn->OnSelect.Add(this, [this](const std::string& text) { OnSelect(text); });
    // Passes the row's tap on to this view's own event, which the window listens to, so the list
    // needs no knowledge of the window.
    data.view->OnClick = {this, [this](Ref<wire::GangUnitMsg> member) { OnClick.Invoke(member); }};
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        // A change in the manager's member list redraws the page without a new request.
        gang->OnMemberChange.Add(this, [this] { ShowData(); });
    }
    // One direction per column mark, so that directions_[i - 1] is valid wherever selectLists[i -
    // 1] is.
    directions_.Clear();
    for (int i = 0; i < data.selectLists.Count(); ++i) {
        directions_.Add(0);
    }
}

// Shows the members in the order the manager yields them; only Sort applies a column.
void GangMemberMainView::ShowData() {
    dataLists = Manager<GangManager>().memberList.Values();
    data.view->ShowData(dataLists);
    SetBtns();
}

void GangMemberMainView::ShowData(List<Ref<wire::GangUnitMsg>> gangDatas) {
    data.view->ShowData(std::move(gangDatas));
    SetBtns();
    // Clears the time of the last countdown update, so that Update need not wait out the rest of
    // the current second.
    currentTime = 0;
}

// Follows the player's own duty: mail to everybody needs the mail right, while applications and
// the advert both need the join right.
void GangMemberMainView::SetBtns() {
    const Ref<GangDutyDefine> row = GangManager::DutyRights(OwnDuty());
    if (data.onekeySendBtn) {
        data.onekeySendBtn->node()->SetActive(Holds(row, &GangDutyDefine::mail));
    }
    if (data.applyBtn) {
        data.applyBtn->node()->SetActive(Holds(row, &GangDutyDefine::join));
    }
    if (data.adBtn) {
        data.adBtn->node()->SetActive(Holds(row, &GangDutyDefine::join));
    }
}

void GangMemberMainView::Update() {
    const std::int64_t remaining =
        Manager<GangManager>().memberRefreshTime - UIUtils::ClientTimeMillisecond();
    // Runs every frame but writes the label at most once a second, and not at all when no time
    // remains. The pace uses unscaled time, so a slowed or paused game clock does not hold the
    // countdown back.
    if (remaining < 1 || Time::UnscaledNow() - currentTime < 1) {
        return;
    }
    currentTime = Time::UnscaledNow();
    data.nextTime->SetText(
        UIUtils::ToTimespanFormatStrInShort(UIUtils::SecondsToShow(remaining), false));
}

void GangMemberMainView::OnSelect(const std::string& indexStr) {
    // The toggle sends its 1-based column as text; anything that is not a number counts as 1, the
    // name column.
    SetSelect(TryParseInt(indexStr).value_or(1));
}

// Choosing column 3 for the first time turns its direction from 0 to 1, ascending; choosing it
// again gives 2, descending, then 1 again. Other marks are hidden but keep their direction, so
// returning to column 3 after a visit elsewhere continues from where it stood.
void GangMemberMainView::SetSelect(int index) {
    bool chosen = false;
    for (int i = 1; i <= data.selectLists.Count(); ++i) {
        const Handle<UISelectGroup>& mark = data.selectLists[i - 1];
        if (i != index) {
            mark->node()->SetActive(false);
            continue;
        }
        chosen = true;
        directions_[i - 1] = directions_[i - 1] == 1 ? 2 : 1;
        mark->node()->SetActive(true);
        mark->Show(directions_[i - 1]);
    }
    // An index outside the marks hides them all and sorts nothing, which also keeps
    // directions_[index - 1] within its range.
    if (chosen) {
        Sort(index, directions_[index - 1]);
    }
}

void GangMemberMainView::Sort(int index, int forward) {
    // Starts from the manager's current list and not from dataLists, so members who joined or left
    // since the last sort are accounted for.
    dataLists = SortMembers(Manager<GangManager>().memberList.Values(), index, forward);
    data.view->ShowData(dataLists);
    SetBtns();
}

// A leader is turned away with a tip while others remain, but may quit as the last member. With a
// count of 1 or less the question is the one for the last member. The request itself goes out only
// from the confirmation.
void GangMemberMainView::QuitGang() {
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    const int members = main && main->gang ? main->gang->unitCurr : 0;
    if (members > 1 && OwnDuty() == LeaderDuty) {
        UIUtils::SimpleTips(Localized(Texts::GangQuitLeader), 0.6F, 1.2F);
        return;
    }
    UIUtils::MsgWindowAsk(Localized(members > 1 ? Texts::GangQuitAsk : Texts::GangQuitLastAsk),
                          {this, [this] { Quit(); }});
}

// A failed request leaves both windows open. After success the member window and the guild window
// behind it are closed, each only if it is still found.
Task<> GangMemberMainView::Quit() {
    if (!co_await Manager<GangManager>().GangQuit()) {
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangQuitDone), 0.6F, 1.2F);
    if (const auto window = UIManager::Instance().FindWindow<GangMemberWindow>()) {
        window->CloseWindow();
    }
    if (const auto window = UIManager::Instance().FindWindow<GangWindow>()) {
        window->CloseWindow();
    }
}

void GangMemberMainView::OneKeySend() {
    std::string names;
    for (const Ref<wire::MailPlayerInfo>& member : Manager<GangManager>().GetGangMailLists()) {
        // The separator goes before each name but the first, so A and B become "A;B", the form
        // handed to the mail window as its receivers.
        names += (names.empty() ? "" : ";") + member->playerName;
    }
    UIUtils::ShowSendMail(names);
}

// Asks before posting a join link in chat. The cost is only shown in the question; this method
// neither checks nor deducts it.
Task<> GangMemberMainView::AdBtn() {
    // The setting has the form item:count, so "5:100" means 100 of item 5. A part that is missing
    // or not a number becomes 0, and an item without a table row leaves the name empty.
    const List<std::string> cost = Split(TabtoyLoader::GlobalConfig()->gangAdCost, ':');
    const int item = TryParseInt(cost.GetOr(0)).value_or(0);
    const int count = TryParseInt(cost.GetOr(1)).value_or(0);
    const Ref<ItemDefine> row = ToItemDefine.Find(item);
    const std::string itemName =
        row ? ColorUtils::withColor(Localized(row->nameId), row->grade) : std::string();
    const Ref<wire::PlayerData> profile = Profile();
    const std::string gangName = profile ? profile->gangName : std::string();
    const bool confirmed = co_await UIUtils::MsgWindowAskAwait(Localized(
        Texts::GangAdAsk, ColorUtils::withColor(ToString(count), Color(0, 1, 0, 1)), itemName));
    if (!confirmed) {
        co_return;
    }
    // Read only after the answer, so the link carries the guild id known at that moment; without
    // active info it is 0.
    const Ref<wire::SC_GangActiveInfo>& active = Manager<GangManager>().activeInfo;
    const std::int64_t gangId = active ? active->gangId : 0;
    co_await ChatShares::JoinGangHref(gangId, gangName);
}

// The detail page.

void GangMemberInfoView::Awake() {
    Component::Awake();
    // These two handlers are not among the component's registered methods, so they are attached
    // here.
    data.dutyBtn->onClick.Add(this, [this] { ChangeDuty(); });
    data.cordBtn->onClick.Add(this, [this] { ToWorld(); });
}

// A reply without the member part is ignored and the page keeps what it showed. This is the only
// place that sets gangData, so once it is non-null its usal is too, which the other methods rely
// on.
void GangMemberInfoView::ShowData(const Ref<wire::SC_GangUnitInfo>& shown) {
    if (!shown || !shown->usal) {
        return;
    }
    gangData = shown;
    const wire::GangUnitMsg& member = *shown->usal;
    // Both duty rows must be in place before SetBtns compares them at the end.
    selfDuty = GangManager::DutyRights(OwnDuty());
    tarDuty = GangManager::DutyRights(member.duty);
    data.headIcon->SetSprite(UIUtils::GetIconByString(shown->headIcon));
    data.power->SetText(ToString(member.power));
    data.vip->SetText(ToString(shown->vIP));
    data.level->SetText(ToString(shown->level));
    ShowPlayerText(data.name, member.name);
    // The guild name comes from the player's own guild record, not from the reply, since the
    // listed members belong to the same guild.
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    ShowPlayerText(data.gangName, main && main->gang ? main->gang->name : std::string());
    data.buildLv->SetText(ToString(shown->hallLv));
    data.dutyLv->SetText(DutyLevel(tarDuty));
    data.duty->SetText(tarDuty ? Localized(tarDuty->nameId) : std::string());
    data.atribute->SetText(ToString(shown->currHonor));
    data.battle->SetText(ToString(shown->currFeats));
    data.killCount->SetText(ToString(shown->kill));
    data.city->SetText(ToString(shown->occupyCity));
    data.coord->SetText(Format("({0},{1})", shown->x, shown->y));
    SetState();
    SetBtns();
}

void GangMemberInfoView::SetState() {
    data.lastLogin->SetText(UIUtils::ConvertTimeToShowTime(SecondsSince(gangData->usal->lastTime)));
}

// Called again after friend requests, so it works from gangData and the stored duty rows alone.
void GangMemberInfoView::SetBtns() {
    const bool self = gangData->usal->playerId == OwnId();
    // A lower lv is the higher rank: 2 stands above 4, while 2 against 2 does not count. Without
    // either row the player is not above, so appointing and expelling stay hidden.
    const bool above = selfDuty && tarDuty && selfDuty->lv < tarDuty->lv;
    data.dutyBtn->node()->SetActive(Holds(selfDuty, &GangDutyDefine::appoint) && above);
    data.kickBtn->node()->SetActive(Holds(selfDuty, &GangDutyDefine::getOut) && above);
    // Does not use the rank comparison: the player must hold the levelWork right and the member
    // must not, so the button is not offered towards somebody who already has it.
    data.leaderBtn->node()->SetActive(Holds(selfDuty, &GangDutyDefine::levelWork) &&
                                      !Holds(tarDuty, &GangDutyDefine::levelWork));
    data.sendBtn->node()->SetActive(!self);
    const Handle<FriendManager> friends = FindManager<FriendManager>();
    // Without a friend manager everybody counts as a stranger, and the add button is the one
    // shown.
    const bool befriended = friends && friends->isFriend(gangData->usal->playerId);
    data.addFriendBtn->node()->SetActive(!self && !befriended);
    data.deleteFriendBtn->node()->SetActive(!self && befriended);
}

void GangMemberInfoView::SendMail() {
    if (gangData && gangData->usal) {
        UIUtils::ShowSendMail(gangData->usal->name);
    }
}

// Only asks; Kick sends the request once the question is confirmed.
void GangMemberInfoView::KickMember() {
    if (!gangData) {
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::GangKickAsk, gangData->usal->name),
                          {this, [this] { Kick(); }});
}

Task<> GangMemberInfoView::Kick() {
    // Keeps its own reference across the wait, because gangData may be replaced by another
    // member's detail before the answer arrives; the tip must name the one expelled.
    const Ref<wire::SC_GangUnitInfo> shown = gangData;
    if (!shown || sending_) {
        co_return;
    }
    // Shared with Leader, so an expulsion and a hand-over cannot overlap either. It is cleared
    // before the result is examined, so that a refused request can be tried again.
    sending_ = true;
    const bool done = co_await Manager<GangManager>().GangMemberKick(shown->usal->playerId);
    sending_ = false;
    if (!done) {
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangKickDone, shown->usal->name), 0.6F, 1.2F);
    if (const auto window = UIManager::Instance().FindWindow<GangMemberWindow>()) {
        window->BackToMemberList();
    }
}

void GangMemberInfoView::ChangeDuty() {
    if (!gangData) {
        return;
    }
    // The right is checked here too, and a refusal names the player's own duty. The rank
    // comparison is left to the visibility of the button.
    if (!Holds(selfDuty, &GangDutyDefine::appoint)) {
        UIUtils::SimpleTips(
            Localized(Texts::GangNoAppoint, selfDuty ? Localized(selfDuty->nameId) : std::string()),
            0.6F, 1.2F);
        return;
    }
    if (const auto window = UIManager::Instance().FindWindow<GangMemberWindow>()) {
        window->SetDuty(gangData->usal->playerId, gangData->usal->name, gangData->usal->duty);
    }
}

void GangMemberInfoView::ChangeLeader() {
    if (!gangData) {
        return;
    }
    const Ref<GangDutyDefine> leader = GangManager::DutyRights(LeaderDuty);
    UIUtils::MsgWindowAsk(
        Localized(Texts::GangLeaderAsk, leader ? Localized(leader->nameId) : std::string(),
                  gangData->usal->name),
        {this, [this] { Leader(); }});
}

// Hands over the lead through LeaveGang, which takes the new leader's id and name. It follows Kick
// in holding the member across the wait and sharing sending_, and ends at the list since both
// duties have changed.
Task<> GangMemberInfoView::Leader() {
    const Ref<wire::SC_GangUnitInfo> shown = gangData;
    if (!shown || sending_) {
        co_return;
    }
    sending_ = true;
    const bool done =
        co_await Manager<GangManager>().LeaveGang(shown->usal->playerId, shown->usal->name);
    sending_ = false;
    if (!done) {
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangLeaderHanded), 0.6F, 1.2F);
    UIUtils::SimpleTips(Localized(Texts::GangLeaderNew, shown->usal->name), 0.6F, 1.2F);
    if (const auto window = UIManager::Instance().FindWindow<GangMemberWindow>()) {
        window->BackToMemberList();
    }
}

Task<> GangMemberInfoView::OnAddFriend() {
    const Ref<wire::SC_GangUnitInfo> shown = gangData;
    if (shown && co_await Manager<FriendManager>().Send_CS_FriendApply({shown->usal->playerId})) {
        UIUtils::SimpleTips(Localized(Texts::FriendApplied), 0.6F, 1.2F);
        // Works on the member shown now, who may differ from the one the request was for, so the
        // buttons match the page.
        SetBtns();
    }
}

Task<> GangMemberInfoView::OnDeleteFriend() {
    const Ref<wire::SC_GangUnitInfo> shown = gangData;
    if (shown && co_await Manager<FriendManager>().Send_CS_FriendDelete(wire::FriendType::FtNormal,
                                                                        shown->usal->playerId)) {
        SetBtns();
    }
}

void GangMemberInfoView::ToWorld() {
    if (gangData) {
        UIUtils::EnterWorldMap(gangData->x, gangData->y, true);
    }
}

// The window.

void GangMemberWindow::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
    }
    // The task started by a tap is not awaited; ShowMemberInfo deals with its own failures.
    mainView->OnClick.Add(WhileEnabled(),
                          [this](const Ref<wire::GangUnitMsg>& member) { ShowMemberInfo(member); });
}

// The list is fetched before anything is drawn, and the window closes if that fails. Both overlays
// are hidden first, so the window starts on the plain list.
Task<> GangMemberWindow::ShowMember() {
    if (!co_await Manager<GangManager>().GetMemberList()) {
        FinishWindow();
        co_return;
    }
    SetDutyChangeView(false);
    SetInfoView(false);
    mainView->ShowData();
}

// Takes its own reference to the member, so the entry may leave the manager's list during the
// wait.
Task<> GangMemberWindow::ShowMemberInfo(Ref<wire::GangUnitMsg> member) {
    if (!member) {
        co_return;
    }
    const Ref<wire::SC_GangUnitInfo> reply =
        co_await Manager<GangManager>().GetMemberInfo(member->playerId);
    // An empty reply or an id of 0 or below leaves the present page as it is, because no view is
    // switched before this check.
    if (!reply || !reply->usal || reply->usal->playerId <= 0) {
        co_return;
    }
    SetDutyChangeView(false);
    SetInfoView(true);
    infoView->ShowData(reply);
}

void GangMemberWindow::BackToMemberList() {
    SetDutyChangeView(false);
    SetInfoView(false);
    mainView->ShowData();
}

// Asks for the detail afresh, so a duty just changed shows its new value. Somebody no longer in
// the list has no detail to return to, and the list appears instead.
void GangMemberWindow::BackToMemberInfo(std::int64_t playId) {
    if (const Ref<wire::GangUnitMsg>* member = Manager<GangManager>().memberList.Find(playId)) {
        ShowMemberInfo(*member);
    } else {
        BackToMemberList();
    }
}

// The info view stays active underneath, so closing the duty view alone reveals it again.
void GangMemberWindow::SetDuty(std::int64_t id, const std::string& name, int duty) {
    SetDutyChangeView(true);
    dutyChangeView->ShowData(id, name, duty);
}

// The window opens only once the applications have arrived, so it has data to show from the start.
Task<> GangMemberWindow::ShowApplyView() {
    if (co_await Manager<GangManager>().GetApplyList()) {
        if (const auto window = UIManager::Instance().OpenWindow<GangApplyView>(PopUp)) {
            window->ShowData();
        }
    }
}

void GangMemberWindow::ShowDutyInfo() {
    dutyInfo->SetActive(true);
    UIUtils::OutBounce(dutyInfo);
}

void GangMemberWindow::HideDutyInfo() { dutyInfo->SetActive(false); }

void GangMemberWindow::SetMainView(bool shown) { mainView->node()->SetActive(shown); }

void GangMemberWindow::SetDutyChangeView(bool shown) {
    dutyChangeView->node()->SetActive(shown);
    // The bounce plays only on showing, after the node is active; hiding is immediate.
    if (shown) {
        UIUtils::OutBounce(dutyChangeView->node());
    }
}

void GangMemberWindow::SetInfoView(bool shown) {
    infoView->node()->SetActive(shown);
    if (shown) {
        UIUtils::OutBounce(infoView->node());
    }
}

}  // namespace r47
