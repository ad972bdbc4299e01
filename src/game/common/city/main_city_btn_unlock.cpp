/*
 * Opens and hides city buttons by their unlock rows and runs the strip of preview tiles. A button
 * checks itself when enabled and when the quest chapter changes; if its condition is newly met,
 * the server must accept the unlock before anything is animated. The button's tile then flies to
 * it and the button pops in. The manager loads its candidate rows once, drops those that are done,
 * picks the smallest weight of each group and rebuilds the tiles when the pick brings in a new
 * row.
 */
#include "game/common/city/main_city_btn_unlock.h"

#include "app/scene_director.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/scene/wait.h"
#include "engine/widgets/layout_element.h"
#include "game/common/hero_visit/tigger_hero_manager.h"
#include "game/common/jumps.h"
#include "game/common/signals.h"
#include "game/common/tutorial/guide_manager.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/activities.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {

R47_RECORD(MainCityBtnLock::TransformData, Fields(icon, name, trailEff, btnEffect));
// effect and element may be left unset, so the methods test them first; btnObj is used without a
// test and must be set.
R47_COMPONENT(MainCityBtnState, Component, Fields(activeOpenId, id, btnObj, AutoActive),
              Optional(effect, element));
R47_COMPONENT(MainCityBtnLock, Component, Fields(data), Methods(OnClick));
R47_COMPONENT(MainCityBtnUnlockManager, Component, Fields(btnLockParent, Parents));

namespace {

using Sound = AC_Audio::Items;

constexpr float FlightSeconds = 0.6F;
constexpr float PopInPause = 0.9F;
constexpr float BarOpening = 0.1F;

bool IsGuideOver() {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    return !guide || guide->IsGuideEnd();
}

bool IsRecorded(int id) {
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    return guide && guide->CompleteEvent(id);
}

}  // namespace

void MainCityBtnState::OnEnable() {
    InitData();
    signals::questChapterChanged.Listen({WhileEnabled(), [this] { InitData(); }});
}

// Looks the row up again on each call and stores it, so a changed id takes effect here, while
// InitData keeps a row it already has.
Ref<CityBtnUnlockDefine> MainCityBtnState::Define() {
    define = TabtoyLoaderExtension::ToCityBtnUnlockDefine.Find(id);
    return define;
}

Ref<IntPair> MainCityBtnState::CommonCon() {
    const Ref<CityBtnUnlockDefine> row = Define();
    return row ? ParseExcelStringTool::ToVec2(row->con) : nullptr;
}

Ref<IntPair> MainCityBtnState::ChapterCon() {
    const Ref<CityBtnUnlockDefine> row = Define();
    return row ? ParseExcelStringTool::ToVec2(row->chapterCon) : nullptr;
}

int MainCityBtnState::ChapterNum() {
    const Ref<IntPair> condition = ChapterCon();
    return condition ? facts::chapterOfQuest(condition->x) : 0;
}

bool MainCityBtnState::IsActiveOpen() const {
    return activeOpenId < 1 || UIUtils::CheckActivityIsOpen(activeOpenId);
}

void MainCityBtnState::InitData() {
    const bool open = IsActiveOpen();
    if (!define) {
        define = TabtoyLoaderExtension::ToCityBtnUnlockDefine.Find(id);
    }
    // An id without a row has no unlock condition, so the activity alone decides.
    if (!define) {
        SetUnlockState(open);
        return;
    }
    if (open && UIBtnUnlockUtils::IsUnlock(define)) {
        SetUnlockState(true);
    } else if (AutoActive && open && UIBtnUnlockUtils::IsCommonCondition(define)) {
        // Not awaited. This branch leaves the button as it is until the server accepts and
        // DoBtnStateAnimation shows it; a refusal changes nothing on screen.
        UnlockBtnSelf();
    } else {
        SetUnlockState(false);
    }
}

void MainCityBtnState::SetUnlockState(bool state) {
    btnObj->SetActive(state);
    if (effect) {
        effect->SetActive(false);
    }
    if (element) {
        element->SetIgnoreLayout(!state);
    }
}

