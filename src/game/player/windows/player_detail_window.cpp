/*
 * Fills the lord's details and starts what can be changed from them. DoEnable takes the player
 * record, indexes the level table, subscribes to the managers and then calls RefreshView, which
 * redraws the page from playerData_ and the managers. A player data event repeats that redraw,
 * while VIP and title events touch just their own widget. Renaming and signing run as coroutines:
 * the input dialog hands back the text, PlayerManager sends it, and the result code of the reply
 * picks the tip.
 */
#include "game/player/windows/player_detail_window.h"

#include "app/language_manager.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/forge.h"
#include "game/common/forge/treasure_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/title_module.h"
#include "game/player/title_system_manager.h"
#include "game/player/windows/change_name_window.h"
#include "game/player/windows/game_setting_window.h"
#include "game/player/windows/player_change_show_window.h"
#include "game/player/windows/player_detail_buff_panel.h"
#include "game/player/windows/player_vip_window.h"
#include "game/player/windows/talent_window.h"
#include "game/player/windows/title_window.h"
#include "texts/items.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/edition.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int MainBuildingType = 1001;
constexpr int TalentUnlockRule = 22;
constexpr int GoldId = 10;
// Mind the pairing in RefreshView: this item fills the Energy bar against the level's tili, while
// EnergyId fills the MoveNum bar against xingdongli.
constexpr int StaminaId = 25;
constexpr int EnergyId = 26;

// The names of role creation: 1 to 7 Latin letters, digits or CJK ideographs.
constexpr std::string_view NamePattern = "^[a-zA-Z0-9\\u4e00-\\u9fa5]{1,7}$";

std::string SignaturePattern() {
    // These two editions accept 1 to 50 characters of nearly any kind; the others get a list of
    // allowed ranges of the same length, to which the Korean edition adds Hangul.
    if (UIUtils::IsThailand() || UIUtils::IsVietnam()) {
        return "^.{1,50}$";
    }
    return std::string("^[0-9a-zA-Z") +
           (UIUtils::IsKorean() ? "\\uAC00-\\uD7AF\\u1100-\\u11FF\\u3130-\\u318F" : "") +
           "\\u3400-\\u4DB5\\u4E00-\\u9FA5\\u9FA6-\\u9FBB\\uF900-\\uFA2D\\uFA30-\\uFA6A"
           "\\uFA70-\\uFAD9\\u20000-\\u2A6D6\\u2F800-\\u2FA1D\\uFF00-\\uFFEF\\u2E80-\\u2EFF"
           "\\u3001-\\u303F\\u31C0-\\u31EF\\u3100-\\u312F]{1,50}$";
}

float Fraction(std::int64_t part, int whole) {
    // A whole of 0 gives an empty bar instead of a division by zero. The cast comes before the
    // division, as 30 / 120 in integers would be 0 and not 0.25. The result is not capped: 150 of
    // 100 gives 1.5.
    return whole == 0 ? 0 : static_cast<float>(part) / static_cast<float>(whole);
}

}  // namespace

R47_COMPONENT(PlayerRightButtons, Component, Optional(Button1, Button2, Button3));
R47_COMPONENT(PlayerDetailShow, Component, Optional(PlayerShowImg, ChangeButton));
R47_COMPONENT(PlayerDetailWindow, WindowBase,
              Fields(PlayerName, EditNameButton, PlayerIcon, AttakPowerNum, MainBuildingLv, Party,
                     Exp, Level, VipLevel, MoveNum, Energy, Signature, SignatureEditButton, ExpText,
                     MoveNumText, EnergyText, MoreInfomationObj, BaseInfomationObj, Titlemodule,
                     PlayerSpineRoot, text_title, PlayerDetailBuffPanel, enemyNum, resNum, sienceLv,
                     achieve),
              Optional(customerBtn, naverCafeBtn, obj_TreasureRed, SpineScale, ChageNameCardId),
              Methods(OnClose, ShowMoreInfo, ShowBaseInfo, OnChageNameButtonClicked,
                      OnChangSignButtonClicked, OnChangeShowButtonClicked, OnLookForTitle,
                      OnVipButtonClicked, OnGameSettingButtonClicked, OnTalentButtonClicked,
                      OnTreasureButtonClicked, OpenNaverCafe));

