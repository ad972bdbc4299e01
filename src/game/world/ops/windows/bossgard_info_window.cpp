/*
 * Shows one world boss from a server answer and passes the lord's choices about the team on
 * through Jumps. Open creates the window and hands it to Init, which keeps the answer in data and
 * fills the labels, slider, countdown and three grids from it in one pass. The two row classes
 * unpack the values given to those grids and draw a single member or reward. Attack and OpenTeamUI
 * read the kept data and scene types when a button is pressed, so they work on the last answer
 * that Init received.
 */
#include "game/world/ops/windows/bossgard_info_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/render_texture_tool.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

// Up to this many members the lord is asked before the team marches.
constexpr int SmallTeam = 2;

// Without a DropManager the list stays empty, so the grid gets no rows and the rest of the window
// is still filled.
List<BossgardRewardItem::Reward> RewardsOf(int dropGroup) {
    List<BossgardRewardItem::Reward> rewards;
    if (const Handle<DropManager> drops = FindManager<DropManager>()) {
        for (const DropItemAndTag& item : drops->GetAllItemsAndTag(dropGroup)) {
            rewards.Add({.itemId = item.itemId, .count = item.count, .fixed = item.isFixed});
        }
    }
    return rewards;
}

}  // namespace

R47_COMPONENT(BossgardPlayerItem, UIGridItemBase, Fields(icon, name));
R47_COMPONENT(BossgardRewardItem, UIGridItemBase, Fields(item, tag1, tag2));
// The template may lack modleTool, which is why Init and Update test it before each use.
R47_RECORD(BossgardInfoWindow::UI,
           Fields(name, levle, postion, fightPower, slider, showHp, killRewardGrid, atkRewardGrid,
                  teamGrid, detailsObj, atkObj, createObj, countdown),
           Optional(modleTool));
R47_COMPONENT(BossgardInfoWindow, WindowBase, Fields(ui),
              Methods(OnClick_Attack, OnClick_OpenTeam, OnClick_CreateTeam, OnClick_OpenDetails,
                      OnClick_Close));

// The rows.

void BossgardPlayerItem::ShowData(const Any& value) {
    data = value.AsOr<Ref<wire::TeamUnitInfo>>();
    RefreshUI();
}

void BossgardPlayerItem::RefreshUI() {
    // A row without a member returns early and clears nothing.
    if (!data) {
        return;
    }
    // A head that yields no sprite leaves the icon's picture as it is; the name is set either way.
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(data->head)) {
        icon->SetSprite(sprite);
    }
    name->SetText(data->name);
}

void BossgardRewardItem::ShowData(const Any& value) {
    data = value.AsOr<Reward>();
    RefreshUI();
}

void BossgardRewardItem::RefreshUI() {
    RewardRow::Show(*item, {data.itemId, data.count});
    // The two tags exclude each other: a fixed drop shows tag1, any other shows tag2.
    tag1->SetActive(data.fixed);
    tag2->SetActive(!data.fixed);
}

// The window.

Handle<BossgardInfoWindow> BossgardInfoWindow::Open(const Ref<wire::SC_BossInfo>& answer,
                                                    int sceneType, int sceneTypeSub) {
    const Handle<BossgardInfoWindow> window =
        UIManager::Instance().OpenWindow<BossgardInfoWindow>(PopUp);
    if (window) {
        window->Init(answer, sceneType, sceneTypeSub);
    }
    return window;
}

float BossgardInfoWindow::HealthPercent(int currHp, int maxHp) {
    // A boss that the server sends without a maximum shows no health, not a division by nought.
    if (maxHp <= 0) {
        return 0;
    }
    // The casts come before the division, as whole numbers would give 0 for a boss below full
    // health: 250 of 800 gives 0.3125 and so 31.25.
    return static_cast<float>(currHp) / static_cast<float>(maxHp) * 100.0F;
}

int BossgardInfoWindow::MemberCount() const {
    return data && data->teamInfo ? data->teamInfo->units.Count() : 0;
}

