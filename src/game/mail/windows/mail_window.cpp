/*
 * Runs the mail window: tabs, the recycled list of mails, the panel of the chosen mail and the
 * buttons that act on a whole tab. A tab choice goes through OnSelect and Select to
 * OpenMailByType, which fetches the mails and fills MailMainListView. A row's click goes to the
 * list, which marks the mail as current, asks for it to be read and passes it on; Report then has
 * MailPanels show the panel for the mail's kind. Changes in MailManager come back as events that
 * refresh rows, list and badges. A replay remembers its mail so that the window can reopen on it
 * after the battle.
 */
#include "game/mail/windows/mail_window.h"

#include "app/language_manager.h"
#include "app/scene_steps.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/mail/mail_utils.h"
#include "game/mail/windows/send_mail_window.h"
#include "texts/mail.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/msg_window.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

using MailMainListItemData = MailMainListItem::TransformData;
R47_RECORD(MailMainListItemData, Fields(title, readObj, unReadObj, timeLbl),
           Optional(recievedObj, unRecievedObj, openBtn, SelectObj));
R47_COMPONENT(MailMainListItem, Component, Fields(data), Optional(normalColor, clickColor),
              Methods(OpenMailPanel));
R47_COMPONENT(MailMainListView, RecyclingList, Optional(nomails, bottomObj));
using MailWindowData = MailWindow::TransformData;
R47_RECORD(MailWindowData,
           Fields(oneKeyDeleteBtn, oneKeyRecieveBtn, loopList, toggleGroup, nomails, middleObj,
                  rightObj, sendMailPanel, sendMailWindow, mailViewParent),
           Optional(redPoints, eventMask));
R47_COMPONENT(MailWindow, WindowBase, Fields(data), Methods(OneKeyDeleteBtn, OneKeyRecievedBtn));

namespace {

constexpr int WriteTab = static_cast<int>(ClientMailType::WRITE);

// Gives -1, 0 or 1, so that SortMailNew can weigh several comparisons in one sum.
int Compare(auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); }

void ShowNode(const Handle<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// The button itself must exist, while its effect may be missing. Both are set, so that the look
// and the response to clicks agree.
void SetButtonUsable(const Handle<Button>& button, bool usable) {
    if (const Handle<ButtonEffect> effect = button->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(!usable, !usable);
        effect->SetEnabled(usable);
    }
    button->SetInteractable(usable);
}

}  // namespace

// The panels.

Handle<MailBaseWindow> MailPanels::GetWindow(AC_UI::Items id, const Handle<Node>& parent) {
    // A panel is made at the first mail of its kind and then reused, so its ShowData must
    // overwrite what the mail before left behind.
    if (const Handle<MailBaseWindow> made = mailWins.GetOr(id)) {
        return made;
    }
    const Handle<Node> panel = AC_UI::GetAsset<Node>(id, parent);
    const Handle<MailBaseWindow> window =
        panel ? panel->GetComponent<MailBaseWindow>() : Handle<MailBaseWindow>();
    // Stored only when the asset carries a MailBaseWindow; otherwise the next call tries the asset
    // again.
    if (window) {
        mailWins.Set(id, window);
    }
    return window;
}

// Shows the panel of this kind and hides the others made so far. With a kind that has no panel,
// everything is hidden.
void MailPanels::SetWindowVisible(AC_UI::Items id) {
    for (const auto& [kind, panel] : mailWins) {
        if (panel) {
            panel->SetActive(kind == id);
        }
    }
}

// mail must not be null. The result is null when the panel could not be made, and then no panel is
// left visible.
Handle<MailBaseWindow> MailPanels::Report(const Ref<wire::MailInfo>& mail, bool showBtn,
                                          const Handle<Node>& parent) {
    const AC_UI::Items id = MailUtils::GetMailWindowName(*mail);
    const Handle<MailBaseWindow> panel = GetWindow(id, parent);
    // Has to precede ShowData, because a panel hides itself there when its record is missing. In
    // the other order that empty panel would be switched on again.
    SetWindowVisible(id);
    if (panel) {
        panel->ShowData(mail, MailUtils::GetSpecialMail(*mail), showBtn);
    }
    return panel;
}

// A row.

