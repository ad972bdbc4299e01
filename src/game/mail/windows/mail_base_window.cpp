/*
 * Holds the mail that a panel shows and runs the buttons common to the mail panels. ShowData
 * stores the mail and its special record and sets the buttons; derived panels call it first and
 * then fill in their own parts. Clicks are bound through the virtual AddListener and
 * RemoveListener, either for the panel's lifetime or just while it is enabled, as BindsWhileShown
 * decides. Share opens MailShareSelectWindow, which closes and hands the chosen channel back to
 * ShareMail.
 */
#include "game/mail/windows/mail_base_window.h"

#include "app/language_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/mail/mail_utils.h"
#include "game/common/player/player_manager.h"
#include "game/mail/windows/mail_window.h"
#include "texts/activity.h"
#include "texts/common.h"
#include "texts/mail.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

// The template may lack any of these, so each use in this class has to test for null first.
R47_COMPONENT(MailBaseWindow, Component,
              Optional(closeBtn, shareBtn, deleteBtn, recieveBtn, analysisBtn, replayBtn, replyBtn,
                       collectBtn, getBtnLbl, saveObj, unSaveObj, saveLbl));
R47_COMPONENT(MailShareSelectWindow, WindowBase, Optional(root),
              Methods(WorldClick, GangClick, NormalClick));

namespace {

void ShowButton(const Handle<Button>& button, bool shown) {
    if (button) {
        button->SetActive(shown);
    }
}

}  // namespace

// BindsWhileShown has to give the same answer for the whole life of a panel. It picks either the
// pair Awake and OnDestroy or the pair OnEnable and OnDisable, and a change in between would leave
// clicks bound twice or not released.
void MailBaseWindow::Awake() {
    if (!BindsWhileShown()) {
        AddListener();
    }
}

void MailBaseWindow::OnDestroy() {
    if (!BindsWhileShown()) {
        RemoveListener();
    }
}

void MailBaseWindow::OnEnable() {
    if (BindsWhileShown()) {
        AddListener();
    }
}

void MailBaseWindow::OnDisable() {
    if (BindsWhileShown()) {
        RemoveListener();
    }
}

void MailBaseWindow::AddListener() { BindButtons(true); }

void MailBaseWindow::RemoveListener() { BindButtons(false); }

void MailBaseWindow::BindButtons(bool bind) {
    BindClick(deleteBtn, this, &MailBaseWindow::Delete, bind);
    BindClick(recieveBtn, this, &MailBaseWindow::Recieve, bind);
    BindClick(analysisBtn, this, &MailBaseWindow::Analysis, bind);
    BindClick(shareBtn, this, &MailBaseWindow::Share, bind);
    BindClick(replayBtn, this, &MailBaseWindow::Replay, bind);
    BindClick(replyBtn, this, &MailBaseWindow::Reply, bind);
    BindClick(collectBtn, this, &MailBaseWindow::Collect, bind);
}

// mailInfo must not be null, as its save field is read at once; special may be null. showBtn is
// stored before a derived ShowData goes on, because SetRecieveBtnState depends on it.
void MailBaseWindow::ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special,
                              bool show) {
    mailData = std::move(mailInfo);
    specialMail = std::move(special);
    showBtn = show;
    InitBtn(show);
    SetSaveState(mailData->save == 1);
}

void MailBaseWindow::InitBtn(bool show) {
    if (show) {
        return;
    }
    for (const Handle<Button>& button :
         {deleteBtn, recieveBtn, analysisBtn, shareBtn, replayBtn, collectBtn}) {
        ShowButton(button, false);
    }
}

// The label names what a click would do: an archived mail offers to be taken out, another one to
// be put in.
void MailBaseWindow::SetSaveState(bool save) {
    if (saveObj) {
        saveObj->SetActive(save);
    }
    if (unSaveObj) {
        unSaveObj->SetActive(!save);
    }
    if (saveLbl) {
        saveLbl->SetText(Localized(save ? Texts::MailUnarchive : Texts::MailTabSaved));
    }
}

