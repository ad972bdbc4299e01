/*
 * Takes the player to the connection with a chosen server. ServerView starts loading the server
 * list as it awakes and enables itself once that succeeds. The selection lives in LoginManager: a
 * row of the list writes it there, and ServerView redraws from it on OnServerChange. The start
 * button runs a chain of checks, and the first refusal ends the attempt. The notice and the terms
 * share one NoticeView, which hands the notice on to the notice board but shows the terms itself.
 */
#include "platform/login/server_window.h"

#include "app/app_settings.h"
#include "app/language_manager.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "platform/channels/password_login.h"
#include "platform/protection/anti_addict_controller.h"
#include "texts/login.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/routines.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(NoticeView, Component, Fields(contentLbl, titleLbl), Methods(CloseBtn));
R47_COMPONENT(ServerView, Component,
              Fields(nameLbl, stateImg, protocolToggle, serverListBtn, startBtn),
              Methods(StartBtn, ServerListBtn, NoticeBtn, ProtocolBtn, OnBackBtn,
                      ProtocolToggleChange));
R47_COMPONENT(ServerWindow, WindowBase, Fields(serverView, noticeView));
R47_COMPONENT(ServerListView, WindowBase, Fields(toggles, titleLbl, view));
R47_COMPONENT(ServerListViewItem, ListRow, Fields(stateImg, nameLbl, stateLbl), Methods(OnItemBtn));
R47_COMPONENT(NoticeBoardWindow, WindowBase, Fields(contentLbl));

namespace {

using ServerInfo = LoginManager::ServerInfo;

constexpr int NoticeCount = 3;
// Compared with the integer value of the current language type, so it has to follow that enum's
// numbering.
constexpr int EnglishLanguage = 1;

LoginManager& Login() { return Manager<LoginManager>(); }

// The flags are bits of a number kept as text: "6" holds bits 2 and 4, so it passes for flag 2 and
// fails for flag 1.
bool HasFlag(const std::string& recommend, int flag) { return UIUtils::ToInt(recommend) & flag; }

// The tab's label, whether it is on or off.
void SetTabText(const Handle<Toggle>& tab, const std::string& text) {
    for (const Handle<Label>& label : tab->node()->GetComponentsInChildren<Label>(Search::All)) {
        label->SetText(text);
    }
}

}  // namespace

// ---- The notice and the terms.

void NoticeView::Show(bool protocol) {
    if (protocol) {
        InitProtocol();
    } else {
        InitNotice();
    }
}

// This view covers just the wait: its content label is hidden, the joined text goes to the notice
// board, and the view closes on success and on failure alike.
Task<> NoticeView::InitNotice() {
    titleLbl->SetText(Localized(Texts::NoticeTitle));
    contentLbl->SetActive(false);
    const auto answer = co_await PlatformInterface::GetNotice(NoticeCount);
    if (!PlatformInterface::IsSuccess(answer)) {
        UIUtils::SimpleTips(Localized(Texts::NoticeFailed, answer.RetDesc()));
        CloseBtn();
        co_return;
    }
    std::string text;
    for (const PlatformApi::GetNotice::NoticeInfo& notice : answer.noticeDetail) {
        text += PlatformInterface::ParsePlatformText(notice.noticeCont) + "\r\n";
    }
    UIUtils::OpenNoticeBoad(text);
    CloseBtn();
}

// The terms are cut into blocks with a label for each, made from contentLbl by a pool that is
// created on first use. Recycling comes before filling, so that opening the terms again does not
// add a second set of blocks.
Task<> NoticeView::InitProtocol() {
    if (!textPool_) {
        textPool_.emplace(contentLbl);
    }
    textPool_->RecycleAll();
    titleLbl->SetText(Localized(Texts::TermsTitle));
    for (const std::string& piece : SubStrToList(Localized(Texts::TermsText), BlockLength)) {
        textPool_->Get(true)->SetText(piece);
    }
    co_await Wait::NextFrame(node());
}

int NoticeView::BlockCount() const { return textPool_ ? textPool_->GetInUseList().Count() : 0; }

// With a window set, closing goes through the window; a view without one hides itself.
void NoticeView::CloseBtn() {
    if (serverWindow) {
        serverWindow->CloseNotice();
    } else {
        SetActive(false);
    }
}

// The length must not be 0. With 5000, a text of 12000 gives pieces of 5000, 5000 and 2000.
List<std::string> NoticeView::SubStrToList(const std::string& text, int length) {
    const int count = Length(text);
    const int whole = count / length;
    // An exact multiple leaves its last whole piece to the final Add, so 10000 characters give two
    // pieces and no empty third. An empty text would give -1 here; held at 0, it yields one empty
    // piece.
    const int full = std::max(count % length == 0 ? whole - 1 : whole, 0);
    List<std::string> pieces;
    for (int i = 0; i < full; ++i) {
        pieces.Add(Substring(text, i * length, length));
    }
    pieces.Add(Substring(text, full * length));
    return pieces;
}

