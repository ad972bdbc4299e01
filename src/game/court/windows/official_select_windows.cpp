/*
 * Gives court posts to players, chosen from a list of candidates or searched by name, and shows
 * the items that a reply brought. Both ways end in the same UpGuan, which sends the request and,
 * on success, plays the sound and opens the notice; the window that asked then closes, while a
 * refusal leaves it open. Window methods that wait hold a handle to their window and test it
 * afterwards, as it may have gone meanwhile. The gain window closes after a time or by hand, and
 * its item tips come out at that moment.
 */
#include "game/court/windows/official_select_windows.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/scene/wait.h"
#include "engine/widgets/input_field.h"
#include "game/common/court/official_posts.h"
#include "game/common/items/item_cells.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/court/official_manager.h"
#include "game/court/windows/official_party_window.h"
#include "game/court/windows/show_give_window.h"
#include "texts/court.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(OfficialSelectPlayerItem, Component,
              Fields(indexTxt, nameTxt, scoreTxt, btnTxt, roleTxt), Methods(OnBtnClick));
R47_COMPONENT(OfficialSelectPlayerWindow, WindowBase,
              Fields(listView, bgImg, guanziNameTxt, inThisRoleNameTxt, tittleTxt, tittleTxt2,
                     numTxt, emptyObj));
R47_COMPONENT(AppointmentWindow, WindowBase,
              Fields(input, avatarImg, nameTxt, goldTxt, goldImg, tittleTxt, desTxt, btnTxt,
                     playerEmptyObj, playerNotEmptyObj),
              Methods(OnSearch, OnAppointment));
R47_COMPONENT(OfficialPartyGainItemWindow, WindowBase, Fields(itemMod, bgImg, tittleTxt),
              Methods(Close));

namespace {

OfficialManager& Officials() { return Manager<OfficialManager>(); }

// Gives 0 while there is no player data; these windows also read a player id of 0 as nobody.
std::int64_t MyId() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    return lord ? lord->id : 0;
}

int TypeOf(int postId) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(postId);
    return row ? row->type : 0;
}

}  // namespace

// Reads the list, the direction and the post map through win, so all of them must be set before
// this call.
void OfficialSelectPlayerItem::SetData(int row) {
    index = row;
    const Ref<wire::PlayerLevelRankData>& entry = win->datas[row];
    indexTxt->SetText(ToString(row + 1));
    nameTxt->SetText(entry->playerName);
    scoreTxt->SetText(ToString(entry->killScore));
    btnTxt->SetText(Localized(win->isUp ? Texts::CourtConfer : Texts::CourtDemote));
    // A player without a post gives 0, which skips the lookup and blanks the label, as the row may
    // have shown another player's post before.
    const int held = win->playerGuanzhiId.GetOr(entry->playerId);
    const Ref<GuanZhiDefine> post =
        held ? TabtoyLoaderExtension::ToGuanZhiDefine.Find(held) : nullptr;
    roleTxt->SetText(post ? LanguageManager::ToLanguage(post->nameId) : "");
}

void OfficialSelectPlayerItem::OnBtnClick() {
    // Show empties the list while it waits for a new reply, so an index from an earlier filling
    // can lie past its end.
    if (win && index < win->datas.Count()) {
        win->CefengPlayer(win->datas[index]->playerId);
    }
}

