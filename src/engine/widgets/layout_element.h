// How a node takes part in the group it lies in. A template gives one to each child of a group, and
// a group adds one to each child that has none.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

// Where a child stands across its group. `Stretch` centres a child that has a size of its own.
enum class Align { Auto, Start, Center, End, Stretch };

class LayoutElement : public Component {
public:
    // Its share of the room that the other children leave.
    float Grow() const { return grow_; }
    void SetGrow(float grow);
    // `Auto` follows the group's `align`.
    Align AlignSelf() const { return alignSelf_; }
    void SetAlignSelf(Align align);
    // An ignored child keeps its own anchors: a background, a badge.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore);

    // Limits of a size that the layout chooses; 0 for none.
    float MinWidth() const { return min_.x; }
    void SetMinWidth(float width);
    float MinHeight() const { return min_.y; }
    void SetMinHeight(float height);
    float MaxWidth() const { return max_.x; }
    void SetMaxWidth(float width);
    float MaxHeight() const { return max_.y; }
    void SetMaxHeight(float height);

    // The size that a template or code has given the node on an axis; 0 where the layout chooses.
    float Given(int axis);
    // The size it asks for: the given one, or else its content's within the limits.
    float Width();
    float Height(float width);
    float Limit(int axis, float size) const;

    // For groups and fitters: a size set by these does not count as given.
    void Resize(int axis, float size);
    // `corner` is measured right and down from the parent's top left.
    void Place(Vector2 corner, Vector2 size);

    // How a given size is told from a chosen one. Public only so that a clone knows it too.
    Vector2 givenSize;
    Vector2 laidOutSize;

protected:
    void OnRectChanged() override;
    void OnChildrenChanged() override;

private:
    struct Measurement {
        int revision = 0;
        float forWidth = 0;
        float size = 0;
    };

    template <class T>
    void Change(T& setting, T value);
    void TellGroup();
    void NoteGivenSize();
    float Measure(int axis, float width);

    float grow_ = 0;
    Align alignSelf_ = Align::Auto;
    bool ignoreLayout_ = false;
    bool resizing_ = false;
    Vector2 min_;
    Vector2 max_;
    Measurement measured_[2];
};

}  // namespace r47
