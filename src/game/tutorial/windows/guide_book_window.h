// The guide book: an explanation played as pages, one picture each with its caption typed out, a
// counter of the pages, a tap to finish the typing and turn the page, and a control that leaves.
#pragma once

#include "config/tables/tutorial.h"
#include "ui/framework/window_base.h"

namespace r47 {

class DialogTyper;
class Image;
class Label;
class SceneObjectPool;

class GuideBookItem : public Component {
public:
    void ShowData(Ref<PPTTutorialDefine> row);
    // Types the caption; the whole of it at once as soon as `onNext` holds.
    Task<> ShowText(Callback<bool()> onNext);

    Handle<Image> img;
    Handle<DialogTyper> dialog;
    Ref<PPTTutorialDefine> define;
};

class GuideBookWindow : public WindowBase {
public:
    void ShowPPT(int type);
    void SetGrid(int type);
    // Ends once the pages have been shown, or left, and the window has closed.
    Task<> PlayPPT();
    Task<> ShowDialog(Handle<GuideBookItem> item);
    void OnNext() { _next = true; }
    void OnClick() { _clicked = true; }
    void SetSize();

    const List<Handle<GuideBookItem>>& Books() const { return books; }

    Handle<Node> count;
    Handle<Node> itemTemplate;
    Handle<Node> top;
    Handle<Node> down;
    Handle<Node> left;
    Handle<Node> right;
    Handle<Label> pageText;
    Handle<Node> content;

protected:
    void OnAwake() override;

private:
    List<Handle<GuideBookItem>> books;
    Handle<SceneObjectPool> pool_;
    bool _clicked = false;
    bool _next = false;
};

}  // namespace r47