void PlayerDetailWindow::DoEnable() {
    PlayerManager& player = Manager<PlayerManager>();
    playerData_ = player.mPlayerData();
    // Must be filled before RefreshView below, which looks up the limits of the player's level
    // here.
    levelAndMaxExp_.Clear();
    for (const Ref<PlayerLevelDefine>& row : TabtoyLoader::Config().PlayerLevel) {
        levelAndMaxExp_.Set(row->level, row);
    }
    Listen(player.playerDataEvent, &PlayerDetailWindow::OnPlayerDataChange);
    Listen(player.OnVipInfoRefresh, &PlayerDetailWindow::OnVipChange);
    Listen(Manager<TitleSystemManager>().OnDataReceive, &PlayerDetailWindow::OnTitleChange);
    // The signature button is wired here in code, while the handlers named in the Methods list
    // above are registered by name.
    Listen(SignatureEditButton->onClick, &PlayerDetailWindow::OnChangSignButtonClicked);
    BaseInfomationObj->SetActive(true);
    MoreInfomationObj->SetActive(false);
    SetNaverCafe();
    RefreshView();
    // A blank after the first character, as the title is set in the template's face.
    const std::string title = Localized(Texts::PlayerDetailTitle);
    text_title->SetText(title.empty() ? title : Substring(title, 0, 1) + " " + Substring(title, 1));
}

void PlayerDetailWindow::RefreshView() {
    // Without a player record the page keeps what it showed before.
    if (!playerData_) {
        return;
    }
    const wire::PlayerData& data = *playerData_;
    PlayerName->SetText(data.name);
    PlayerIcon->SetSprite(UIUtils::GetIconByString(data.avatar));
    AttakPowerNum->SetText(ToString(data.power));
    MainBuildingLv->SetText(ToString(facts::buildingLevel(MainBuildingType).value_or(0)));
    const Handle<GangManager> gang = FindManager<GangManager>();
    // GangManager's name wins when that manager exists; otherwise the player record is asked,
    // where a gangId of 0 means no guild.
    Party->SetText(gang ? gang->GangName()
                        : (data.gangId != 0 ? data.gangName : Localized(Texts::NoGuild)));
    Level->SetText(ToString(data.playerLevel));
    const Ref<PlayerLevelDefine> row = levelAndMaxExp_.GetOr(data.playerLevel);
    const Ref<wire::SC_VipInfo>& vip = Manager<PlayerManager>().VipInfo;
    // The VIP message is preferred over the level in the player record, which serves until such a
    // message is there.
    VipLevel->SetText(ToString(vip && vip->vipInfo ? vip->vipInfo->level : data.vipLv));
    // A level missing from the table leaves the three bars and their texts as they were. For a
    // found row, 300 experience against 1200 sets the bar to 0.25 and the text to "300/1200".
    if (row) {
        Exp->SetValue(Fraction(data.experience, row->exp));
        ExpText->SetText(Format("{0}/{1}", data.experience, row->exp));
        // Energy and stamina are counted as items of the bag, not read from the player record.
        const int energy = UIUtils::GetItemNumByConfigId(EnergyId);
        MoveNum->SetValue(Fraction(energy, row->xingdongli));
        MoveNumText->SetText(Format("{0}/{1}", energy, row->xingdongli));
        const int stamina = UIUtils::GetItemNumByConfigId(StaminaId);
        Energy->SetValue(Fraction(stamina, row->tili));
        EnergyText->SetText(Format("{0}/{1}", stamina, row->tili));
    }
    Signature->SetText(data.sign);
    // The old figure goes first, or each refresh would put another one on the same root.
    if (playerSpine_) {
        Destroy(playerSpine_);
    }
    playerSpine_ = UIUtils::CreateSelfSkeletonRole(PlayerSpineRoot);
    if (!playerSpine_) {
        return;
    }
    playerSpine_->SetLocalScale(SpineScale);
    ShowMoreInfoData();
    Titlemodule->SetTitle(Manager<TitleSystemManager>().UseId);
    if (obj_TreasureRed) {
        const Handle<TreasureManager> treasures = FindManager<TreasureManager>();
        // The mark needs all three: the treasure button not yet clicked, something new to get and
        // something better to wear. Without a TreasureManager it is hidden.
        obj_TreasureRed->SetActive(treasures && !treasures->Click_TreasureBtn &&
                                   treasures->CanGetNew() && treasures->CanDressHight());
    }
}

