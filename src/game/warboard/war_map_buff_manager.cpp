/*
 * Markers form a pool in which position i shows the i-th buff of the latest list. UpdateBuff is
 * reached in two ways, from the manager's OnMapBuffs event and from the action playback, and both
 * pass the same test for changes. It then fills the markers from the front, makes those that are
 * lacking and hides the rest. Each marker takes its place and its icon from its buff alone, so
 * reusing one needs no reset.
 */
#include "game/warboard/war_map_buff_manager.h"

#include "app/manager_registry.h"
#include "catalog/ac_ui.h"
#include "config/tables/warboard.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "game/warboard/board/war_obj_creater.h"
#include "game/warboard/gods_war_instance.h"
#include "game/warboard/gods_war_manager.h"
#include "game/warboard/gods_war_util.h"

namespace r47 {

R47_COMPONENT(WarMapBuffItem, Component, Fields(icon));
R47_COMPONENT(WarMapBuffManager, Component);

void WarMapBuffItem::ShowData(const Ref<wire::GodsWarRefBuff>& data) {
    buffData = data;
    // The cell (12, 7) gives 12007. Without a buff or a cell the id is 0, which is also what cell
    // (0, 0) gives, so 0 alone does not prove that the marker is empty.
    posId = data && data->currPoint ? GodsWarUtil::GodsWarPointToIntId(*data->currPoint) : 0;
    SetPosition();
    SetIcon();
}

void WarMapBuffItem::SetPosition() {
    // Without a cell the marker keeps its present place.
    if (!buffData || !buffData->currPoint) {
        return;
    }
    const Vector2 point =
        GodsWarUtil::ToVector2(Location(buffData->currPoint->x, buffData->currPoint->y));
    node()->SetLocalPosition(Vector3(point.x, point.y, 0));
}

void WarMapBuffItem::SetIcon() {
    const Ref<GodsWarBuffDefine> row =
        buffData ? TabtoyLoaderExtension::ToGodsWarBuffDefine.Find(buffData->buffId) : nullptr;
    // A buff that no table knows, or whose icon is missing, shows an empty marker: an image
    // without a sprite would draw a plain white square on its cell.
    const Ref<Sprite> sprite = row ? AC_UI::GetAssetFromUI<Sprite>(row->mapIcon) : nullptr;
    icon->SetSprite(sprite);
    icon->SetEnabled(sprite != nullptr);
}

void WarMapBuffManager::Awake() {
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        manager->OnMapBuffs.Add(this, &WarMapBuffManager::UpdateBuff);
    }
}

void WarMapBuffManager::OnDestroy() {
    // The manager is looked up again because it may already be gone when the board closes. Remove
    // has to name the same object and method as Add did.
    if (const Handle<GodsWarManager> manager = FindManager<GodsWarManager>()) {
        manager->OnMapBuffs.Remove(this, &WarMapBuffManager::UpdateBuff);
    }
}

void WarMapBuffManager::UpdateBuff(const Ref<wire::SC_GodsWarBuffs>& buffDatas) {
    const Handle<GodsWarManager> manager = FindManager<GodsWarManager>();
    // The flag is only read here, not cleared, so further calls redraw for as long as it stays
    // set.
    if (!manager || !manager->isWarBuffDirty) {
        return;
    }
    const int count = buffDatas ? buffDatas->buffs.Count() : 0;
    for (int i = 0; i < count; ++i) {
        if (const Handle<WarMapBuffItem> marker = GetBuff(i)) {
            marker->SetActive(true);
            marker->ShowData(buffDatas->buffs[i]);
        }
    }
    // With five markers and three buffs, markers 0 to 2 are filled and 3 and 4 are hidden. A null
    // list counts as no buffs and hides them all.
    for (int i = count; i < buffs.Count(); ++i) {
        if (buffs[i]) {
            buffs[i]->SetActive(false);
        }
    }
}

Handle<WarMapBuffItem> WarMapBuffManager::GetBuff(int index) {
    // One new marker is enough because UpdateBuff asks for the indices in rising order. If none
    // could be made, GetOr gives null and the caller skips that buff.
    if (index >= buffs.Count()) {
        CreateMapBuff();
    }
    return buffs.GetOr(index);
}

void WarMapBuffManager::CreateMapBuff() {
    const Handle<GodsWarInstance> board = GodsWarInstance::Instance();
    if (!board || !board->ObjManager || !board->ObjManager->mapBuffCreater) {
        return;
    }
    // The marker joins the list only in this callback, so GetBuff can return it in the same call
    // only if the callback has run by then.
    board->ObjManager->mapBuffCreater->CreateObj<WarMapBuffItem>(
        {this, [this](const Handle<WarMapBuffItem>& marker, int) { buffs.Add(marker); }});
}

}  // namespace r47