void MailMainListItem::Awake() {
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        mails->OnMailRecieveOrRead.Add(this, &MailMainListItem::MailRecieveOrRead);
    }
}

// Rows are recycled, so this runs again with another mail, and selection, place and texts all have
// to be set anew.
void MailMainListItem::SetData(const Ref<wire::MailInfo>& mail, int at, bool select) {
    SetSelect(select);
    index = at;
    mailData = mail;
    InitData();
}

void MailMainListItem::InitData() {
    if (!mailData) {
        return;
    }
    // A state of 0 is an unread mail.
    SetReadState(mailData->state == 0);
    SetRecievedState(MailUtils::CanMailRecieve(mailData));
    data.title->SetText(mailData->title);
    data.timeLbl->SetText(
        DateTimeUtils::ToMilliDateTimeStrFormat(mailData->time, "MM-dd HH:mm:ss"));
}

void MailMainListItem::SetReadState(bool notRead) {
    data.unReadObj->SetActive(notRead);
    data.readObj->SetActive(!notRead);
}

// The argument is true while there is still something to claim, as InitData passes CanMailRecieve.
// That shows the unclaimed mark; with false both marks are hidden, so a mail without items and a
// claimed one look alike.
void MailMainListItem::SetRecievedState(bool recieved) {
    if (!recieved) {
        HideRecievedState();
        return;
    }
    ShowNode(data.unRecievedObj, true);
    ShowNode(data.recievedObj, false);
}

void MailMainListItem::HideRecievedState() {
    ShowNode(data.unRecievedObj, false);
    ShowNode(data.recievedObj, false);
}

void MailMainListItem::SetSelect(bool active) {
    ShowNode(data.SelectObj, active);
    data.title->SetColor(active ? clickColor : normalColor);
    data.timeLbl->SetColor(active ? clickColor : normalColor);
}

void MailMainListItem::OpenMailPanel() {
    if (!mailData) {
        return;
    }
    // The manager's record may be newer than the one the row was filled with. The row's own serves
    // when the manager no longer knows the mail, so listeners of OnClick are not handed null.
    const Ref<wire::MailInfo> current = Manager<MailManager>().GetMailByID(mailData->eid);
    OnClick.Invoke(current ? current : mailData);
}

// The event carries the changed mails of the whole manager; a row takes over just the record with
// its own eid and leaves its selection as it is.
void MailMainListItem::MailRecieveOrRead(const List<Ref<wire::MailInfo>>& changed) {
    if (!mailData) {
        return;
    }
    if (const Ref<wire::MailInfo> mail =
            changed.Find([&](const auto& one) { return one && one->eid == mailData->eid; })) {
        mailData = mail;
        InitData();
    }
}

// The list.

void MailMainListView::OnEnable() {
    RecyclingList::OnEnable();
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        Listen(mails->OnMailRecieveOrRead, &MailMainListView::MailRecieveOrRead);
    }
}

// The click is bound here and not in SetItemData, which runs again whenever a row takes another
// mail and would bind it again each time.
void MailMainListView::InitItem(Handle<ListRow> row) {
    RecyclingList::InitItem(row);
    if (const Handle<MailMainListItem> item =
            row->node()->GetComponentInChildren<MailMainListItem>()) {
        item->OnClick.Add(this, &MailMainListView::ItemClicked);
    }
}

void MailMainListView::SetItemData(Handle<ListRow> row, int index) {
    const Handle<MailMainListItem> item = row->node()->GetComponentInChildren<MailMainListItem>();
    const Ref<wire::MailInfo> mail = mailDatas.GetOr(index);
    if (!item || !mail) {
        return;
    }
    // A recycled row comes by more than once, so it is added to items just the first time. items
    // thus holds the rows built, not one entry for each mail.
    if (!items.Contains(item)) {
        items.Add(item);
    }
    // Compared by eid and not by reference, since a change replaces a mail's record with a new
    // object.
    item->SetData(mail, index, currentMail && mail->eid == currentMail->eid);
}

void MailMainListView::OnBottom(bool reached) {
    RecyclingList::OnBottom(reached);
    ShowNode(bottomObj, reached);
}

