// The server screen: the chosen server, the list to choose another from, the notice, the terms,
// and the way in.
#pragma once

#include "bundles/go_pool.h"
#include "engine/widgets/list_row.h"
#include "platform/login/login_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class RecyclingList;
class Toggle;
class ServerWindow;

// The notice of the account platform, or the terms of service, over the server screen.
class NoticeView : public Component {
public:
    static constexpr int BlockLength = 5000;

    Handle<Label> contentLbl;
    Handle<Label> titleLbl;
    Handle<ServerWindow> serverWindow;

    // The terms, or else the notice, which opens in the notice board.
    void Show(bool protocol);
    Task<> InitNotice();
    Task<> InitProtocol();
    void CloseBtn();

    // Consecutive pieces of `length` characters; the last holds the rest.
    static List<std::string> SubStrToList(const std::string& text, int length);

    // The blocks of the terms now shown.
    int BlockCount() const;

private:
    std::optional<GoPool<Label>> textPool_;
};

class ServerView : public Component {
public:
    Handle<Label> nameLbl;
    Handle<Image> stateImg;
    Handle<Toggle> protocolToggle;
    Handle<Button> serverListBtn;
    Handle<Button> startBtn;

    void StartBtn();
    void ServerListBtn();
    void NoticeBtn();
    void ProtocolBtn();
    void OnBackBtn();
    void ProtocolToggleChange(bool agree) { agreeProtocol = agree; }

    void SetServerInfo();
    // False, after a tip, when the selected server is not open.
    bool CheckServerIsOpen() const;
    void EnableBtn(bool enable);

    Ref<LoginManager::ServerInfo> server;
    bool agreeProtocol = true;

protected:
    void Awake() override;

private:
    Task<> Fetch();
    Task<> Enter();
    Handle<ServerWindow> Window() const;

    bool enable_ = false;
};

class ServerWindow : public WindowBase {
public:
    Handle<Node> serverView;
    Handle<NoticeView> noticeView;

    void ShowServer(bool show);
    void ShowNotice(bool protocol);
    void CloseNotice();

protected:
    void OnAwake() override;
    void DoEnable() override;
};

// The servers, in three tabs: the player's (or the new ones), the recommended, and all.
class ServerListView : public WindowBase {
public:
    List<Handle<Toggle>> toggles;
    Handle<Label> titleLbl;
    Handle<RecyclingList> view;

    // Numbered from 1; kept while the window is cached.
    int currentIndex = 1;

    void Toggle(bool on, int index);
    bool HasMy() const;
    List<Ref<LoginManager::ServerInfo>> GetNewServer() const;

protected:
    void OnAwake() override;
    void DoEnable() override;

private:
    void Fill(const List<Ref<LoginManager::ServerInfo>>& servers);

    List<Ref<LoginManager::ServerInfo>> shown_;
};

class ServerListViewItem : public ListRow {
public:
    Handle<Image> stateImg;
    Handle<Label> nameLbl;
    Handle<Label> stateLbl;

    void SetData(const Ref<LoginManager::ServerInfo>& data);
    void OnItemBtn();

    // The labels of the server's flags, joined by dots.
    static std::string StateText(const std::string& recommend);

    Ref<LoginManager::ServerInfo> info;
};

// Shows one long text, given as its parameter, and closes.
class NoticeBoardWindow : public WindowBase {
public:
    Handle<Label> contentLbl;

    void Show(const std::string& text);
    void DynamicCall(const List<std::string>& parameters) override;
};

}  // namespace r47
