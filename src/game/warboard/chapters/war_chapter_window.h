// The war chapters' list: a group cell for each group of chapters, which opens out to show its
// chapters on the group's picture, each with its stars and the attempts left today. A tap on an
// open chapter shows its details, from which an army sets out.
#pragma once

#include "bundles/material_pool.h"
#include "config/tables/warboard.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class ButtonEffect;
class Image;
class Label;
class Toggle;
class UIContentSizeFitter;
class UISelectGroup;
class WarChapterCampItem;

// A group of chapters.
class WarChapterItem : public Component {
public:
    // The cell's width, folded and opened out.
    static constexpr float normal = 113;
    static constexpr float expand = 870;

    struct TransformData {
        Handle<Node> rect;
        Handle<Node> expandItem;
        Handle<Toggle> toggle;
        Handle<UIContentSizeFitter> fitter;
        Handle<UISelectGroup> select;
        Handle<Node> completeObj;
        Handle<Node> lockObj;
        Handle<Button> lockBtn;
        Handle<UIGridCount> gridCount;
        Handle<Image> bgImg;
        Handle<Image> normalImg;
        Handle<Image> lightImg;
    };

    TransformData data;
    List<Ref<GodsWarDefine>> chapters;
    bool isActive = true;
    int chapterId = 0;

    void ShowData(const List<Ref<GodsWarDefine>>& rows, int group);
    void SetData();
    void SetIconAndName();
    void SetGrid();
    void SetLock(bool b);
    void ExpandData();
    void ExpandItem(bool b);
    void ExpandContent(bool b);
    void LockBtn();
    // The chapter cells of the last fill, in order.
    List<Handle<WarChapterCampItem>> Cells() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A chapter on its group's picture.
class WarChapterCampItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Label> name;
        Handle<Button> btn;
        Handle<ButtonEffect> btnEffect;
        Handle<UISelectGroup> lockGroup;
        Handle<UIGridCount> lvGrid;
        Handle<Label> count;
        Handle<UIGridCount> countGrid;
        Handle<Node> countObj;
        Handle<Node> scoreBg;
    };

    TransformData data;

    void ShowData(const Any& row) override;
    void InitData();
    void SetGray(bool gray);
    const Ref<GodsWarDefine>& WarDefine() const { return define_; }
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<GodsWarDefine> define_;
    std::optional<MaterialPool> materialPool_;
};

class WarChapterWindow : public WindowBase {
public:
    Handle<UIGridCount> itemGrid;
    Dict<int, Handle<WarChapterItem>> items;
    // The energy that an attempt costs, held by the lord.
    Handle<Label> energyCount;

    // Asks for the progress and builds the list anew; as it was when no answer comes.
    Task<> Show(bool GoNewChapter);
    void ShowData();
    void InitData();
    Task<> SetHandPointShow(Handle<WarChapterItem> item);
    // The chapter that a guide points at: the first open chapter not yet won after the opened
    // group's first open one, else that one.
    Handle<WarChapterCampItem> GetCurrentItem() const;
    void OnGetConsumClicked();
    void DynamicCall(const List<std::string>& param) override;

protected:
    void DoEnable() override;
    void DoReactive() override;

private:
    void ShowEnergy();
};

}  // namespace r47