void MailMainListView::SortMailNew(List<Ref<wire::MailInfo>>& mails) {
    mails.Sort([](const Ref<wire::MailInfo>& a, const Ref<wire::MailInfo>& b) {
        const bool bothRead = a->state == 1 && b->state == 1;
        // A negative sum puts a first. Unread mails lead, read mails with something to claim come
        // next, and within a group the newer mail is ahead. The weights keep a later test from
        // outvoting an earlier one: a read, claimable, older mail against a read, claimed, newer
        // one gives -1000 + 100 = -900 and stays in front. The mails must not be null.
        int order = 10000 * Compare(a->state, b->state);
        if (bothRead) {
            order += 1000 * Compare(MailUtils::CanMailRecieve(b), MailUtils::CanMailRecieve(a));
        }
        return order + (bothRead ? 100 : 1000) * Compare(b->time, a->time);
    });
}

void MailMainListView::SetDataType(int type, List<Ref<wire::MailInfo>> mails, bool rePositon) {
    currentType = type;
    mailDatas = std::move(mails);
    if (mailDatas.Count() > 1) {
        SortMailNew(mailDatas);
    }
    // The newest choice is the first mail after sorting, or null for an empty list. It is set
    // before SetCount, as SetItemData reads it to mark the selected row.
    currentMail = mailDatas.GetOr(0);
    // Cleared before the rows are filled again, so that GetCurrentItem cannot find a row left over
    // from the former data.
    items.Clear();
    SetCount(mailDatas.Count(), rePositon);
    // Opening the first mail goes the same way as a click, so it also marks an unread one as read.
    // An empty list has no row and opens nothing.
    if (const Handle<MailMainListItem> item = GetCurrentItem()) {
        SelectCurrentItem();
        item->OpenMailPanel();
    }
}

Handle<MailMainListItem> MailMainListView::GetCurrentItem() const {
    // Looks among the built rows for the one that shows the current mail. If none does, the first
    // row in items is returned, and null when there are no rows.
    const Handle<MailMainListItem> found = items.Find([&](const Handle<MailMainListItem>& item) {
        return item && item->mailData && currentMail && item->mailData->eid == currentMail->eid;
    });
    return found ? found : items.GetOr(0);
}

// Runs over all built rows and not just the new one, so the row selected before loses its mark.
void MailMainListView::SelectCurrentItem() {
    const Handle<MailMainListItem> current = GetCurrentItem();
    for (const Handle<MailMainListItem>& item : items) {
        if (item) {
            item->SetSelect(current && item->mailData && current->mailData &&
                            item->mailData->eid == current->mailData->eid);
        }
    }
}

void MailMainListView::ClickCurrentItem() {
    if (const Handle<MailMainListItem> item = GetCurrentItem()) {
        item->OpenMailPanel();
    }
}

// When the current mail is among the changed ones it is opened again, so that its panel gets the
// new record. Changes to other mails leave the panel alone.
void MailMainListView::MailRecieveOrRead(const List<Ref<wire::MailInfo>>& changed) {
    if (currentMail &&
        changed.Exists([&](const auto& mail) { return mail && mail->eid == currentMail->eid; })) {
        ClickCurrentItem();
    }
}

void MailMainListView::ItemClicked(Ref<wire::MailInfo> mail) {
    // Set before the rows are marked, since SelectCurrentItem finds its row through currentMail.
    currentMail = mail;
    SelectCurrentItem();
    // Reading leads back here through MailRecieveOrRead and ClickCurrentItem. The chain ends
    // because the row then passes on the manager's record, whose state is no longer 0.
    if (mail->state == 0) {
        Manager<MailManager>().ReadMail(mail->eid);
    }
    OnClick.Invoke(mail);
}

// The window.

void MailWindow::DoEnable() {
    WindowBase::DoEnable();
    Listen(data.toggleGroup->OnSelect, &MailWindow::OnSelect);
    Listen(data.loopList->OnClick, &MailWindow::OnClick);
    if (const Handle<MailManager> mails = FindManager<MailManager>()) {
        Listen(mails->OnMailChange, &MailWindow::MailChange);
        Listen(mails->OnMailRecieveOrRead, &MailWindow::MailRecieveOrRead);
    }
    ShowNode(data.eventMask, false);
}

