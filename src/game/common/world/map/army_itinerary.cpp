/*
 * Keeps the pushed marches in a list and gives each one a drawing, which it moves between pushes.
 * A push changes the list, `Resize` takes drawings from the pool or returns them to it, and
 * `ArmyItinerary::Init` binds a drawing to its march. `Step` then runs each frame, and `SetLine`
 * advances the elapsed time inside the bound message itself. The list and the drawings have equal
 * counts after every change, but their orders can differ until the next full rebinding.
 */
#include "game/common/world/map/army_itinerary.h"

#include <cmath>
#include <limits>

#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "core/timer.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map_sprites.h"
#include "net/wire/player.h"
#include "net/wire/worldmap.h"

namespace r47 {
namespace {

// One event serves all drawings, so a listener tells them apart by the reference it is handed.
struct HealthShown {
    Event<ArmyItinerary&, float> event;
};

// The frame sets of the two fights, "Effect_10001"… and "Effect_10101"….
constexpr int FightFrames = 100;
constexpr int OtherFightFrames = 101;

// A fight is shown this long, after which the army figure comes back.
constexpr float FightSeconds = 5;

// In these two states the march stands still: its line is shown without the figure, its progress
// does not advance and no marching sound starts.
bool Waits(int state) { return state == 7 || state == 10; }

// Both numbers are needed, because an army number is only meaningful together with its owner's
// role id.
bool SameMarch(const wire::SC_PushArmyOne& a, const wire::SC_PushArmyOne& b) {
    return a.roleId == b.roleId && a.armyId == b.armyId;
}

}  // namespace

void ArmyItinerary::SetMarthType() { kind = MarchKinds::Of(armyData->troopType); }

void ArmyItinerary::Init(Ref<wire::SC_PushArmyOne> data) {
    // `percent` is elapsed milliseconds, not a percentage. With 5400 shown, a push of 5000 differs
    // by 400 and is ignored, while one of 4000 redraws the march. A drawing already past its end
    // ignores any push in the same state. The 64-bit subtraction keeps far apart values from
    // overflowing. After an ignored push the drawing goes on with its older message, even if the
    // list now holds the new one.
    if (armyData && data && SameMarch(*armyData, *data) && armyData->state == data->state &&
        (std::abs(std::int64_t{armyData->percent} - data->percent) < 1000 ||
         armyData->percent > armyData->allTime)) {
        return;
    }
    if (layer_) {
        // Raised before `armyData` changes, so listeners still find the old march in the drawing.
        layer_->OnRedrawn.Invoke();
    }
    armyData = std::move(data);
    if (!armyData) {
        active = false;
        return;
    }
    lineWidth = 0;
    // `armyData` must be set by now, because `Draw` takes the types of both ends from it.
    Draw(WorldMapIndex(armyData->startx, armyData->starty, true),
         WorldMapIndex(armyData->endx, armyData->endy, true));
    if (!SetStatus()) {
        active = true;
        color = MarchKinds::ColourOf(armyData->colour);
        SetMarthType();
        PlayAudio();
        ShowHealth();
    }
}

Event<ArmyItinerary&, float>& ArmyItinerary::OnHealthShown() {
    return AppState<HealthShown>().event;
}

void ArmyItinerary::ShowHealth() {
    // A march of no health leaves the bar as it is.
    if (armyData->curHpPer > 0) {
        OnHealthShown().Invoke(*this, armyData->curHpPer / 100);
    }
}

// Works out the line as a centre, a length and an angle, with the markers on the line's own axis.
// From (0, 0) to (30, 40) the length is 50, the angle about 53 degrees, the centre (15, 20), and
// the markers lie at -25 and 24.95.
void ArmyItinerary::Draw(WorldMapIndex from, WorldMapIndex to) {
    const Vector2 e = WorldMapTool::GetTypeOffset(to, armyData ? armyData->endType : 0);
    const Vector2 s = WorldMapTool::GetTypeOffset(from, armyData ? armyData->startType : 0);
    length = static_cast<int>(std::nearbyint(glm::length(e - s)));
    angle = std::atan2(e.y - s.y, e.x - s.x) * 57.29578F;
    startMarker = {-static_cast<float>(length) / 2, 0, 0};
    endMarker = {static_cast<float>(length) / 2 - 0.05F, 0, 0};
    linePosition = {(s + e) / 2.0F, 0};
    const float reduced = std::fmod(angle, 360.0F);
    // A line at 135 degrees points left and gives -1. Straight up, at 90, still counts as right,
    // while straight down, at -90, counts as left.
    armyScaleY = (reduced > -90 && reduced <= 90) || (reduced > 270 && reduced <= 360) ? 1 : -1;
    temp_x = static_cast<float>(length);
}

// True tells `Init` to stop there, without colour, sound or health. That covers the hidden states
// and also state 8, where the drawing stays active for its fight.
bool ArmyItinerary::SetStatus() {
    // While a fight is still shown, a push in another state must not bring the figure back; the
    // fight's timer does that.
    if (!fighting) {
        armyVisible = true;
    }
    switch (armyData->state) {
    case 0:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 99:
        active = false;
        return true;
    case 7:
    case 10:
        armyVisible = false;
        active = true;
        return false;
    case 8: {
        armyVisible = false;
        LoadEffect();
        // A new fight ends the display of the one before.
        TimerExtension::TryKill(fightTimer_);
        fightTimer_ = Timer::DelayAction(FightSeconds, {this, [this] {
                                                            armyVisible = true;
                                                            UnloadEffect();
                                                        }});
        active = true;
        return true;
    }
    default:
        active = true;
        return false;
    }
}

void ArmyItinerary::SetLine(float deltaSeconds) {
    if (!armyData || !active) {
        return;
    }
    wire::SC_PushArmyOne& march = *armyData;
    if (!Waits(march.state)) {
        // With an `allTime` of 10000, a march at 9990 and a frame of 0.016 seconds goes to 10006
        // and is drawn at the end marker. The next frame sets it back to 10000 and hides it.
        if (march.percent >= march.allTime) {
            march.percent = march.allTime;
            active = false;
            return;
        }
        // The whole frame, past the end on the last one, which hides the march on the next; but
        // short of wrapping round at the largest number.
        march.percent = static_cast<int>(std::min<std::int64_t>(
            std::int64_t{march.percent} + static_cast<int>(deltaSeconds * 1000),
            std::numeric_limits<int>::max()));
    }
    // The dashes move by a fixed step per call, whatever the frame's length. With `wight` 0.5 and
    // length 50 the width shrinks from 50 to just under 49 in about 120 frames, then jumps back to
    // 50.
    temp_x -= wight / 60;
    if (lineWidth < static_cast<float>(length) - 2 * wight) {
        temp_x = static_cast<float>(length);
        lineWidth = temp_x;
    } else {
        lineWidth = temp_x;
    }
    // Guards the division below: a waiting march skips the progress check and may arrive here with
    // no march time, and its figure is then put at the start.
    if (march.allTime <= 0) {
        armyPosition = startMarker;
    } else if (march.percent > march.allTime) {
        armyPosition = endMarker;
    } else {
        // A quarter of the way, 2500 of 10000 on a line of length 50, gives about -12.5 on the
        // line's axis.
        armyPosition = startMarker + (endMarker - startMarker) / static_cast<float>(march.allTime) *
                                         static_cast<float>(march.percent);
    }
}

// Turns the place on the axis by the line's angle and adds the midpoint. The axis position has no
// y part, so x is enough: on the line from (0, 0) to (30, 40), -25 becomes (-15, -20) and lands on
// the start.
Vector3 ArmyItinerary::ArmyWorldPosition() const {
    const float radians = glm::radians(angle);
    return linePosition +
           Vector3(std::cos(radians) * armyPosition.x, std::sin(radians) * armyPosition.x, 0);
}

void ArmyItinerary::OnClick_Army() {
    if (layer_) {
        layer_->OnTapped.Invoke(*this);
    }
}

void ArmyItinerary::PlayAudio() {
    if (Waits(armyData->state)) {
        return;
    }
    // The march sets off a little after it is drawn, while its drawing still shows it.
    TimerExtension::TryKill(soundTimer_);
    soundTimer_ = Timer::DelayAction(0.6F, {this, [this] {
                                                // Checked when the timer fires, since the march may
                                                // have ended or been parked during the delay.
                                                if (IsShown()) {
                                                    AudioManagerExtension::PlaySound(kind.sound);
                                                }
                                            }});
}

void ArmyItinerary::LoadEffect() {
    UnloadEffect();
    AudioManagerExtension::PlaySound(AC_Audio::Items::world_fight);
    // An end with a description fights the first way, any other the second.
    effectType = TabtoyLoaderExtension::ToMapResDesDefine.Find(armyData->endType)
                     ? WorldEffectManager::EffectType::Fight1
                     : WorldEffectManager::EffectType::Fight2;
    fighting = true;
    const int frames =
        effectType == WorldEffectManager::EffectType::Fight1 ? FightFrames : OtherFightFrames;
    // The frames are loaded again only when the other kind of fight was shown last or none are
    // there. If loading gives none, the fight still lasts its time, without an animation.
    if (fightAnimation.index != frames || fightAnimation.sprites.IsEmpty()) {
        fightAnimation.Init(frames);
    }
    if (!fightAnimation.sprites.IsEmpty()) {
        fightAnimation.Play();
    }
}

void ArmyItinerary::UnloadEffect() {
    fightEffect = nullptr;
    fighting = false;
    fightAnimation.Stop();
}

// Both timers must go before the drawing is pooled, or a late callback would act on whichever
// march it shows next. `armyData` stays, and `active` alone marks the drawing as not shown.
void ArmyItinerary::Park() {
    TimerExtension::TryKill(fightTimer_);
    TimerExtension::TryKill(soundTimer_);
    UnloadEffect();
    active = false;
}

// Every drawing returns to the pool for reuse. Unlike `Resize`, this raises no `OnReleased`.
void WorldMapArmyItinerary::Init() {
    datas_.Clear();
    for (const Ref<ArmyItinerary>& line : lines_) {
        line->Park();
        pool_.Add(line);
    }
    lines_.Clear();
}

void WorldMapArmyItinerary::UpdateList(List<Ref<wire::SC_PushArmyOne>> marches) {
    datas_ = std::move(marches);
    // The searches below dereference each entry unchecked, so the list must hold no null.
    datas_.RemoveAll([](const Ref<wire::SC_PushArmyOne>& march) { return !march; });
    UpdateList();
}

void WorldMapArmyItinerary::Resize(int count) {
    while (lines_.Count() > count) {
        const Ref<ArmyItinerary> line = lines_.RemoveLast();
        // Parked before the event, so that listeners already find the drawing not shown, while its
        // `armyData` still names the march it had.
        line->Park();
        OnReleased.Invoke(*line);
        pool_.Add(line);
    }
    while (lines_.Count() < count) {
        lines_.Add(pool_.IsEmpty() ? New<ArmyItinerary>(Handle<WorldMapArmyItinerary>(this))
                                   : pool_.RemoveLast());
    }
}

void WorldMapArmyItinerary::UpdateList() {
    Resize(datas_.Count());
    for (int i = 0; i < datas_.Count(); ++i) {
        ArmyItinerary& line = *lines_[i];
        // Drawings are matched by position, so removing the first of A, B and C parks C's drawing
        // and hands A's to B and B's to C. Each of them is announced as released while it still
        // carries its old march.
        if (line.armyData && !SameMarch(*line.armyData, *datas_[i])) {
            OnReleased.Invoke(line);
        }
        line.Init(datas_[i]);
    }
}

void WorldMapArmyItinerary::UpdateOneArmy(Ref<wire::SC_PushArmyOne> armyOne) {
    if (!armyOne) {
        return;
    }
    const int found = datas_.FindIndex(
        [&](const Ref<wire::SC_PushArmyOne>& march) { return SameMarch(*march, *armyOne); });
    if (found >= 0) {
        // A known march moves to the end of the list, but its drawing keeps its place. The drawing
        // therefore has to be found by march and not by the same index.
        datas_.RemoveAt(found);
        datas_.Add(armyOne);
        for (const Ref<ArmyItinerary>& line : lines_) {
            if (line->armyData && SameMarch(*line->armyData, *armyOne)) {
                line->Init(armyOne);
            }
        }
        return;
    }
    datas_.Add(armyOne);
    // The list has just grown by one, so this adds exactly one drawing at the end, and that one
    // belongs to the new march.
    Resize(datas_.Count());
    lines_.Last()->Init(armyOne);
}

void WorldMapArmyItinerary::DelOneArmy(const wire::SC_PushArmyDel& data) {
    const int found = datas_.FindIndex([&](const Ref<wire::SC_PushArmyOne>& march) {
        return march->roleId == data.roleId && march->armyId == data.armyId;
    });
    // A deletion of a march that is not in the list leaves the drawings as they are.
    if (found < 0) {
        return;
    }
    datas_.RemoveAt(found);
    UpdateList();
}

Ref<wire::SC_PushArmyOne> WorldMapArmyItinerary::GetArmyById(int armyId) const {
    const Ref<wire::PlayerData> profile =
        FindManager<PlayerManager>() ? Manager<PlayerManager>().mPlayerData() : nullptr;
    // Before the player's manager or profile exists, the search runs with role id 0.
    const std::int64_t own = profile ? profile->id : 0;
    return datas_.Find([&](const Ref<wire::SC_PushArmyOne>& march) {
        return march->roleId == own && march->armyId == armyId;
    });
}

void WorldMapArmyItinerary::Step(float deltaSeconds) {
    for (const Ref<ArmyItinerary>& line : lines_) {
        line->SetLine(deltaSeconds);
        // The fight's frames depend on `fighting` and not on `active`, so they keep running after
        // `SetLine` has ended the march.
        if (line->fighting) {
            line->fightAnimation.Update();
        }
    }
}

}  // namespace r47