// ---- The server screen.

void ServerWindow::OnAwake() {
    // The link is set before the notice starts, because the notice closes itself through it.
    noticeView->serverWindow = this;
    ShowNotice(false);
}

// The first screen of the sign-in that waits for the player; what it says stands above it, once it
// has its place on the stack.
void ServerWindow::DoEnable() {
    Timer::DelayActionNextFrame({this, [] { StoredPassword::TellIfNotKept(); }});
}

// Passing false leads on to the server list. The notice is closed in both cases.
void ServerWindow::ShowServer(bool show) {
    CloseNotice();
    if (!show) {
        UIManager::Instance().OpenWindow<ServerListView>(Unmasked);
    }
}

void ServerWindow::ShowNotice(bool protocol) {
    noticeView->SetActive(true);
    noticeView->Show(protocol);
    if (protocol) {
        UIUtils::OutBounce(noticeView->node());
    }
}

void ServerWindow::CloseNotice() { noticeView->SetActive(false); }

// The window is looked up among the parents, and the button methods use it untested, so this view
// has to sit below a ServerWindow.
Handle<ServerWindow> ServerView::Window() const {
    return node()->GetComponentInParent<ServerWindow>();
}

// The toggle is set without notifying, so agreeProtocol is written by hand to match it. The
// subscription, the disabled state and the loading text all come before Fetch; set afterwards,
// they could overwrite what a load that had already ended put on the screen.
void ServerView::Awake() {
    protocolToggle->SetOnWithoutNotify(true);
    agreeProtocol = true;
    EnableBtn(false);
    Login().OnServerChange.Add(this, &ServerView::SetServerInfo);
    nameLbl->SetText(Localized(Texts::ServerLoading));
    Fetch();
}

// A failed load changes nothing here: the view stays disabled and Fetch does not try again.
Task<> ServerView::Fetch() {
    if (co_await Manager<LoginManager>().GetServerList()) {
        EnableBtn(true);
        SetServerInfo();
    }
}

// Without a selection the earlier texts and picture stay as they are.
void ServerView::SetServerInfo() {
    const Ref<ServerInfo> selected = Login().server();
    if (!selected) {
        return;
    }
    server = selected;
    stateImg->SetSprite(LoginManager::GetSpByState(selected->serverState));
    std::string name = selected->serverName;
    if (HasFlag(selected->recommend, LoginManager::NewestState)) {
        name += "   " + ColorUtils::withColor(LoginManager::NewString(), ColorUtils::GREEN);
    }
    nameLbl->SetText(name);
}

// The start button is left pressable, so that Enter can answer a press with a tip while the view
// is disabled.
void ServerView::EnableBtn(bool enable) {
    enable_ = enable;
    serverListBtn->SetInteractable(enable);
}

// Needs a selected server; Enter tests for one before it calls this.
bool ServerView::CheckServerIsOpen() const {
    const Ref<ServerInfo> selected = Login().server();
    if (selected->serverState != ToString(LoginManager::ServerNotOpen)) {
        return true;
    }
    // The description holds one message per language, parted by commas. "[a,b,c]" loses its
    // brackets and splits into three, and language 1 picks "b". A comma inside a message would
    // shift those after it.
    std::string messages = selected->retDes;
    std::erase_if(messages, [](char c) { return c == '[' || c == ']'; });
    const List<std::string> each = Split(messages, ',');
    const int language = static_cast<int>(LanguageManager::CurLanguageType());
    // A language beyond the list gets no tip, but the server still counts as closed.
    if (language < each.Count()) {
        UIUtils::SimpleTips(each[language]);
    }
    return false;
}

void ServerView::StartBtn() { Enter(); }

// The local checks run before the anti-addiction flow, which may take a while, and the connection
// comes last. Without a selected server a press does nothing and gives no tip.
Task<> ServerView::Enter() {
    if (!Login().server() || !CheckServerIsOpen()) {
        co_return;
    }
    if (!enable_) {
        UIUtils::SimpleTips(AppSettings::Value().ServerDisableTip);
        co_return;
    }
    if (!agreeProtocol) {
        UIUtils::SimpleTips(Texts::AcceptTermsFirst);
        co_return;
    }
    if (!co_await AntiAddictController::Instance().StartAntiAddictFlow()) {
        co_return;
    }
    co_await Manager<LoginManager>().ConnectServer();
}

void ServerView::ServerListBtn() { Window()->ShowServer(false); }
void ServerView::NoticeBtn() { Window()->ShowNotice(false); }
void ServerView::ProtocolBtn() { Window()->ShowNotice(true); }

void ServerView::OnBackBtn() {
    UIManager::Instance().FinishWindow<ServerWindow>();
    Login().StartLogin();
}

// ---- The server list.

