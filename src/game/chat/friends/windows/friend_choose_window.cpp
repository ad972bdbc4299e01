/*
 * Lets the player pick a limited number of online friends and hands their ids to a callback.
 * OpenFriendChooseWindow opens the window and ShowUI fills it; the list view packs the friends
 * into rows of cells. A toggle change travels from the cell, through the callback it was given, to
 * OnItemSelect, which keeps the picks and enforces the limit. OnAllInvite passes on the result and
 * closes the window.
 */
#include "game/chat/friends/windows/friend_choose_window.h"

#include "app/language_manager.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/faces/chat.h"
#include "texts/chat.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

using FriendChooseWindowData = FriendChooseWindow::TransformData;
R47_RECORD(FriendChooseWindowData, Fields(text_title, text_tips, listview));
R47_COMPONENT(FriendChooseItem, Component, Fields(toggle, img_head, text_name, text_level),
              Methods(OnItemClick, OnToggleChange));
R47_COMPONENT(FriendChooseItemTemplate, Component, Fields(mItemList));
R47_COMPONENT(FriendChooseListView, Component, Fields(list, tips), Optional(mItemCountPerRow));
R47_COMPONENT(FriendChooseWindow, WindowBase, Fields(tData), Methods(OnAllInvite));

void FriendChooseItem::SetItemData(const Ref<wire::FriendData>& data, int index,
                                   Action<Handle<FriendChooseItem>> _selectCall) {
    // Set before the toggle is switched off, since that can run OnToggleChange, which uses the
    // callback at once.
    call_ = std::move(_selectCall);
    friendData_ = data;
    itemIndex_ = index;
    toggle->SetOn(false);
    if (const Ref<Sprite> head = UIUtils::GetIconByString(data->base->head)) {
        img_head->SetSprite(head);
    }
    text_name->SetText(data->base->name);
    text_level->SetText(Localized(Texts::ItemLevel, data->base->level));
}

bool FriendChooseItem::selected() const { return toggle->IsOn(); }

void FriendChooseItem::OnItemClick() { toggle->SetOn(!toggle->IsOn()); }

void FriendChooseItem::OnToggleChange(bool) {
    if (call_) {
        call_(this);
    }
}

void FriendChooseItem::CancelToggleSelect() { toggle->SetOn(false); }

void FriendChooseItemTemplate::Init() {
    for (const Handle<FriendChooseItem>& item : mItemList) {
        item->Init();
    }
}

void FriendChooseListView::SetFriendListData(List<Ref<wire::FriendData>> _list,
                                             Action<Handle<FriendChooseItem>> _selectCall) {
    listData = std::move(_list);
    call = std::move(_selectCall);
    mItemTotalCount = listData.Count();
    tips->SetActive(mItemTotalCount == 0);
    // Rounded up, so that a last row that is not full counts: 7 friends at 3 a row give (7 + 2) /
    // 3 = 3 rows. PerRow must not be 0.
    const int rows = (mItemTotalCount + PerRow() - 1) / PerRow();
    list->SetCount(0, true);
    list->Show<FriendChooseItemTemplate>(
        rows, {this, [this](const Handle<FriendChooseItemTemplate>& row, int rowIndex) {
                   Fill(row, rowIndex);
               }});
}

void FriendChooseListView::Fill(const Handle<FriendChooseItemTemplate>& row, int rowIndex) {
    for (int c = 0; c < row->mItemList.Count(); ++c) {
        const int index = rowIndex * PerRow() + c;
        const Handle<FriendChooseItem>& cell = row->mItemList[c];
        // Cells past the end of the list, and those a row has beyond PerRow, are hidden and get no
        // data. In the third row of 7 friends at 3 a row, cell 0 takes index 6 and the other two
        // are hidden.
        cell->node()->SetActive(c < PerRow() && index < mItemTotalCount);
        if (c < PerRow() && index < mItemTotalCount) {
            cell->SetItemData(listData[index], index, call);
        }
    }
}

void UIUtils::OpenFriendChooseWindow(int titleId, int most, List<std::int64_t> leaveOut,
                                     Action<List<std::int64_t>> chosen) {
    // When no window opens, chosen is not called.
    if (const Handle<FriendChooseWindow> window =
            UIManager::Instance().OpenWindow<FriendChooseWindow>(PopUp)) {
        window->ShowUI(titleId, most, std::move(leaveOut), std::move(chosen));
    }
}

void FriendChooseWindow::ShowUI(int _titleId, int _maxchoose, List<std::int64_t> _ignoreList,
                                Action<List<std::int64_t>> _selectCall) {
    maxChoose = _maxchoose;
    tData.text_title->SetText(Localized(_titleId));
    selectCall = std::move(_selectCall);
    selectItems.Clear();
    ShowCount();
    // Kept beside the list view's own copy, since OnAllInvite fills up from it.
    listData =
        Manager<FriendManager>().onlineFriends().Where([&](const Ref<wire::FriendData>& data) {
            return !_ignoreList.Contains(data->base->playerId);
        });
    tData.listview->SetFriendListData(
        listData, {this, [this](Handle<FriendChooseItem> item) { OnItemSelect(item); }});
}

void FriendChooseWindow::ShowCount() {
    tData.text_tips->SetText(Localized(Texts::FriendChosen, selectItems.Count(), maxChoose));
}

void FriendChooseWindow::OnItemSelect(Handle<FriendChooseItem> item) {
    if (item->selected()) {
        // The cell is on but not yet counted. With 3 of 3 picked, a fourth is switched off again,
        // which comes back here by the other branch: Remove has nothing to take, and the picks
        // stay at 3.
        if (selectItems.Count() >= maxChoose) {
            UIUtils::SimpleTips(Localized(Texts::FriendChooseNoMore), 0.6F, 1.2F);
            // Reports the cell once more, as not picked, which sets the count.
            item->CancelToggleSelect();
            return;
        }
        selectItems.Add(item);
    } else {
        selectItems.Remove(item);
    }
    ShowCount();
}

void FriendChooseWindow::OnAllInvite() {
    List<std::int64_t> ids = selectItems.Select(
        [](const Handle<FriendChooseItem>& item) { return item->friendData()->base->playerId; });
    // The picks come first, then other friends in list order until the limit is reached: with a
    // limit of 5 and 2 picked, the first 3 others are added. Too few friends give a shorter list,
    // and an empty one is still passed on.
    for (const Ref<wire::FriendData>& data : listData) {
        if (ids.Count() >= maxChoose) {
            break;
        }
        if (!ids.Contains(data->base->playerId)) {
            ids.Add(data->base->playerId);
        }
    }
    if (selectCall) {
        selectCall(ids);
    }
    FinishWindow();
}

}  // namespace r47
