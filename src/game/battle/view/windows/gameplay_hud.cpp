/*
 * Draws the battle's interface: both sides' totals, the heroes' bars and skill icons, the rising
 * texts, the damage tally and the level bar. GameplayHud turns entities into world points, sides
 * and heads and passes them to RaiseObjViewController, which takes a copy from the pool, places it
 * and gives it back when its clock ends. Health, energy and tallies are pushed in by calls, while
 * HeroSkillIndicator reads its entities at each Update and the status bars are moved apart late in
 * the frame. OnAwake makes the controller, so it has to run before a text is raised.
 */
#include "game/battle/view/windows/gameplay_hud.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/scenario.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/assets/asset.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/battle/data/gameplay_config.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/battle_pushes.h"
#include "game/battle/view/camera_effects.h"
#include "game/battle/view/gameplay_controller.h"
#include "game/battle/view/view_systems.h"
#include "game/common/army/effect_change_animation.h"
#include "game/common/army/formation_buffs.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/player/ui_sprite.h"
#include "texts/battle_scene.h"
#include "texts/items.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

using namespace battle;

R47_COMPONENT(HudPlayerInfo, Component,
              Fields(PlayerName, PlayerPower, PlayerHeadImg, HpBar, HpText),
              Optional(TeamPlayersHead, TeamPlayersInfo, BuffList, MoreBuffs));
R47_COMPONENT(DamageCountItem, Component,
              Fields(headBg, headIcon, attackDamage, skillDamage, damage, heroName, width));
R47_COMPONENT(PlayerLevelBar, Component,
              Fields(StartLevelText, DynamicLevelText, AddExpText, CurrentExpBar, DynamicExpBar),
              Optional(SecSpeed));
R47_COMPONENT(HeroStatusIndicator, WorldPosTracker,
              Fields(HeadIcon, HeroBarImage, HeroFlag, SoldierKindIcon, HpBar, ChargingBar,
                     ChargingBarParent, ChargingDisappearImage, HeroNameTxt, Content));
R47_COMPONENT(HeroSkillIndicator, Component,
              Fields(IconBg, HeadIcon, SoldierKindIcon, ReleaseEffect, DeadEffect, ControlledEffect,
                     SkillCD, HeroLevel, SkillCDTxt, HpBar, EnergyBar),
              Methods(OnPress));
R47_COMPONENT(GameplayHud, WindowBase,
              Fields(HeroStatusIndicators, HeroSkillIndicators, TimeText, MyHudPlayerInfo,
                     EnemyHudPlayerInfo, ExitButton, WithdrawUI, WithdrawText, LeftLoseEffectParent,
                     RightLoseEffectParent, RaiseParent, left, right),
              Optional(Tweeners, Bottom, LeftCount, EffectChangeAnimation), Methods(OnExitClick));

namespace {

constexpr float RevealDelay = 0.5F;
// World units over a unit's feet for a text raised with an offset.
constexpr float RaiseOffset = 2;
constexpr float WithdrawSeconds = 2.5F;
// Rising texts shown at once at most; the oldest goes when another comes.
constexpr int MaxRaises = 60;

// Gives the filled part of a bar between 0 and 1: 30 of 120 is 0.25, and 150 of 120 is held at 1.
// A maximum of 0 or less gives 0 and avoids the division.
float Share(std::int64_t value, std::int64_t max) {
    return max > 0 ? static_cast<float>(std::clamp<std::int64_t>(value, 0, max)) /
                         static_cast<float>(max)
                   : 0.0F;
}

}  // namespace

