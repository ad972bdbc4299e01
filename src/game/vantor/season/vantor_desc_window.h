// How the war is fought: pages of the mode's rules that slide left and right, with a dot for each.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class PageNodes;

class VantorDescWindow : public WindowBase {
public:
    // The seconds that a page takes to slide in.
    static constexpr float SlideSeconds = 0.2F;

    Handle<Node> obj_LeftBtn;
    Handle<Node> obj_RightBtn;
    Handle<PageNodes> pagenodes;
    List<Handle<Node>> pages;
    int currendIn = 0;
    bool moving = false;

    static void OpenWindow();
    void ShowUI();
    // Shows page c, sliding it in from the side of page p; p = -1 shows it at once.
    Task<> UpdatePage(int cIndex, int pIndex);
    void OnClick_Left();
    void OnClick_Right();
    void OnClose() { FinishWindow(); }
};

}  // namespace r47
