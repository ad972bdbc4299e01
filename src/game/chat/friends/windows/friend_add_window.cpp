/*
 * Runs the window for making friends, with one tab to search a player by name, one for suggested
 * players and one for the applications received. The toggles pick a panel, whose InitShow fills a
 * FriendAddListView, which hands each row its data by index. Rows and panels send requests through
 * the shared FriendManager, and a row reports back through the manager's events: after a
 * successful request it raises addFriendSuccess or applyFriendSuccess, and the listening panels
 * refresh their lists. Applying to all suggestions raises oneKeyAdd instead, which the rows answer
 * themselves.
 */
#include "game/chat/friends/windows/friend_add_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/faces/world.h"
#include "game/common/player/player_manager.h"
#include "texts/chat.h"
#include "texts/items.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(FriendRowLook, Fields(img_head, text_name, text_level, img_guanzhi));
using FriendAddWindowData = FriendAddWindow::TransformData;
R47_RECORD(FriendAddWindowData,
           Fields(toggle_find, toggle_add, toggle_apply, panel_find, panel_add, panel_apply));
R47_COMPONENT(FriendAddItem, ListRow, Fields(look, btn_add), Optional(text_yishenqing),
              Methods(OnLookFor, OnAdd));
R47_COMPONENT(FriendAddItemApply, ListRow, Fields(look), Methods(OnLookFor, OnAdd, OnRefuse));
R47_COMPONENT(FriendAddListView, RecyclingList);
R47_COMPONENT(FriendAddPanel_Find, Component, Fields(listview, tips, input_search),
              Methods(OnSearch));
R47_COMPONENT(FriendAddPanel_Add, Component, Fields(listview, tips),
              Methods(OnChange, OnOnekeyAdd));
R47_COMPONENT(FriendAddPanel_Apply, Component, Fields(listview, tips),
              Methods(OnAllAccept, OnAllRefuse));
R47_COMPONENT(FriendAddWindow, WindowBase, Fields(tData));

namespace {

FriendManager& Friends() { return Manager<FriendManager>(); }

void Tell(int text) { UIUtils::SimpleTips(Localized(text), 0.6F, 1.2F); }

void LookAt(std::int64_t playerId) { UIUtils::SendCheckPlayerInfo(playerId, 10); }

}  // namespace

void FriendRowLook::Fill(const std::string& head, const std::string& name, int level,
                         int guanzhi) const {
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(head)) {
        img_head->SetSprite(sprite);
    }
    text_name->SetText(name);
    text_level->SetText(Localized(Texts::ItemLevel, level));
    // An id that the table lacks, or an image that is not found, gives a null plate and hides the
    // image, so a reused row does not keep the plate of the player it showed before.
    const Ref<GuanZhiDefine> post = TabtoyLoaderExtension::ToGuanZhiDefine.Find(guanzhi);
    const Ref<Sprite> plate =
        post ? AC_UI::GetAssetFromUI<Sprite>(LanguageManager::ToLanguageAssetName(post->nameImage))
             : nullptr;
    img_guanzhi->node()->SetActive(plate != nullptr);
    if (plate) {
        img_guanzhi->SetSprite(plate);
        img_guanzhi->SetNativeSize();
    }
}

// Rows

void FriendAddItem::OnEnable() {
    Log::Info("FriendAddItem onenable ");
    Listen(Friends().oneKeyAdd, &FriendAddItem::OneKeyAdd);
}

void FriendAddItem::SetData(const Ref<wire::SearchFriendData>& data, int) {
    searchData = data;
    look.Fill(data->head, data->name, data->level, data->guanzhiid);
    // Undoes what OneKeyAdd did while the row showed someone else.
    btn_add->SetActive(true);
    if (text_yishenqing) {
        text_yishenqing->SetActive(false);
    }
}

void FriendAddItem::OnLookFor() {
    if (searchData) {
        LookAt(searchData->playerId);
    }
}

Task<> FriendAddItem::OnAdd() {
    // Holds the player itself, since the row can be given other data while the reply is awaited;
    // the event still names the player who was applied to.
    const Ref<wire::SearchFriendData> player = searchData;
    if (player && co_await Friends().Send_CS_FriendApply({player->playerId})) {
        Tell(Texts::FriendApplied);
        Friends().addFriendSuccess.Invoke(player->playerId);
    }
}

// Meant for all suggestions at once, so it does not check whom the row shows. Only the look
// changes; searchData stays.
void FriendAddItem::OneKeyAdd() {
    btn_add->SetActive(false);
    if (text_yishenqing) {
        text_yishenqing->SetActive(true);
    }
}

void FriendAddItemApply::OnEnable() { Log::Info("FriendAddItemApply onenable "); }

void FriendAddItemApply::SetData(const Ref<wire::FriendData>& data, int) {
    applyData = data;
    const wire::FriendDataBase& player = *data->base;
    look.Fill(player.head, player.name, player.level, player.guanzhi);
}

