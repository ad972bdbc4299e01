// One row of a recycling list. The list adds it to a row whose template has none; a cell's class
// derives from it when it wants to know its index or its list.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

namespace r47 {

class RecyclingList;

class ListRow : public Component, public IPointerClickHandler {
public:
    // The row template it was made from; empty on the template itself.
    std::string madeFrom;

    // -1 while it waits to be used again.
    int Index() const { return index_; }
    const Handle<RecyclingList>& list() const { return list_; }

    // Reports a click to the list. A tap on the row does this, unless it has a button of its own.
    void Click();
    // Moves its neighbours at once, which otherwise happens before the next picture.
    void SizeChanged();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    // Once, before it is first filled.
    virtual void Init() {}
    // It has left the view, and waits to be used again.
    virtual void OnReleased() {}

    void OnRectChanged() override;

private:
    friend class RecyclingList;
    friend class RowPool;

    Handle<RecyclingList> list_;
    int index_ = -1;
    bool stretches_ = false;
};

}  // namespace r47