std::string GameplayHud::FormatN0(std::int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -(value + 1) + 1 : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. 1234567 has seven digits, so commas come before positions 1 and 4: 1,234,567. The
        // sign is added afterwards and does not count as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

// --- the side panels ---

void HudPlayerInfo::Init(const wire::GroupData& groupData, std::int64_t maxHp,
                         const List<Ref<FormationBuffData>>* buffList) {
    // A nameId of 1 or more stands for a localized text; otherwise the name sent with the group is
    // used as it is.
    Init(groupData.nameId >= 1 ? Localized(groupData.nameId) : groupData.name, groupData, maxHp,
         buffList);
}

void HudPlayerInfo::Init(const std::string& playerName, const wire::GroupData& groupData,
                         std::int64_t maxHp, const List<Ref<FormationBuffData>>* buffList) {
    PlayerName->SetText(playerName);
    const Ref<Sprite> head = PlayerUi::FindSprite(groupData.headImg);
    PlayerHeadImg->SetSprite(head);
    // Without a picture the image is tinted black, since an image with no sprite would otherwise
    // show as a white box.
    PlayerHeadImg->SetColor(head ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    PlayerPower->SetText(GameplayHud::FormatN0(groupData.power));
    SetTeammateInfo(groupData);
    // Kept for UpdateHp, which clamps and divides by it, so Init has to come before the first
    // update. The bar starts full, and the text beside it is first written by UpdateHp.
    MaxHp = maxHp;
    HpBar->SetPercent(1);
    if (BuffList && buffList) {
        // The panel shows the first PanelBuffs entries and MoreBuffs counts the rest. With a null
        // list the buffs on display are left as they are.
        const int shown = std::min(buffList->Count(), PanelBuffs);
        BuffList->SetData(buffList->GetRange(0, shown));
        if (MoreBuffs) {
            const int more = buffList->Count() - shown;
            MoreBuffs->SetText(more > 0 ? "+" + UIUtils::CountText(more) : "");
            MoreBuffs->SetActive(more > 0);
        }
    }
}

void HudPlayerInfo::SetTeammateInfo(const wire::GroupData& groupData) {
    // All places are hidden first, so a smaller team does not leave faces of the team shown
    // before. A null player keeps its index and leaves its place empty, and players beyond the
    // places are dropped. Heads and names are tested apart because the two lists may differ in
    // length.
    for (const Handle<Image>& head : TeamPlayersHead) {
        head->SetActive(false);
    }
    for (const Handle<Label>& info : TeamPlayersInfo) {
        info->SetActive(false);
    }
    for (int i = 0; i < groupData.teamPlayers.Count(); ++i) {
        const Ref<wire::TeamPlayerInfo>& player = groupData.teamPlayers[i];
        if (!player) {
            continue;
        }
        if (i < TeamPlayersHead.Count()) {
            TeamPlayersHead[i]->SetSprite(PlayerUi::FindSprite(player->headImg));
            TeamPlayersHead[i]->SetActive(true);
        }
        if (i < TeamPlayersInfo.Count()) {
            TeamPlayersInfo[i]->SetText(player->name);
            TeamPlayersInfo[i]->SetActive(true);
        }
    }
}

void HudPlayerInfo::UpdateHp(std::int64_t hp) {
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow. With a MaxHp of 100, hit points of 130 show as 100 / 100 and -5 as 0 / 100.
    const std::int64_t shown = std::clamp<std::int64_t>(hp, 0, std::max<std::int64_t>(MaxHp, 0));
    HpText->SetText(Format("{0} / {1}", shown, MaxHp));
    // A side without hit points has an empty bar, not a bar of 0 / 0.
    HpBar->FadeToPercent(Share(shown, MaxHp));
}

// --- the tally ---

void DamageCountItem::ShowData(const DamageCount& count, std::int64_t max) {
    SetName(count.heroName, count.grade);
    SetHead(count.headIcon, count.grade);
    SetDamage(count.attack, count.skill);
    SetProgress(count.attack, count.skill, max);
}

void DamageCountItem::SetName(const std::string& name, int grade) {
    heroName->SetText(ColorUtils::withColor(name, grade));
}

void DamageCountItem::SetHead(const std::string& icon, int grade) {
    r47::HeroHead::ShowNamed(headBg, headIcon, icon, grade);
}

void DamageCountItem::SetDamage(std::int64_t attack, std::int64_t skill) {
    damage->SetText(UIUtils::ResourceFormat(static_cast<double>(attack + skill)));
}

// Splits one bar between attack and skill, scaled against the largest total in the column. With
// attack 300, skill 100, max 800 and width 200, the total of 400 takes half the width: 75 for
// attack and 25 for skill. A total under 1 or a max of 0 leaves both empty, so neither division
// meets a zero.
void DamageCountItem::SetProgress(std::int64_t attack, std::int64_t skill, std::int64_t max) {
    const double total = static_cast<double>(attack) + static_cast<double>(skill);
    float attackWidth = 0;
    float skillWidth = 0;
    if (total >= 1 && max > 0) {
        const double ratio = total / static_cast<double>(max);
        attackWidth = static_cast<float>(static_cast<double>(attack) / total * ratio * width);
        skillWidth = static_cast<float>(static_cast<double>(skill) / total * ratio * width);
    }
    // A negative share is drawn as no width at all.
    attackDamage->SetWidth(std::max(attackWidth, 0.0F));
    skillDamage->SetWidth(std::max(skillWidth, 0.0F));
}

// --- the level bar ---

void PlayerLevelBar::Init(int addExp, PlayerManager::PlayerLevelCalculationOutput output) {
    StartLevelText->SetText(Localized(Texts::ItemLevel, output.StartLevel));
    // The standing bar holds the progress the player had before the battle, while the moving one
    // starts empty and is driven by Show.
    CurrentExpBar->SetPercent(output.StartPercent);
    CurrentExpBar->SetActive(true);
    AddExpText->SetText(Format("+{0}", addExp));
    DynamicExpBar->SetPercent(0);
    DynamicLevelText->SetText("");
}

// The value counts levels from the start level, with the progress inside a level as its fraction.
// From level 5, a value of 2.25 has passed two levels: the text names level 8, the next one to
// reach, and the bar stands at a quarter. The standing bar is hidden once a level has been passed,
// since its progress belongs to the start level.
void PlayerLevelBar::ShowValue(float value,
                               const PlayerManager::PlayerLevelCalculationOutput& output) {
    const int passed = static_cast<int>(std::floor(value));
    CurrentExpBar->SetActive(passed == 0);
    DynamicLevelText->SetText(Localized(Texts::ItemLevel, output.StartLevel + passed + 1));
    DynamicExpBar->SetPercent(value - std::floor(value));
}

Task<> PlayerLevelBar::Show(int, PlayerManager::PlayerLevelCalculationOutput output) {
    AudioManagerExtension::PlaySound(AC_Audio::Items::jingyan_zhengjia);
    float value = output.StartPercent;
    // Start and end are put on the same scale as ShowValue: from level 5 at 0.5 to level 7 at 0.25
    // the value runs from 0.5 to 2.25.
    const float target =
        static_cast<float>(output.EndLevel - output.StartLevel) + output.EndPercent;
    // The step for each frame is worked out from the target frame rate and not from the time
    // passed, so SecSpeed is levels per second when the game holds that rate. A rate of 0 or less,
    // which means no fixed target, counts as 30.
    const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 30;
    while (true) {
        ShowValue(value, output);
        value = std::min(target, value + SecSpeed / static_cast<float>(rate));
        co_await Wait::NextFrame(this);
        if (std::abs(value - target) < 0.001F || value >= target) {
            // The last frame is drawn from the target itself, so the bar ends on the exact value
            // whatever the size of the steps.
            ShowValue(target, output);
            co_return;
        }
    }
}

// --- rising texts ---

RaiseObjViewController::RaiseObjViewController(Handle<Node> container, Handle<Node> left,
                                               Handle<Node> right)
    : container_(std::move(container)), left_(std::move(left)), right_(std::move(right)) {}

// Counts the shared container; the defeat notices under the two side parents are not part of it.
int RaiseObjViewController::Count() const {
    return container_ ? container_->Children().Count() : 0;
}

void RaiseObjViewController::Release(const Handle<BattleRaiseViewObj>& obj) {
    if (!obj) {
        return;
    }
    // The callbacks go before the copy returns to the pool. A position callback left behind would
    // go on pulling the next text made from this copy to the old point, and each reuse would add
    // one more.
    if (obj->Updater) {
        obj->Updater->OnComplete = nullptr;
        obj->Updater->OnProgressUpdate.RemoveAll(obj);
    }
    AC_UI::Container()->ReleaseToSceneObjectPool(obj->node());
}

// Gives back the texts of all three parents and leaves children alone that are not rising texts.
void RaiseObjViewController::Clear() {
    for (const Handle<Node>& parent : {container_, left_, right_}) {
        if (!parent) {
            continue;
        }
        for (const Ref<Node>& child : parent->Children()) {
            if (const Handle<BattleRaiseViewObj> obj = child->GetComponent<BattleRaiseViewObj>()) {
                Release(obj);
            }
        }
    }
}

// A missing template throws here, so CreateObj and CreateObjUI may use the result without a test.
// A null from either of them means that there was no parent to put the text under.
Handle<BattleRaiseViewObj> RaiseObjViewController::Take(std::string_view item,
                                                        const Handle<Node>& parent) {
    const Handle<BattleRaiseViewObj> obj = AC_UI::GetAssetFromUI<BattleRaiseViewObj>(item, parent);
    if (!obj) {
        throw AssetError(Format("{0} not found! BattleRaiseViewObj", item));
    }
    return obj;
}

// Goes from the battle's world to the screen through the main camera, and from the screen to the
// interface's world through its own camera. The depth found on the way is replaced by the one
// given. When a camera is missing, the text lands at the origin of the plane.
Vector3 RaiseObjViewController::CalculateUIWorldPos(Vector3 worldPos, float depth) {
    const Handle<Camera> world = Camera::Main();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!world || !root || !root->UICamera) {
        return Vector3(0, 0, depth);
    }
    const Vector3 ui = root->UICamera->ScreenToWorldPoint(world->WorldToScreenPoint(worldPos));
    return Vector3(ui.x, ui.y, depth);
}

// Places a text over a point in the battle and keeps it there until its clock ends. It returns
// null without a container, which the raising methods take as nothing to show.
Handle<BattleRaiseViewObj> RaiseObjViewController::CreateObj(std::string_view item,
                                                             Vector3 worldPos, bool addOffset) {
    if (!container_) {
        return nullptr;
    }
    // A flood of texts stays bounded: the oldest goes back first.
    if (container_->Children().Count() >= MaxRaises) {
        Release(container_->Child(0)->GetComponent<BattleRaiseViewObj>());
    }
    const Handle<BattleRaiseViewObj> obj = Take(item, container_);
    const Vector3 at = addOffset ? worldPos + Vector3(0, RaiseOffset, 0) : worldPos;
    const Handle<Node> node = obj->node();
    const Handle<ProgressiveUpdater> updater = obj->Updater;
    // Flat on the plane of the interface, whatever the depth of the point in the world.
    const float depth = container_->Position().z;
    // The point is projected again at each step of the clock, so the text stays over its spot in
    // the battle while the camera moves. The point itself is fixed at creation: the text does not
    // follow a unit that walks on.
    updater->OnProgressUpdate.Add(obj, [node, at, depth](float) {
        if (node) {
            node->SetPosition(CalculateUIWorldPos(at, depth));
        }
    });
    // Placed at once as well, so the copy does not show where its last use left it until the
    // clock's first step.
    node->SetPosition(CalculateUIWorldPos(at, depth));
    updater->OnComplete = {obj, [obj] { Release(obj); }};
    return obj;
}

// Places a text at a fixed spot of the interface. There is no projection and no limit on the
// number here, and the position stays as set unless the template itself moves it.
Handle<BattleRaiseViewObj> RaiseObjViewController::CreateObjUI(std::string_view item,
                                                               const Handle<Node>& parent,
                                                               Vector3 uiPos) {
    if (!parent) {
        return nullptr;
    }
    const Handle<BattleRaiseViewObj> obj = Take(item, parent);
    obj->node()->SetLocalPosition(uiPos);
    obj->Updater->OnComplete = {obj, [obj] { Release(obj); }};
    return obj;
}

void RaiseObjViewController::SetLargeText(const Handle<Node>& obj, bool isLarge) {
    // A pooled copy keeps the size of its last use, so it is always set.
    obj->SetLocalScale(isLarge ? LargeScale : 1.0F);
}

void RaiseObjViewController::RaiseNumber(std::string_view item, std::string text, Vector3 worldPos,
                                         bool isLarge) {
    if (const Handle<BattleRaiseViewObj> obj = CreateObj(item, worldPos, false)) {
        obj->SetText(text);
        SetLargeText(obj->node(), isLarge);
    }
}

// Heals are large on the player's own side, while the three kinds of damage are large on the
// enemy's, so in both cases the big numbers are those in the player's favour.
void RaiseObjViewController::RaiseHealNumber(int number, Vector3 worldPos, bool isEnemy) {
    RaiseNumber("RaiseHeal", Format("+{0}", number), worldPos, !isEnemy);
}

void RaiseObjViewController::RaiseDamageNumber(int number, Vector3 worldPos, bool isEnemy) {
    RaiseNumber("RaiseDamage", Format("-{0}", number), worldPos, isEnemy);
}

void RaiseObjViewController::RaiseSkillDamageNumber(int number, Vector3 worldPos, bool isEnemy) {
    RaiseNumber("RaiseSkillDamage", Format("-{0}", number), worldPos, isEnemy);
}

void RaiseObjViewController::RaiseCriticalDamageNumber(int number, Vector3 worldPos, bool isEnemy) {
    RaiseNumber("RaiseCriticalDamage", Format("-{0}", number), worldPos, isEnemy);
}

void RaiseObjViewController::RaiseMiss(Vector3 worldPos, bool) {
    CreateObj("RaiseMiss", worldPos, false);
}

void RaiseObjViewController::RaiseBuffText(const std::string& text, Vector3 worldPos, bool) {
    if (const Handle<BattleRaiseViewObj> obj = CreateObj("RaiseBuffText", worldPos, false)) {
        obj->SetText(text);
    }
}

void RaiseObjViewController::RaiseDeBuffText(const std::string& text, Vector3 worldPos, bool) {
    if (const Handle<BattleRaiseViewObj> obj = CreateObj("RaiseBuffText", worldPos, false)) {
        obj->SetText(text);
    }
}

void RaiseObjViewController::RaiseSkillText(const std::string& text, int grade,
                                            const std::string& headName, Vector3 worldPos,
                                            bool isEnemy) {
    if (const Handle<BattleRaiseViewObj> obj = CreateObj("RaiseSkillText", worldPos, false)) {
        obj->SetText(text);
        obj->SetHeadImage(grade, headName);
        obj->SetOutlineColor(isEnemy ? ColorUtils::SKILL_RELEASE_ENEMY
                                     : ColorUtils::SKILL_RELEASE_MY);
    }
}

void RaiseObjViewController::RaiseSkillTalk(const std::string& text, Vector3 worldPos,
                                            bool isReverse) {
    if (const Handle<BattleRaiseViewObj> obj = CreateObj("RaiseSkillTalk", worldPos, false)) {
        obj->SetText(text);
        obj->SetTalkBoxForward(isReverse);
    }
}

void RaiseObjViewController::RaiseLoseText(const std::string& text, const std::string& headName,
                                           bool isEnemy) {
    const Handle<Node> parent = isEnemy ? right_ : left_;
    if (!parent) {
        return;
    }
    // A notice that has ended leaves its row free, and the next one takes the highest free row,
    // so that no two notices cover each other.
    int row = 0;
    // The search starts over with the next row after each hit, because the children need not stand
    // in row order. With notices in rows 0 and 2, row 0 is found taken, row 1 matches no child,
    // and the new notice goes there. Rounding to the nearest row allows for small differences in
    // position.
    for (bool taken = true; taken;) {
        taken = false;
        for (const Ref<Node>& child : parent->Children()) {
            if (std::lround(-child->LocalPosition().y / LoseRowHeight) == row) {
                taken = true;
                ++row;
                break;
            }
        }
    }
    const Handle<BattleRaiseViewObj> obj = CreateObjUI(
        "RaiseLoseText", parent, Vector3(0, -LoseRowHeight * static_cast<float>(row), 0));
    // No test for null is needed: the parent was checked above, and a missing template throws.
    obj->SetLoseHead(headName);
    obj->SetText(text);
    obj->SetOutlineColor(isEnemy ? ColorUtils::SKILL_RELEASE_ENEMY : ColorUtils::SKILL_RELEASE_MY);
}

void RaiseObjViewController::RaiseChallengeBuff(const std::string& text, Vector3 uiPos,
                                                bool isSelf) {
    // These lines share the container with the numbers, so they count towards its limit and may be
    // the oldest that is given back. LayOutStatusBars finds them there by the template's name.
    if (const Handle<BattleRaiseViewObj> obj =
            CreateObjUI(GameplayHud::ChallengeBuffItem, container_, uiPos)) {
        obj->SetChallengeBuff(isSelf);
        obj->SetText(text);
    }
}

// --- the heroes' bars and icons ---

namespace {

// Gives null both when the component is absent and when its data is empty, so callers have one
// case to test.
const wire::ActorData* ActorOf(const GameEntity& formation) {
    return formation.hasActor() && formation.actor().ActorData ? formation.actor().ActorData.Get()
                                                               : nullptr;
}

// The icon is hidden when the formation has no soldiers or when their id has no row in the table,
// so no picture of another kind stays on it.
void ShowKindIcon(const Handle<Image>& icon, const GameEntity& formation) {
    const wire::ActorData* actor = ActorOf(formation);
    const Ref<tables::SoldierDefine> soldier =
        actor && GameplayContext::HasSoldierInFormation(*actor)
            ? TabtoyLoaderExtension::ToSoldierDefine.Find(actor->soldierConfigId)
            : nullptr;
    icon->SetActive(static_cast<bool>(soldier));
    if (soldier) {
        PlayerUi::ShowSprite(icon, soldier->kindIcon);
    }
}

}  // namespace

void HeroStatusIndicator::Init(GameEntity& heroEntity) {
    const bool enemy = GameplayContext::IsEnemy(heroEntity);
    PlayerUi::ShowSprite(HeroBarImage, enemy ? "TY141_Xuetiao03" : "TY141_Xuetiao04");
    PlayerUi::ShowSprite(HeroFlag, enemy ? "TY268_Flag02" : "TY268_Flag01");
    GameEntity* formation = GameplayContext::GetFormationByReference(heroEntity);
    if (!formation) {
        return;
    }
    // The maximum has to be set before UpdateHp, which divides by it. A formation without hit
    // points gets 0 there, and that hides the whole node.
    MaxHp = formation->hasMaxHp() ? static_cast<float>(formation->maxHp().MaxHp) : 0;
    UpdateHp(formation->hasHp() ? formation->hp().Hp : 0);
    const wire::ActorData* actor = ActorOf(*formation);
    const Ref<tables::HeroDefine> hero =
        actor ? TabtoyLoaderExtension::ToHeroDefine.Find(actor->heroConfigId) : nullptr;
    const Ref<Sprite> head = hero ? PlayerUi::FindSprite(hero->headIcon) : nullptr;
    HeadIcon->SetSprite(head);
    HeadIcon->SetColor(head ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
    // A nickname that is not empty goes before the table's name; with neither, the name is left
    // blank.
    if (formation->hasHeroNick() && !formation->heroNick().NickName.empty()) {
        HeroNameTxt->SetText(formation->heroNick().NickName);
    } else {
        HeroNameTxt->SetText(hero ? TabtoyLoaderExtension::HeroNameWithColor(hero) : "");
    }
    ShowKindIcon(SoldierKindIcon, *formation);
    ShowChargingBar(false);
    // The content stays hidden for half a second after each Init, and LayOutStatusBars passes over
    // the bar for as long. An earlier timer is stopped first, so that it cannot cut the new wait
    // short.
    Content->SetActive(false);
    const Handle<Node> content = Content;
    TimerExtension::TryKill(timer_);
    timer_ = Timer::DelayAction(0.5F, {this, [content] {
                                           if (content) {
                                               content->SetActive(true);
                                           }
                                       }});
}

// Drops the waiting timer too, so it cannot show the content of a bar that has been switched off
// in the meantime.
void HeroStatusIndicator::OnDisable() {
    if (Content) {
        Content->SetActive(false);
    }
    TimerExtension::TryKill(timer_);
    timer_ = nullptr;
}

// Hides the bar by its alpha and leaves the node active. LayOutStatusBars passes over inactive
// bars, so a bar that was switched off would not be measured again and could not come back when
// room is free. Nothing is done when the state has not changed.
void HeroStatusIndicator::ShowClearOfTheHud(bool shown) {
    if (shown == !underTheHud_) {
        return;
    }
    underTheHud_ = !shown;
    node()->GetOrAddComponent<CanvasGroup>()->SetAlpha(shown ? 1 : 0);
}

// Hit points of 0 or less hide the whole indicator, and a later value above 0 brings it back.
// Without a maximum the bar is left empty.
void HeroStatusIndicator::UpdateHp(std::int64_t hp) {
    HpBar->SetPercent(MaxHp > 0 ? static_cast<float>(hp) / MaxHp : 0);
    node()->SetActive(hp > 0);
}

void HeroStatusIndicator::ShowChargingBar(bool show) { ChargingBarParent->SetActive(show); }

void HeroStatusIndicator::UpdateChargingProgress(float percent) {
    ChargingBar->SetPercent(percent);
}

void HeroStatusIndicator::ShowChargingBarDisappearEffect(Color color) {
    ChargingDisappearImage->SetColor(color);
    const Handle<Node> flash = ChargingDisappearImage->node();
    // Switching the node off and on makes it start afresh even if it was still showing.
    flash->SetActive(false);
    flash->SetActive(true);
    Timer::DelayAction(0.4F, {this, [flash] {
                                  if (flash) {
                                      flash->SetActive(false);
                                  }
                              }});
}

// Energy 50 of a cost of 200 gives 0.25, and energy over the cost stays at 1. A skill that costs
// nothing counts as fully charged, which also avoids dividing by 0.
float HeroSkillIndicator::EnergyShare(float energy, float cost) {
    return cost > 0 ? std::clamp(energy / cost, 0.0F, 1.0F) : 1.0F;
}

void HeroSkillIndicator::Init(GameEntity& heroEntity) {
    // The entities are kept for Update and the state tests, which read them anew each time.
    // Without a formation the icon keeps its hero but counts as not alive, and the pictures and
    // bars below are not set.
    hero_ = Ref<GameEntity>(&heroEntity);
    GameEntity* formation = GameplayContext::GetFormationByReference(heroEntity);
    formation_ = formation ? Ref<GameEntity>(formation) : nullptr;
    if (!formation) {
        return;
    }
    const wire::ActorData* actor = ActorOf(*formation);
    const Ref<tables::HeroDefine> row =
        actor ? TabtoyLoaderExtension::ToHeroDefine.Find(actor->heroConfigId) : nullptr;
    HeroLevel->SetText(actor ? ToString(actor->heroLevel) : "");
    if (row) {
        r47::HeroHead::Show(IconBg, HeadIcon, row);
        heroSkillCost_ = static_cast<float>(row->energy);
    }
    // Set before UpdateHp at the end, which divides by it.
    heroMaxHp_ = formation->hasMaxHp() ? static_cast<float>(formation->maxHp().MaxHp) : 0;
    ShowKindIcon(SoldierKindIcon, *formation);
    UpdateHp(formation->hasHp() ? formation->hp().Hp : 0);
}

void HeroSkillIndicator::UpdateEnergy(float energy) {
    Energy = energy;
    EnergyBar->SetPercent(EnergyShare(energy, heroSkillCost_));
}

// Unlike the bar over the hero, the icon stays in view at 0 hit points; Update lays the effect for
// a fallen hero over it.
void HeroSkillIndicator::UpdateHp(std::int64_t hp) {
    HpBar->SetPercent(heroMaxHp_ > 0 ? static_cast<float>(hp) / heroMaxHp_ : 0);
}

void HeroSkillIndicator::ShowReleaseEffect() {
    const Handle<Node> effect = ReleaseEffect;
    effect->SetActive(false);
    effect->SetActive(true);
    Timer::DelayAction(0.6F, {this, [effect] {
                                  if (effect) {
                                      effect->SetActive(false);
                                  }
                              }});
}

void HeroSkillIndicator::Clear() {
    hero_ = nullptr;
    formation_ = nullptr;
}

// The formation is held by reference, so it may have been switched off since Init; that counts as
// dead, as does having none.
bool HeroSkillIndicator::IsAlive() const {
    return formation_ && formation_->isEnabled() &&
           !(formation_->hasStatus() && formation_->status().Status == wire::StatusEnum::SDeath);
}

// Being under control comes either from the status or from the silent flag, and each alone is
// enough to hold the skill back.
bool HeroSkillIndicator::IsControlled() const {
    return formation_ && formation_->isEnabled() &&
           ((formation_->hasStatus() &&
             formation_->status().Status == wire::StatusEnum::SControlled) ||
            formation_->isSilentFlag());
}

bool HeroSkillIndicator::CanReleaseSkill() const {
    return IsAlive() && IsEnergyEnough() && !IsControlled() && GameplayContext::IsInit() &&
           GameplayContext::Stage() == BattleStage::Playing;
}

// Sets the icon's marks from the entities' present state at each update. Once the hero is gone or
// the battle's context is closed, the marks are left as they last were.
void HeroSkillIndicator::Update() {
    if (!hero_ || !hero_->isEnabled() || !GameplayContext::IsInit()) {
        return;
    }
    ControlledEffect->SetActive(IsControlled());
    DeadEffect->SetActive(!IsAlive());
    const float cd = GameplayContext::GetCurSkillCD(*hero_);
    // The countdown appears when the cooldown is the last thing in the way: a hero who is dead,
    // under control or short of energy shows none, even with seconds left.
    const bool cooling = cd > 0 && CanReleaseSkill();
    SkillCD->SetActive(cooling);
    if (cooling) {
        SkillCDTxt->SetText(Format("{0:N1}", cd));
    }
}

// --- the window ---

void GameplayHud::OnAwake() {
    // The rising texts have a layer of their own, which clearing them empties.
    raises_ = New<RaiseObjViewController>(RaiseParent, LeftLoseEffectParent, RightLoseEffectParent);
    // The late phase comes after the frame's ordinary updates, so the layout works on the places
    // the bars were given in this frame.
    FrameLoop::Add(FramePhase::LateUpdate, {this, &GameplayHud::LayOutStatusBars});
}

// Finds for each bar the smallest shift that keeps it clear of the panels and of the bars placed
// before it. Bars are settled one by one and not moved again, so an earlier bar has the better
// choice. The result stands in the order of the input, not in the order of placing, and it depends
// on the arguments alone.
List<GameplayHud::StatusBarPlace> GameplayHud::PlaceStatusBars(const List<Rect>& bars,
                                                               const List<Rect>& panels,
                                                               const Rect& screen) {
    List<StatusBarPlace> places;
    places.Resize(bars.Count());
    List<int> order;
    for (int i = 0; i < bars.Count(); ++i) {
        order.Add(i);
    }
    // From the top of the screen down, and from the left where two stand at one height, so that
    // the layout does not hang on the order in which the heroes came.
    order.Sort([&](int a, int b) {
        const float topA = bars[a].y + bars[a].height;
        const float topB = bars[b].y + bars[b].height;
        return topA != topB ? topA > topB : bars[a].x < bars[b].x;
    });
    List<Rect> taken = panels;
    List<float> xs;
    List<float> ys;
    for (const int i : order) {
        const Rect home = bars[i];
        // A bar may move by half its width sideways and by twice its height up or down: 50 and 40
        // for one of 100 by 20. Further off it would no longer read as its hero's.
        const float reachX = home.width / 2;
        const float reachY = 2 * home.height;
        // A bar that its hero places over the screen's edge may stay there, cut, but moves no
        // further out.
        const Rect bounds = Rect::FromCorners(glm::min(screen.Min(), home.Min()),
                                              glm::max(screen.Max(), home.Max()));
        // A place is clear when it lies wholly inside the bounds and meets none of the boxes taken
        // so far.
        const auto clearAt = [&taken, &bounds](const Rect& at) {
            return at.x >= bounds.x && at.y >= bounds.y &&
                   at.x + at.width <= bounds.x + bounds.width &&
                   at.y + at.height <= bounds.y + bounds.height &&
                   !taken.Exists([&at](const Rect& box) { return box.Overlaps(at); });
        };
        if (clearAt(home)) {
            places[i] = {Vector2(0), true};
            taken.Add(home);
            continue;
        }
        // The places just beside a box within reach, on each of its sides, and every place that
        // takes its height from one and its side from another: the nearest of them that meets no
        // box is the bar's. A hair's gap keeps two names from touching.
        const float gap = home.height * 0.05F;
        // Take a bar of 100 by 20 at (100, 100) and a box of the same size at (120, 95), with a
        // gap of 1. The sides 19 and 221 are out of reach, the heights 74 and 116 are within it.
        // With the bar's own x, 116 costs 16 and 74 costs 26, so the bar moves up by 16 if that
        // place is clear.
        xs.Clear();
        ys.Clear();
        const auto within = [&](float x, float y) {
            if (std::abs(x - home.x) <= reachX) {
                xs.Add(x);
            }
            if (std::abs(y - home.y) <= reachY) {
                ys.Add(y);
            }
        };
        // The bar's own x and y are candidates too, so it can move in one direction alone; the
        // next two calls add the places along the screen's edges.
        within(home.x, home.y);
        within(screen.x, screen.y);
        within(screen.x + screen.width - home.width, screen.y + screen.height - home.height);
        for (const Rect& box : taken) {
            within(box.x - gap - home.width, box.y - gap - home.height);
            within(box.x + box.width + gap, box.y + box.height + gap);
        }
        std::optional<Rect> best;
        float bestCost = 0;
        for (const float x : xs) {
            for (const float y : ys) {
                const float cost = std::abs(x - home.x) + std::abs(y - home.y);
                // The cost is compared before the test against the boxes, which is the longer of
                // the two. At equal cost the place found first stays, so the choice does not
                // flicker between two that are equally near.
                if (best && cost >= bestCost) {
                    continue;
                }
                const Rect at{x, y, home.width, home.height};
                if (clearAt(at)) {
                    best = at;
                    bestCost = cost;
                }
            }
        }
        if (!best) {
            // A bar without a place is reported as not shown and is not added to the taken boxes,
            // so it takes no room from those after it.
            places[i] = {Vector2(0), false};
            continue;
        }
        places[i] = {Vector2(best->x - home.x, best->y - home.y), true};
        taken.Add(*best);
    }
    return places;
}

// Measures the visible bars and the panels in screen units, lets PlaceStatusBars choose, and moves
// the bars by the result. It starts again from nothing each frame, so no earlier shift is carried
// in its own data.
void GameplayHud::LayOutStatusBars() {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!HeroStatusIndicators || !node()->ActiveInHierarchy() || !root || !root->UICamera) {
        return;
    }
    List<Handle<HeroStatusIndicator>> shown;
    List<Rect> bars;
    for (const Ref<Node>& child : HeroStatusIndicators->Children()) {
        const Handle<HeroStatusIndicator> bar = child->GetComponent<HeroStatusIndicator>();
        // A bar that no longer follows its hero stays where it was left, its shift with it.
        if (!bar || !bar->Tracks() || !child->ActiveInHierarchy() || !bar->Content ||
            !bar->Content->ActiveSelf()) {
            continue;
        }
        shown.Add(bar);
        bars.Add(Canvases::ScreenRect(child));
    }
    if (shown.IsEmpty()) {
        return;
    }
    List<Rect> panels;
    // A panel that is missing or hidden takes no room.
    const auto over = [&panels](const Handle<Node>& panel) {
        if (panel && panel->ActiveInHierarchy()) {
            panels.Add(Canvases::ScreenRect(panel));
        }
    };
    over(MyHudPlayerInfo ? MyHudPlayerInfo->node() : nullptr);
    over(EnemyHudPlayerInfo ? EnemyHudPlayerInfo->node() : nullptr);
    // The parent is measured instead of the label, so the box around the time is kept free as
    // well.
    over(TimeText ? TimeText->node()->Parent() : nullptr);
    for (const Handle<UIGridCount>& tally : {left, right}) {
        if (tally) {
            for (const Ref<Node>& row : tally->node()->Children()) {
                over(row);
            }
        }
    }
    over(Bottom);
    over(ExitButton);
    // The strategy bags' lines stand among the rising texts, over the bars, as the battle opens:
    // the bars keep clear of them while they show, as of a panel.
    if (RaiseParent) {
        for (const Ref<Node>& raised : RaiseParent->Children()) {
            // Comparing the start of the name also finds a copy whose name has something added
            // behind the template's.
            if (raised->name.starts_with(ChallengeBuffItem)) {
                over(raised);
            }
        }
    }
    const Vector2 size = Vector2(Screen::Size());
    const List<StatusBarPlace> places = PlaceStatusBars(bars, panels, {0, 0, size.x, size.y});
    const Camera& camera = *root->UICamera;
    for (int i = 0; i < shown.Count(); ++i) {
        const Handle<HeroStatusIndicator>& bar = shown[i];
        // Set for shown and hidden bars alike, so a bar that found no room earlier returns as soon
        // as there is some.
        bar->ShowClearOfTheHud(places[i].shown);
        const Vector2 shift = places[i].shift;
        if (shift.x != 0 || shift.y != 0) {
            // The shift is in screen units, so both ends are projected and their difference is
            // used. The camera's own position cancels out, and the bar keeps its depth.
            const Vector3 from = camera.ScreenToWorldPoint({bars[i].x, bars[i].y, 1});
            const Vector3 to =
                camera.ScreenToWorldPoint({bars[i].x + shift.x, bars[i].y + shift.y, 1});
            const Vector3 at = bar->node()->Position();
            bar->node()->SetPosition({at.x + (to.x - from.x), at.y + (to.y - from.y), at.z});
        }
    }
}

// The three tutorial modes offer no way out. CloseByBackKey looks at the same button, so hiding it
// closes that way too.
void GameplayHud::InitBattleMode(BattleMode mode) {
    const bool exit = mode != BattleMode::Tutorial && mode != BattleMode::FirstTutorial &&
                      mode != BattleMode::ResourceTutorial;
    ExitButton->SetActive(exit);
    if (LeftCount) {
        LeftCount->SetActive(exit);
    }
}

Handle<HudPlayerInfo> GameplayHud::GetHudPlayerInfo(bool isEnemy) const {
    return isEnemy ? EnemyHudPlayerInfo : MyHudPlayerInfo;
}

void GameplayHud::InitGroupData(const wire::GroupData& groupData, bool isEnemy, std::int64_t maxHp,
                                const List<Ref<FormationBuffData>>* buffList) {
    GetHudPlayerInfo(isEnemy)->Init(groupData, maxHp, buffList);
}

void GameplayHud::ShowFormationEffect(const List<int>& heroes, const List<int>& soldiers) {
    if (EffectChangeAnimation) {
        UIUtils::ShowEffectChange(EffectChangeAnimation, heroes, soldiers);
    }
}

void GameplayHud::UpdateGroupTotalHp(std::int64_t hp, bool isEnemy) {
    GetHudPlayerInfo(isEnemy)->UpdateHp(hp);
}

// Nothing is written while the value is the same, so it may be called more often than the time
// changes.
void GameplayHud::UpdateTime(int timeRemain) {
    if (timeRemain == timeRemain_) {
        return;
    }
    TimeText->SetText(UIUtils::ToTimespanFormatStr(timeRemain, true));
    timeRemain_ = timeRemain;
}

// Waits one frame and then half a second before it shows either the bottom panel or the tweeners.
// Expand and ExpandBottom start it without waiting for its end, and DoDisable hides both parts
// again.
Task<> GameplayHud::Reveal(Handle<GameplayHud> hud, bool bottom) {
    co_await Wait::NextFrame(hud);
    co_await Wait::Seconds(RevealDelay, hud);
    if (bottom) {
        if (hud->Bottom && !hud->Bottom->ActiveSelf()) {
            hud->Bottom->SetActive(true);
        }
        co_return;
    }
    for (const Handle<Node>& tweener : hud->Tweeners) {
        tweener->SetActive(true);
    }
}

Handle<HeroStatusIndicator> GameplayHud::GetHeroStatusIndicator() {
    return AC_UI::GetAssetFromUI<HeroStatusIndicator>("HeroStatusIndicator", HeroStatusIndicators);
}

Handle<HeroSkillIndicator> GameplayHud::GetHeroSkillIndicator() {
    return AC_UI::GetAssetFromUI<HeroSkillIndicator>("HeroSkillIndicator", HeroSkillIndicators);
}

void GameplayHud::RaiseSkillTalk(GameEntity& entity, const std::string& text) {
    // The player's heroes talk out to the left.
    raises_->RaiseSkillTalk(text, WorldPosOf(entity), !GameplayContext::IsEnemy(entity));
}

void GameplayHud::Expand() { Reveal(this, false); }
void GameplayHud::ExpandBottom() { Reveal(this, true); }

// An entity's position is local to the parent of the scene objects. The fourth component of 1
// makes the parent's translation count along with its rotation and scale. Without a parent the
// position is taken as a world point.
Vector3 GameplayHud::WorldPosOf(GameEntity& entity) const {
    const Vector3 battle = GameplayContext::GetCorrectedPosition(entity);
    if (const Handle<Node> parent = SceneObjectSystem::Parent()) {
        return Vector3(parent->LocalToWorld() * Vector4(battle, 1));
    }
    return battle;
}

// The damage and heal texts take an int, so larger values stop at 2147483647 instead of wrapping
// round to a wrong number.
int GameplayHud::ShownNumber(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// The sign decides between heal and damage, and kind is read for damage alone. A change of 0
// raises nothing.
void GameplayHud::RaiseHpDelta(GameEntity& entity, std::int64_t delta, int kind) {
    if (delta == 0) {
        return;
    }
    const bool enemy = GameplayContext::IsEnemy(entity);
    const Vector3 at = WorldPosOf(entity);
    if (delta > 0) {
        raises_->RaiseHealNumber(ShownNumber(delta), at, enemy);
        return;
    }
    // The lowest 64-bit value has no positive counterpart, so negating it would overflow; the
    // highest value stands in for it, and ShownNumber then cuts it to an int.
    const int number = ShownNumber(delta == std::numeric_limits<std::int64_t>::min()
                                       ? std::numeric_limits<std::int64_t>::max()
                                       : -delta);
    switch (static_cast<wire::DamageEnum>(kind)) {
    case wire::DamageEnum::Skill:
        raises_->RaiseSkillDamageNumber(number, at, enemy);
        break;
    case wire::DamageEnum::Critical:
        raises_->RaiseCriticalDamageNumber(number, at, enemy);
        break;
    default:
        raises_->RaiseDamageNumber(number, at, enemy);
        // Ordinary damage returns here, so the camera shakes for skill and critical hits but not
        // for each plain blow.
        return;
    }
    if (const Handle<GameplayController> controller = GameplayController::Instance();
        controller && controller->CameraEffect) {
        controller->CameraEffect->ShakeHalf();
    }
}

void GameplayHud::RaiseMiss(GameEntity& entity) {
    raises_->RaiseMiss(WorldPosOf(entity), GameplayContext::IsEnemy(entity));
}

void GameplayHud::RaiseSkillText(GameEntity& entity, const std::string& text) {
    // An entity without a grade passes 0, for which HeadFrameOf gives the default frame.
    raises_->RaiseSkillText(text, entity.hasHeroGrade() ? entity.heroGrade().grade : 0,
                            entity.hasHeroHead() ? entity.heroHead().headIcon : std::string(),
                            WorldPosOf(entity), GameplayContext::IsEnemy(entity));
}

void GameplayHud::RaiseLoseText(GameEntity& entity, const std::string& text) {
    raises_->RaiseLoseText(text, entity.hasHeroHead() ? entity.heroHead().headIcon : std::string(),
                           GameplayContext::IsEnemy(entity));
}

// Keeps one entry for each actor and replaces it whole: the numbers are running totals, so 300
// followed by 500 leaves 500 and not 800. Afterwards the column of that side alone is drawn again.
void GameplayHud::ShowDamageCount(int actorId, std::string icon, int grade, std::int64_t attack,
                                  std::int64_t skill, std::string heroName, bool isSelf) {
    DamageCount* entry = nullptr;
    for (DamageCount& each : damageCount_) {
        if (each.actor == actorId) {
            entry = &each;
        }
    }
    if (!entry) {
        damageCount_.Add(DamageCount{});
        // The pointer is taken after the entry has been added, since growing the list may move its
        // elements.
        entry = &damageCount_[damageCount_.Count() - 1];
    }
    *entry = DamageCount{.actor = actorId,
                         .grade = grade,
                         .headIcon = std::move(icon),
                         .attack = attack,
                         .skill = skill,
                         .isSelf = isSelf,
                         .heroName = std::move(heroName)};
    SetGrid(isSelf ? left : right, damageCount_.Where([isSelf](const DamageCount& each) {
        return each.isSelf == isSelf;
    }));
}

// The largest total of this list sets the scale, so the two sides are measured apart and the top
// row fills its width. Sorting has to come before the cut, or the strongest heroes could fall out
// of the column.
void GameplayHud::SetGrid(const Handle<UIGridCount>& grid, List<DamageCount> lists) {
    std::int64_t max = 0;
    for (const DamageCount& each : lists) {
        max = std::max(max, each.attack + each.skill);
    }
    lists.Sort([](const DamageCount& a, const DamageCount& b) {
        return a.attack + a.skill > b.attack + b.skill;
    });
    // The column has room for the first few, however many heroes the server counts.
    if (lists.Count() > TallyRows) {
        lists = lists.GetRange(0, TallyRows);
    }
    // Every hit of a tick brings a count: the rows that are there show the new order, and only a
    // new hero takes them all anew.
    if (grid->ItemUsed.Count() != lists.Count()) {
        grid->SetCount(lists.Count());
    }
    for (int i = 0; i < grid->ItemUsed.Count() && i < lists.Count(); ++i) {
        const Handle<DamageCountItem> item = grid->ItemUsed[i]->GetComponent<DamageCountItem>();
        if (!item) {
            // A row that has no tally component is hidden, so it does not stand there with nothing
            // in it.
            grid->ItemUsed[i]->SetActive(false);
            continue;
        }
        item->ShowData(lists[i], max);
    }
}

// Raises the lines of the strategy bags one below the other, 0.2 seconds apart. The index runs on
// over all bags: with an offset of 40, the fourth line stands 120 under the start. An unknown bag
// is logged and takes no line, while an unknown buff inside a bag still uses up its place and its
// wait.
Task<> GameplayHud::ShowChallengeBuff(List<int> buffs) {
    const Handle<GameplayHud> self = this;
    const GameplayConfig& config = GameplayConfig::Value();
    int index = 0;
    for (const int id : buffs) {
        const Ref<ChallengeHeroJinNangDefine> define =
            TabtoyLoaderExtension::ToChallengeHeroJinNangDefine.Find(id);
        if (!define) {
            Log::Error("No strategy bag has the id {0}", id);
            continue;
        }
        const bool mine = IsChallengeBuffSelf(define->type);
        for (const int buffId : ParseExcelStringTool::ToIntList(define->buff)) {
            const Ref<ChallengeHeroJinNangBuffDefine> buff =
                TabtoyLoaderExtension::ToChallengeHeroJinNangBuffDefine.Find(buffId);
            // The window may have been destroyed during the wait, so it is tested again before
            // each line.
            if (!self) {
                co_return;
            }
            if (buff) {
                const Vector3 at =
                    config.ChallengeBuffStartPos -
                    Vector3(0, static_cast<float>(config.ChallengeBuffPosOffsetY * index), 0);
                self->RaiseChallengeBuff(Localized(buff->desc), at, mine);
            }
            co_await Wait::Seconds(0.2F, self);
            ++index;
        }
    }
}

void GameplayHud::RaiseChallengeBuff(const std::string& content, Vector3 uiPos, bool self) {
    if (raises_) {
        raises_->RaiseChallengeBuff(content, uiPos, self);
    }
}

void GameplayHud::ShowWithdrawUI(bool ours) {
    WithdrawText->SetText(Localized(ours ? Texts::BattleWithdraw : Texts::BattleEnemyWithdraw));
    // Switching the banner off and on restarts it when it is already in view.
    WithdrawUI->SetActive(false);
    WithdrawUI->SetActive(true);
    const Handle<Node> banner = WithdrawUI;
    Timer::DelayAction(WithdrawSeconds, {this, [banner] {
                                             if (banner) {
                                                 banner->SetActive(false);
                                             }
                                         }});
}

void GameplayHud::OnExitClick() {
    // A replay counts for nothing: leaving it loses no battle.
    const bool replay =
        GameplayContext::IsInit() && (GameplayContext::Mode() == BattleMode::Record ||
                                      GameplayContext::Mode() == BattleMode::PlotRecord);
    UIUtils::MsgWindowAsk(
        Localized(replay ? Texts::BattleLeaveReplayAsk : Texts::BattleLeaveAsk),
        {this, [] {
             // The controller and the mode are looked up when the player answers and not when the
             // question opens, since the battle may have ended in between.
             const Handle<GameplayController> controller = GameplayController::Instance();
             if (!controller) {
                 return;
             }
             // A live battle is left through BattlePushManager; in other modes, or once the
             // context is closed, the controller simply goes back.
             if (!GameplayContext::IsInit() || GameplayContext::Mode() != BattleMode::Live) {
                 controller->Back();
                 return;
             }
             BattlePushManager::LeaveFight();
         }});
}

// The key does the same as the exit button and asks the same question, and it does nothing while
// the button is hidden.
void GameplayHud::CloseByBackKey() {
    if (ExitButton && ExitButton->ActiveSelf()) {
        OnExitClick();
    }
}

// Clears the window for the next battle. The heroes' bars and icons are destroyed here, while
// DoDisable alone leaves them in place.
void GameplayHud::Reset() {
    for (const Handle<Node>& parent : {HeroStatusIndicators, HeroSkillIndicators}) {
        if (!parent) {
            continue;
        }
        for (const Ref<Node>& child : parent->Children()) {
            Destroy(Handle<Node>(child));
        }
    }
    UpdateTime(0);
    ExitButton->SetActive(false);
    // What the last battle revealed and tallied goes with it, also when the window stays open.
    DoDisable();
}

// The list of counts is emptied together with the two columns; otherwise the first count of the
// next battle would bring the old heroes back into view. The controller is tested because it does
// not exist before OnAwake.
void GameplayHud::DoDisable() {
    if (Bottom) {
        Bottom->SetActive(false);
    }
    for (const Handle<Node>& tweener : Tweeners) {
        tweener->SetActive(false);
    }
    left->SetCount(0);
    right->SetCount(0);
    damageCount_.Clear();
    if (raises_) {
        raises_->Clear();
    }
}

}  // namespace r47
