// The flag editor: three strips of cells (colours, patterns, styles) that glide to the chosen one,
// a preview, a random flag and the confirm that hands the flag to whoever opened the editor.
#pragma once

#include "net/wire/guild.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ForceFlag;
class UGUICenterOnChild;

class EditorFlagWindow : public WindowBase {
public:
    using Answer = Action<Ref<wire::FlagData>>;

    // Builds the strips once, selects the flag's three parts and keeps the answer.
    void Show(const Ref<wire::FlagData>& flagData, Answer answer);
    void SelectColor(const Handle<Node>& go);
    void SelectTuAn(const Handle<Node>& go);
    void SelectFlag(const Handle<Node>& go);
    void RandomClick();
    void ConfirmClick();
    void CloseBtn() { FinishWindow(); }

    Handle<UGUICenterOnChild> centerOnChild_color;
    Handle<UGUICenterOnChild> centerOnChild_design;
    Handle<UGUICenterOnChild> centerOnChild_flag;
    Handle<Node> colorTemplateParent;
    Handle<Node> colorTemplate;
    Handle<Node> tuAnTemplateParent;
    Handle<Node> tuAnTemplate;
    Handle<Node> flagTemplateParent;
    Handle<Node> flagTemplate;
    Handle<ForceFlag> forceFlag;
    int selectColorIndex = 0;
    int selectIgnetteIndex = 0;
    int selectFlagIndex = 0;
    List<Handle<Node>> colorList;
    List<Handle<Node>> tuAnList;
    List<Handle<Node>> flagGoList;
    int currFlagId = 0;
    int currDesignId = 0;
    int currColorId = 0;
    Answer CallBack;

private:
    void ShowList();
    Handle<Node> AddCell(const Handle<Node>& model, const Handle<Node>& parent, int position,
                         int id, void (EditorFlagWindow::*select)(const Handle<Node>&));
    void CenterTarget(const Handle<UGUICenterOnChild>& strip, int index,
                      const List<Handle<Node>>& cells);
    void CenterAll();
    void UpdateFlagUI();
};

// The place of a strip's cell whose name ends in that id; 0 when none does.
int FlagCellIndex(const List<Handle<Node>>& cells, int id);

}  // namespace r47
