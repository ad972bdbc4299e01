// A radar chart of attributes: a polygon whose corners move along fixed axes, from the centre to
// each axis's end by one value per axis.
#pragma once

#include "engine/canvas/graphic.h"

namespace r47 {

class DrawPolygon : public Graphic {
public:
    // The ends of the axes, around the pivot.
    List<Vector2> vertexList;
    // One for each axis end; the graphic's own colour is the centre's.
    List<Color> colors;
    // The shape until values are set, such as the full axes of the chart's backdrop.
    List<float> startValue;

    // Values from 0 to 1, one for each axis; fewer are refused and the shape stays.
    void SetValue(const List<float>& listValue);
    const List<float>& abilityvalue() const { return abilityvalue_; }
    // Where the corner of an axis lies.
    Vector2 Corner(int i) const;

protected:
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    List<float> abilityvalue_;
};

}  // namespace r47
