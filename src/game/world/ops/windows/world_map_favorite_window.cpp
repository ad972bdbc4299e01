/*
 * Lists the saved places of the map by tab and acts on the chosen one. RefreshList(tab) filters
 * the manager's favourites into curData, draws the list and has RefreshState choose the top row;
 * SetSelectData then redraws the details and the rows, which ask the window for its choice to
 * light themselves. Deletions go to the manager by position and the list is rebuilt a frame later.
 * Closing hands the favourites to the manager for saving before the window finishes.
 */
#include "game/world/ops/windows/world_map_favorite_window.h"

#include "app/language_manager.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/toggle.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_control.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"
#include "texts/config.h"
#include "texts/main_city.h"
#include "texts/world.h"
#include "texts/world_ops.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

constexpr int NpcTab = 14;
constexpr float RowIconScale = 0.6F;

}  // namespace

R47_COMPONENT(FavoriteListItem, BaseListViewItem, Fields(_icon, _tagName, _pos), Optional(selected),
              Methods(OnClick_Select));
R47_COMPONENT(WorldMapFavoriteWindow, WindowBase,
              Fields(_listView, _name, _pos, _type, _icon, _btn1, _btn2, _btn3, _hint, _details,
                     _list, tabs),
              Methods(OnClick_Back, OnClick_Tab, OnClick_AllDelete, OnClick_DeleteOne,
                      OnClikc_ShareOnce, OnClick_Goto));

// A row.

void FavoriteListItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, std::move(listView));
    data = value.AsOr<Ref<wire::MapFavoriteItem>>();
    if (!data) {
        return;
    }
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(data->icon)) {
        _icon->SetSprite(sprite);
        _icon->SetNativeSize();
    }
    _icon->node()->SetLocalScale(Vector3(RowIconScale, RowIconScale, 1));
    _tagName->SetText(data->name);
    _pos->SetText(WorldMapIndex::ToPosString(data->posX, data->posY));
    if (const Handle<WorldMapFavoriteWindow> window =
            node()->GetComponentInParent<WorldMapFavoriteWindow>();
        window && selected) {
        // The highlight is worked out while the row is being filled, so a new choice shows only
        // when rows are filled again. That is why SetSelectData updates the list as well as the
        // details.
        selected->SetActive(window->SelectData() == data);
    }
}

void FavoriteListItem::OnClick_Select() {
    if (const Handle<WorldMapFavoriteWindow> window =
            node()->GetComponentInParent<WorldMapFavoriteWindow>()) {
        window->SetSelectData(data);
    }
}

// The window.

void WorldMapFavoriteWindow::DoEnable() {
    // Fetched before the list is asked for, because RefreshList(int) reads the entries from it and
    // shows an empty tab without it.
    manager = FindManager<WorldMapFavoriteManager>();
    for (const Handle<Toggle>& tab : tabs) {
        // Set without notice so that restoring the tabs does not run OnClick_Tab. The tab is found
        // by name: with curType 0 the node called "0" is switched on.
        tab->SetOnWithoutNotify(tab->node()->name == std::to_string(curType));
    }
    RefreshList();
}

void WorldMapFavoriteWindow::RefreshList() {
    // curType is read when the delayed action runs, not when it is queued, so a tab picked in
    // between is the one listed.
    Timer::DelayActionNextFrame({this, [this] { RefreshList(curType); }});
}

List<Ref<wire::MapFavoriteItem>> WorldMapFavoriteWindow::OfTab(
    const List<Ref<wire::MapFavoriteItem>>& all, int tab) {
    return all.Where([tab](const Ref<wire::MapFavoriteItem>& entry) {
        if (tab == 0) {
            return true;
        }
        // Entries of type 0 would otherwise appear only under tab 0, which lists everything. Given
        // types 0, 14 and 10, this tab yields the first two and tab 10 the last.
        if (tab == NpcTab) {
            return entry->type == 0 || entry->type == NpcTab;
        }
        return entry->type == tab;
    });
}

void WorldMapFavoriteWindow::RefreshList(int tab) {
    curData.Clear();
    // Done while curData is empty, so the old choice and its details are gone before the new
    // entries arrive. If the tab proves empty, the choice stays null and the tool buttons stay
    // hidden.
    SetSelectData(nullptr);
    if (manager) {
        curData = OfTab(manager->Favorites(), tab);
    }
    _listView->UpdateList(curData);
    RefreshState();
    curType = tab;
}

void WorldMapFavoriteWindow::RefreshState() {
    const bool empty = curData.IsEmpty();
    _hint->SetActive(empty);
    _details->SetActive(!empty);
    _list->SetActive(!empty);
    if (!empty) {
        // The top row is the one chosen.
        SetSelectData(curData[0]);
    }
}

