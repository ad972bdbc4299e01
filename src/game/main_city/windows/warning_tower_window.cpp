/*
 * Shows the warnings held by WarningTowerManager as a pooled list and, on request, the enemy's
 * teams in a second pooled list inside the same window. The manager's updateData event rebuilds
 * the warnings while the window is enabled. A row fills both sides from its warning, runs its own
 * countdown to the arrival, and offers jumps to the map, a call for help and the enemy's details.
 * The details view is shown and hidden through the window, which a row or the view looks up in
 * UIManager.
 */
#include "game/main_city/windows/warning_tower_window.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/ease.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/chat/chat_shares.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/world.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/player/player_manager.h"
#include "net/wire/city.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "net/wire/player.h"
#include "texts/city.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/icons.h"
#include "ui/utils/rich_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_RECORD(WarningTowerListItem::TransformInfoData,
           Fields(headSp, nameLbl, belongLbl, fightLbl, vec2Lbl));
R47_COMPONENT(WarningTowerListItem, Component,
              Fields(timeLbl, helpLbl, arrivedLbl, helpBtn, enemyInfoBtn, enemy, myself, timeTrans,
                     targetTrans, typeSelect),
              Methods(AskForHelp, EnemyInfo, ToSelfCord, ToTargetCord));
R47_COMPONENT(WarningTowerEnemyInfoListItem, Component,
              Fields(headBg, headImg, lvLbl, heroName, soldierType, soldierCount));
R47_COMPONENT(WarningTowerEnemyInfoView, Component, Fields(itemTemplate), Methods(Close));
R47_COMPONENT(WarningTowerWindow, WindowBase,
              Fields(itemTemplate, listContent, view, noWarningObj));

namespace {

using Tower = WarningTowerManager;

// Whole seconds, to match the arrival time once that is divided by 1000.
std::int64_t ServerNowSeconds() { return UIUtils::ClientTimeMillisecond() / 1000; }

}  // namespace

// A row.

void WarningTowerListItem::SetData(const Ref<WarningTowerData>& value) {
    data = value;
    InitData();
}

void WarningTowerListItem::InitData() {
    if (!data || !data->warningInfo) {
        node()->SetActive(false);
        return;
    }
    const Ref<wire::WarningInfo> info = data->warningInfo;
    const Ref<wire::WarningPlayerInfo> from = info->enemy;
    // An unknown enemy goes on as an empty text or 0, and the manager's helpers decide how that
    // reads.
    enemy.nameLbl->SetText(Tower::GetString(from ? from->name : ""));
    enemy.belongLbl->SetText(Tower::GetString(from ? from->fortress : ""));
    enemy.fightLbl->SetText(Tower::GetInt(from ? from->power : 0));
    enemy.vec2Lbl->SetText(info->fromPos ? UIUtils::GetPositionWithUnderLine(info->fromPos, true)
                                         : "");
    // Without a sprite the image keeps the picture it already has.
    if (const Ref<Sprite> head = UIUtils::GetIconByString(info->avatar)) {
        enemy.headSp->SetSprite(head);
    }
    myself.nameLbl->SetText(Tower::GetString(info->toPos ? info->toPos->name : ""));
    const Handle<GangManager> gang = FindManager<GangManager>();
    myself.belongLbl->SetText(Tower::GetString(gang ? gang->GangName() : ""));
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = player ? player->mPlayerData() : nullptr;
    myself.fightLbl->SetText(ToString(lord ? lord->power : 0));
    myself.vec2Lbl->SetText(info->toPos ? UIUtils::GetPositionWithUnderLine(info->toPos, true)
                                        : "");
    if (const Ref<Sprite> head = UIUtils::GetMyselfHeadIcon()) {
        myself.headSp->SetSprite(head);
    }
    // A row can be filled again for another warning. The old timer has to go first, or it would
    // keep lowering left_ and writing over the new time.
    TimerExtension::TryKill(countDownTimer_);
    // An arrival time below 1 counts as unknown: the row shows question marks and starts no timer.
    if (info->arriveTime < 1) {
        timeLbl->node()->SetActive(true);
        arrivedLbl->node()->SetActive(false);
        timeLbl->SetText("???");
    } else {
        // The arrival is in milliseconds, the clock in seconds: an arrival at 90500 with the clock
        // at 60 leaves 90 - 60 = 30. The upper cap is there because left_ is cast to int for the
        // text.
        left_ = std::min<std::int64_t>(info->arriveTime / 1000 - ServerNowSeconds(),
                                       std::numeric_limits<int>::max());
        timeLbl->SetText(UIUtils::ToTimespanFormatStrInShort(static_cast<int>(left_), true));
        timeLbl->node()->SetActive(true);
        arrivedLbl->node()->SetActive(false);
        if (left_ > 0) {
            // The first handler runs each second, so from 30 the next text is for 29. The second
            // runs at the end and swaps the time for the arrival label.
            countDownTimer_ =
                Timer::Repeat(static_cast<float>(left_), 1,
                              {this,
                               [this] {
                                   --left_;
                                   timeLbl->SetText(UIUtils::ToTimespanFormatStrInShort(
                                       static_cast<int>(left_), true));
                               }},
                              {this, [this] {
                                   arrivedLbl->node()->SetActive(true);
                                   timeLbl->node()->SetActive(false);
                               }});
        } else {
            // The moment has already passed, so no timer will make the swap and it is done here.
            arrivedLbl->node()->SetActive(true);
            timeLbl->node()->SetActive(false);
        }
    }
    helpLbl->SetText(data->needHelp ? Tower::AskedForHelpLabel() : Tower::AskForHelpLabel());
    // An attack puts the time at y 38 and the target at x 277, and shows both buttons. Other types
    // use y 0 and x 336 and hide the buttons. The positions are read first so that the other axis
    // keeps its value.
    const bool attack = info->type == BeAttack;
    Vector2 time = timeTrans->AnchoredPosition();
    time.y = attack ? TimeHeighUp : TimeHeighCenter;
    timeTrans->SetAnchoredPosition(time);
    Vector2 target = targetTrans->AnchoredPosition();
    target.x = attack ? TimeWidthCenter : TimeWidthRight;
    targetTrans->SetAnchoredPosition(target);
    typeSelect->Show(attack ? 1 : 2);
    enemyInfoBtn->SetActive(attack);
    helpBtn->SetActive(attack);
}

