// Fills a layout group with copies of one item template, one for each entry. Every entry has a
// node of its own, so it serves short lists; the group's layout places the copies. On a scroll
// view the copies fill its content, so that a list of any length scrolls inside its frame.
#pragma once

#include "catalog/ac_ui.h"

namespace r47 {

class SceneObjectPool;

// The base of the items of a UIGridCount.
class UIGridItemBase : public Component {
public:
    // Its place among the copies of the last fill.
    int index = 0;

    virtual void ShowData(const Any&) {}
};

class UIGridCount : public Component {
public:
    using OnInstantiate = Action<Handle<UIGridItemBase>, int>;

    // A hidden child, or a template's prototype; the named fills load it when it is not set.
    Handle<Node> Template;
    // The copies of the last fill, in order.
    List<Handle<Node>> ItemUsed;

    // Exactly `count` copies, at the grid's origin.
    void SetCount(int count);
    // Each copy's item learns its index and goes to `onInstantiate`.
    void SetCount(int count, const OnInstantiate& onInstantiate);
    void SetCount(AC_UI::Items templateName, int count, const OnInstantiate& onInstantiate);
    void SetCount(std::string_view templateName, int count, const OnInstantiate& onInstantiate);

    // One copy for each entry, shown with ShowData.
    template <class T>
    void SetCount(const List<T>& datas) {
        SetData(datas.Select([](const T& data) { return Any(data); }));
    }
    template <class T>
    void SetCount(AC_UI::Items templateName, const List<T>& datas) {
        LoadTemplate(templateName);
        SetCount(datas);
    }
    // An unset template is made from the named asset, as a hidden child of the grid.
    template <class T>
    void SetCount(std::string_view templateName, const List<T>& datas) {
        MakeTemplate(templateName);
        SetCount(datas);
    }

    // Gives every copy back.
    void Release();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Where the copies go: the grid's own node, or its scroll view's content.
    Handle<Node> Holder() const;
    bool AlreadyEmpty(int count) const;
    void InitPool();
    Handle<Node> TakeCopy();
    void ReleaseObj(const Handle<Node>& copy);
    void SetData(const List<Any>& datas);
    void LoadTemplate(AC_UI::Items templateName);
    void MakeTemplate(std::string_view templateName);

    Handle<SceneObjectPool> pool_;
};

}  // namespace r47
