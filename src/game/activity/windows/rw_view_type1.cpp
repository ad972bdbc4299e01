/*
 * Draws the flat view of the five elements from the server's panel reply. Init and the manager's
 * update event both fetch that reply and pass it to ResetDicData, which groups it by element,
 * switches the joining effects and then gives each cell its group through ShowItems. A cell keeps
 * its group, because a tap opens the exchange window on that group's goods. The star stone count
 * is redrawn with each reply and on each resource event.
 */
#include "game/activity/windows/rw_view_type1.h"

#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "game/activity/windows/rw_exchange_window.h"
#include "game/activity/windows/rw_view_type3.h"
#include "game/common/player/player_manager.h"
#include "ui/effects/ui_effects.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"

namespace r47 {

R47_COMPONENT(ViewTypeItem1, Component,
              Fields(id, img_back, img_light, img_luzi, img_huo, btn_luzi, img_redpoint),
              Methods(OnItemClick));
R47_COMPONENT(RW_ViewType1, RWViewBase, Fields(text_itemnum, text_desc, items, obj_effs));

namespace {

constexpr float JoinSeconds = 0.4F;

Ref<Sprite> SpriteOrNone(const std::string& name) {
    return AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

int StarStones() {
    return UIUtils::GetItemNumByConfigId(static_cast<int>(wire::ItemResType::Xingchengshi));
}

}  // namespace

// The coloured sprites must be saved before SetState(0), which puts the grey ones in their place;
// SetState later restores an open element from these copies.
void ViewTypeItem1::Awake() {
    light_ = img_light->sprite();
    luzi_ = img_luzi->sprite();
    huo_ = img_huo->sprite();
    SetState(0);
}

void ViewTypeItem1::SetState(int state) {
    if (state != 0) {
        UISpecialEffectExtension::SetSaturation(img_back, 1);
        img_light->SetSprite(light_);
        img_luzi->SetSprite(luzi_);
        img_huo->SetSprite(huo_);
    } else {
        UISpecialEffectExtension::SetSaturation(img_back, 0);
        img_light->SetSprite(SpriteOrNone("wuxingduihuan_kedianji_bai"));
        // The grey cauldron is looked up by the cell's own sprite name with "_1" added, while the
        // light and the fire share one grey picture across the cells. A name the catalog lacks
        // leaves the image without a sprite.
        img_luzi->SetSprite(luzi_ ? SpriteOrNone(luzi_->name + "_1") : nullptr);
        img_huo->SetSprite(SpriteOrNone("wuxingduihuan_texiao_bai"));
    }
    // Locked elements open their goods too.
    btn_luzi->SetStatus(false, false);
}

void ViewTypeItem1::SetData(const Ref<ClientRWFiveInfo>& info) {
    data = info;
    SetState(info ? info->state : 0);
    img_redpoint->SetActive(FiveGoodInReach(info));
}

void ViewTypeItem1::OnItemClick() {
    if (!data) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<RWExchangeWindow>(PopUp)) {
        window->ShowUI(data->nums);
    }
}

void RW_ViewType1::Awake() {
    for (const Handle<Node>& effect : obj_effs) {
        effect->SetActive(false);
    }
}

void RW_ViewType1::OnEnable() {
    Listen(Manager<RewardWeekManager>().action_UpdateType1, &RW_ViewType1::OnUpdateUI);
    Listen(Manager<PlayerManager>().resourceEvent, &RW_ViewType1::OnResEvent);
}

void RW_ViewType1::OnDisable() { RWViewBase::OnDisable(); }

void RW_ViewType1::OnResEvent() { text_itemnum->SetText("x" + ToString(StarStones())); }

Task<> RW_ViewType1::Init(Any data) {
    co_await RWViewBase::Init(data);
    const Ref<wire::SC_RewardFivePanel> reply =
        co_await Manager<RewardWeekManager>().Send_CS_RewardFivePanel();
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    co_await ResetDicData(reply, false);
}

Task<> RW_ViewType1::OnUpdateUI() {
    // One request at a time: an update that arrives while a reply is awaited is dropped. The flag
    // is cleared before the reply is checked, so a failed request does not block later updates.
    if (send) {
        co_return;
    }
    send = true;
    const Ref<wire::SC_RewardFivePanel> reply =
        co_await Manager<RewardWeekManager>().Send_CS_RewardFivePanel();
    send = false;
    if (!reply) {
        Log::Error("获取数据失败");
        co_return;
    }
    co_await ResetDicData(reply, true);
}

Task<> RW_ViewType1::ResetDicData(Ref<wire::SC_RewardFivePanel> request, bool checkeff) {
    OnResEvent();
    dataDic = ClientRWFiveInfo::Group(*request);
    int open = 0;
    int position = 0;
    // The last group in state 1, in the dictionary's order, sets how many joining effects are lit.
    // If the third group is the last open one, open is 2 and effects 0 and 1 go on.
    for (const auto& [id, group] : dataDic) {
        if (group->state == 1) {
            open = position;
        }
        ++position;
    }
    // lastOpenIn starts at 0, which agrees with Awake having switched the effects off, so a first
    // reply with open at 0 has nothing to change.
    if (open != lastOpenIn) {
        for (int i = 0; i < obj_effs.Count(); ++i) {
            if (i < open) {
                obj_effs[i]->SetActive(true);
            } else if (!checkeff) {
                obj_effs[i]->SetActive(false);
            }
        }
        // On a refresh the cells are redrawn only after this pause, so a newly lit joining effect
        // is seen before the next element takes its colours. The first fill does not wait.
        if (checkeff) {
            co_await Wait::Seconds(JoinSeconds, this);
        }
    }
    lastOpenIn = open;
    ShowItems();
}

void RW_ViewType1::ShowItems() {
    for (const Handle<ViewTypeItem1>& item : items) {
        item->SetData(dataDic.GetOr(item->id));
    }
}

}  // namespace r47
