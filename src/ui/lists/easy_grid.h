// Lists for short data: EasyGrid fills the cells that a template already has, one for each entry,
// and UGUIEasyGrid is a recycling list of the same cells for long data.
#pragma once

#include "engine/widgets/recycling_list.h"

namespace r47 {

class SceneObjectPool;

// The base of the cells. A cell overrides SetData(data) to show an entry, and Select for its
// selected look; one that overrides a SetData says `using EasyGridItem::SetData;`.
class EasyGridItem : public Component {
public:
    // Calls `callback` with the entry first, when there is one.
    virtual void SetData(const Any& data, const Action<Any>& callback);
    virtual void SetData(const Any&) {}
    virtual void Select() {}
};

class EasyGrid : public Component {
public:
    struct UI {
        // The cells in use, in the order of the entries.
        List<Handle<EasyGridItem>> list;
        // Makes further cells from `template_` when the entries outnumber them.
        bool UsePool = false;
        Handle<Node> template_;
    };

    UI ui;

    template <class T>
    void UpdateList(const List<T>& list,
                    const std::type_identity_t<Action<T>>& callback = nullptr) {
        const Action<Any> onEntry =
            callback ? Action<Any>(this, [callback](const Any& data) { callback(data.As<T>()); })
                     : Action<Any>();
        Fill(list.Select([](const T& data) { return Any(data); }), onEntry);
    }

private:
    void Fill(const List<Any>& list, const Action<Any>& callback);
    Handle<SceneObjectPool> Pool();

    Handle<SceneObjectPool> pool_;
};

// A recycling list of EasyGridItem cells: `content`'s first child is the cell template.
class UGUIEasyGrid : public RecyclingList {
public:
    template <class T>
    void UpdateList(const List<T>& list) {
        inited_ = true;
        Show<EasyGridItem>(list.Count(),
                           Action<Handle<EasyGridItem>, int>(
                               this, [list](const Handle<EasyGridItem>& cell,
                                            int index) { cell->SetData(Any(list[index])); }),
                           false);
    }
    // Gives the cells in view their entries again.
    void UpdateList();

    // From 0 at the first entry to 1 at the last.
    void SetScrollPercent(float percent) { SetVerticalPosition(1 - Clamp01(percent)); }
    int DataCount() const { return inited_ ? Count() : 0; }

private:
    bool inited_ = false;
};

}  // namespace r47
