/*
 * Draws the counter-attack map piece by piece from the manager's land data. A land item picks its
 * frame, name and look from its table row and passes the land on to its event effect, which parses
 * the event's presentation text into timed actions and calls back into the item for pictures,
 * animations and character effects. The march line places the army from the client clock each
 * frame and reports its arrival once. The button ring starts from its anchor every frame and steps
 * aside from the panels. Models are handed to one shared render parent, which may be absent and is
 * tested before each use.
 */
#include "game/invasion/windows/enemy_map_items.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/language_manager.h"
#include "base/format.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog/ac_characters.h"
#include "catalog/ac_ui.h"
#include "config/tabtoy_loader_extension.h"
#include "core/engine_utils.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/application.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/common/player/player_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/clear_shift.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/widgets/gameplay_animators.h"
#include "ui/widgets/motion_widgets.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

// Empty until a parent has awoken, and a later one replaces an earlier one.
Handle<EnemyMapRenderObjParent> EnemyMapRenderObjParent::instance;

R47_COMPONENT(EnemyMapRenderObjParent, Component);
using EnemyCityItemData = EnemyCityItem::TransformData;
// The handles under Optional may be left unset: renderTool, rawImage and root3D are tested before
// use below, while the required ones are mostly used straight away.
R47_RECORD(EnemyCityItemData,
           Fields(selectGroup, nameTxt, button, cityImage, btns, btnParent, selectObj, eventEffect,
                  nameAndSelect),
           Optional(btnsObj, renderTool, rawImage, root3D));
R47_COMPONENT(EnemyCityItem, Component, Fields(data), Optional(nameParent));
R47_COMPONENT(EnemyMapEventEffect, Component, Fields(city));
R47_COMPONENT(EnemyMapLine, Component, Fields(lineImg, army),
              Optional(character, rawImage, nameTxt));
R47_COMPONENT(EnemyMapBtns, Component, Fields(roundItems, btns), Optional(clearOf, bounds),
              Methods(MoveTo, Info));
R47_COMPONENT(EnemySoldEffect, Component, Fields(parents, Root3D, root), Optional(soldName));
using EnemySliderItemData = EnemySliderItem::TransformData;
R47_RECORD(EnemySliderItemData, Fields(slider, currentTxt, maxTxt, icon, nameTxt));
R47_COMPONENT(EnemySliderItem, Component, Fields(data));

using namespace TabtoyLoaderExtension;