void ServerListView::OnAwake() {
    // Toggles count from 0 and server groups from 1, so the first toggle stands for group 1. The
    // order of the toggles must therefore match the group constants of LoginManager.
    for (int i = 0; i < toggles.Count(); ++i) {
        toggles[i]->onValueChanged.Add(this, [this, i](bool on) { Toggle(on, i + 1); });
    }
    // Set without notifying, since DoEnable fills the list for the current tab.
    toggles.First()->SetOnWithoutNotify(true);
    currentIndex = 1;
}

// Runs at each opening, because the window may be cached while the player's servers have changed.
// The tab is switched on silently and Toggle is then called directly, which fills the list once.
void ServerListView::DoEnable() {
    SetTabText(toggles.First(), Localized(HasMy() ? Texts::MyServers : Texts::NewServers));
    toggles[currentIndex - 1]->SetOnWithoutNotify(true);
    Toggle(true, currentIndex);
}

// A tab that is switched off reports here too and is ignored; the one switched on does the work.
void ServerListView::Toggle(bool on, int index) {
    if (!on) {
        return;
    }
    currentIndex = index;
    const LoginManager& login = Login();
    if (index == LoginManager::MyServerGroup) {
        titleLbl->SetText(Localized(HasMy() ? Texts::MyServers : Texts::NewServers));
    } else if (index == LoginManager::RecommendedGroup) {
        titleLbl->SetText(Localized(Texts::RecommendedServers));
    } else {
        titleLbl->SetText(Localized(Texts::AllServers));
    }
    // When the player has no servers, the first tab falls back to the new ones, even if its group
    // exists but is empty. Another group that is absent clears the list, so the rows of the
    // previous tab do not remain.
    if (login.serverDic.ContainsKey(index) && (index != LoginManager::MyServerGroup || HasMy())) {
        Fill(login.serverDic[index]);
    } else if (index == LoginManager::MyServerGroup) {
        Fill(GetNewServer());
    } else {
        Fill({});
    }
}

// The rows read shown_ by index when they are filled, so the list is copied into it before Show.
// The argument may be a temporary, as with Fill({}), and could not be relied on later.
void ServerListView::Fill(const List<Ref<ServerInfo>>& servers) {
    shown_ = servers;
    view->Show<ServerListViewItem>(servers.Count(),
                                   {this, [this](Handle<ServerListViewItem> cell, int index) {
                                        cell->SetData(shown_[index]);
                                    }});
}

bool ServerListView::HasMy() const {
    const auto& groups = Login().serverDic;
    return groups.ContainsKey(LoginManager::MyServerGroup) &&
           !groups[LoginManager::MyServerGroup].IsEmpty();
}

// The new servers are picked out of the group of all servers by their flag; without that group the
// result is empty.
List<Ref<ServerInfo>> ServerListView::GetNewServer() const {
    const auto& groups = Login().serverDic;
    if (!groups.ContainsKey(LoginManager::AllServerGroup)) {
        return {};
    }
    return groups[LoginManager::AllServerGroup].Where([](const Ref<ServerInfo>& server) {
        return HasFlag(server->recommend, LoginManager::NewestState);
    });
}

// The data is kept for OnItemBtn, which selects the server that the row was last given.
void ServerListViewItem::SetData(const Ref<ServerInfo>& data) {
    info = data;
    nameLbl->SetText(data->serverName);
    stateImg->SetSprite(LoginManager::GetSpByState(data->serverState));
    const bool english = static_cast<int>(LanguageManager::CurLanguageType()) == EnglishLanguage;
    stateLbl->SetActive(!english);
    stateLbl->SetText(ColorUtils::withColor(StateText(data->recommend), ColorUtils::GREEN));
}

// The order of the labels is fixed by the calls below, and a dot precedes a label only when text
// already stands before it. The recommended and hot flags together give two labels with one dot
// between them; no flag gives an empty text.
std::string ServerListViewItem::StateText(const std::string& recommend) {
    std::string text;
    const auto append = [&](int flag, const std::string& label) {
        if (HasFlag(recommend, flag)) {
            text += (IsBlank(text) ? "" : "•") + label;
        }
    };
    append(LoginManager::RecomendState, LoginManager::RecommendString());
    append(LoginManager::NewestState, LoginManager::NewString());
    append(LoginManager::HotState, LoginManager::HotString());
    return text;
}

// The choice is stored before the list closes, so the server screen beneath can take it from
// LoginManager.
void ServerListViewItem::OnItemBtn() {
    Login().SetServer(info);
    UIManager::Instance().FinishWindow<ServerListView>();
}

// ---- The notice board.

void NoticeBoardWindow::Show(const std::string& text) { contentLbl->SetText(text); }

// Uses the first parameter and ignores further ones; GetOr covers a list that has none.
void NoticeBoardWindow::DynamicCall(const List<std::string>& parameters) {
    Show(parameters.GetOr(0));
}

}  // namespace r47