// Draws what is known at once, then waits for the candidates. The head of the window, the post map
// and guanId are set before the wait; the titles, the direction and the rows follow the reply.
Task<> OfficialSelectPlayerWindow::Show(int postId) {
    const Handle<OfficialSelectPlayerWindow> self = this;
    const Ref<wire::HuangGongPlayerData> record = Officials().officialRolesDataDic.GetOr(postId);
    numTxt->SetText(ToString(record ? record->canChangeTime : 0));
    playerGuanzhiId.Clear();
    // Turns the seats round, from post to holder into holder to post, so that a row finds its
    // player's post directly. Vacant seats carry player id 0 and are left out, or they would all
    // fall on one key.
    for (const auto& [post, holder] : Officials().officialRolesDataDic) {
        if (holder->playerId != 0) {
            playerGuanzhiId.Set(holder->playerId, holder->guan);
        }
    }
    guanId = postId;
    inThisRoleNameTxt->SetText(record && record->playerId != 0 ? record->name
                                                               : Localized(Texts::CourtNobody));
    OfficialPartyRole::ShowGuanzhiToCard(postId, guanziNameTxt, bgImg);
    datas.Clear();
    // Nothing is taken between Begin and End, so the candidates of the last post do not stand
    // under the new one while the reply is on its way.
    rows_.Begin(listView);
    rows_.End();
    emptyObj->SetActive(false);
    const Ref<wire::SC_GetPlayerLevelRank> reply = co_await Officials().GetCandidates(self);
    if (!self) {
        co_return;
    }
    if (!reply) {
        self->FinishWindow();
        co_return;
    }
    const int type = TypeOf(postId);
    if (type == OfficialPosts::HonourPost || type == OfficialPosts::DisgracePost) {
        const std::string title =
            Localized(type == OfficialPosts::HonourPost ? Texts::CourtChooseHonour
                                                        : Texts::CourtChooseDisgrace);
        self->tittleTxt->SetText(title);
        self->tittleTxt2->SetText(title);
    }
    // Set before the filter and the rows, which both read it. Any type but the honour post counts
    // as lowering.
    self->isUp = type == OfficialPosts::HonourPost;
    const int needed = TabtoyLoader::GlobalConfig()->upGuanNeedDayKill;
    const std::int64_t me = MyId();
    for (const Ref<wire::PlayerLevelRankData>& entry : reply->datas) {
        // The player himself is left out in both directions, but the kill threshold binds only for
        // raising. With a threshold of 100, a lord with 99 is missing from the honour list yet
        // stands in the disgrace list; one with exactly 100 is in both.
        if (entry->playerId != me && (!self->isUp || entry->killScore >= needed)) {
            self->datas.Add(entry);
        }
    }
    // Judged after the filter, so a reply that held only the player himself also counts as empty.
    self->emptyObj->SetActive(self->datas.IsEmpty());
    self->rows_.Begin(self->listView);
    for (int i = 0; i < self->datas.Count(); ++i) {
        const Handle<OfficialSelectPlayerItem> row = self->rows_.Take();
        row->win = self;
        row->SetData(i);
    }
    self->rows_.End();
}

Task<> OfficialSelectPlayerWindow::CefengPlayer(std::int64_t playerId) {
    const Handle<OfficialSelectPlayerWindow> self = this;
    // The handle is tested after the answer has come, because co_await binds tighter than the &&
    // beside it.
    if (co_await UpGuan(playerId, guanId, isUp, false) && self) {
        self->FinishWindow();
    }
}

// Touches no member, so it can finish after the window that began it has gone, and
// AppointmentWindow can use it too. The direction picks only the sound and the notice; the request
// carries just the player, the post and isForce.
Task<bool> OfficialSelectPlayerWindow::UpGuan(std::int64_t playerId, int guanID, bool isUp,
                                              bool isForce) {
    if (!co_await Officials().UpGuan(playerId, guanID, isForce)) {
        co_return false;
    }
    AudioManagerExtension::PlaySound(isUp ? AC_Audio::Items::GZ_fengshang
                                          : AC_Audio::Items::GZ_bianchi);
    // If the notice does not open, it is passed over: the appointment has already succeeded, and
    // the result is still true.
    if (const Handle<ShowGiveWindow> notice =
            UIManager::Instance().OpenWindow<ShowGiveWindow>(PopUp)) {
        notice->ShowView(Localized(isUp ? Texts::CourtConferred : Texts::CourtDemoted),
                         PlayerUi::FindSprite(isUp ? "fengguan" : "baiguan"), true,
                         ShowGiveWindow::NoticeSeconds);
    }
    co_return true;
}

void AppointmentWindow::Show(int postId) {
    guanzhiId = postId;
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(postId);
    // Only the first pair of the cost is shown, x being the item and y its count: a first pair of
    // 7 and 300 gives the icon of item 7 and the text 300.
    const List<IntPair> cost = row ? OfficialPosts::IntPairs(row->rmConsume) : List<IntPair>{};
    if (!cost.IsEmpty()) {
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(cost[0].x);
        PlayerUi::ShowSprite(goldImg, item ? item->iconName : "");
        goldTxt->SetText(ToString(cost[0].y));
    } else {
        goldTxt->SetText("0");
    }
    const bool honour = row && row->type == OfficialPosts::HonourPost;
    tittleTxt->SetText(Localized(honour ? Texts::CourtRaiseByName : Texts::CourtLowerByName));
    btnTxt->SetText(Localized(honour ? Texts::CourtRaiseByName : Texts::CourtLowerByName));
    desTxt->SetText(Localized(honour ? Texts::CourtRaiseByNameDesc : Texts::CourtLowerByNameDesc));
    // Drops the player found in an earlier showing, without the tip, since nobody has searched
    // yet.
    RefreshPlayer(nullptr, false);
}

