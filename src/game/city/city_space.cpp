/*
 * Decides how each land and each clouded block is shown, and handles the requests to open them.
 * CitySpace::Init takes the land's record from BuildingManager and picks one of three states:
 * open, locked, or locked with its condition met. A block starts with its lock tip and loses cloud
 * and tip once it is open. Both kinds put up and withdraw their tips through the city interface,
 * and do without them while it doesn't exist.
 */
#include "game/city/city_space.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/city/my_city_ui_interface.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "texts/city.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(CitySpace, Component, Fields(id, lockGo), Optional(unlockGo, lockRotate, monster),
              Methods(Click, Request_UnlockSpaceLand));
R47_COMPONENT(BuildingLock, Component, Fields(animator, Lock, spaceId), Methods(OnClick_Unlock));

namespace {

constexpr int UnlockSucceeded = 1;
constexpr int GuideBlock = 1;
constexpr int RankBlock = 2;

Ref<wire::PlayerData> Profile() {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    return player ? player->mPlayerData() : nullptr;
}

std::string RankName(int rank) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine(rank);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

// Where the lock opens: its puff and its sound.
void CelebrateOpening(const Handle<Node>& at) {
    AC_UI::GetAsset<Node>(AC_UI::Items::jiesuo, at);
    AudioManagerExtension::PlaySound(AC_Audio::Items::renwu_lingqu);
}

}  // namespace

void CitySpace::Awake() {
    lock_spriteRenderer = node()->GetComponent<SpriteRenderer>();
    // The row is chosen by id, so id must be set before Awake. Without a row the land has no
    // condition to meet and stays locked until its record opens it.
    congfig = TabtoyLoaderExtension::ToBuildingSpaceConfigDefine(id);
}

void CitySpace::OnEnable() {
    // The event tells of later steps only, so the present one is applied when the land is enabled.
    OnMonsterChange();
    if (const Handle<GuideManager> guide = FindManager<GuideManager>()) {
        Listen(guide->OnGuideChange, &CitySpace::OnGuideChange);
    }
}

// May be called again whenever the record or a condition changes, since each state sets up what it
// needs. Without a record the land keeps its look, but Unlock() then answers false and taps do
// nothing.
void CitySpace::Init() {
    landData = Manager<BuildingManager>().GetLandDataById(id);
    if (!landData) {
        Log::Error("{0} 的CitySpace不存在", id);
        return;
    }
    if (const Handle<Node> parent = node()->Parent()) {
        parent->name = "citySpaceID_" + std::to_string(id);
    }
    if (Unlock()) {
        SetUnlock();
    } else {
        SetLock();
        if (congfig) {
            // Stays -1 for a condition type not handled below, so such a land remains locked even
            // if its unlockValue is 0. For type 1 the player's level counts: level 12 against a
            // value of 10 makes the land unlockable. Type 2 takes the level of the needed
            // building, and a missing building counts as level 0.
            int reached = -1;
            if (congfig->unlockConditionType == 1) {
                const Ref<wire::PlayerData> profile = Profile();
                reached = profile ? profile->playerLevel : 0;
            } else if (congfig->unlockConditionType == 2) {
                const Ref<CityBuilding> needed =
                    Manager<BuildingManager>().GetBuildingDataById(congfig->unlockNeedBuildingID);
                reached = needed ? needed->buildingData->level : 0;
            }
            if (reached >= 0 && reached >= congfig->unlockValue) {
                SetCanUnlock();
            }
        }
    }
    OnMonsterChange();
}

void CitySpace::SetLock() {
    // SetUnlock may have switched the node off, so it is switched on again before the lock is
    // shown.
    node()->SetActive(true);
    lockGo->SetActive(true);
    if (lockRotate) {
        lockRotate->SetEnabled(false);
    }
    canUnlock = false;
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->ShowSpaceLockCondition(this);
    }
}

void CitySpace::SetCanUnlock() {
    SetLock();
    if (lockRotate) {
        lockRotate->SetEnabled(true);
    }
    // Must follow SetLock, which clears the flag and stops the lock's animation.
    canUnlock = true;
}

