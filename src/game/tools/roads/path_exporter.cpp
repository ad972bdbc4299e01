/*
 * Draws the roads under "Roads" from their waypoint lists, and on export turns the same lists into
 * the war's road data. Start takes the shipped roads, hides the two templates and draws once,
 * while LateUpdate refits the camera each frame. OnExport lets Export measure the roads and
 * replace the path list, then updates the ids, writes the file and shows the table; an error on
 * the way ends as a status text. The city markers share one chosen handle in the application's
 * state and compare themselves with it every frame.
 */
#include "game/tools/roads/path_exporter.h"

#include "app/language_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/host/files.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/application.h"
#include "game/tools/editor_output.h"
#include "game/tools/sandbox/hit_test_util.h"
#include "texts/tools.h"

namespace r47 {

R47_COMPONENT(WaypointPath, Component, Optional(wps));
R47_COMPONENT(CityExporterItem, Component, Fields(ring, selectedRing));
R47_COMPONENT(PathExporter, Component,
              Fields(sectionTemplate, pointTemplate, table, status, mapCamera, map, bar, panel),
              Methods(OnExport));

// Starts at the second waypoint, so an empty path or a single point measures 0. Height counts too:
// (0,0,0), (3,4,0), (3,4,6) gives 5 + 6 = 11.
float WaypointPath::Length() const {
    float length = 0;
    for (int i = 1; i < wps.Count(); ++i) {
        length += glm::distance(wps[i - 1], wps[i]);
    }
    return length;
}

// Cities.

namespace {

struct SelectedCity {
    Handle<CityExporterItem> item;
};

}  // namespace

// One handle serves the whole drawing, so choosing a city unchooses the former one without either
// marker knowing the other.
Handle<CityExporterItem>& CityExporterItem::Selected() { return AppState<SelectedCity>().item; }

void CityExporterItem::Start() {
    ring->SetLocalScale(RingRadius);
    selectedRing->SetLocalScale(SelectedRingRadius);
    // Settles the green ring at once, whatever state the scene gave it.
    Update();
}

void CityExporterItem::Update() {
    const bool chosen = Selected().Get() == this;
    if (selectedRing->ActiveSelf() != chosen) {
        selectedRing->SetActive(chosen);
    }
}

void CityExporterItem::OnPointerClick(const PointerEvent&) { Selected() = Handle(this); }

// The export.

std::filesystem::path PathExporter::OutputPath() {
    return EditorOutput::Under("r47_client/Assets/StaticAssets/Vantor/VantorPathsDatas.json");
}

void PathExporter::Start() {
    vantorPaths = New<VantorPathsData>();
    // Export later assigns a whole new list to this object, so the exporter works on an object of
    // its own.
    vantorPaths->paths = VantorPathsData::Roads().paths;
    sectionTemplate->SetActive(false);
    pointTemplate->SetActive(false);
    Draw();
}

void PathExporter::LateUpdate() {
    const Vector2 screen(Screen::Size());
    // The free part of the screen runs from its origin to the panel's x and the bar's y.
    const Vector2 free{Canvases::ScreenRect(panel).x, Canvases::ScreenRect(bar).y};
    const Vector3 scale = map->node()->LossyScale();
    const Vector2 size = map->LocalBounds().Size() * Vector2(scale.x, scale.y);
    // Without a free area or a map size the divisions below have no meaning, so the camera stays
    // as it was.
    if (free.x <= 0 || free.y <= 0 || size.x <= 0) {
        return;
    }
    // A little room about the map, and the view's height in world units that fits it.
    const float half = 1.04F * std::max(size.y / free.y, size.x / free.x) * screen.y / 2;
    // World units to a pixel. A map of 2000 x 1000 in a free 1600 x 900 of a 1920 x 1080 screen
    // needs the larger ratio, 1.25, so half is 1.04 * 1.25 * 540 = 702 and a pixel is 1.3 units.
    const float perPixel = 2 * half / screen.y;
    const Vector3 centre = map->node()->Position();
    mapCamera->orthographicSize = half;
    // The camera looks at the screen's middle, so it moves off the map's centre by half of what
    // the bar and panel cover. In the same example that is 160 * 1.3 = 208 units in x and 117 in
    // y.
    mapCamera->node()->SetPosition({centre.x - (free.x - screen.x) / 2 * perPixel,
                                    centre.y - (free.y - screen.y) / 2 * perPixel,
                                    mapCamera->node()->Position().z});
}

void PathExporter::Draw() {
    const Handle<Node> roads = node()->Root()->FindDescendant("Roads");
    if (!roads) {
        return;
    }
    for (const Ref<Node>& road : roads->Children()) {
        const Handle<WaypointPath> path = Handle<Node>(road)->GetComponent<WaypointPath>();
        if (!path) {
            continue;
        }
        const List<Vector3>& points = path->wps;
        for (int i = 0; i < points.Count(); ++i) {
            // The copies hang under the road and not under "Roads", so Export neither meets them
            // as roads nor counts them.
            const Handle<Node> point = Instantiate(pointTemplate, Handle<Node>(road));
            point->SetPosition(points[i]);
            point->SetActive(true);
            // The first waypoint has no section leading to it; n points give n - 1 sections.
            if (i == 0) {
                continue;
            }
            const Vector3 along = points[i] - points[i - 1];
            const Handle<Node> section = Instantiate(sectionTemplate, Handle<Node>(road));
            // Fits a template one unit long about its middle: from (0,0) to (30,40) it sits at
            // (15,20), 50 long, turned by about 53 degrees. The scale and angle are local, so they
            // hold under a road that is itself unscaled and unturned.
            section->SetPosition((points[i - 1] + points[i]) / 2.0F);
            section->SetLocalScale({glm::length(Vector2(along)), 1, 1});
            section->SetLocalEulerAngles(
                {0, 0, std::atan2(along.y, along.x) * HitTestUtil::Rad2Deg});
            section->SetActive(true);
        }
    }
}

std::string PathExporter::Export() {
    const Handle<Node> roads = node()->Root()->FindDescendant("Roads");
    if (!roads) {
        throw Error("The scene has no \"Roads\"");
    }
    Log::Info(roads->name);
    std::string rows;
    List<Ref<VantorPath>> paths;
    for (const Ref<Node>& child : roads->Children()) {
        const Handle<WaypointPath> waypoints = Handle<Node>(child)->GetComponent<WaypointPath>();
        // Draw passes over such a child, but here it stops the export, so the written data cannot
        // silently lack a road.
        if (!waypoints) {
            throw Error(Format("The road {0} has no waypoint path", child->name));
        }
        const std::optional<int> id = TryParseInt(child->name);
        if (!id) {
            throw FormatError(Format("The road {0} is named by no id", child->name));
        }
        const Ref<VantorPath> path = New<VantorPath>();
        path->id = *id;
        // The fraction is cut, not rounded: 11.9 becomes 11, in the data and in the table alike.
        path->length = static_cast<int>(waypoints->Length());
        path->pathForward = waypoints->wps;
        path->pathBack = waypoints->wps;
        // The way back is the same points from the other end, so one length serves both
        // directions.
        path->pathBack.Reverse();
        paths.Add(path);
        rows += Format("{0},{1}\n", child->name, path->length);
    }
    // Assigned only after the loop, because a throw at a later road would otherwise leave a
    // partial list.
    vantorPaths->paths = std::move(paths);
    // Equals the number of paths, since each child has either added one or thrown.
    const int count = roads->Children().Count();
    Log::Info("id,长度\n{0}结束,一共{1}\n", rows, count);
    return Localized(Texts::RoadsLengthsHead) + "\n" + rows +
           Localized(Texts::RoadsLengthsEnd, count) + "\n";
}

void PathExporter::OnExport() {
    try {
        const std::string text = Export();
        // Comes before ToText, so the file's text is made from the data as UpdateId leaves it.
        vantorPaths->UpdateId();
        Files::Write(OutputPath(), vantorPaths->ToText());
        // Reached only once the write has returned; after an error the table keeps its former
        // text.
        table->SetText(text);
        status->SetText(Localized(Texts::RoadExporterWritten, vantorPaths->paths.Count(),
                                  OutputPath().string()));
    } catch (const std::exception& error) {
        Log::Warning(Format("The roads were not exported: {0}", error.what()));
        status->SetText(Localized(Texts::RoadExporterNoWrite, error.what()));
    }
}

}  // namespace r47