void PlayerDetailWindow::ShowMoreInfo() {
    BaseInfomationObj->SetActive(false);
    MoreInfomationObj->SetActive(true);
    ShowMoreInfoData();
    // RefreshView does not draw the buff list, so it is filled when this page opens; later changes
    // reach the panel through its own subscription.
    PlayerDetailBuffPanel->Show();
}

void PlayerDetailWindow::ShowBaseInfo() {
    MoreInfomationObj->SetActive(false);
    BaseInfomationObj->SetActive(true);
}

void PlayerDetailWindow::ShowMoreInfoData() {
    enemyNum->SetText(ToString(playerData_->killNum));
    resNum->SetText(ToString(playerData_->gatherNum));
    sienceLv->SetText(ToString(playerData_->scienceNum));
    achieve->SetText(ToString(playerData_->achievement));
}

void PlayerDetailWindow::OnPlayerDataChange(const Ref<wire::PlayerData>&) {
    // The event's argument is ignored and the record fetched again, so playerData_ follows the
    // manager if it now holds another object.
    playerData_ = Manager<PlayerManager>().mPlayerData();
    RefreshView();
}

void PlayerDetailWindow::OnVipChange(const Ref<wire::SC_VipInfo>& info) {
    // Just the label changes here, which spares the full redraw with its new figure. A message
    // without vipInfo leaves the old level standing.
    if (info && info->vipInfo) {
        VipLevel->SetText(ToString(info->vipInfo->level));
    }
}

void PlayerDetailWindow::OnTitleChange() {
    Titlemodule->SetTitle(Manager<TitleSystemManager>().UseId);
}

void PlayerDetailWindow::SetNaverCafe() {
    Log::Info("naverCafeEnable:{0}", false);
    if (customerBtn) {
        customerBtn->SetActive(true);
    }
    if (naverCafeBtn) {
        naverCafeBtn->SetActive(false);
    }
}

void PlayerDetailWindow::OnChageNameButtonClicked() {
    // The dialog gets the name pattern, the id of the rename card and two handlers: the first
    // sends the name, the second offers to pay in gold. Both ignore the dialog's bool.
    UIUtils::OpenTextInputWindow(
        Localized(Texts::RenameTitle), Localized(Texts::RenameDescription),
        std::string(NamePattern),
        {this, [this](const std::string& name, bool) { ChangeName(name); }}, ChageNameCardId,
        {this, [this](const std::string& name, bool) { OfferRenameCard(name); }}, true,
        playerData_ ? playerData_->name : "", 1);
}

void PlayerDetailWindow::OfferRenameCard(const std::string& name) {
    const Ref<ItemDefine> card = Manager<ItemManager>().GetItemDefineByID(ChageNameCardId);
    const Ref<ItemDefine> gold = Manager<ItemManager>().GetItemDefineByID(GoldId);
    // Both definitions are needed for the text and the price, so if either is missing no offer
    // appears.
    if (!card || !gold) {
        return;
    }
    // A fractional price is rounded up: 99.2 is shown and compared as 100.
    const int price = CeilToInt(card->gold);
    const int owned = UIUtils::GetItemNumByConfigId(GoldId);
    std::string message = Localized(Texts::RenameBuyCard, Localized(card->nameId),
                                    UIUtils::ResourceFormatByInt(price), Localized(gold->nameId),
                                    UIUtils::ResourceFormatByInt(owned));
    // Owning exactly the price is enough: at 200, a lord with 200 gold gets a question whose
    // handler sends the name, one with 199 a message without a handler. No gold is taken off here;
    // the request is the same as with a card.
    if (price <= owned) {
        UIUtils::MsgWindowAsk(message + Localized(Texts::UseCostsEnough),
                              {this, [this, name] { ChangeName(name); }});
    } else {
        UIUtils::MsgWindowAsk(message + Localized(Texts::NotEnoughOf, Localized(gold->nameId)));
    }
}