Task<> MainCityBtnState::UnlockBtnSelf() {
    if (id <= 0) {
        Log::Warning("id is {0}", id);
        co_return;
    }
    if (!co_await UIBtnUnlockUtils::SetUnlockIdToServer(id)) {
        co_return;
    }
    co_await OpenTopBar();
    co_await DoBtnLockAnimation();
    co_await DoBtnStateAnimation();
    const Ref<CityBtnUnlockDefine> row = Define();
    // The show window needs both AutoActive and a showEffect above 0; the dialog window follows
    // whatever showEffect is.
    if (row && row->showEffect > 0 && AutoActive) {
        co_await UIBtnUnlockUtils::OpenUnlockShowWindow(id, false);
    }
    if (row) {
        co_await UIBtnUnlockUtils::OpenDialogWindow(row);
    }
}

Task<> MainCityBtnState::OpenTopBar() {
    const Handle<Node> parent = node()->Parent();
    const Handle<UpdateSceneObject> bar =
        parent ? parent->GetComponent<UpdateSceneObject>() : nullptr;
    // Without a bar on the parent, the pop window is opened with this node as its record, and
    // nothing is waited for.
    if (!bar) {
        Jumps::Open("OpenMainCityPopWindowOf", {.record = node()});
        co_return;
    }
    if (bar->Open()) {
        co_await Wait::Seconds(BarOpening, this);
    }
}

Task<> MainCityBtnState::DoBtnLockAnimation() {
    if (const Handle<MainCityBtnUnlockManager> manager = MainCityBtnUnlockManager::Find()) {
        co_await manager->DoLockAnimation(this);
        manager->ShowLockBtn();
    }
}

Task<> MainCityBtnState::DoBtnStateAnimation() {
    co_await OpenTopBar();
    if (effect) {
        effect->SetActive(true);
    }
    if (element) {
        element->SetIgnoreLayout(false);
    }
    // Scaled to 0 before it is activated, or the button would show at its old size during the
    // pause. It stays invisible for 0.9 s and then grows for 0.6 s, so the pop-in takes about 1.5
    // s once the top bar is open.
    btnObj->SetLocalScale(0);
    btnObj->SetActive(true);
    AudioManagerExtension::PlaySound(Sound::renwu_shuaxin);
    co_await Wait::Seconds(PopInPause, this);
    AudioManagerExtension::PlaySound(Sound::renwu_lingqu);
    co_await Tweens::Scale(btnObj, Vector3(1), FlightSeconds)->SetEase(Ease::OutBounce);
}

// Tiles are pooled, and ShowEffect leaves the body at scale 0 and the trail at the target button.
// Both are put back here, or a reused tile would come up shrunken with its trail far away.
void MainCityBtnLock::ShowData(Ref<Sprite> icon, std::string name, Ref<CityBtnUnlockData> row) {
    define = std::move(row);
    node()->SetActive(true);
    if (data.trailEff) {
        data.trailEff->SetActive(false);
        data.trailEff->SetLocalPosition(Vector3(0));
    }
    if (data.btnEffect) {
        data.btnEffect->node()->SetLocalScale(1);
    }
    SetIcon(std::move(icon));
    SetName(std::move(name));
}

void MainCityBtnLock::SetIcon(Ref<Sprite> sprite) { data.icon->SetSprite(std::move(sprite)); }

void MainCityBtnLock::SetName(std::string text) { data.name->SetText(std::move(text)); }

void MainCityBtnLock::OnClick() {
    if (!define) {
        return;
    }
    const std::string missing = UIBtnUnlockUtils::GetDesc(define);
    if (!Trim(missing).empty()) {
        UIUtils::SimpleTips(missing, 0.6F, 1.2F);
    }
}

void MainCityBtnLock::SetButtonEffect() {
    if (data.btnEffect) {
        data.btnEffect->SetStatus(true, false);
    }
}