void MailWindow::DoDisable() {
    WindowBase::DoDisable();
    // Calls off a refresh that still waits for the finger to lift, so that it does not run on a
    // closed window.
    updateAfterTouch_ = false;
    // Forgets which tabs have played their entrance, so they play it again at the next opening.
    tweenList.Clear();
    ShowNode(data.eventMask, false);
}

void MailWindow::OnDestroy() {
    panels.Clear();
    WindowBase::OnDestroy();
}

void MailWindow::ShowMainView(ClientMailType mailType) {
    currentType = static_cast<int>(mailType);
    UpdateMainView();
}

void MailWindow::ShowWriteMail(wire::MailType type, std::string name) {
    sendMailType = type;
    recieverName = std::move(name);
    ShowMainView(ClientMailType::WRITE);
}

// currentType must be set beforehand. The toggle group's choice reaches the list through OnSelect,
// which DoEnable has connected; this method itself adds just the badges and the buttons.
void MailWindow::UpdateMainView() {
    data.toggleGroup->Select(currentType);
    UpdateRedPoint();
    OnUpdateBtns();
}

namespace {

// Covers mouse and touch alike.
bool FingerDown() { return Input::GetMouseButton() || Input::TouchCount() > 0; }

}  // namespace

// The list refilled under a finger would take away what it pressed, a replay among them, or give
// its tap to another mail.
void MailWindow::MailChange() {
    if (!FingerDown()) {
        UpdateMainView();
    } else if (!std::exchange(updateAfterTouch_, true)) {
        UpdateMainViewAfterTouch();
    }
}

Task<> MailWindow::UpdateMainViewAfterTouch() {
    while (FingerDown()) {
        co_await Wait::NextFrame(this);
    }
    // The flag is tested again after the wait, because DoDisable may have cleared it in the
    // meantime.
    if (std::exchange(updateAfterTouch_, false)) {
        UpdateMainView();
    }
}

void MailWindow::MailRecieveOrRead(List<Ref<wire::MailInfo>>) {
    // Has to be set before UpdateMainView, as OpenMailByType reads it to tell a changed record
    // from a newly chosen tab.
    isMailChange = true;
    UpdateMainView();
}

void MailWindow::OnSelect(std::string value) {
    // A value that is not a number falls back to tab 0.
    const int tab = TryParseInt(value).value_or(0);
    sendMailType = wire::MailType::Message;
    Select(tab);
}

void MailWindow::Select(int tab) {
    // The mask goes up before anything changes and is taken down in OpenSendMailPanel or at either
    // end of OpenMailByType. A new way out of those methods has to hide it too.
    ShowNode(data.eventMask, true);
    currentType = tab;
    const bool writing = tab == WriteTab;
    ShowSendMailPanel(writing);
    ShowMailPanel(!writing);
    if (writing) {
        ShowNode(data.nomails, false);
        OpenSendMailPanel();
    } else {
        OpenMailByType();
    }
}

void MailWindow::ShowSendMailPanel(bool show) { ShowNode(data.sendMailPanel, show); }

void MailWindow::ShowMailPanel(bool show) {
    ShowNode(data.middleObj, show);
    ShowNode(data.rightObj, show);
}

void MailWindow::OpenSendMailPanel() {
    data.sendMailWindow->type = sendMailType;
    data.sendMailWindow->SetName(recieverName);
    ShowNode(data.eventMask, false);
    // The name serves for one opening: it is cleared once handed over, so that choosing the tab
    // again later starts without it.
    recieverName.clear();
}

