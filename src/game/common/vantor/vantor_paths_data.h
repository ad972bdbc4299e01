// The hand-drawn roads of the war map, along which marching armies move: one polyline for each
// road, in world units of the map scene. A tool of the build writes them from the map's drawing, in
// the form that docs/maps.md gives; the game only reads them. The war map's marches and the
// scenario map's follow them.
#pragma once

#include <string>
#include <string_view>

#include "base/list.h"
#include "base/ref.h"
#include "engine/math/math.h"

namespace r47 {

struct VantorPath {
    // The id as decimal text, for the editor.
    std::string id_show;
    // What the war's link table and the scenario's road table name.
    int id = 0;
    // The points in drawing order, from the road's first end to its second.
    List<Vector3> pathForward;
    // The same points from the second end back to the first.
    List<Vector3> pathBack;
    // The drawn length in map units, the fraction dropped.
    int length = 0;

    // The points that a march walks: forward in drawing order, else back.
    const List<Vector3>& Points(bool forward) const { return forward ? pathForward : pathBack; }
};

class VantorPathsData {
public:
    List<Ref<VantorPath>> paths;

    // Reads the asset's text; throws a FormatError that names what is wrong.
    static Ref<VantorPathsData> Parse(std::string_view text);
    std::string ToText() const;

    // The asset "VantorPathsDatas", read on first use and kept for the run. A missing or unreadable
    // asset is logged and gives no roads, so that marches have no points but the map still opens.
    static const VantorPathsData& Roads();

    // The first road of the id, or null.
    Ref<VantorPath> GetPath(int id) const;
    // Writes every road's id into its `id_show`.
    void UpdateId();

    // The points of a march through the war's cities in order: the road of each link between two
    // neighbours, forward or back as the link says, the end of one road and the start of the next
    // both kept. A city named twice in a row adds nothing. A step that no link joins, or whose link
    // names no road, is logged and adds nothing.
    List<Vector3> MarchPoints(const List<int>& cityIds) const;
};

}  // namespace r47
