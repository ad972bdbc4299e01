// The pieces of the counter-attack map: a land's item with its look, name and selection; the
// presentation of the event that a land holds; the march line between two lands; the ring of
// action buttons by the selected land; the parent of the models drawn into textures, and a group
// of soldier models. Also a number slider row of the event's panels.
#pragma once

#include <cstdint>

#include "config/tables/invasion.h"
#include "game/invasion/foreign_manager.h"
#include "ui/widgets/sliders.h"

namespace r47 {

class AutoplayCharacterAnimation;
class Button;
class EnemyMapBtns;
class EnemyMapEventEffect;
class Image;
class Label;
class RawImage;
class RenderTextureTool;
class RoundUiItems;
class UISelectGroup;

// The parent under which every model of the map's lands is filmed: the last one made.
class EnemyMapRenderObjParent : public Component {
public:
    static Handle<EnemyMapRenderObjParent> instance;

    void SetItem(const Handle<Node>& object);

protected:
    void Awake() override { instance = Handle<EnemyMapRenderObjParent>(this); }
};

// One land of the map.
class EnemyCityItem : public Component {
public:
    struct TransformData {
        Handle<UISelectGroup> selectGroup;
        Handle<Label> nameTxt;
        Handle<Node> btnsObj;
        Handle<Button> button;
        Handle<Image> cityImage;
        Handle<EnemyMapBtns> btns;
        Handle<Node> btnParent;
        Handle<Node> selectObj;
        Handle<EnemyMapEventEffect> eventEffect;
        Handle<RenderTextureTool> renderTool;
        Handle<RawImage> rawImage;
        Handle<Node> root3D;
        Handle<Node> nameAndSelect;
    };

    TransformData data;
    Ref<EnemyLandData> landData;
    Handle<AutoplayCharacterAnimation> charAni;
    bool Select = false;
    Handle<Node> nameParent;
    Handle<Node> effectObj;
    Action<Handle<EnemyCityItem>> OnClick;

    void ShowPointData(const Ref<EnemyLandData>& land, Action<Handle<EnemyCityItem>> onClick,
                       bool reconnect);
    void UpdatePoint(const Ref<EnemyLandData>& land);
    Handle<Node> GetBtnParent() const { return data.btnParent; }
    void SetSelected(bool selected);
    void SetItemType();
    void SetName();
    void SetCity();
    void SetItemImg(const std::string& spriteName);
    Task<> SetItemModel(std::string modelName, float scale);
    void ShowModel(bool show);
    void SetCityImageRect(float width, float height);
    void PlayModelAnimtion(int action);
    Task<> PlayEffect(std::string name);
    void HideEffect();
    void OnSelect();

    // The look that a land's icon column asks for: 1 a picture, 2 a model and its scale; 0 for a
    // column that names neither, -1 for one without two parts.
    struct Look {
        int kind = 0;
        std::string name;
        float scale = 0;
    };
    static Look ParseIcon(std::string_view icon);

protected:
    void Awake() override;
    void OnDestroy() override;
};

// What the event of a land shows: groups of actions that play one after another.
class EnemyMapEventEffect : public Component {
public:
    Handle<EnemyCityItem> city;
    Ref<WokouFGEventDefine> eventDefine;
    Ref<EnemyLandData> landData;
    int eventId = 0;
    int answerIndex = -1;
    List<Handle<Node>> pools;
    bool reconnect = false;

    void ShowData(const Ref<EnemyLandData>& land, bool reconnecting);
    Task<> InitEffect();
    Task<> ExcuteActionGroup(std::string group);
    void ExcuteAction(const std::string& type, const std::string& name, float time);
    void CreateEffect(const std::string& name, float time);
    void ChangeImg(const std::string& name, float time);
    void PlayAnimation(const std::string& name, float time);
    void PlayCharEffect(const std::string& name, float time);
    Task<> DelayCall(float time, Action<> complete);
    void HideEffect();
    bool IsThisDisabled() const;

    // The presentation of an answer: biaoxian1 to biaoxian3, empty for any other.
    static std::string Presentation(const WokouFGEventDefine& row, int answer);

private:
    bool shown_ = false;
};

// The march of the army from one land to another.
class EnemyMapLine : public Component {
public:
    static constexpr float width = 18;

    Handle<Node> character;
    Handle<Node> lineImg;
    Handle<RawImage> rawImage;
    Handle<Node> army;
    Handle<Label> nameTxt;
    Ref<EnemyLandData> landData;
    Ref<EnemyLandData> targetData;
    float time = 0;
    std::int64_t currentTime = 0;
    Action<> Complete;
    float allTime = 0;
    float lineWidth = 0;
    Vector2 startPos{0};
    Vector2 endPos{0};
    float angle = 0;
    bool isStart = false;
    bool isAttack = false;

    void ShowData(const Ref<EnemyLandData>& from, const Ref<EnemyLandData>& to, float seconds,
                  Action<> complete);
    void InitData();
    void SetArmyPos();
    void OnComplete();
    bool GetIsStart() const { return isStart; }

    // The times that the line's texture repeats between two points; none for points nearer than
    // two segments.
    static int Segments(float distance);

protected:
    void Update() override;
};

// The ring of actions by the selected land; button k of the list is number k + 1. Where the ring
// would leave a button, or the name below it, under one of the panels over the map or outside the
// map's view, it steps the least way aside that takes them all clear, frame by frame as the map
// is dragged and the panels fold.
class EnemyMapBtns : public Component {
public:
    static constexpr int Move = 1;

    Handle<RoundUiItems> roundItems;
    List<Handle<Button>> btns;
    Action<> OnMove;
    // The panels that the buttons keep clear of, while they show, and the view they keep within.
    List<Handle<Node>> clearOf;
    Handle<Node> bounds;

    void SetBtns(const List<int>& numbers, const Handle<Node>& anchor, Action<> onMove);
    void HideBtns();
    void MoveTo();
    void Info() {}

    // The least shift, in screen pixels, that takes every box clear of the bars and within the
    // view; none where they are clear already, or where even the farthest leaves one covered.
    static Vector2 ClearingShift(const List<Rect>& boxes, const List<Rect>& bars, const Rect& view);

protected:
    void LateUpdate() override;

private:
    void StandClear();

    Handle<Node> anchor_;
};

// Soldier models at the anchors of a group, filmed under the map's render parent.
class EnemySoldEffect : public Component {
public:
    List<Handle<Node>> parents;
    std::string soldName;
    List<Handle<Node>> objs;
    Handle<Node> Root3D;
    Handle<Node> root;

protected:
    void Start() override;
    void OnDestroy() override;
};

// A number of a range chosen on a slider, with its icon and name.
class EnemySliderItem : public Component, public INumInputSliderAction {
public:
    struct TransformData {
        Handle<NumInputSlider> slider;
        Handle<Label> currentTxt;
        Handle<Label> maxTxt;
        Handle<Image> icon;
        Handle<Label> nameTxt;
    };

    TransformData data;
    int id = 0;
    std::int64_t currentNum = 0;
    int maxNum = 0;
    Action<> change;

    void ShowData(int defaultValue, int max, const std::string& name, const std::string& sprite,
                  Action<> onChange);
    void OnDataChanged(int value) override;
};

}  // namespace r47
