// The road exporter, the scene "PathExporter": the three-camp war's map with its roads drawn as
// waypoint paths under "Roads", one child for each road, named by its id, and the war's cities
// as markers with their rings. Its export measures every road and fills the road data that the
// war map and the scenario map walk, then writes that file under the editors' output folder.
#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"
#include "game/common/vantor/vantor_paths_data.h"

namespace r47 {

class Camera;
class Label;
class SpriteRenderer;

// A path through waypoints in world units, walked in straight sections.
class WaypointPath : public Component {
public:
    List<Vector3> wps;

    // The sum of the sections between the waypoints.
    float Length() const;
};

// A city of the road drawing: a yellow ring of radius 30 about it, and while it is the chosen
// one a green ring of radius 100, both in its parent's units. A tap chooses it.
class CityExporterItem : public Component, public IPointerClickHandler {
public:
    Handle<Node> ring;
    Handle<Node> selectedRing;

    static constexpr float RingRadius = 30;
    static constexpr float SelectedRingRadius = 100;

    // The chosen city of the drawing, or none.
    static Handle<CityExporterItem>& Selected();

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Start() override;
    void Update() override;
};

class PathExporter : public Component {
public:
    // The roads as the last export left them; at first the shipped ones.
    Ref<VantorPathsData> vantorPaths;
    // The drawing of a road's sections and of its waypoints.
    Handle<Node> sectionTemplate;
    Handle<Node> pointTemplate;
    Handle<Label> table;
    Handle<Label> status;
    // The map is framed whole in what the bar and the panel leave of the screen.
    Handle<Camera> mapCamera;
    Handle<SpriteRenderer> map;
    Handle<Node> bar;
    Handle<Node> panel;

    // Measures the roads under "Roads", in child order, into `vantorPaths`, and answers the table
    // of their lengths in the session's language; the log has them with the head and end that the
    // content team reads. A road that cannot be read throws and leaves the roads as they were.
    std::string Export();
    // The export of the button: the roads written, with their ids shown, to their file under the
    // editors' output folder, and the table shown; or what went wrong.
    void OnExport();

    static std::filesystem::path OutputPath();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Draw();
};

}  // namespace r47
