// The panels that show one mail beside the mail list or in the pop-up mail window, and the buttons
// that every mail has: delete, claim, share, archive, reply, replay. A panel is made once for its
// kind of mail and shows one mail after another.
#pragma once

#include "engine/widgets/button.h"
#include "net/wire/mail.h"
#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;

class MailBaseWindow : public Component {
public:
    Ref<wire::MailInfo> mailData;
    Ref<wire::SpecialMail> specialMail;
    // Whether the mail's own buttons are offered: not for a mail that another player shared.
    bool showBtn = true;
    Handle<Button> closeBtn;
    Handle<Button> shareBtn;
    Handle<Button> deleteBtn;
    Handle<Button> recieveBtn;
    Handle<Button> analysisBtn;
    Handle<Button> replayBtn;
    Handle<Button> replyBtn;
    Handle<Button> collectBtn;
    Handle<Label> getBtnLbl;
    Handle<Node> saveObj;
    Handle<Node> unSaveObj;
    Handle<Label> saveLbl;
    // After the mail shown was deleted from here.
    Event<Ref<wire::MailInfo>> OnMailDelete;

    virtual void ShowData(Ref<wire::MailInfo> mailInfo, Ref<wire::SpecialMail> special, bool show);
    virtual void Replay() {}
    virtual void Reply() {}
    virtual Task<> Collect();

    void InitBtn(bool show);
    void SetSaveState(bool save);
    void SetRecieveBtnState(bool enable);
    void SetAnalysisBtnState() {}
    void Analysis() {}
    void Close() {}
    void FinishWindow();
    void Delete();
    Task<> Recieve();
    void Share();
    Task<> ShareMail(wire::ChatChanel type);
    void ShowItemTipsRes() const;

protected:
    // Bound once, when the panel is made, unless a panel binds whenever it is shown.
    void Awake() override;
    void OnDestroy() override;
    virtual void AddListener();
    virtual void RemoveListener();
    virtual bool BindsWhileShown() const { return false; }
    void OnEnable() override;
    void OnDisable() override;

    // Adds `method` of `owner` to the clicks of a button that the template may lack, or takes it
    // off again.
    template <class Owner, class Method>
    static void BindClick(const Handle<Button>& button, Owner* owner, Method method, bool bind) {
        if (!button) {
            return;
        }
        if (bind) {
            button->onClick.Add(owner, method);
        } else {
            button->onClick.Remove(owner, method);
        }
    }

private:
    void BindButtons(bool bind);
};

// Where a mail is shared: the world or the guild.
class MailShareSelectWindow : public WindowBase {
public:
    Handle<Node> root;
    Action<wire::ChatChanel> OnClick;

    void ShowData(Action<wire::ChatChanel> callback, Vector3 position);
    void WorldClick() { Choose(wire::ChatChanel::WorldChanel); }
    void GangClick() { Choose(wire::ChatChanel::GangChanel); }
    void NormalClick() { Choose(wire::ChatChanel::GangChanel); }

private:
    void Choose(wire::ChatChanel chanel);
};

}  // namespace r47