void MailBaseWindow::SetRecieveBtnState(bool enable) {
    if (!showBtn || !recieveBtn) {
        return;
    }
    // Whether the button is there depends on the mail; whether it works depends on enable. A
    // claimed mail can thus keep a grey button that says the reward was taken.
    recieveBtn->SetActive(MailUtils::IsMailHasRecieveBtn(mailData));
    recieveBtn->SetInteractable(enable);
    if (const Handle<ButtonEffect> effect = recieveBtn->node()->GetComponent<ButtonEffect>()) {
        effect->SetEnabled(enable);
    }
    for (const Handle<Graphic>& graphic :
         recieveBtn->node()->GetComponentsInChildren<Graphic>(Search::All)) {
        UISpecialEffectExtension::SetSaturation(graphic, enable ? 1 : 0);
    }
    if (getBtnLbl) {
        getBtnLbl->SetText(Localized(enable ? Texts::SiegeClaim : Texts::VisitRewardTaken));
    }
}

void MailBaseWindow::FinishWindow() { node()->SetActive(false); }

void MailBaseWindow::Delete() {
    if (!mailData) {
        return;
    }
    // The event is raised only after a successful answer, so a refused deletion leaves the
    // listeners untouched.
    MailUtils::DeleteMail(mailData, {this, [this](bool deleted) {
                                         if (deleted) {
                                             OnMailDelete.Invoke(mailData);
                                         }
                                     }});
}

// The panel may show another mail by the time the answer comes, one that came meanwhile: the
// items shown are those of the mail claimed.
Task<> MailBaseWindow::Recieve() {
    const Ref<wire::MailInfo> claimed = mailData;
    if (!claimed || !co_await MailUtils::RecieveMail(claimed)) {
        co_return;
    }
    MailWindow::ShowItemTipsRes(claimed);
    SetRecieveBtnState(false);
}

void MailBaseWindow::ShowItemTipsRes() const {
    if (mailData) {
        MailWindow::ShowItemTipsRes(mailData);
    }
}

void MailBaseWindow::Share() {
    if (const Handle<MailShareSelectWindow> chooser =
            UIManager::Instance().OpenWindow<MailShareSelectWindow>(Unmasked)) {
        Vector3 position = shareBtn ? shareBtn->node()->Position() : Vector3(0);
        position.x -= 0.5F;
        chooser->ShowData({this, &MailBaseWindow::ShareMail}, position);
    }
}

Task<> MailBaseWindow::ShareMail(wire::ChatChanel type) {
    const Handle<ChatManager> chat = FindManager<ChatManager>();
    if (!mailData || !chat) {
        co_return;
    }
    // The link's title travels as the number of a text and not as localized words, which would fix
    // it in the sender's language.
    const bool sent = co_await chat->SendShareHref(
        HrefEnum::report, MailUtils::EncompressMailInfo(*mailData),
        Format("i{0}__", static_cast<int>(Texts::MailShareLink)), type);
    if (!sent) {
        co_return;
    }
    if (type == wire::ChatChanel::WorldChanel) {
        UIUtils::SimpleTips(Localized(Texts::MailSharedWorld));
    } else if (type == wire::ChatChanel::GangChanel) {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        // A gangId of 0 means that the player is in no guild.
        const bool inGuild = player && player->mPlayerData() && player->mPlayerData()->gangId != 0;
        UIUtils::SimpleTips(
            Localized(inGuild ? Texts::MailSharedGuild : Texts::MailNoGuildToShare));
    }
}

// The archive's word is "cancel" for a mail already archived.
Task<> MailBaseWindow::Collect() {
    if (!mailData) {
        co_return;
    }
    // Read before the request, so that the word in the closing tip belongs to the state at the
    // click. A mail with save at 1 sends 0 and is announced with the word for cancel; one with 0
    // sends 1 and has an empty word.
    const bool saved = mailData->save == 1;
    const std::string word = saved ? Localized(Texts::Cancel) : std::string();
    const bool done = co_await Manager<MailManager>().SaveMails(mailData->eid, saved ? 0 : 1);
    UIUtils::SimpleTips(Localized(done ? Texts::MailArchiveDone : Texts::MailArchiveFailed, word));
}

void MailShareSelectWindow::ShowData(Action<wire::ChatChanel> callback, Vector3) {
    OnClick = std::move(callback);
}

void MailShareSelectWindow::Choose(wire::ChatChanel chanel) {
    // Taken out before the window closes, so that a second click finds nothing to call and the
    // callback no longer depends on the window's member.
    const Action<wire::ChatChanel> callback = std::exchange(OnClick, nullptr);
    FinishWindow();
    if (callback) {
        callback(chanel);
    }
}

}  // namespace r47