void FriendAddItemApply::OnLookFor() {
    if (applyData) {
        LookAt(applyData->base->playerId);
    }
}

Task<> FriendAddItemApply::OnAdd() {
    const Ref<wire::FriendData> applicant = applyData;
    // The second argument is the answer, 0 to accept and 1 to refuse. Both answers raise
    // applyFriendSuccess, as either way the application is dealt with and the list must be read
    // again.
    if (applicant && co_await Friends().Send_CS_FriendDealApply({applicant->base->playerId}, 0)) {
        Friends().applyFriendSuccess.Invoke(applicant->base->playerId);
    }
}

Task<> FriendAddItemApply::OnRefuse() {
    const Ref<wire::FriendData> applicant = applyData;
    if (applicant && co_await Friends().Send_CS_FriendDealApply({applicant->base->playerId}, 1)) {
        Friends().applyFriendSuccess.Invoke(applicant->base->playerId);
    }
}

// The list

void FriendAddListView::SetList_Find(const Ref<wire::SearchFriendData>& _search) {
    // Each setter drops the list of the other kind, so SetItemData cannot fill a row from data
    // that is no longer shown.
    applylist.reset();
    if (!_search) {
        searchlist = List<Ref<wire::SearchFriendData>>();
        SetCount(0, false);
        return;
    }
    searchlist = List<Ref<wire::SearchFriendData>>{_search};
    SetCount(1, true);
}

void FriendAddListView::SetList_Add(List<Ref<wire::SearchFriendData>> _list) {
    searchlist = std::move(_list);
    applylist.reset();
    SetCount(searchlist->Count(), true);
}

void FriendAddListView::SetList_Apply(List<Ref<wire::FriendData>> _list) {
    searchlist.reset();
    applylist = std::move(_list);
    SetCount(applylist->Count(), true);
}

void FriendAddListView::SetItemData(Handle<ListRow> row, int index) {
    // The row's type decides which list it reads, and that list must be set. When GetOr yields
    // nothing for the index, the row is left as it is.
    if (const Handle<FriendAddItem> found = row.As<FriendAddItem>(); found && searchlist) {
        if (const Ref<wire::SearchFriendData> data = searchlist->GetOr(index)) {
            found->SetData(data, index);
        }
    } else if (const Handle<FriendAddItemApply> apply = row.As<FriendAddItemApply>();
               apply && applylist) {
        if (const Ref<wire::FriendData> data = applylist->GetOr(index)) {
            apply->SetData(data, index);
        }
    }
}

// Find

void FriendAddPanel_Find::OnEnable() {
    Listen(Friends().addFriendSuccess, &FriendAddPanel_Find::OnAddSearch);
}

void FriendAddPanel_Find::InitShow() {
    // Null empties the list, which brings back the state before a search. The typed name stays in
    // the field.
    listview->SetList_Find(nullptr);
    tips->SetActive(true);
    node()->SetActive(true);
}

Task<> FriendAddPanel_Find::OnSearch() {
    const std::string name = input_search->Text();
    if (name.empty()) {
        co_return;
    }
    // The player's own name is answered here without asking the server. When the server finds no
    // one, only a notice appears and the last result stays on the list.
    const Ref<wire::PlayerData> self = Manager<PlayerManager>().mPlayerData();
    if (self && name == self->name) {
        Tell(Texts::FriendSearchSelf);
        co_return;
    }
    const Ref<wire::SC_SearchFriend> found = co_await Friends().Send_CS_SearchFriend(name);
    if (!found) {
        Tell(Texts::FriendSearchNone);
        co_return;
    }
    listview->SetList_Find(found->data);
    tips->SetActive(false);
}

void FriendAddPanel_Find::OnAddSearch(std::int64_t) { InitShow(); }

// Suggestions

void FriendAddPanel_Add::OnEnable() {
    Listen(Friends().addFriendSuccess, &FriendAddPanel_Add::OnAddSearch);
}

Task<> FriendAddPanel_Add::InitShow() {
    // The old rows go before the request and the panel is activated after it, so the last batch is
    // not seen again; a failed request leaves the list empty.
    listview->SetList_Add({});
    co_await SendData();
    node()->SetActive(true);
}

Task<> FriendAddPanel_Add::OnChange() { co_await SendData(); }

Task<> FriendAddPanel_Add::SendData() {
    const Ref<wire::SC_RandomFriend> batch = co_await Friends().Send_CS_RandomFriend();
    // An unset listdata makes OnOnekeyAdd and OnAddSearch do nothing until a later request
    // succeeds.
    if (!batch) {
        listdata.reset();
        co_return;
    }
    // Null entries are dropped here, so the code that reads listdata later needs no test for them.
    listdata =
        batch->data.Where([](const Ref<wire::SearchFriendData>& data) { return data != nullptr; });
    HashSet<std::string> names;
    for (const Ref<wire::SearchFriendData>& data : *listdata) {
        if (names.Contains(data->name)) {
            Log::Error("有重复数据");
            break;
        }
        names.Add(data->name);
    }
    listview->SetList_Add(*listdata);
    tips->SetActive(listdata->IsEmpty());
}

