// The mail screen: a tab for each mail type, the archived mails and the page that writes one; the
// mails of a tab in a list beside the panel of the chosen one, with delete-all and claim-all.
#pragma once

#include "catalog/ac_ui.h"
#include "engine/widgets/recycling_list.h"
#include "game/common/faces/mail.h"
#include "game/common/mail/mail_manager.h"
#include "game/mail/windows/mail_base_window.h"

namespace r47 {

class SendMailWindow;
class UINewMesssageItem;
class UIToggleGroup;

// The detail panels that a window has made, one of each kind, under one parent.
class MailPanels {
public:
    Handle<MailBaseWindow> GetWindow(AC_UI::Items id, const Handle<Node>& parent);
    void SetWindowVisible(AC_UI::Items id);
    // Shows the mail in the panel of its kind.
    Handle<MailBaseWindow> Report(const Ref<wire::MailInfo>& mail, bool showBtn,
                                  const Handle<Node>& parent);
    void Clear() { mailWins.Clear(); }

    Dict<AC_UI::Items, Handle<MailBaseWindow>> mailWins;
};

class MailMainListItem : public Component {
public:
    struct TransformData {
        Handle<Label> title;
        Handle<Node> readObj;
        Handle<Node> unReadObj;
        Handle<Node> recievedObj;
        Handle<Node> unRecievedObj;
        Handle<Label> timeLbl;
        Handle<Button> openBtn;
        Handle<Node> SelectObj;
    };

    TransformData data;
    Color normalColor = Colors::White;
    Color clickColor = Colors::White;
    Ref<wire::MailInfo> mailData;
    int index = 0;
    // Raised with the manager's record of the mail when it is opened.
    Event<Ref<wire::MailInfo>> OnClick;

    void SetData(const Ref<wire::MailInfo>& mail, int at, bool select);
    void InitData();
    void SetReadState(bool notRead);
    void SetRecievedState(bool recieved);
    void HideRecievedState();
    void SetSelect(bool active);
    void OpenMailPanel();
    void MailRecieveOrRead(const List<Ref<wire::MailInfo>>& changed);

protected:
    void Awake() override;
};

class MailMainListView : public RecyclingList {
public:
    int currentType = 0;
    List<Ref<wire::MailInfo>> mailDatas;
    Handle<Node> nomails;
    Handle<Node> bottomObj;
    Event<Ref<wire::MailInfo>> OnClick;
    Ref<wire::MailInfo> currentMail;
    List<Handle<MailMainListItem>> items;

    void SetDataType(int type, List<Ref<wire::MailInfo>> mails, bool rePositon);
    Handle<MailMainListItem> GetCurrentItem() const;
    void SelectCurrentItem();
    void ClickCurrentItem();
    void MailRecieveOrRead(const List<Ref<wire::MailInfo>>& changed);
    // Unread first, then read mails that hold something to claim, each newest first.
    static void SortMailNew(List<Ref<wire::MailInfo>>& mails);
    void ItemClicked(Ref<wire::MailInfo> mail);

protected:
    void InitItem(Handle<ListRow> row) override;
    void SetItemData(Handle<ListRow> row, int index) override;
    void OnBottom(bool reached) override;
    void OnEnable() override;
};

class MailWindow : public WindowBase {
public:
    struct TransformData {
        List<Handle<UINewMesssageItem>> redPoints;
        Handle<Button> oneKeyDeleteBtn;
        Handle<Button> oneKeyRecieveBtn;
        Handle<MailMainListView> loopList;
        Handle<UIToggleGroup> toggleGroup;
        Handle<Node> eventMask;
        Handle<Node> nomails;
        Handle<Node> middleObj;
        Handle<Node> rightObj;
        Handle<Node> sendMailPanel;
        Handle<SendMailWindow> sendMailWindow;
        Handle<Node> mailViewParent;
    };

    TransformData data;
    int currentType = 0;
    List<int> tweenList;
    wire::MailType sendMailType = wire::MailType::Message;
    std::string recieverName;
    List<Ref<wire::MailInfo>> mailDatas;
    bool isMailChange = false;
    MailPanels panels;

    void Show(ClientMailType mailType) { ShowMainView(mailType); }
    void ShowMainView(ClientMailType mailType);
    void ShowWriteMail(wire::MailType type, std::string name);
    void ShowReadView(const Ref<wire::MailInfo>& mail) { Report(mail, true); }
    void OnClick(Ref<wire::MailInfo> mail) { Report(mail, true); }
    void Report(const Ref<wire::MailInfo>& mail, bool ShowBtn);
    void UpdateMainView();
    // Mails come or go: the tab is shown again, once no finger is on the screen.
    void MailChange();
    void MailRecieveOrRead(List<Ref<wire::MailInfo>> changed);
    void UpdateRedPoint();
    void OnUpdateBtns() { UpdateBtns(mailDatas); }
    void UpdateBtns(const List<Ref<wire::MailInfo>>& mails);
    void OnSelect(std::string value);
    void Select(int tab);
    Task<> OpenMailByType();
    void OpenSendMailPanel();
    void ShowSendMailPanel(bool show);
    void ShowMailPanel(bool show);
    Task<> OneKeyDeleteBtn();
    Task<> DeleteAllMail();
    Task<> OneKeyRecievedBtn();
    static void ShowItemTipsRes(const Ref<wire::MailInfo>& mail);
    // A replay begins from the mail shown here: the way back from its battle opens this window
    // again, on the tab and the mail that it showed.
    static void ReturnHereAfterBattle(const Ref<wire::MailInfo>& mail);
    // The replay did not begin after all.
    static void ForgetReturn();

protected:
    void DoEnable() override;
    void DoDisable() override;
    void OnDestroy() override;

private:
    std::string TabName() const { return MailManager::GetTypeName(currentType); }
    Task<> UpdateMainViewAfterTouch();

    bool updateAfterTouch_ = false;
};

}  // namespace r47
