// How the main city window's function buttons follow their unlock rows: a button hides while its
// row is locked; a strip of tiles previews the next function of each group, tells its condition
// when tapped, and flies to its button at the moment it opens.
#pragma once

#include "config/city_btn_unlock_data.h"
#include "engine/scene/node.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class LayoutElement;
class Sprite;

// One lockable button.
class MainCityBtnState : public Component {
public:
    void InitData();
    bool IsActiveOpen() const;
    void SetUnlockState(bool state);
    Task<> UnlockBtnSelf();
    Task<> OpenTopBar();
    Task<> DoBtnLockAnimation();
    Task<> DoBtnStateAnimation();

    Ref<CityBtnUnlockDefine> Define();
    Ref<IntPair> CommonCon();
    Ref<IntPair> ChapterCon();
    // The chapter of the quest that ChapterCon names; 0 for none.
    int ChapterNum();

    int activeOpenId = 0;
    int id = 0;
    Handle<Node> effect;
    Handle<Node> btnObj;
    Handle<LayoutElement> element;
    Ref<CityBtnUnlockDefine> define;
    bool AutoActive = false;

protected:
    void OnEnable() override;
};

// A tile that previews a function still to come.
class MainCityBtnLock : public Component {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Label> name;
        Handle<Node> trailEff;
        Handle<ButtonEffect> btnEffect;
    };

    void ShowData(Ref<Sprite> icon, std::string name, Ref<CityBtnUnlockData> data);
    void SetIcon(Ref<Sprite> sprite);
    void SetName(std::string text);
    void OnClick();
    void SetButtonEffect();
    // The tile shrinks away and its trail flies to the button.
    Task<> ShowEffect(Vector3 tarPos);

    Ref<CityBtnUnlockData> define;
    TransformData data;
};

// Inside the main city window: its lockable buttons, and the strip of tiles.
class MainCityBtnUnlockManager : public Component {
public:
    // The one of the main city window, when it is open.
    static Handle<MainCityBtnUnlockManager> Find();

    void InitCityBtns();
    Task<> ExcuteBtnAnimaiton(int id);
    void ShowLockBtn();
    Task<> DoLockAnimation(Handle<MainCityBtnState> btn);
    void SetSceneChange(bool enable);
    void ReleaseLockBtn(int id);
    // One tile or more for each group: those of the smallest weight.
    static List<Ref<CityBtnUnlockData>> GetShowData(const List<Ref<CityBtnUnlockData>>& rows);

    Handle<Node> btnLockParent;
    List<Handle<MainCityBtnState>> cityBtns;
    Dict<int, Handle<MainCityBtnLock>> lockBtns;
    List<Ref<CityBtnUnlockData>> cityDatas;
    List<Ref<CityBtnUnlockData>> showDatas;
    List<Handle<Node>> Parents;

protected:
    void Start() override;

private:
    void AnalysisDatas();
    void SetLockBtn();
    void RemoveUnlockBtn();
    bool SelectShowLockBtn();
    void ReleaseAndCreate(const List<Ref<CityBtnUnlockData>>& rows);
    void CreateCityBtnLock(const Ref<CityBtnUnlockData>& row);
    void OnTiggerBtnChange() { ShowLockBtn(); }

    bool analysed_ = false;
    bool haveShown_ = false;
};

}  // namespace r47
