/*
 * Fills a popup for a newly reached level from that level's PlayerLevelDefine row and stands the
 * lord's figure in it. The jump goes through UIUtils::OpenPlayerLevelUpWindow, which opens the
 * window first and then calls Show. Enabling and disabling the window switch the drill ground's
 * formation ray off and on, and rebuild or destroy the figure.
 */
#include "game/player/windows/player_level_up_window.h"

#include "catalog/audio_manager_extension.h"
#include "config/tables/player.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "game/common/faces/army/drill_ground_manager.h"
#include "game/common/faces/player.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(PlayerLevelUpWindow, WindowBase,
              Fields(ItemMod, PlayerSpineRoot, PlayerLevel, PlayerTalentPoint, HeroLevel));

void UIUtils::OpenPlayerLevelUpWindow(int level) {
    if (const auto window = UIManager::Instance().OpenWindow<PlayerLevelUpWindow>(PopUp)) {
        window->Show(level);
    }
}

// The new level is the one text.
R47_JUMP("OpenPlayerLevelUpWindow", [](const JumpArgs& args) {
    if (const std::optional<int> level = args.Int(0)) {
        UIUtils::OpenPlayerLevelUpWindow(*level);
    }
});

// The formation ray is switched off here and on again in DoDisable, so the two calls must stay
// paired. Without a drill ground there is nothing to switch.
void PlayerLevelUpWindow::DoEnable() {
    if (const Handle<DrillGroundManager> drillGround = FindManager<DrillGroundManager>()) {
        drillGround->SetFormationRay(false);
    }
    // The figure lives while the window is active: one that a window above took away comes back.
    if (shown_ && !playerSpine_) {
        ShowFigure();
    }
}

void PlayerLevelUpWindow::DoDisable() {
    if (playerSpine_) {
        Destroy(playerSpine_);
        // Cleared so that the next DoEnable finds no figure and builds a new one.
        playerSpine_ = nullptr;
    }
    if (const Handle<DrillGroundManager> drillGround = FindManager<DrillGroundManager>()) {
        drillGround->SetFormationRay(true);
    }
}

void PlayerLevelUpWindow::Show(int level) {
    PlayerLevel->SetText(ToString(level));
    const Ref<PlayerLevelDefine> row = TabtoyLoaderExtension::ToPlayerLevelDefine.Find(level);
    // Cells of an earlier Show go first, or the new rewards would join them. ItemMod is only the
    // pattern: it stays hidden, so each copy has to be activated.
    for (const Handle<Node>& cell : itemShows_) {
        Destroy(cell);
    }
    itemShows_.Clear();
    ItemMod->SetActive(false);
    if (row) {
        for (const auto [itemId, count] : ParseExcelStringTool::GetIntVec2(row->item)) {
            const Handle<Node> cell = Instantiate(ItemMod, ItemMod->Parent());
            cell->SetActive(true);
            cell->SetLocalScale(ItemMod->LocalScale());
            itemShows_.Add(cell);
            RewardRow::Show(*cell->GetComponent<ItemShowView>(), {itemId, count});
        }
    }
    // A level without a row still shows its number, but no rewards and two blank texts.
    PlayerTalentPoint->SetText(row ? ToString(row->tianfudian) : "");
    HeroLevel->SetText(row ? ToString(row->dnegji) : "");
    shown_ = true;
    ShowFigure();
    AudioManagerExtension::PlaySound(AC_Audio::Items::zhugong_shengji, false);
}

void PlayerLevelUpWindow::ShowFigure() {
    if (playerSpine_) {
        Destroy(playerSpine_);
    }
    playerSpine_ = UIUtils::CreateSelfSkeletonRole(PlayerSpineRoot);
    if (playerSpine_) {
        playerSpine_->SetLocalScale(1);
        playerSpine_->SetLocalPosition({});
    }
}

}  // namespace r47