// Appoint goes by playerData alone, so clearing it here is what keeps an appointment from going
// out after a fruitless search.
void AppointmentWindow::RefreshPlayer(const Ref<wire::SC_SearchNamePlayer>& data, bool showTip) {
    const bool empty = !data || data->playerId == 0 || data->playerId == MyId();
    // Nobody found, or the King himself, is no one to appoint.
    playerData = empty ? nullptr : data;
    playerEmptyObj->SetActive(empty);
    playerNotEmptyObj->SetActive(!empty);
    if (empty) {
        if (showTip) {
            UIUtils::SimpleTips(Localized(Texts::CourtNobodyFound));
        }
        return;
    }
    nameTxt->SetText(data->name);
    if (const Ref<Sprite> head = PlayerUi::FindSprite(data->head)) {
        avatarImg->SetSprite(head);
    }
}

void AppointmentWindow::OnSearch() { Search(); }

Task<> AppointmentWindow::Search() {
    const Handle<AppointmentWindow> self = this;
    // Copied before the wait, so typing on does not change the search under way.
    const std::string name = input->Text();
    if (IsBlank(name)) {
        UIUtils::SimpleTips(Localized(Texts::CourtTypeAName));
        co_return;
    }
    const Ref<wire::SC_SearchNamePlayer> found = co_await Officials().SearchPlayer(name, self);
    // A null reply changes nothing, and a player found earlier stays chosen. A reply that names
    // nobody goes on to RefreshPlayer, which clears the choice and shows the tip.
    if (self && found) {
        self->RefreshPlayer(found, true);
    }
}

void AppointmentWindow::OnAppointment() { Appoint(); }

Task<> AppointmentWindow::Appoint() {
    const Handle<AppointmentWindow> self = this;
    if (!playerData || playerData->playerId == 0) {
        co_return;
    }
    const bool honour = TypeOf(guanzhiId) == OfficialPosts::HonourPost;
    // The last argument is isForce, true here where the candidate list passes false. After a
    // refusal the window keeps the found player for another try.
    if (co_await OfficialSelectPlayerWindow::UpGuan(playerData->playerId, guanzhiId, honour,
                                                    true) &&
        self) {
        self->FinishWindow();
    }
}

// The reply must be non-null; it is kept because Close reads its items again. The closed flag is
// reset so that a window shown once more can close again.
void OfficialPartyGainItemWindow::Show(const Ref<wire::SC_SayGuan>& reply,
                                       const std::string& bgImgName, const std::string& tittle) {
    data = reply;
    closed_ = false;
    cells_.Begin(itemMod);
    for (const Ref<wire::SayGuanItem>& item : reply->item) {
        cells_.Take()->ShowData(item->itemId, item->itemNum);
    }
    cells_.End();
    PlayerUi::ShowSprite(bgImg, bgImgName);
    tittleTxt->SetText(tittle);
    // Started without being awaited, so Show returns at once while the time runs.
    CloseLater();
}

Task<> OfficialPartyGainItemWindow::CloseLater() {
    const Handle<OfficialPartyGainItemWindow> self = this;
    co_await Wait::Seconds(ShowSeconds, self->node());
    // The window may have been closed by hand during the wait, so it must both exist and still be
    // on the stack.
    if (self && self->IsOnStack()) {
        self->Close();
    }
}

// A closing by hand and the timed one both come here. The flag lets the first through and stops
// the second, so a reply with two items gives two tips, not four.
void OfficialPartyGainItemWindow::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    if (data) {
        for (const Ref<wire::SayGuanItem>& item : data->item) {
            UIUtils::SimpleItemTips(item->itemId, item->itemNum);
        }
    }
    FinishWindow();
}

}  // namespace r47