// The name is taken by value because the coroutine goes on after the caller's string may be gone;
// a reference could dangle after the co_await.
Task<> PlayerDetailWindow::ChangeName(std::string name) {
    const Ref<wire::SC_ChangeName> reply = co_await PlayerManager::ChangeName(name);
    // No reply ends the rename without a tip.
    if (!reply) {
        co_return;
    }
    switch (reply->result) {
    case 1:
        UIUtils::SimpleTips(Localized(Texts::RenameDone));
        // The new name is written into the manager's record as well as the label, so a later
        // RefreshView does not bring the old one back. The reply's spelling is used, not the one
        // typed.
        if (const Ref<wire::PlayerData> data = Manager<PlayerManager>().mPlayerData()) {
            data->name = reply->name;
        }
        PlayerName->SetText(reply->name);
        break;
    case 2:
        UIUtils::SimpleTips(Localized(Texts::RenameTaken));
        break;
    case 3:
        UIUtils::SimpleTips(Localized(Texts::RenameRefused));
        break;
    case 4:
        UIUtils::SimpleTips(Localized(Texts::NothingToUse));
        break;
    default:
        UIUtils::SimpleTips(Localized(Texts::RenameFailed));
        break;
    }
}

void PlayerDetailWindow::OnChangSignButtonClicked() {
    // Signing has no card: the places where renaming passes an item id and a purchase handler hold
    // -1 and nullptr. The lambda captures nothing, so OnClickHot has to stay static.
    UIUtils::OpenTextInputWindow(
        Localized(Texts::SignTitle), Localized(Texts::SignDescription), SignaturePattern(),
        {this, [](const std::string& text, bool ok) { OnClickHot(text, ok); }}, -1, nullptr, false,
        playerData_ ? playerData_->sign : "", 1);
}

Task<> PlayerDetailWindow::OnClickHot(std::string text, bool) {
    const Ref<wire::SC_ChangeSign> answer = co_await PlayerManager::ChangeSign(text);
    // A missing answer counts as a failure, like a result other than 1. The label is not written
    // here; RefreshView sets it from data.sign.
    UIUtils::SimpleTips(
        Localized(answer && answer->result == 1 ? Texts::SignDone : Texts::SignFailed));
}

void PlayerDetailWindow::OnChangeShowButtonClicked() {
    UIManager::Instance().OpenWindow<PlayerChangeShowWindow>(PopUp);
}

void PlayerDetailWindow::OnLookForTitle() {
    // The window is opened first and then filled; if none comes back, nothing is shown.
    if (const auto window = UIManager::Instance().OpenWindow<TitleWindow>(PopUp)) {
        window->ShowData();
    }
}

void PlayerDetailWindow::OnVipButtonClicked() {
    if (const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>()) {
        window->Show();
    }
}

void PlayerDetailWindow::OnGameSettingButtonClicked() {
    UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
}

void PlayerDetailWindow::OnTalentButtonClicked() {
    // While the rule is not met, its own description tells the player what is needed, and neither
    // the window nor TalentCheck is reached.
    if (!UIBtnUnlockUtils::IsUnlockId(TalentUnlockRule)) {
        UIUtils::SimpleTips(UIBtnUnlockUtils::GetDesc(TalentUnlockRule));
        return;
    }
    UIManager::Instance().OpenWindow<TalentWindow>();
    TalentWindow::TalentCheck();
}

// The button's handler returns nothing, so it starts the coroutine and does not wait for it.
void PlayerDetailWindow::OnTreasureButtonClicked() { OpenTreasures(); }

Task<> PlayerDetailWindow::OpenTreasures() {
    // The treasure window opens only after the request has succeeded; on failure the coroutine
    // ends here and the details stay as they are.
    if (!co_await UIUtils::SendLordTreasurePanel()) {
        co_return;
    }
    UIUtils::OpenTreasureMain();
}

}  // namespace r47