namespace {

// A decimal number of a table's text; nothing for one that is no number.
std::optional<float> Decimal(std::string_view text) {
    // The whole trimmed text has to be a number: " 1.5 " gives 1.5, while "1.5s" stops short of
    // the end and gives nothing.
    const std::string trimmed = Trim(text);
    float value = 0;
    const char* end = trimmed.data() + trimmed.size();
    if (const auto [at, error] = std::from_chars(trimmed.data(), end, value);
        trimmed.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::string DescribeEvent(const WokouFGEventDefine& row) {
    return Format("{0} {1} {2} {3} {4}", row.id, row.name, row.biaoxian1, row.biaoxian2,
                  row.biaoxian3);
}

}  // namespace

void EnemyMapRenderObjParent::SetItem(const Handle<Node>& object) {
    if (object) {
        object->SetParent(node(), false);
    }
}

// --- a land ---

void EnemyCityItem::Awake() { data.button->onClick.Add(this, &EnemyCityItem::OnSelect); }

// Takes the item off the button while the handle is still there, then drops all handles, so that a
// load that ends later finds renderTool empty.
void EnemyCityItem::OnDestroy() {
    if (data.button) {
        data.button->onClick.RemoveAll(Handle<Object>(this));
    }
    data = {};
}

void EnemyCityItem::OnSelect() {
    if (OnClick) {
        OnClick(Handle<EnemyCityItem>(this));
    }
}

// Without a reconnection the land's event is not shown here; it plays when UpdatePoint brings it.
// On a reconnection the event comes after SetCity, so that a picture set by the event replaces the
// land's own look and not the other way round.
void EnemyCityItem::ShowPointData(const Ref<EnemyLandData>& land,
                                  Action<Handle<EnemyCityItem>> onClick, bool reconnect) {
    landData = land;
    OnClick = std::move(onClick);
    SetItemType();
    SetName();
    SetCity();
    if (reconnect) {
        data.eventEffect->ShowData(land, true);
    }
}

// Leaves out SetCity on purpose of order: calling it here would put the table's look back over a
// picture that an event has set.
void EnemyCityItem::UpdatePoint(const Ref<EnemyLandData>& land) {
    landData = land;
    data.eventEffect->ShowData(land, false);
    SetItemType();
    SetName();
}

void EnemyCityItem::SetSelected(bool selected) {
    Select = selected;
    data.selectObj->SetActive(selected);
}

void EnemyCityItem::SetItemType() {
    const int type = Manager<ForeignMnager>().GetType(landData);
    // The group takes a mask with one bit for each type: the army's land (0) gives 1, one in the
    // fog (1) gives 2, one in sight (2) gives 4.
    data.selectGroup->Show(1 << std::clamp(type, 0, 2));
}

// The army's land bears the player's name, the others their own from the table. The army's land is
// read at the time of the call, so after a move both the land left and the land reached need a new
// call.
void EnemyCityItem::SetName() {
    const Ref<WokouFGMapDefine> row = landData ? landData->define() : nullptr;
    if (row && row->landId == Manager<ForeignMnager>().currentLandID) {
        const Handle<PlayerManager> player = FindManager<PlayerManager>();
        data.nameTxt->SetText(player && player->mPlayerData() ? player->mPlayerData()->name : "");
    } else {
        data.nameTxt->SetText(row ? Localized(row->nameId) : std::string());
    }
}

// Splits at colons: "1:fort" is the picture fort, "2:guard:1.5" the model guard at scale 1.5,
// "3:x" is kind 0 and "fort" alone is kind -1. A model's scale that is missing or no number
// becomes 0.
EnemyCityItem::Look EnemyCityItem::ParseIcon(std::string_view icon) {
    const List<std::string> parts = Split(icon, ':');
    if (parts.Count() < 2) {
        return {.kind = -1};
    }
    if (parts[0] == "1") {
        return {.kind = 1, .name = parts[1]};
    }
    if (parts[0] == "2") {
        return {.kind = 2,
                .name = parts[1],
                .scale = parts.Count() >= 3 ? Decimal(parts[2]).value_or(0) : 0};
    }
    return {};
}

void EnemyCityItem::SetCity() {
    const Ref<WokouFGMapDefine> row = landData ? landData->define() : nullptr;
    // A land without a row is parsed as an empty column, so it ends in the same logged error as a
    // malformed one. Kind 0 changes nothing and logs nothing.
    const Look look = ParseIcon(row ? row->icon : std::string());
    if (look.kind == -1) {
        Log::Error("据点图片错误！检查配置表WardiFGMap");
    } else if (look.kind == 1) {
        SetItemImg(look.name);
    } else if (look.kind == 2) {
        SetItemModel(look.name, look.scale);
    }
}

void EnemyCityItem::SetItemImg(const std::string& spriteName) {
    ShowModel(false);
    const Ref<Sprite> sprite = AC_UI::GetAssetFromUI<Sprite>(spriteName);
    data.cityImage->SetSprite(sprite);
    Log::Info(spriteName);
    // A missing sprite still gets a size, 200 by 200, so that the name and the selection can be
    // placed above it.
    const Vector2 size = sprite ? sprite->Size() : Vector2(200, 200);
    SetCityImageRect(size.x, size.y);
}

// The name is taken by value because the coroutine outlives the call that started it.
Task<> EnemyCityItem::SetItemModel(std::string modelName, float scale) {
    ShowModel(true);
    if (!data.renderTool) {
        co_return;
    }
    const Handle<Node> model =
        co_await data.renderTool->SetModelAsync(modelName, scale, false, false);
    // Tested again after the wait, since OnDestroy empties the handles and may have run while the
    // model loaded.
    if (!data.renderTool) {
        co_return;
    }
    // When the load yields nothing, whatever the tool holds at the moment is animated instead.
    const Handle<Node> shown = model ? model : data.renderTool->CurrGo();
    charAni = shown ? shown->GetOrAddComponent<AutoplayCharacterAnimation>() : nullptr;
    if (EnemyMapRenderObjParent::instance && data.root3D) {
        EnemyMapRenderObjParent::instance->SetItem(data.root3D);
    }
    PlayModelAnimtion(static_cast<int>(ActionEnum::Idle));
}

void EnemyCityItem::ShowModel(bool show) {
    if (data.rawImage) {
        data.rawImage->SetActive(show);
    }
    if (data.renderTool) {
        data.renderTool->SetActive(show);
    }
    // The picture is made transparent, not inactive, while a model shows; its node still carries
    // the item's size.
    data.cityImage->SetColor(Color(1, 1, 1, show ? 0.0F : 1.0F));
    // A model has no sprite to measure, so it gets a fixed square. For a picture, SetItemImg sets
    // the size once the sprite is known.
    if (show) {
        SetCityImageRect(200, 200);
    }
}

// Half the height lifts the name to the upper edge. With an item at (300, 100) and a height of
// 200, the group goes to (300, 200) under nameParent, or to (0, 100) when it stays inside the
// item.
void EnemyCityItem::SetCityImageRect(float width, float height) {
    data.cityImage->node()->SetSize({width, height});
    // Moved out, the group stands over the item in the parent's space; kept in, over its middle.
    Vector2 at{0};
    if (nameParent) {
        data.nameAndSelect->SetParent(nameParent, false);
        at = node()->AnchoredPosition();
    }
    data.nameAndSelect->SetAnchoredPosition(at + Vector2(0, height * 0.5F));
}

void EnemyCityItem::PlayModelAnimtion(int action) {
    // Empty for a land shown as a picture and until the model has loaded; an action asked for then
    // is dropped, not kept for later.
    if (charAni) {
        charAni->ActionToPlay = static_cast<ActionEnum>(action);
        charAni->Play();
    }
}

Task<> EnemyCityItem::PlayEffect(std::string name) {
    const Handle<Node> effect = co_await AC_Characters::GetAssetAsyncFromCharacters<Node>(name);
    effectObj = effect;
    if (effect && data.root3D) {
        effect->SetParent(data.root3D, false);
        // The layer is set through the whole effect, as the models' texture is drawn from objects
        // on that layer.
        EngineUtils::SetLayerRecursively(effect, RenderTextureTool::RenderTextureLayerName);
        effect->SetLocalPosition(Vector3(0));
        effect->SetLocalScale(1);
        effect->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
}

void EnemyCityItem::HideEffect() {
    if (effectObj) {
        Destroy(effectObj);
    }
    effectObj = nullptr;
}

// --- the event of a land ---

std::string EnemyMapEventEffect::Presentation(const WokouFGEventDefine& row, int answer) {
    switch (answer) {
    case 0:
        return row.biaoxian1;
    case 1:
        return row.biaoxian2;
    case 2:
        return row.biaoxian3;
    default:
        return {};
    }
}

// Lets an event play once for each change of event or answer, so repeated pushes of the same state
// do not restart it. A land without server state clears the pooled effects instead.
void EnemyMapEventEffect::ShowData(const Ref<EnemyLandData>& land, bool reconnecting) {
    if (!land || !land->landInfo) {
        HideEffect();
        return;
    }
    // shown_ marks that something was shown before; without it a first push equal to the fields'
    // starting values would count as a repeat.
    if (shown_ && land->landInfo->event == eventId && land->landInfo->answer == answerIndex) {
        return;
    }
    shown_ = true;
    reconnect = reconnecting;
    eventId = land->landInfo->event;
    answerIndex = land->landInfo->answer;
    landData = land;
    InitEffect();
}

Task<> EnemyMapEventEffect::InitEffect() {
    const Ref<wire::WKLandInfo> info = landData ? landData->landInfo : nullptr;
    // Event ids count from 1 and answers from 0; anything lower means that there is nothing to
    // present.
    if (!info || info->event < 1 || info->answer < 0) {
        HideEffect();
        co_return;
    }
    eventDefine = ToWokouFGEventDefine.FromServer("an event of the counter-attack", info->event);
    if (!eventDefine) {
        co_return;
    }
    const Ref<WokouFGEventDefine> row = eventDefine;
    const std::string text = Presentation(*row, info->answer);
    if (text.empty()) {
        HideEffect();
        Log::Info("反攻事件 {0} 没有表现{1} {2}", row->id, info->answer, DescribeEvent(*row));
        co_return;
    }
    // Groups run in turn, actions within a group together. "1:glow:2,3:4:1|2:ruin" shows glow for
    // 2 seconds and animation 4 for 1 second, waits the longer 2 seconds, then changes the picture
    // to ruin.
    for (const std::string& group : Split(text, '|')) {
        co_await ExcuteActionGroup(group);
    }
}

Task<> EnemyMapEventEffect::ExcuteActionGroup(std::string group) {
    const Ref<WokouFGEventDefine> row = eventDefine;
    if (group.empty()) {
        Log::Info("没有事件表现！：{0}  {1} {2} {3}", row ? row->id : 0, row ? row->name : "",
                  group, row ? DescribeEvent(*row) : "");
        co_return;
    }
    float longest = 0;
    for (const std::string& action : Split(group, ',')) {
        const List<std::string> parts = Split(action, ':');
        // An action needs at least a type and a name; one without is logged and skipped, and the
        // rest of the group goes on.
        if (parts.Count() < 2) {
            Log::Info("配置错误：{0}  {1} {2}", row ? row->id : 0, row ? row->name : "", group);
            continue;
        }
        float time = 0;
        if (parts.Count() >= 3) {
            // A time that is no number ends this group at once. Actions before it have already
            // started, and the caller goes on to the next group.
            const std::optional<float> given = Decimal(parts[2]);
            if (!given) {
                Log::Error(Format("The time of an action of event {0} is no number: {1}",
                                  row ? row->id : 0, action));
                co_return;
            }
            time = *given;
        }
        longest = std::max(longest, time);
        // After a reconnection the passing actions are left out and only the lasting ones, without
        // a time, are applied: of "2:ruin,1:glow:3" only the picture changes. The wait below is
        // dropped too, so the land reaches its final look without delay.
        if (!(reconnect && time > 0)) {
            ExcuteAction(parts[0], parts[1], time);
        }
    }
    if (!reconnect && longest > 0) {
        co_await Wait::Seconds(longest, Handle<Component>(this));
    }
}

void EnemyMapEventEffect::ExcuteAction(const std::string& type, const std::string& name,
                                       float time) {
    // An action that comes while the node is inactive is dropped, not played once it is active
    // again.
    if (name.empty() || type.empty() || IsThisDisabled()) {
        return;
    }
    Log::Info("Excute action Name:{0}  Type:{1}  Time:{2}  CurrentTime:{3}", name, type, time,
              Time::RealtimeSinceStartup());
    if (type == "1") {
        CreateEffect(name, time);
    } else if (type == "2") {
        ChangeImg(name, time);
    } else if (type == "3") {
        PlayAnimation(name, time);
    } else if (type == "4") {
        PlayCharEffect(name, time);
    }
}

void EnemyMapEventEffect::CreateEffect(const std::string& name, float time) {
    const Handle<Node> effect = AC_UI::GetAssetFromUI<Node>(name, node());
    if (!effect) {
        return;
    }
    effect->SetLocalPosition(Vector3(0));
    effect->SetLocalScale(1);
    effect->SetLocalRotation(Quaternion(1, 0, 0, 0));
    // Pooled so that HideEffect can remove it early, and so that one without a time has an end at
    // all.
    pools.Add(effect);
    effect->SetActive(true);
    DelayCall(time, {this, [this, effect] {
                         pools.Remove(effect);
                         // HideEffect may have destroyed the effect during the wait, so the handle
                         // is tested again.
                         if (effect) {
                             Destroy(effect);
                         }
                     }});
}

// The time is not used: the new picture stays. It still counts towards how long the group lasts.
void EnemyMapEventEffect::ChangeImg(const std::string& name, float) { city->SetItemImg(name); }

// The name is the number of an ActionEnum value and must be digits to the end: "4" plays action 4,
// "4a" is logged and nothing plays. After the time the model returns to idle; without a time it is
// left in the action.
void EnemyMapEventEffect::PlayAnimation(const std::string& name, float time) {
    int action = 0;
    const char* end = name.data() + name.size();
    if (const auto [at, error] = std::from_chars(name.data(), end, action);
        error != std::errc() || at != end) {
        Log::Error(
            Format("The animation of an event of the counter-attack is no number: {0}", name));
        return;
    }
    city->PlayModelAnimtion(action);
    DelayCall(time,
              {this, [this] { city->PlayModelAnimtion(static_cast<int>(ActionEnum::Idle)); }});
}

void EnemyMapEventEffect::PlayCharEffect(const std::string& name, float time) {
    city->PlayEffect(name);
    DelayCall(time, {this, [this] { city->HideEffect(); }});
}

// No time means no end: complete is not called, so the effect or animation lasts until something
// else replaces or removes it.
Task<> EnemyMapEventEffect::DelayCall(float time, Action<> complete) {
    if (time <= 0) {
        co_return;
    }
    co_await Wait::Seconds(time, Handle<Component>(this));
    // The node may have been switched off during the wait; complete is then left out.
    if (!IsThisDisabled() && complete) {
        complete();
    }
}

// Covers the effects made by CreateEffect alone; a character effect belongs to the land item and
// ends through its own HideEffect.
void EnemyMapEventEffect::HideEffect() {
    for (const Handle<Node>& effect : pools) {
        if (effect) {
            Destroy(effect);
        }
    }
    pools.Clear();
}

bool EnemyMapEventEffect::IsThisDisabled() const { return !node() || !node()->ActiveSelf(); }

// --- the march ---

int EnemyMapLine::Segments(float distance) {
    // The two segments taken off keep the line short of both lands. A distance of 100 gives 100 /
    // 18 = 5 whole segments, less 2 = 3; anything under 54 gives 0.
    return std::max(0, static_cast<int>(distance / width) - 2);
}

void EnemyMapLine::ShowData(const Ref<EnemyLandData>& from, const Ref<EnemyLandData>& to,
                            float seconds, Action<> complete) {
    landData = from;
    targetData = to;
    time = seconds;
    Complete = std::move(complete);
    // The start of the march in client milliseconds, from which SetArmyPos works out all progress.
    currentTime = UIUtils::ClientTimeMillisecond();
    // Marching before the line is laid, so that a march of no time, which ends as it is laid,
    // stays ended and completes but once.
    isStart = true;
    army->SetActive(true);
    lineImg->SetActive(true);
    InitData();
}

void EnemyMapLine::InitData() {
    const Ref<FamousData::FamousPointData> from = landData ? landData->pointData() : nullptr;
    const Ref<FamousData::FamousPointData> to = targetData ? targetData->pointData() : nullptr;
    // Without both points no line is laid, but the march stays started, so Update still lets the
    // time run out and calls Complete.
    if (!from || !to) {
        return;
    }
    startPos = Vector2(from->x, from->y);
    endPos = Vector2(to->x, to->y);
    const Vector2 along = endPos - startPos;
    const float distance = glm::length(along);
    const int segments = Segments(distance);
    if (rawImage) {
        // The dot of the road repeats along the line.
        if (const Ref<Texture>& dot = rawImage->texture()) {
            dot->wrap = TextureWrap::Repeat;
        }
        // The texture is as many units wide as there are segments, so each dot keeps its 18 pixels
        // whatever the distance.
        rawImage->SetUvRect(Rect(0, 0, static_cast<float>(segments), 1));
    }
    // For a distance of 100 the line is 3 * 18 = 54 long; centred between the lands, it leaves 23
    // free at each end.
    lineWidth = static_cast<float>(segments) * width;
    lineImg->SetSize({lineWidth, lineImg->Size().y});
    // In degrees, anticlockwise from the x axis: a march from (0, 0) to (0, 50) gives 90.
    angle = std::atan2(along.y, along.x) * 180.0F / 3.14159265F;
    lineImg->SetLocalEulerAngles(Vector3(0, 0, angle));
    if (character) {
        character->SetLocalEulerAngles(Vector3(0, 0, 201 - angle));
    }
    const Vector2 middle = (startPos + endPos) * 0.5F;
    lineImg->SetAnchoredPosition(middle);
    // Places the army at once, so that it does not stand where the last march ended until the next
    // Update.
    SetArmyPos();
    if (nameTxt) {
        nameTxt->SetActive(false);
    }
}

// Works from the clock rather than adding up frames, so slow or missed frames do not delay the
// arrival. With 4 seconds to march and 1000 ms gone, t is 0.25 and the army stands a quarter of
// the way; a time of 0 gives t = 1 and arrives at once. A clock set back counts as no time gone.
void EnemyMapLine::SetArmyPos() {
    const std::int64_t elapsed =
        std::max<std::int64_t>(0, UIUtils::ClientTimeMillisecond() - currentTime);
    allTime = time;
    float t = time != 0 ? static_cast<float>(static_cast<double>(elapsed) / (time * 1000.0)) : 1;
    t = std::clamp(t, 0.0F, 1.0F);
    army->SetAnchoredPosition(startPos + (endPos - startPos) * t);
    if (t >= 1) {
        OnComplete();
    }
}

void EnemyMapLine::OnComplete() {
    // Cleared before the callback, so that it sees the march as ended and Update does not complete
    // it again.
    isStart = false;
    if (Complete) {
        // A copy is called, because the callback may replace Complete while it is still running.
        const Action<> done = Complete;
        done();
    }
    army->SetActive(false);
    lineImg->SetActive(false);
}

void EnemyMapLine::Update() {
    if (isStart) {
        SetArmyPos();
    }
}

// --- the buttons ---

void EnemyMapBtns::SetBtns(const List<int>& numbers, const Handle<Node>& anchor, Action<> onMove) {
    // Active before anything else, since StandClear does nothing for a ring that is hidden.
    node()->SetActive(true);
    OnMove = std::move(onMove);
    List<Handle<Node>> shown;
    // Numbers start at 1 and the list at 0: {1} shows btns[0] alone. Numbers beyond the list are
    // ignored.
    for (int k = 1; k <= btns.Count(); ++k) {
        const bool on = numbers.Contains(k);
        btns[k - 1]->SetActive(on);
        if (on) {
            shown.Add(btns[k - 1]->node());
        }
    }
    // Laid out before StandClear, which measures the items shown.
    roundItems->ShowList(shown);
    anchor_ = anchor;
    if (anchor) {
        node()->SetPosition(anchor->Position());
    }
    StandClear();
}

void EnemyMapBtns::HideBtns() { node()->SetActive(false); }

namespace {

// The steps, in pixels, in which a ring is moved aside, and how far at most; and the gap that it
// keeps from the panels.
constexpr float ShiftStep = 4;
constexpr float MaxShift = 720;
constexpr float ClearGap = 4;

// Each side is held at 0 on its own; otherwise two boxes apart on both axes would multiply two
// negatives into an overlap. Squares of 10 at (0, 0) and (6, 4) share 4 * 6 = 24.
float Overlap(const Rect& a, const Rect& b) {
    return std::max(std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x), 0.0F) *
           std::max(std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y), 0.0F);
}

// How much of the boxes, moved by `shift`, lies under the bars or outside the view.
float Covered(const List<Rect>& boxes, const List<Rect>& bars, const Rect& view, Vector2 shift) {
    // Only whether the sum is zero matters, so a spot under two bars may count twice. A 10 by 10
    // box with 4 of its width outside the view adds 100 - 60 = 40.
    float area = 0;
    for (const Rect& box : boxes) {
        const Rect moved{box.x + shift.x, box.y + shift.y, box.width, box.height};
        area += moved.width * moved.height - Overlap(moved, view);
        for (const Rect& bar : bars) {
            area += Overlap(moved, bar);
        }
    }
    return area;
}

}  // namespace

Vector2 EnemyMapBtns::ClearingShift(const List<Rect>& boxes, const List<Rect>& bars,
                                    const Rect& view) {
    // Spares the search in the usual case; with no boxes the area is 0 and nothing moves either.
    if (Covered(boxes, bars, view, {}) <= 0) {
        return {};
    }
    return UIUtils::NearestClearShift(ShiftStep, MaxShift, [&](const Vector2& shift) {
        return Covered(boxes, bars, view, shift) <= 0;
    });
}

void EnemyMapBtns::LateUpdate() { StandClear(); }

void EnemyMapBtns::StandClear() {
    if (!anchor_ || !node()->ActiveInHierarchy() || !roundItems) {
        return;
    }
    // Back to the anchor first: the shift is then measured from the land each time and does not
    // add up from frame to frame.
    node()->SetPosition(anchor_->Position());
    const Rect view =
        bounds ? Canvases::ScreenRect(bounds) : Rect::FromCorners({}, Vector2(Screen::Size()));
    // A land dragged out of sight keeps its ring by it.
    const Handle<Node> parent = node()->Parent();
    const Vector3 base = node()->LocalPosition();
    const Vector2 at = Canvases::LocalToScreen(parent, {base.x, base.y});
    if (!parent || !view.Contains(at)) {
        return;
    }
    // Each button with the name that hangs below it.
    List<Rect> boxes;
    for (const Handle<Node>& item : roundItems->ItemsShown()) {
        if (!item || !item->ActiveInHierarchy()) {
            continue;
        }
        Rect box = Canvases::ScreenRect(item);
        for (const Ref<Node>& part : item->Children()) {
            if (part->ActiveInHierarchy()) {
                const Rect shape = Canvases::ScreenRect(part);
                // The box grows to hold both: a button from (0, 0) to (80, 80) with a name from
                // (-10, -30) to (90, -5) becomes (-10, -30) to (90, 80).
                box = Rect::FromCorners(glm::min(box.Min(), shape.Min()),
                                        glm::max(box.Max(), shape.Max()));
            }
        }
        boxes.Add(box);
    }
    List<Rect> bars;
    for (const Handle<Node>& part : clearOf) {
        if (part && part->ActiveInHierarchy()) {
            const Rect shape = Canvases::ScreenRect(part);
            // Widened on every side, so that standing clear of the bar means keeping the gap: 100
            // by 50 becomes 108 by 58.
            bars.Add(Rect::FromCorners(shape.Min() - Vector2(ClearGap),
                                       shape.Max() + Vector2(ClearGap)));
        }
    }
    const Vector2 shift = ClearingShift(boxes, bars, view);
    // Either already clear or no clear place within reach; in both cases the ring stays on the
    // anchor.
    if (shift == Vector2{}) {
        return;
    }
    // The shift is in screen pixels, so it is added to the screen position and turned back into
    // the parent's space, keeping the depth.
    if (const std::optional<Vector2> moved = Canvases::ScreenToLocal(parent, at + shift)) {
        node()->SetLocalPosition({moved->x, moved->y, base.z});
    }
}

void EnemyMapBtns::MoveTo() {
    if (OnMove) {
        OnMove();
    }
}

// --- soldiers ---

void EnemySoldEffect::Start() {
    objs.Clear();
    for (const Handle<Node>& anchor : parents) {
        // An anchor whose model is not found is passed over, so objs can be shorter than parents.
        if (const Handle<Node> soldier =
                AC_Characters::GetAssetFromCharacters<Node>(soldName, anchor)) {
            soldier->SetLocalPosition(Vector3(0));
            soldier->SetLocalScale(1);
            soldier->SetLocalRotation(Quaternion(1, 0, 0, 0));
            objs.Add(soldier);
        }
    }
    // After the soldiers are made, so that those under Root3D get the layer too.
    EngineUtils::SetLayerRecursively(Root3D, RenderTextureTool::RenderTextureLayerName);
    if (EnemyMapRenderObjParent::instance) {
        EnemyMapRenderObjParent::instance->SetItem(root);
    }
}

// The root may have moved under the shared render parent in Start, where it would outlive this
// component, so it is destroyed here by hand.
void EnemySoldEffect::OnDestroy() {
    if (root) {
        Destroy(root);
    }
    objs.Clear();
}

// --- a slider row ---

void EnemySliderItem::ShowData(int defaultValue, int max, const std::string& name,
                               const std::string& sprite, Action<> onChange) {
    // Stored before the slider is set up with this item as its receiver, so that a value reported
    // during the setup already meets the new action.
    change = std::move(onChange);
    data.nameTxt->SetText(name);
    data.icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(sprite));
    data.slider->Set(0, max, Handle<Object>(this), defaultValue, 1);
    data.maxTxt->SetText(UIUtils::ResourceFormat(max));
}

void EnemySliderItem::OnDataChanged(int value) {
    // Stored before the action runs, so that a listener reading currentNum gets the new value.
    currentNum = value;
    data.currentTxt->SetText(UIUtils::ResourceFormat(value));
    if (change) {
        change();
    }
}

}  // namespace r47
