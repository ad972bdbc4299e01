// Plays the opening of the city's functions that the unlock table leaves to it: each time the main
// city window comes back or the quests change, it reports the rows whose conditions have just come
// true, plays their buttons' animations and dialogs, and at the end shows one window of them all. A
// row may hand over to a tutorial group instead.
#pragma once

#include "config/city_btn_unlock_data.h"
#include "engine/scene/node.h"

namespace r47 {

class BtnUnlockController : public Component {
public:
    // Made on first use, on a node of its own that outlasts every scene.
    static Handle<BtnUnlockController> Instance();

    // One run; a run already under way makes this one return at once.
    Task<> OnBtnUnlock();
    void StartBtnUnlock();
    Task<> ExcuteGuideBtnUnlock(Ref<CityBtnUnlockData> btnData);
    // For a caller that is itself part of a tutorial: no condition is checked.
    Task<> ExcuteGuideBtnUnlock(int id);
    Task<> BackToMainCity();
    // Ends on the first frame on which no tutorial group runs.
    Task<> WaitForGuide();
    void UpdateUnLockBtn();
    void UpdateLockBtn();
    // On entering the login scene: the next run reads the table again.
    void Release();
    // On leaving it.
    void StartBtn() { IsWorking = false; }

    List<Ref<CityBtnUnlockData>> cityDatas;
    List<Ref<CityBtnUnlockData>> showDatas;
    List<Ref<CityBtnUnlockData>> showEffectDatas;
    bool IsWorking = false;

private:
    void InitDatas();
    void AnalysisDatas();
    void ResetShowDatas();
    Task<> ShowUnlockAnimation();
    Task<> ShowUnlockWindow();
    Task<> RunAndUnmask();

    bool built_ = false;
};

}  // namespace r47