// Two steps of 0.6 s run one after the other: the body shrinks to nothing, then the trail flies to
// tarPos. A caller that awaits both waits about 1.2 s.
Task<> MainCityBtnLock::ShowEffect(Vector3 tarPos) {
    data.trailEff->SetActive(true);
    const Handle<Node> body = data.btnEffect->node();
    body->SetLocalScale(1);
    co_await Tweens::Scale(body, Vector3(0), FlightSeconds)->SetEase(Ease::InBounce);
    co_await Tweens::Move(data.trailEff, tarPos, FlightSeconds)->SetEase(Ease::InCubic);
    data.trailEff->SetActive(false);
}

Handle<MainCityBtnUnlockManager> MainCityBtnUnlockManager::Find() {
    return Scenes::FindComponents<MainCityBtnUnlockManager>().GetOr(0);
}

void MainCityBtnUnlockManager::Start() {
    InitCityBtns();
    if (const Handle<TiggerHeroManager> visits = FindManager<TiggerHeroManager>()) {
        visits->OnCityBtnChange.Add(this, [this](const Ref<wire::SC_TiggerHeroBtn>&) {
            if (IsActiveAndEnabled()) {
                OnTiggerBtnChange();
            }
        });
    }
}

void MainCityBtnUnlockManager::InitCityBtns() {
    cityBtns.Clear();
    for (const Handle<Node>& root : Parents) {
        if (!root) {
            break;
        }
        for (const Handle<MainCityBtnState>& button :
             root->GetComponentsInChildren<MainCityBtnState>(Search::Active)) {
            if (button->Enabled() && button->id != 0) {
                cityBtns.Add(button);
            }
        }
    }
}

// Plays the unlock of one button without asking the server and without the windows that
// UnlockBtnSelf opens. An id that no collected button has does nothing.
Task<> MainCityBtnUnlockManager::ExcuteBtnAnimaiton(int id) {
    const Handle<MainCityBtnState> button =
        cityBtns.Find([&](const Handle<MainCityBtnState>& btn) { return btn && btn->id == id; });
    if (!button) {
        co_return;
    }
    AnalysisDatas();
    co_await DoLockAnimation(button);
    SetLockBtn();
    co_await button->DoBtnStateAnimation();
}

void MainCityBtnUnlockManager::ShowLockBtn() {
    AnalysisDatas();
    SetLockBtn();
}

Task<> MainCityBtnUnlockManager::DoLockAnimation(Handle<MainCityBtnState> btn) {
    const Handle<MainCityBtnLock> tile = lockBtns.GetOr(btn->id);
    if (tile) {
        tile->SetActive(true);
    }
    // The flight plays only in the city scene. Elsewhere the tile goes straight back to the pool
    // and the strip is refreshed.
    if (tile && SceneDirector::Instance().IsInCityScene()) {
        co_await btn->OpenTopBar();
        co_await tile->ShowEffect(btn->node()->Position());
    }
    ReleaseLockBtn(btn->id);
    ShowLockBtn();
}

// Relies on the last selection without working it out again; an empty one keeps the strip hidden
// even when enable is true.
void MainCityBtnUnlockManager::SetSceneChange(bool enable) {
    btnLockParent->SetActive(enable && !showDatas.IsEmpty());
}

void MainCityBtnUnlockManager::ReleaseLockBtn(int id) {
    if (const Handle<MainCityBtnLock> tile = lockBtns.GetOr(id)) {
        AC_UI::Container()->ReleaseToSceneObjectPool(tile->node());
    }
}

// Fills the list once for the life of this component. After that cityDatas only shrinks, through
// RemoveUnlockBtn, so a row dropped there does not come back.
void MainCityBtnUnlockManager::AnalysisDatas() {
    if (analysed_) {
        return;
    }
    for (const Ref<CityBtnUnlockDefine>& row : TabtoyLoader::Config().CityBtnUnlock) {
        if (!row->showLock.empty()) {
            cityDatas.Add(New<CityBtnUnlockData>(row));
        }
    }
    analysed_ = true;
}

