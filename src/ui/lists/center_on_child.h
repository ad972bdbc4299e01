// On a scroll view: after a drag, or when asked, glides the content until one child stands in the
// middle of the view.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class ScrollView;

enum class ScrollDir { Horizontal, Vertical };

class UGUICenterOnChild : public Component {
public:
    ScrollDir Dir = ScrollDir::Horizontal;
    // The part of the way that is covered in a second.
    float MoveToCenterSpeed = 10;
    // After each drag has chosen the child to glide to.
    Action<> Action_OnEndDrag;

    // Measures the children again, then glides to child `index`.
    void Center(int index);
    void ToLeft();
    void ToRight();

    // The child being centred, or null.
    Handle<Node> CurCenterChildItem() const;
    int CurCenterChildIndex() const { return curCenterChildIndex_; }
    bool IsCentering() const { return isCentering_; }

protected:
    void Awake() override;

private:
    void Update() override;
    void Reset();
    float FindClosestChildPos(float currentPos, int& index) const;
    void GlideTo(int index);
    void OnBeginDrag();
    void OnEndDrag();
    float ContentPos() const;
    void SetContentPos(float position);

    Handle<ScrollView> scrollView_;
    Handle<Node> content_;
    List<float> childrenPos_;
    int curCenterChildIndex_ = -1;
    float targetPos_ = 0;
    bool isCentering_ = false;
};

}  // namespace r47