Task<> MailWindow::OpenMailByType() {
    const List<Ref<wire::MailInfo>> mails = Manager<MailManager>().GetMailByType(currentType);
    const bool shown = !mails.IsEmpty();
    ShowNode(data.nomails, !shown);
    ShowMailPanel(shown);
    // A change that leaves the tab's count keeps the list where it is, with the new records, so
    // that rows that come into view later show them too.
    if (std::exchange(isMailChange, false) && data.loopList->Count() == mails.Count() &&
        data.loopList->currentType == currentType) {
        // The condition above takes the flag first, so it is spent even when the count or the tab
        // differs. Claiming one of 20 mails leaves 20, and the list keeps its order and place;
        // with 19 it is built anew below.
        const MailManager& manager = Manager<MailManager>();
        // A mail that the manager no longer finds keeps its old record, so the number of entries
        // stays equal to the number of rows.
        data.loopList->mailDatas = data.loopList->mailDatas.Select([&](const auto& mail) {
            const Ref<wire::MailInfo> current = manager.GetMailByID(mail->eid);
            return current ? current : mail;
        });
        mailDatas = data.loopList->mailDatas;
        ShowNode(data.eventMask, false);
        co_return;
    }
    mailDatas = mails;
    data.loopList->SetDataType(currentType, mails, true);
    if (shown) {
        UpdateBtns(mailDatas);
        // The entrance is played once for a tab while the window is open. On a later visit the
        // list's animation is brought to its end at once.
        if (tweenList.Contains(currentType)) {
            UIUtils::TweenComplete(data.loopList->node());
        } else {
            UIUtils::TweenScaleGridItem(data.loopList, Vector3(1.5F));
            tweenList.Add(currentType);
        }
        co_await Wait::NextFrame(this);
    }
    ShowNode(data.eventMask, false);
}

void MailWindow::Report(const Ref<wire::MailInfo>& mail, bool ShowBtn) {
    panels.Report(mail, ShowBtn, data.mailViewParent);
}

void MailWindow::UpdateRedPoint() {
    const MailManager& mails = Manager<MailManager>();
    // The place in redPoints doubles as the tab's number, so the badges must be listed in the
    // order of the types. Gaps are allowed.
    for (int i = 0; i < data.redPoints.Count(); ++i) {
        if (const Handle<UINewMesssageItem>& badge = data.redPoints[i]) {
            badge->SetCount(mails.CountMails(i, 0));
        }
    }
}

// Deleting needs some mail in the tab, claiming at least one mail with something left to claim.
void MailWindow::UpdateBtns(const List<Ref<wire::MailInfo>>& mails) {
    SetButtonUsable(data.oneKeyDeleteBtn, !mails.IsEmpty());
    SetButtonUsable(data.oneKeyRecieveBtn,
                    mails.Exists([](const auto& mail) { return MailUtils::CanMailRecieve(mail); }));
}

Task<> MailWindow::OneKeyDeleteBtn() {
    if (Manager<MailManager>().GetMailByType(currentType).IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::MailNoneToDelete, TabName()));
        co_return;
    }
    // Nothing is deleted here: DeleteAllMail runs as the callback of the question.
    const Handle<MsgWindow> ask = co_await UIUtils::MsgWindowAsk(
        Localized(Texts::MailDeleteAllAsk, TabName()), {this, &MailWindow::DeleteAllMail});
    if (ask) {
        ask->SetConfirmButtonLabel(Localized(Texts::MailDeleteAllConfirm));
    }
}

// The server grants what was still to claim with the deletion.
Task<> MailWindow::DeleteAllMail() {
    // Kept across the request, since the player may choose another tab before the answer comes.
    const int tab = currentType;
    // Collected before the request, because after the deletion the mails that held the items are
    // gone.
    const List<IntPair> items = Manager<MailManager>().GetMailItems(tab);
    const bool deleted = co_await Manager<MailManager>().OneKeyDelete(tab);
    if (deleted) {
        UIUtils::SimpleItemTipsResList(items);
        UIUtils::SimpleTips(Localized(Texts::MailDeletedAll, MailManager::GetTypeName(tab)));
    } else {
        UIUtils::SimpleTips(Localized(Texts::MailDeleteAllFailed, MailManager::GetTypeName(tab)));
    }
    mailDatas = Manager<MailManager>().GetMailByType(tab);
    data.loopList->SetDataType(tab, mailDatas, true);
    UpdateRedPoint();
    OnUpdateBtns();
}

