/*
 * Runs one march as a tween over a list of points, with a pooled soldier group as its child and,
 * for an own march, arrows that run over the same points. InitPath comes first, since it sets up
 * the tween that the other calls steer. The tween's completion does the cleaning up: it stops the
 * sound, gives back soldiers and label and has the controller recycle the path. StopPath forces
 * that completion, whereas Kill skips it, cleans up itself and leaves the recycling to its caller.
 */
#include "game/vantor/war_map_path.h"

#include "catalog/audio_manager_extension.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_source.h"
#include "game/common/vantor/activity_soldier_group.h"
#include "game/vantor/war_map_manager.h"
#include "game/vantor/war_map_scene.h"

namespace r47 {

R47_COMPONENT(WarMapPath, Component, Optional(arrow));

namespace {

// Each march moves linearly along its points and turns to face its way.
Handle<Tween> March(const Handle<Node>& node, const List<Vector3>& points, float duration) {
    const Handle<Tween> tween = Tweens::Path(node, points, duration, {.faceForward = true});
    // At an even speed, a tween's elapsed seconds tell how far along the road it stands, which the
    // spacing of the arrows relies on.
    tween->SetEase(Ease::Linear);
    return tween;
}

}  // namespace

void WarMapPath::InitPath(std::int64_t id, List<Vector3> points, float duration) {
    armyId = id;
    listPath = std::move(points);
    allTime = duration;
    percentTime = 0;
    if (!listPath.IsEmpty()) {
        // A path from the pool still stands where its last march ended, so it is put at the new
        // start before the tween moves it.
        node()->SetPosition(listPath[0]);
    }
    tweener = March(node(), listPath, duration);
    soldier = soldierController ? soldierController->SoldierGroopPool().Get(true) : nullptr;
    if (soldier) {
        soldier->SetAnimation(ActivitySoldierAnimation::Run);
        // The parent is set before the local position, scale and angles, which are measured
        // against it.
        soldier->node()->SetParent(node(), false);
        soldier->node()->SetLocalPosition(Vector3(0));
        const float scale = pathCtrl ? pathCtrl->soldierScale : 1;
        soldier->node()->SetLocalScale(Vector3(scale));
        soldier->node()->SetLocalEulerAngles(pathCtrl ? pathCtrl->soldierRotation : Vector3(0));
    }
    tweener->OnComplete(Action<>(this, [this] {
        StopAudio();
        // Soldiers and label go back before RecylePath, because after that call this object lies
        // in the pool and may serve another march.
        ReturnSoldiersAndLabel();
        if (pathCtrl) {
            pathCtrl->RecylePath(armyId);
        }
    }));
}

void WarMapPath::Play() {
    if (tweener) {
        tweener->Play();
    }
}

void WarMapPath::Pause() {
    if (tweener) {
        tweener->Pause();
    }
}

void WarMapPath::SetPercent(float elapsed, bool own) {
    // Despite its name this holds elapsed seconds, not a share of the way.
    percentTime = elapsed;
    if (tweener) {
        tweener->Seek(elapsed);
        tweener->Play();
    }
    // A march placed at or past its end completes with its next step and has nothing to show.
    if (own && elapsed < allTime) {
        ShowArrowPath();
        PlayAudio();
    }
}

void WarMapPath::ShowArrowPath() {
    showPathList.Clear();
    if (!pathCtrl) {
        return;
    }
    // With 4 of 9 seconds gone the arrows start at 5, 6.5 and 8; 9.5 is past the end. In the last
    // second none is made.
    for (float t = percentTime + FirstArrowSeconds; t < allTime; t += ArrowSpacingSeconds) {
        const Handle<Node> made = pathCtrl->CreateArrow();
        if (!made) {
            return;
        }
        made->name = Format("{0}", t);
        made->SetPosition(node()->Position());
        made->SetLocalScale(Vector3(pathCtrl->arrowScale));
        // An arrow runs the whole road in the army's own time and is then moved on to t, so it
        // keeps a lead of t - percentTime seconds.
        const Handle<Tween> tween = March(made, listPath, allTime);
        tween->OnComplete(
            Action<>(pathCtrl, [owner = pathCtrl, made] { owner->RecyleArrow(made); }));
        tween->Seek(t);
        tween->Play();
        showPathList.Add(tween);
    }
}

void WarMapPath::PlayAudio() {
    // Stopping the earlier sound first keeps a second SetPercent from leaving two of them playing.
    StopAudio();
    audio = AudioManagerExtension::PlaySound(AC_Audio::Items::heroes_war_matisheng, true);
}

void WarMapPath::StopAudio() {
    if (audio) {
        audio->Stop();
    }
    audio = nullptr;
}

void WarMapPath::SetSoldierColor(int colour) {
    if (soldier) {
        // Colours out of range go to the nearest end: -1 becomes 0 and 9 becomes 2.
        soldier->SetColor(static_cast<ActivitySoldierColor>(std::clamp(colour, 0, 2)));
    }
}

void WarMapPath::SwitchSoldierShow(bool show) {
    if (armyUI) {
        armyUI->node()->SetActive(show);
    }
    if (soldier) {
        soldier->node()->SetActive(show);
    }
}

void WarMapPath::StopPath() {
    if (tweener) {
        // True completes the tween, so the handler set in InitPath runs within this call and
        // recycles the path.
        tweener->Kill(true);
    }
    // The loop walks a copy, so it holds even if a completion changes the member list.
    for (const Handle<Tween>& tween : List<Handle<Tween>>(showPathList)) {
        if (tween) {
            tween->Kill(true);
        }
    }
    showPathList.Clear();
}

void WarMapPath::Kill() {
    if (tweener) {
        // False skips the completion handler, so RecylePath is not called; RecyleAllPath puts the
        // path back in the pool after this.
        tweener->Kill(false);
    }
    // The hoof sound of an own march ends with the map, not in the city.
    StopAudio();
    ReturnSoldiersAndLabel();
}

void WarMapPath::ReturnSoldiersAndLabel() {
    if (soldier && soldierController) {
        // The group leaves the path before it is pooled, or it would go on moving with this node.
        soldier->node()->SetParent(soldierController->node(), false);
        soldierController->SoldierGroopPool().Recycle(soldier);
    }
    // The cleared handles make a second call do nothing.
    soldier = nullptr;
    if (armyUI) {
        if (const Handle<WarMapArmyUICtrl> labels = WarMapManager::Instance().ArmyUICtrl) {
            labels->Recycle(armyUI);
        }
    }
    armyUI = nullptr;
}

}  // namespace r47
