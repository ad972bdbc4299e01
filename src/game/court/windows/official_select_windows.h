// The King's choice of a lord for a court post, from the candidates or by name, and the gains of a
// greeting.
#pragma once

#include "game/common/items/window_rows.h"
#include "net/wire/officials.h"
#include "net/wire/social.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class InputField;
class ItemIconAndBack;
class Label;
class OfficialSelectPlayerWindow;

class OfficialSelectPlayerItem : public Component {
public:
    Handle<Label> indexTxt;
    Handle<Label> nameTxt;
    Handle<Label> scoreTxt;
    Handle<Label> btnTxt;
    Handle<Label> roleTxt;
    Handle<OfficialSelectPlayerWindow> win;
    int index = 0;

    void SetData(int row);
    void OnBtnClick();
};

class OfficialSelectPlayerWindow : public WindowBase {
public:
    Handle<OfficialSelectPlayerItem> listView;
    Handle<Image> bgImg;
    Handle<Label> guanziNameTxt;
    Handle<Label> inThisRoleNameTxt;
    Handle<Label> tittleTxt;
    Handle<Label> tittleTxt2;
    Handle<Label> numTxt;
    Handle<Node> emptyObj;

    List<Ref<wire::PlayerLevelRankData>> datas;
    bool isUp = false;
    Dict<std::int64_t, int> playerGuanzhiId;
    int guanId = 0;

    Task<> Show(int postId);
    Task<> CefengPlayer(std::int64_t playerId);
    // Confers or demotes, and shows the outcome; true when the server agrees.
    static Task<bool> UpGuan(std::int64_t playerId, int guanID, bool isUp, bool isForce);

private:
    WindowRows<OfficialSelectPlayerItem> rows_;
};

class AppointmentWindow : public WindowBase {
public:
    Handle<InputField> input;
    Handle<Image> avatarImg;
    Handle<Label> nameTxt;
    Handle<Label> goldTxt;
    Handle<Image> goldImg;
    Handle<Label> tittleTxt;
    Handle<Label> desTxt;
    Handle<Label> btnTxt;
    Handle<Node> playerEmptyObj;
    Handle<Node> playerNotEmptyObj;
    int guanzhiId = 0;
    Ref<wire::SC_SearchNamePlayer> playerData;

    void Show(int postId);
    // Keeps only a lord who is found and is not the player himself.
    void RefreshPlayer(const Ref<wire::SC_SearchNamePlayer>& data, bool showTip);
    void OnSearch();
    void OnAppointment();

private:
    Task<> Search();
    Task<> Appoint();
};

class OfficialPartyGainItemWindow : public WindowBase {
public:
    Handle<ItemIconAndBack> itemMod;
    Handle<Image> bgImg;
    Handle<Label> tittleTxt;
    Ref<wire::SC_SayGuan> data;

    static constexpr float ShowSeconds = 3;

    void Show(const Ref<wire::SC_SayGuan>& reply, const std::string& bgImgName,
              const std::string& tittle);
    void Close();

private:
    Task<> CloseLater();
    WindowRows<ItemIconAndBack> cells_;
    bool closed_ = false;
};

}  // namespace r47