void WarningTowerListItem::OnDestroy() { TimerExtension::TryKill(countDownTimer_); }

void WarningTowerListItem::EnemyInfo() {
    Tower& tower = Manager<Tower>();
    // The choice is stored before the teams are read, with -1 standing for a row without a
    // warning. Loaded teams or a hero count above 0 open the view; with neither, the player gets a
    // tip.
    tower.SetCurrentEnemyID(data && data->warningInfo ? data->warningInfo->id : -1);
    const int heroes = data && data->warningInfo ? data->warningInfo->heroNum : 0;
    if (!tower.teamDatas.IsEmpty() || heroes > 0) {
        if (const Handle<WarningTowerWindow> window =
                UIManager::Instance().FindWindow<WarningTowerWindow>()) {
            window->ShowEnemyInfo(true);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::EnemyUnknown));
    }
}

void WarningTowerListItem::AskForHelp() { Help(); }

Task<> WarningTowerListItem::Help() {
    if (!data) {
        co_return;
    }
    if (data->needHelp) {
        UIUtils::SimpleTips(Localized(Texts::HelpAlreadyAsked));
        co_return;
    }
    // The row may be given another warning while the request is under way. The flag therefore goes
    // to the warning that was asked about, and the label changes only if the row still shows it.
    const Ref<WarningTowerData> asked = data;
    const Ref<wire::SC_WarnHelp> reply =
        co_await Manager<Tower>().AskForHelp(asked->warningInfo->id);
    // Only result 1 counts as success. After anything else needHelp stays false, so the player can
    // ask again.
    if (!reply || reply->result != 1) {
        co_return;
    }
    asked->needHelp = true;
    if (data == asked) {
        helpLbl->SetText(Tower::AskedForHelpLabel());
    }
    // The first reply names the player and the army for this second request. If it brings nothing,
    // no chat message goes out, but the warning stays marked as asked.
    const Ref<wire::SC_WarnHelpInfoMore> info =
        co_await Manager<Tower>().GetHelpInfo(reply->playerId, reply->armyId);
    if (info) {
        const Ref<wire::WarningPlayerInfo> enemyInfo = asked->warningInfo->enemy;
        ChatShares::HelpHref(enemyInfo ? enemyInfo->name : Localized(Texts::UnknownEnemy), info);
    }
}

void WarningTowerListItem::ToSelfCord() {
    if (data && data->warningInfo && data->warningInfo->toPos) {
        UIUtils::EnterWorldMapAt(data->warningInfo->toPos->x, data->warningInfo->toPos->y, true);
    }
}

void WarningTowerListItem::ToTargetCord() {
    // This goes to where the march set out from; ToSelfCord goes to its destination. Without a
    // position neither does anything.
    if (data && data->warningInfo && data->warningInfo->fromPos) {
        UIUtils::EnterWorldMapAt(data->warningInfo->fromPos->x, data->warningInfo->fromPos->y,
                                 true);
    }
}