void BossgardInfoWindow::Init(const Ref<wire::SC_BossInfo>& answer, int sceneType,
                              int sceneTypeSub) {
    // These are stored before the null check, so a null answer also replaces an older one; the
    // widgets are then left untouched.
    data = answer;
    type1 = sceneType;
    type2 = sceneTypeSub;
    if (!data) {
        return;
    }
    // A modelId that the table lacks leaves the name and level blank and loads no model, while
    // everything taken from the answer itself still shows.
    define = TabtoyLoaderExtension::ToMonsterDefine.Find(data->modelId);
    ui.name->SetText(define ? Localized(define->nameId) : "");
    ui.levle->SetText(define ? std::to_string(define->level) : "");
    ui.postion->SetText(Format("({0},{1})", data->posx, data->posy));

    // One value feeds both the slider, on its scale of 0 to 100, and the text, so the two agree.
    const float percent = HealthPercent(data->currHp, data->maxHp);
    if (ui.modleTool && define && !define->modelName.empty()) {
        ui.modleTool->SetModelAsync(define->modelName, 1, false, false);
    }
    ui.fightPower->SetText(std::to_string(data->power));
    ui.slider->Init(percent, 0, 100);
    ui.showHp->SetText(Format("{0:0.00}", percent));

    UIUtils::SetCountDownTimeWithEnd(ui.countdown, data->endTime, {this, [this] { Close(); }});

    List<Ref<wire::TeamUnitInfo>> members;
    if (data->teamInfo) {
        // Null entries are dropped first, so a team that holds nothing else counts as no team for
        // the buttons below.
        members = data->teamInfo->units.Where(
            [](const Ref<wire::TeamUnitInfo>& unit) { return unit != nullptr; });
    }
    ui.killRewardGrid->SetCount(RewardsOf(data->killAward));
    ui.atkRewardGrid->SetCount(RewardsOf(data->jionAward));
    ui.teamGrid->SetCount(members);
    const bool team = !members.IsEmpty();
    // Details and attack appear together when there is a member to show; otherwise the create
    // button takes their place.
    ui.detailsObj->SetActive(team);
    ui.atkObj->SetActive(team);
    ui.createObj->SetActive(!team);
}

Task<> BossgardInfoWindow::Attack() {
    // Teams of 0, 1 or 2 members are asked about, while 3 or more go on at once.
    if (MemberCount() <= SmallTeam) {
        const bool agreed = co_await UIUtils::MsgWindowAskAwait(Localized(Texts::OpsBossSmallTeam));
        if (!agreed) {
            co_return;
        }
    }
    // Tested only after the question, because Init may have replaced data while the coroutine
    // waited for the answer.
    if (!data || !data->teamInfo || !data->teamInfo->baseInfo) {
        co_return;
    }
    // The team id travels as text, and the window passes itself along as the record.
    Jumps::Open("StartTeam", {.texts = {std::to_string(data->teamInfo->baseInfo->teamId)},
                              .record = Handle<WindowBase>(this)});
}

void BossgardInfoWindow::Update() {
    static constexpr std::pair<Key, const char*> Previews[] = {
        {Key::F1, "taotie"}, {Key::F2, "baize"}, {Key::F3, "qinglong"}, {Key::F4, "zhuque"}};
    for (const auto& [key, model] : Previews) {
        // Only the model is swapped; data and the labels stay the boss's, and another Init with a
        // known model loads the boss's own again.
        if (ui.modleTool && Input::GetKeyDown(key)) {
            ui.modleTool->SetModelAsync(model, 1, false, false);
        }
    }
}

void BossgardInfoWindow::OpenTeamUI() {
    // Opening and creating a team both come here; the receiver gets the two scene types as text
    // and the whole answer as the record.
    Jumps::Open("OpenBossTeam",
                {.texts = {std::to_string(type1), std::to_string(type2)}, .record = data});
}

}  // namespace r47