void MainCityBtnUnlockManager::SetLockBtn() {
    // During the guide and on the world map the strip hides but the earlier selection stays, so
    // the next call that gets past this point compares against it.
    if (!IsGuideOver() || SceneDirector::Instance().IsInWorldMapScene()) {
        btnLockParent->SetActive(false);
        return;
    }
    // Finished rows must go before the selection, or they could still hold their group's smallest
    // weight and keep the next function from being previewed.
    RemoveUnlockBtn();
    if (SelectShowLockBtn()) {
        ReleaseAndCreate(showDatas);
    }
    btnLockParent->SetActive(!showDatas.IsEmpty());
}

void MainCityBtnUnlockManager::RemoveUnlockBtn() {
    // Runs backwards, so that a removal does not shift the rows still to be visited.
    for (int i = cityDatas.Count() - 1; i >= 0; --i) {
        const Ref<CityBtnUnlockData>& row = cityDatas[i];
        // A valid row whose conServer is not 0 leaves only once the guide has its id on record;
        // with 0, being unlocked is enough as well.
        if (!row || !row->Define || IsRecorded(row->Define->id) ||
            (row->Define->conServer == 0 && UIBtnUnlockUtils::IsUnlock(row->Define))) {
            cityDatas.RemoveAt(i);
        }
    }
}

bool MainCityBtnUnlockManager::SelectShowLockBtn() {
    const List<Ref<CityBtnUnlockData>> selection = GetShowData(cityDatas);
    // The first call reports a change even for an empty selection. Later calls do so only when a
    // row appears that the previous selection lacked, which spares the tiles a rebuild on each
    // refresh.
    const bool changed =
        !haveShown_ || selection.Exists([&](const auto& row) { return !showDatas.Contains(row); });
    showDatas = selection;
    haveShown_ = true;
    return changed;
}

// ShowWeight holds the group in x and the weight in y. With weights 3, 2 and 2 in one group, 3 is
// kept first, the first 2 replaces it and the second 2 joins, so two rows remain. Rows without a
// ShowWeight get no tile.
List<Ref<CityBtnUnlockData>> MainCityBtnUnlockManager::GetShowData(
    const List<Ref<CityBtnUnlockData>>& rows) {
    Dict<int, List<Ref<CityBtnUnlockData>>> groups;
    for (const Ref<CityBtnUnlockData>& row : rows) {
        if (!row || !row->Define || !row->ShowWeight) {
            continue;
        }
        List<Ref<CityBtnUnlockData>>& kept = groups.GetOrAdd(row->ShowWeight->x);
        const int weight = row->ShowWeight->y;
        // The kept rows of a group share one weight, so comparing with the first is enough.
        if (kept.IsEmpty() || weight == kept.First()->ShowWeight->y) {
            kept.Add(row);
        } else if (weight < kept.First()->ShowWeight->y) {
            kept = {row};
        }
    }
    List<Ref<CityBtnUnlockData>> selection;
    for (const auto& [group, kept] : groups) {
        selection.AddRange(kept);
    }
    return selection;
}

void MainCityBtnUnlockManager::ReleaseAndCreate(const List<Ref<CityBtnUnlockData>>& rows) {
    for (const auto& [id, tile] : lockBtns) {
        if (tile) {
            AC_UI::Container()->ReleaseToSceneObjectPool(tile->node());
        }
    }
    lockBtns.Clear();
    for (const Ref<CityBtnUnlockData>& row : rows) {
        CreateCityBtnLock(row);
    }
}

void MainCityBtnUnlockManager::CreateCityBtnLock(const Ref<CityBtnUnlockData>& row) {
    const Handle<MainCityBtnLock> tile =
        AC_UI::GetAsset<MainCityBtnLock>(AC_UI::Items::MainCityBtnLock, btnLockParent);
    if (!tile) {
        return;
    }
    tile->ShowData(AC_UI::GetAssetFromUI<Sprite>(row->Define->icon),
                   UIUtils::ToCityBtnUnlockName(row->Define), row);
    // Keyed by the row's id, which the button carries too; that is how DoLockAnimation finds the
    // tile to fly.
    lockBtns.Set(row->Define->id, tile);
}

}  // namespace r47