void CitySpace::SetUnlock() {
    // An open land stays visible only while it is empty; a building type above None hides the
    // land's own node.
    node()->SetActive(BuildId() <= BuildingType::None);
    lockGo->SetActive(false);
    canUnlock = false;
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideSpaceLockCondition(this);
    }
    if (unlockGo) {
        unlockGo->SetActive(true);
    }
}

void CitySpace::OnMonsterChange() {
    if (!monster) {
        return;
    }
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // Without a guide manager the monster is shown.
    monster->SetActive(!(guide && guide->IsGuideMonsterHide()));
}

List<int> CitySpace::GetCanBuildID() const {
    const Ref<BuildingSpaceConfigDefine> row =
        TabtoyLoaderExtension::ToBuildingSpaceConfigDefine(id);
    // A single permitted type is no choice, so it gives an empty list: {3} becomes {}, while {3,
    // 5} is returned whole.
    return row && row->canBuildID.Count() >= 2 ? row->canBuildID : List<int>();
}

void CitySpace::Click() {
    if (!Unlock()) {
        return;
    }
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->ShowBuildingChoose(GetCanBuildID(), id);
    }
}

Task<> CitySpace::Request_UnlockSpaceLand() {
    // Resumes once the request is settled; a refusal ends here without effect or tip. The land's
    // look isn't changed here but by Init, when the record is read again.
    if (!co_await BuildingManager::UnlockLand(id, this)) {
        co_return;
    }
    CelebrateOpening(node());
    UIUtils::SimpleTips(Localized(Texts::LandOpened));
}

void BuildingLock::OnEnable() {
    if (const Handle<BuildingManager> manager = FindManager<BuildingManager>()) {
        Listen(manager->OnUnlockSpace, &BuildingLock::OnUnlock);
    }
}

void BuildingLock::SetLock() {
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->ShowBuildingLockSpaceTip(this);
    }
}

void BuildingLock::SetUnlock() {
    Lock->SetActive(false);
    if (const Handle<MyCityUIInterface> ui = MyCityUIInterface::Instance()) {
        ui->HideBuildingLockSpaceTip(this);
    }
}

// The opening as the player sees it, with puff, sound and animation. It ends in SetUnlock, so the
// final state is the same as for a quiet opening.
void BuildingLock::Unlock() {
    CelebrateOpening(node());
    if (animator) {
        animator->Play("CloudUnlock", 0);
    }
    SetUnlock();
}

void BuildingLock::Request_UnlockSpaceLand() {
    const Ref<GlobalConfigDefine> global = TabtoyLoader::GlobalConfig();
    // Block 1 is never requested from here: a tap only tells when the tutorial opens it.
    if (spaceId == GuideBlock) {
        UIUtils::SimpleTips(Localized(Texts::BlockOpensWithTutorial, global->unlockSpaceLimit1));
        return;
    }
    if (spaceId == RankBlock) {
        const Ref<wire::PlayerData> profile = Profile();
        // A missing profile counts as rank 0. With a limit of 5, rank 4 gets the tip naming rank
        // 5, and rank 5 goes on to the request.
        if ((profile ? profile->trueGuanzhi : 0) < global->unlockSpaceLimit2) {
            UIUtils::SimpleTips(
                Localized(Texts::BlockNeedsRank, RankName(global->unlockSpaceLimit2)));
            return;
        }
    }
    // The answer isn't awaited; it arrives through OnUnlockSpace, and OnUnlock opens the cloud.
    BuildingManager::UnlockSpace(spaceId);
}

void BuildingLock::OnUnlock(const Ref<wire::SC_UnlockSpace>& message) {
    const int space = static_cast<int>(message->space);
    // Each enabled lock hears the answers for all blocks, so it must pick out its own. Block 1 is
    // left to the tutorial even if an answer names it.
    if (message->result != UnlockSucceeded || space != spaceId || space == GuideBlock) {
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::LandOpened));
    Unlock();
}

}  // namespace r47
