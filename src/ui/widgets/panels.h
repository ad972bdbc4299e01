// Panels that fold: a drop-down list, and a panel that grows and shrinks at a tap.
#pragma once

#include "bundles/go_pool.h"

namespace r47 {

class Image;
class Label;
class SlidDownUi;

class SlidDownUiItem : public Component {
public:
    Handle<Label> Name;
    List<Handle<Node>> HighLisghtObg;
    Color NormalTextColor{1, 1, 1, 1};
    Color HighlightTextColor{1, 1, 1, 1};
    Handle<SlidDownUi> Slide;
    int Index = 0;
    bool IsSelected = false;

    void Selcted(bool isSelected);
    void OnClicked();
};

// A head that shows the chosen label, over a body of one item a label that opens at a tap.
class SlidDownUi : public Component {
public:
    Handle<Label> MainLable;
    Handle<SlidDownUiItem> ItemMod;
    List<Handle<SlidDownUiItem>> Items;
    Handle<Node> Body;
    // Told of every opening and closing.
    Action<bool, Handle<SlidDownUi>> OnOpenInvoke;

    bool IsOpen() const { return isOpen_; }

    // A default below 0 chooses nothing and leaves the head as it is.
    void Show(const List<std::string>& itemList, Action<int> onItemClicked, int delfaultSelect,
              bool isOpen);
    void SetOpen(bool isOpen);
    void OnHeadClicked() { SetOpen(!isOpen_); }
    SlidDownUi& SetAutoToggle(bool isAuto);
    SlidDownUi& SetSelctedOnlyOne(bool isSelectOnlyOne);
    void OnItemClicked(int id);
    GoPool<SlidDownUiItem>& GetPool();
    void TestSlid();

private:
    std::optional<GoPool<SlidDownUiItem>> pool_;
    List<std::string> labelList_;
    Action<int> itemSelectedAction_;
    bool autoToggle_ = true;
    bool isSelectOnlyOne_ = true;
    bool isOpen_ = false;
};

// A panel that grows to its open size and shrinks to its closed one, moving its button and
// turning its arrow.
class ShrinkModule : public Component {
public:
    Vector2 openSize{0};
    Vector2 closeSize{0};
    Vector2 btnOpenPos{0};
    Vector2 btnClosePos{0};
    Handle<Image> img_target;
    Handle<Node> btn;
    Handle<Image> img_arrow;
    // Changes only when an animation has ended.
    bool isOpen = false;

    void ChangeState();
    void Open();
    void Close();
    void OnBtnClick() { ChangeState(); }

protected:
    void Start() override { ChangeState(); }

private:
    void Move(float arrowAngle, Vector2 buttonTo, Vector2 sizeTo, bool openAtEnd);
};

}  // namespace r47