Task<> MailWindow::OneKeyRecievedBtn() {
    const int tab = currentType;
    // Listed before the request for the same reason: once claimed, these mails would no longer
    // pass the test, and their items could not be shown at the end.
    const List<Ref<wire::MailInfo>> claimable = Manager<MailManager>().GetMailByType(tab).Where(
        [](const auto& mail) { return MailUtils::CanMailRecieve(mail); });
    if (claimable.IsEmpty()) {
        UIUtils::SimpleTips(Localized(Texts::MailNoneToClaim, TabName()));
        co_return;
    }
    // A failed claim leaves list, badges and buttons as they are.
    if (!co_await Manager<MailManager>().OneKeyRecieved(tab)) {
        UIUtils::SimpleTips(Localized(Texts::MailClaimAllFailed, MailManager::GetTypeName(tab)));
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::MailClaimedAll, MailManager::GetTypeName(tab)));
    mailDatas = Manager<MailManager>().GetMailByType(tab);
    data.loopList->SetDataType(tab, mailDatas, false);
    UpdateRedPoint();
    OnUpdateBtns();
    for (const Ref<wire::MailInfo>& mail : claimable) {
        ShowItemTipsRes(mail);
    }
}

// Shows a tip for each pair of id and count in the mail's items. The mail must not be null.
void MailWindow::ShowItemTipsRes(const Ref<wire::MailInfo>& mail) {
    for (const auto& [id, count] : ParseExcelStringTool::GetIntVec2(mail->items, ';', '#')) {
        UIUtils::SimpleItemTipsRes(id, count, UIUtils::ItemTipsInterval, UIUtils::ItemTipsFadeTime);
    }
}

namespace {

// The tab and the mail from which a replay began.
struct ReplayReturn {
    int tab = 0;
    Ref<wire::MailInfo> mail;
};

// The run's, so that a client started again in the same process comes back to no mail.
struct PendingReplay {
    std::optional<ReplayReturn> pending;
};

std::optional<ReplayReturn>& PendingReturn() { return AppState<PendingReplay>().pending; }

}  // namespace

// Called before a replay starts. If the mail window is not open, a former entry is overwritten
// with nothing, so the battle's end does not open the window.
void MailWindow::ReturnHereAfterBattle(const Ref<wire::MailInfo>& mail) {
    const Handle<MailWindow> open = UIManager::Instance().FindWindow<MailWindow>();
    PendingReturn() =
        open ? std::optional(ReplayReturn{.tab = open->currentType, .mail = mail}) : std::nullopt;
}

void MailWindow::ForgetReturn() { PendingReturn().reset(); }

namespace {

// After a replay the mail comes back with the report that it was played from.
R47_BACK_FROM_BATTLE(30) {
    // Taken out and emptied in one step, so that a return serves one battle and the next one does
    // not reopen the same mail.
    const std::optional<ReplayReturn> pending = std::exchange(PendingReturn(), std::nullopt);
    if (!pending) {
        co_return;
    }
    if (const Handle<MailWindow> window = UIManager::Instance().OpenWindow<MailWindow>()) {
        // Show comes before the choice of the mail, because filling the list makes its first mail
        // the current one and would undo that choice.
        window->Show(static_cast<ClientMailType>(pending->tab));
        // Looked up again by eid, as the mail may have been changed or deleted since. If it is
        // gone, the window stays on the tab as Show opened it.
        const Ref<wire::MailInfo> mail =
            pending->mail ? Manager<MailManager>().GetMailByID(pending->mail->eid) : nullptr;
        if (mail) {
            window->data.loopList->currentMail = mail;
            window->data.loopList->SelectCurrentItem();
            // Shown directly and not through a row's click, so it does not depend on the mail's
            // row being among those built.
            window->Report(mail, true);
        }
    }
    co_await Wait::NextFrame();
}

}  // namespace

namespace UIUtils {

void ShowMail(ClientMailType mailType) {
    if (const Handle<MailWindow> window = UIManager::Instance().OpenWindow<MailWindow>()) {
        window->Show(mailType);
    }
}

void ShowSendMail(const std::string& targetName) {
    // A window that is already open is switched to the writing tab and not opened a second time.
    if (const Handle<MailWindow> open = UIManager::Instance().FindWindow<MailWindow>()) {
        open->ShowWriteMail(wire::MailType::Message, targetName);
        return;
    }
    if (const Handle<MailWindow> window = UIManager::Instance().OpenWindow<MailWindow>()) {
        window->ShowWriteMail(wire::MailType::Message, targetName);
    }
}

}  // namespace UIUtils
}  // namespace r47