Task<> FriendAddPanel_Add::OnOnekeyAdd() {
    if (!listdata || listdata->IsEmpty()) {
        co_return;
    }
    const List<std::int64_t> ids =
        listdata->Select([](const Ref<wire::SearchFriendData>& data) { return data->playerId; });
    if (co_await Friends().Send_CS_FriendApply(ids)) {
        Tell(Texts::FriendApplied);
        // Not addFriendSuccess: the suggestions stay on the list, marked by their rows, instead of
        // being removed as OnAddSearch does.
        Friends().oneKeyAdd.Invoke();
    }
}

void FriendAddPanel_Add::OnAddSearch(std::int64_t _playerid) {
    if (!listdata) {
        return;
    }
    const int at = listdata->FindIndex([_playerid](const Ref<wire::SearchFriendData>& data) {
        return data->playerId == _playerid;
    });
    // The event can also come from the search tab, for a player who is not among the suggestions;
    // nothing is removed then. With ids 5, 8 and 9, an event for 8 gives index 1 and leaves 5 and
    // 9.
    if (at >= 0) {
        listdata->RemoveAt(at);
    }
    listview->SetList_Add(*listdata);
    tips->SetActive(listdata->IsEmpty());
}

// Applications

void FriendAddPanel_Apply::OnEnable() {
    Listen(Friends().applyFriendSuccess, &FriendAddPanel_Apply::OnApplyFriend);
}

void FriendAddPanel_Apply::InitShow() {
    // Read from the manager anew instead of editing the copy, both when the tab opens and after
    // each answer, so the panel shows what the manager holds now.
    applyList = Friends().GetFriendDataByType(wire::FriendType::FtApply);
    listview->SetList_Apply(applyList);
    tips->SetActive(applyList.IsEmpty());
    node()->SetActive(true);
}

Task<> FriendAddPanel_Apply::OnAllAccept() { co_await SendData(0); }

Task<> FriendAddPanel_Apply::OnAllRefuse() { co_await SendData(1); }

Task<> FriendAddPanel_Apply::SendData(int _type) {
    if (applyList.IsEmpty()) {
        co_return;
    }
    // One request carries the ids of the list as last read, so an application that came later is
    // not answered unseen. On failure the list stays.
    const List<std::int64_t> ids =
        applyList.Select([](const Ref<wire::FriendData>& data) { return data->base->playerId; });
    if (co_await Friends().Send_CS_FriendDealApply(ids, _type)) {
        InitShow();
    }
}

void FriendAddPanel_Apply::OnApplyFriend(std::int64_t) { InitShow(); }

// The window

void FriendAddWindow::DoEnable() {
    Listen(tData.toggle_find->onValueChanged, &FriendAddWindow::OnToggleChange);
    Listen(tData.toggle_add->onValueChanged, &FriendAddWindow::OnToggleChange);
    Listen(tData.toggle_apply->onValueChanged, &FriendAddWindow::OnToggleChange);
}

void FriendAddWindow::ShowUI(int showIn) {
    const Handle<Toggle> chosen = showIn == 1   ? tData.toggle_find
                                  : showIn == 2 ? tData.toggle_add
                                  : showIn == 3 ? tData.toggle_apply
                                                : nullptr;
    if (!chosen) {
        return;
    }
    // A toggle that is already on has no change to report, so the handler is called directly and
    // the panel is still filled afresh.
    if (chosen->IsOn()) {
        OnToggleChange(true);
    } else {
        chosen->SetOn(true);
    }
}

void FriendAddWindow::OnToggleChange(bool selected) {
    // A toggle going off reports too. Only the one going on opens a panel, so a change of tab does
    // not fill it twice.
    if (!selected) {
        return;
    }
    if (tData.toggle_find->IsOn()) {
        ShowPanel_Find();
    } else if (tData.toggle_add->IsOn()) {
        ShowPanel_Add();
    } else if (tData.toggle_apply->IsOn()) {
        ShowPanel_Apply();
    }
}

void FriendAddWindow::ShowPanel_Find() {
    tData.panel_add->node()->SetActive(false);
    tData.panel_apply->node()->SetActive(false);
    tData.panel_find->InitShow();
}

void FriendAddWindow::ShowPanel_Add() {
    tData.panel_find->node()->SetActive(false);
    tData.panel_apply->node()->SetActive(false);
    tData.panel_add->InitShow();
}

void FriendAddWindow::ShowPanel_Apply() {
    tData.panel_find->node()->SetActive(false);
    tData.panel_add->node()->SetActive(false);
    tData.panel_apply->InitShow();
}

}  // namespace r47