// The enemy's details.

void WarningTowerEnemyInfoListItem::SetData(const Ref<WarningTowerEnemyInfoTeamData>& d) {
    // The entry itself must not be null, but its hero and group may be missing. A missing hero, or
    // one absent from the table, gives an empty name; the level needs only the hero record.
    data = d;
    const Ref<wire::HeroInfoOne> hero = d->hero;
    const Ref<HeroDefine> row =
        hero ? TabtoyLoaderExtension::ToHeroDefine.Find(hero->heroId) : nullptr;
    const std::string name = row ? LanguageManager::ToLanguage(row->nameId) : "";
    const std::string levelText = hero ? ToString(hero->level) : "";
    // Without a hero record the frame keeps its picture.
    HeroHead::Show(hero ? headBg : Handle<Image>(), headImg, row);
    heroName->SetText(Tower::GetString(name));
    lvLbl->SetText(Tower::GetString(levelText));
    std::string soldier;
    int count = 0;
    // A soldier absent from the table loses only the name; the count is still shown. Without a
    // group the count stays 0.
    if (const Ref<wire::GroupInfo> group = d->group) {
        const Ref<SoldierDefine> row = TabtoyLoaderExtension::ToSoldierDefine.Find(group->soldId);
        soldier = row ? LanguageManager::ToLanguage(row->nameId) : "";
        count = group->soldNum;
    }
    soldierType->SetText(Tower::GetString(soldier));
    soldierCount->SetText(Tower::GetInt(count));
}

void WarningTowerEnemyInfoView::SetListView() {
    // Made on first use, when the template is already set. New rows go under the template's own
    // parent.
    if (!pool_) {
        pool_.emplace(itemTemplate->node(), itemTemplate->node()->Parent(), 0);
    }
    for (const Handle<WarningTowerEnemyInfoListItem>& row : rows_) {
        pool_->RecycleItem(row);
    }
    pool_->ClearTmpRecycledItem();
    rows_.Clear();
    for (const Ref<WarningTowerEnemyInfoTeamData>& entry : Manager<Tower>().teamDatas) {
        const Handle<WarningTowerEnemyInfoListItem> row = pool_->GetItem();
        // A reused row keeps its old place among its siblings. Moving each to the end in turn
        // makes the order on screen follow the list.
        row->node()->SetAsLastSibling();
        row->SetData(entry);
        rows_.Add(row);
    }
}

void WarningTowerEnemyInfoView::Close() {
    if (const Handle<WarningTowerWindow> window =
            UIManager::Instance().FindWindow<WarningTowerWindow>()) {
        window->ShowEnemyInfo(false);
    }
}

// The window.

void WarningTowerWindow::DoEnable() {
    if (const Handle<Tower> tower = FindManager<Tower>()) {
        // The subscription lasts while the window is enabled. Enabling does not fill the list by
        // itself; ShowData or the next update does.
        tower->updateData.Add(WhileEnabled(), [this] { UpdateWindow(); });
    }
    view->node()->SetActive(false);
}

void WarningTowerWindow::ShowData() { SetListView(); }

void WarningTowerWindow::SetListView() {
    if (!pool_) {
        pool_.emplace(itemTemplate->node(), listContent, 0);
    }
    // All old rows go back before new ones are taken, so that they can be reused for the current
    // warnings.
    for (const Handle<WarningTowerListItem>& row : rows_) {
        pool_->RecycleItem(row);
    }
    pool_->ClearTmpRecycledItem();
    rows_.Clear();
    const List<Ref<WarningTowerData>> warnings = Manager<Tower>().dataList();
    noWarningObj->SetActive(warnings.IsEmpty());
    for (const Ref<WarningTowerData>& warning : warnings) {
        const Handle<WarningTowerListItem> row = pool_->GetItem();
        row->node()->SetAsLastSibling();
        row->SetData(warning);
        rows_.Add(row);
    }
}

void WarningTowerWindow::ShowEnemyInfo(bool show) {
    view->node()->SetActive(show);
    if (show) {
        // The teams are read only on showing, so a later update of the warnings does not refresh
        // an open view.
        view->SetListView();
        // Set back to 0.6 each time, since the previous opening ended at 1 and the bounce would
        // have nothing to grow from.
        view->node()->SetLocalScale(0.6F);
        Tweens::Scale(view->node(), 1, 0.3F)->SetEase(Ease::OutBounce);
    }
}

}  // namespace r47
