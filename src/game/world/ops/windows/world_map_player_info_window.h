// Another lord's card: his profile, and the buttons that mail him, make or end a friendship, put
// him on or off the blacklist, take him off the enemies and block his mail.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

namespace wire {
struct SC_CheckPlayerInfo;
}  // namespace wire

class Image;
class Label;

class WorldMapPlayerInfoWindow : public WindowBase {
public:
    struct UI {
        Handle<Label> name;
        Handle<Label> lv;
        Handle<Label> gang;
        Handle<Label> power;
        Handle<Label> vip;
        Handle<Label> city;
        Handle<Label> btnName;
        Handle<Label> data1;
        Handle<Label> data2;
        Handle<Label> data3;
        Handle<Label> data4;
        Handle<Image> icon;
        Handle<Node> img_friend;
        Handle<Node> img_friendcancel;
        Handle<Label> text_friend;
        Handle<Label> text_back;
        Handle<Node> obj_delete;
    };

    // Opens over what is shown, for a card that the server sent.
    static Handle<WorldMapPlayerInfoWindow> Open(const Ref<wire::SC_CheckPlayerInfo>& info);

    void Show(const Ref<wire::SC_CheckPlayerInfo>& info);
    void UpdateState_Friend();
    void UpdateState_Back();
    void UpdateState_Enemy();
    bool Has(int friendType) const;

    void OnClick_SendMail();
    void OnClick_AddFriend();
    void OnClick_ShieldingMail();
    void OnClick_DeleteEnemy();
    Task<> ShieldingMail();
    void OnClick_Close() { FinishWindow(); }

    UI ui;
    Ref<wire::SC_CheckPlayerInfo> playerInfo;
    bool IsQuesting = false;
};

}  // namespace r47