void WorldMapFavoriteWindow::SetSelectData(Ref<wire::MapFavoriteItem> entry) {
    selectData = std::move(entry);
    // The details are drawn from selectData, so it has to be set first; null blanks the texts and
    // hides the icon and the three buttons.
    RefreshItem();
    _listView->UpdateList(curData);
}

void WorldMapFavoriteWindow::RefreshItem() {
    if (!selectData) {
        _name->SetText("");
        _pos->SetText("");
        _type->SetText("");
        ToolStatusSwitch(false);
        return;
    }
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(selectData->icon)) {
        _icon->SetSprite(sprite);
        _icon->SetNativeSize();
    }
    _name->SetText(selectData->name);
    _pos->SetText(WorldMapIndex::ToPosString(selectData->posX, selectData->posY));
    _type->SetText(GetShowType(selectData->type));
    ToolStatusSwitch(true);
}

void WorldMapFavoriteWindow::ToolStatusSwitch(bool shown) {
    _icon->node()->SetActive(shown);
    _btn1->SetActive(shown);
    _btn2->SetActive(shown);
    _btn3->SetActive(shown);
}

std::string WorldMapFavoriteWindow::GetShowType(int type) {
    switch (type) {
    case 10:
        return Localized(Texts::OpsKindCities);
    case 11:
        return Localized(Texts::OpsKindMapCities);
    case 12:
        return Localized(Texts::OpsKindMonsters);
    case 13:
        return Localized(Texts::OpsKindResources);
    case 14:
        return "NPC";
    case 15:
        return Localized(Texts::OpsKindHeroes);
    case 16:
        return Localized(Texts::UnknownArm);
    case 17:
        return Localized(Texts::OpsKindConvoys);
    case 18:
        return Localized(Texts::WorldGuildCastle);
    default:
        return Localized(Texts::UnknownKind);
    }
}

void WorldMapFavoriteWindow::OnClick_Tab(bool on) {
    // A toggle going off is ignored; the one going on does the work.
    if (!on) {
        return;
    }
    for (const Handle<Toggle>& tab : tabs) {
        if (!tab->IsOn()) {
            continue;
        }
        const std::optional<int> type = TryParseInt(tab->node()->name);
        // A name that is no number, or the tab already listed, changes nothing. With curType 0,
        // switching on the node "12" lists type 12.
        if (type && *type != curType) {
            RefreshList(*type);
        }
        return;
    }
}

void WorldMapFavoriteWindow::OnClick_DeleteOne() {
    if (!selectData || !manager) {
        return;
    }
    // The manager is given the coordinates, not the entry, so the position is what identifies a
    // saved place here.
    manager->Remove(selectData->posX, selectData->posY);
    RefreshList();
    UIUtils::SimpleTips(Texts::OpsDeleted);
}

void WorldMapFavoriteWindow::OnClick_AllDelete() {
    UIUtils::MsgWindowAsk(Localized(Texts::OpsDeleteAllAsk),
                          {this, [this] {
                               if (manager) {
                                   // This covers what the current tab lists when the player
                                   // agrees: everything under tab 0, one kind under the others.
                                   // The loop walks the filtered list that OfTab returned, not the
                                   // manager's own.
                                   for (const Ref<wire::MapFavoriteItem>& entry : curData) {
                                       manager->Remove(entry->posX, entry->posY);
                                   }
                               }
                               RefreshList();
                               UIUtils::SimpleTips(Texts::OpsDeleted);
                           }});
}

void WorldMapFavoriteWindow::OnClikc_ShareOnce() {
    const Ref<wire::PlayerData> profile = MapItemData::playerData();
    // A guild id below 1 counts as having no guild, and the player is told so before a place is
    // even looked for.
    if (!profile || profile->gangId < 1) {
        UIUtils::SimpleTips(Texts::OpsShareNoGuild);
        return;
    }
    // The place is kept for the callback, so choosing another row while the question is open does
    // not change what is shared.
    const Ref<wire::MapFavoriteItem> place = selectData;
    if (!place) {
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::OpsShareAsk),
                          {this, [place] {
                               if (const Handle<ChatManager> chat = FindManager<ChatManager>()) {
                                   chat->SendShareHref(HrefEnum::pos,
                                                       Format("{0},{1}", place->posX, place->posY),
                                                       Format("i13268_{0}_({1},{2})",
                                                              HrefHub::ShowArgument(place->name),
                                                              place->posX, place->posY));
                               }
                           }});
}

void WorldMapFavoriteWindow::OnClick_Goto() {
    if (selectData) {
        WorldMapControl::GotoTarget(selectData->posX, selectData->posY);
    }
    CloseWindow();
}

void WorldMapFavoriteWindow::CloseWindow() {
    if (manager) {
        // Both the back button and the way to a place end here, so deletions made in the window
        // are passed on for saving on either path.
        manager->SaveFavoriteData();
    }
    FinishWindow();
}

}  // namespace r47
