// The labels over the world map's objects, as the sample lord sees them while the map pans.
#include <map>

#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/canvas/placed_mesh.h"
#include "engine/render/camera.h"
#include "engine/scene/application.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_drag.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_item_ui.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "tests/support/client/client_test.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace {

// Counts the labels that a state comes to and leaves from one frame to the next.
struct Turns {
    void See(const WorldMapItemUI& label, bool state) {
        if (const auto was = last.find(&label); was != last.end() && was->second != state) {
            (state ? came : went) += 1;
        }
        last[&label] = state;
    }

    std::map<const WorldMapItemUI*, bool> last;
    int came = 0;
    int went = 0;
};

struct WorldMapLabels : ClientTest {
    WorldMapLabels() {
        EnterCity();
        EnterWorldMap();
        map = WorldMapControl::MapManager();
        layer = dynamic_cast<WorldMapDynamicUI*>(map->Grid().Labels());
    }

    // How far the labels' layer is drawn from where its labels stand, in world units.
    Vector3 DrawnOffset() const {
        const Handle<Canvas> canvas = layer->node()->GetComponent<Canvas>();
        const Handle<Canvas> root = canvas->RootCanvas();
        return Vector3(root->node()->LocalToWorld() *
                       Vector4(root->SnappedOffset(canvas->DrawOffset()), 0, 0));
    }

    // The farthest that a label is drawn from where its object is on the screen, in pixels.
    float MostStray() const {
        const Handle<Camera> ui = UICanvasRoot::Instance()->UICamera;
        const Vector3 offset = DrawnOffset();
        float most = 0;
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            const std::optional<Vector3> place = label->ScreenPlace();
            if (place) {
                const Vector3 drawn = ui->WorldToScreenPoint(label->node()->Position() + offset);
                most = std::max(most, glm::distance(Vector2(drawn), Vector2(*place)));
            }
        }
        return most;
    }

    // Where a label is drawn on the screen, or none while it is hidden.
    std::optional<Rect> DrawnBox(const Handle<WorldMapItemUI>& label) const {
        const Handle<CanvasGroup> group = label->node()->GetComponent<CanvasGroup>();
        if (!label->node()->ActiveInHierarchy() || (group && group->Alpha() == 0)) {
            return std::nullopt;
        }
        const Handle<Camera> ui = UICanvasRoot::Instance()->UICamera;
        const Vector3 offset = DrawnOffset();
        const Handle<Node> block = label->node()->Child(0);
        const Vector3 at = block->Position();
        const Vector2 shift(ui->WorldToScreenPoint(at + offset) - ui->WorldToScreenPoint(at));
        Rect drawn = Canvases::ScreenRect(block);
        drawn.x += shift.x;
        drawn.y += shift.y;
        return drawn;
    }

    // The first two of the labels that have one shape, which are as tall as each other: of two
    // that are not, the one higher on the screen may reach lower and be the front one.
    static std::pair<Handle<WorldMapItemUI>, Handle<WorldMapItemUI>> TwoOfOneShape(
        const List<Handle<WorldMapItemUI>>& labels) {
        for (int i = 0; i < labels.Count(); ++i) {
            for (int j = i + 1; j < labels.Count(); ++j) {
                if (labels[i]->shape == labels[j]->shape) {
                    return {labels[i], labels[j]};
                }
            }
        }
        return {};
    }

    void MoveCamera(Vector3 to) const {
        map->_camera->SetLocalPosition(to);
        map->_mapDrag->SetTarget(to, false);
        Pilot::Step();
    }

    // Moves the camera so that a place of the world stands at a point of the screen: how far the
    // place moves on the screen for a step of the camera along each axis gives the step to take.
    // Where no step can, as the camera moving leaves the place where it was, it fails.
    void BringOnScreen(Vector3 place, Vector2 want) const {
        const Handle<Camera> eye = map->_camera->GetComponent<Camera>();
        const auto onScreen = [&] { return Vector2(eye->WorldToScreenPoint(place)); };
        const Vector3 home = map->_camera->LocalPosition();
        const Vector2 at = onScreen();
        MoveCamera(home + Vector3(1, 0, 0));
        const Vector2 alongX = onScreen() - at;
        MoveCamera(home + Vector3(0, 1, 0));
        const Vector2 alongY = onScreen() - at;
        const Vector2 step = want - at;
        const float det = alongX.x * alongY.y - alongX.y * alongY.x;
        ASSERT_NE(det, 0);
        MoveCamera(home + Vector3((step.x * alongY.y - step.y * alongY.x) / det,
                                  (alongX.x * step.y - alongX.y * step.x) / det, 0));
    }

    Handle<WorldMapManager> map;
    WorldMapDynamicUI* layer = nullptr;
};

TEST_F(WorldMapLabels, FollowThePanningCameraByOneOffsetAndStayOnTheirObjects) {
    ASSERT_TRUE(map && map->_mapDrag && layer);
    ASSERT_GT(layer->ShownCount(), 5);
    EXPECT_LE(MostStray(), 0.5F);
    const Vector3 home = map->_camera->LocalPosition();
    const int placings = layer->Placings();
    for (int frame = 1; frame <= 6; ++frame) {
        MoveCamera(home + Vector3(0.07F * static_cast<float>(frame), 0.03F, 0));
        EXPECT_LE(MostStray(), 2.5F) << "frame " << frame;
    }
    // Moved by the offset alone.
    EXPECT_EQ(layer->Placings(), placings);
    EXPECT_NE(layer->node()->GetComponent<Canvas>()->DrawOffset(), Vector2(0));
    // Once the camera rests, each is where its object is.
    Pilot::Step();
    EXPECT_LE(MostStray(), 0.5F);
    // A zoom places them all anew.
    const int rested = layer->Placings();
    map->_camera->GetComponent<Camera>()->fieldOfView += 5;
    Pilot::Step();
    EXPECT_EQ(layer->Placings(), rested + 1);
    EXPECT_LE(MostStray(), 0.5F);
}

// Labels that would lie over each other show only the one in front, lowest on the screen; the one
// behind shows again once nothing covers its place.
TEST_F(WorldMapLabels, ShowOnlyTheFrontOfLabelsThatWouldOverlap) {
    ASSERT_TRUE(layer);
    const auto shown = [&] {
        List<std::pair<Handle<WorldMapItemUI>, Rect>> labels;
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            const Handle<CanvasGroup> group = label->node()->GetComponent<CanvasGroup>();
            if (!group || group->Alpha() > 0) {
                labels.Add({label, Canvases::ScreenRect(label->node()->Child(0))});
            }
        }
        return labels;
    };
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    ASSERT_GT(shown().Count(), 5);
    // Two labels put one over the other, the second a little higher on the screen.
    const auto [front, back] =
        TwoOfOneShape(shown().Select([](const auto& label) { return label.first; }));
    ASSERT_TRUE(front && back);
    back->node()->SetPosition(front->node()->Position() + Vector3(0.05F, 0.05F, 0));
    layer->Declutter();
    const auto after = shown();
    for (int i = 0; i < after.Count(); ++i) {
        for (int j = i + 1; j < after.Count(); ++j) {
            EXPECT_FALSE(overlaps(after[i].second, after[j].second))
                << after[i].first->data.name << " and " << after[j].first->data.name;
        }
    }
    EXPECT_TRUE(after.Exists([&](const auto& label) { return label.first == front; }));
    EXPECT_FALSE(after.Exists([&](const auto& label) { return label.first == back; }));
    layer->Place(*back);
    layer->Declutter();
    EXPECT_TRUE(shown().Exists([&](const auto& label) { return label.first == back; }));
}

// A label whose name grows over the one beside it, as when the server renames its object, hides
// that one at the next sorting out, though neither moved; it shows again once the name shrinks.
TEST_F(WorldMapLabels, ALabelThatGrowsOverItsNeighbourHidesIt) {
    ASSERT_TRUE(layer);
    const auto shows = [](const Handle<WorldMapItemUI>& label) {
        return label->node()->GetComponent<CanvasGroup>()->Alpha() > 0;
    };
    List<Handle<WorldMapItemUI>> labels;
    for (const Handle<WorldMapItemUI>& label :
         layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
        if (label->target && shows(label)) {
            labels.Add(label);
        }
    }
    ASSERT_GT(labels.Count(), 2);
    const auto [front, beside] = TwoOfOneShape(labels);
    ASSERT_TRUE(front && beside);
    // Beside it and a little higher on the screen, as near as it may stand without being covered.
    const float width = Canvases::ScreenRect(front->node()->Child(0)).width;
    const Vector3 from = front->node()->Position();
    const Handle<Camera> ui = UICanvasRoot::Instance()->UICamera;
    const float perPixel =
        glm::distance(ui->ScreenToWorldPoint({0, 0, 1}), ui->ScreenToWorldPoint({1, 0, 1}));
    beside->node()->SetPosition(from + Vector3((width + 4) * perPixel, 4 * perPixel, 0));
    layer->Declutter();
    ASSERT_TRUE(shows(front));
    ASSERT_TRUE(shows(beside));
    const std::string name = front->ui.name->Text();
    front->ui.name->SetText(name + " of the far northern marches");
    Pilot::Step();
    layer->Declutter();
    EXPECT_TRUE(shows(front));
    EXPECT_FALSE(shows(beside));
    front->ui.name->SetText(name);
    Pilot::Step();
    layer->Declutter();
    EXPECT_TRUE(shows(beside));
}

// A label that comes takes the hidden one that showed the same values, of those of its shape, so
// that its texts need no new layout; another of its shape where none did.
TEST_F(WorldMapLabels, AComingLabelTakesTheHiddenOneThatShowedItsValues) {
    ASSERT_TRUE(layer);
    Handle<WorldMapItemUI> first;
    Handle<WorldMapItemUI> second;
    for (const Handle<WorldMapItemUI>& label :
         layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
        if (!label->target) {
            continue;
        }
        if (!first) {
            first = label;
        } else if (label->shape == first->shape && !(label->data == first->data)) {
            second = label;
            break;
        }
    }
    ASSERT_TRUE(first && second);
    const Handle<WorldMapItem> firstItem = first->target;
    const Handle<WorldMapItem> secondItem = second->target;
    const std::string firstName = first->ui.name->Text();
    // The second is hidden last, so it would be the first taken by its shape alone.
    layer->Recycle(*first);
    layer->Recycle(*second);
    EXPECT_EQ(layer->Instantiation(*firstItem), Handle<Object>(first));
    EXPECT_EQ(first->ui.name->Text(), firstName);
    EXPECT_EQ(layer->Instantiation(*secondItem), Handle<Object>(second));
    EXPECT_EQ(first->target, firstItem);
    EXPECT_EQ(second->target, secondItem);
}

// A label that comes where no hidden one has its shape is made anew, rather than taken from a
// hidden one of another shape, whose parts it would show or hide: the labels' canvas would list all
// its labels' graphics anew each time.
TEST_F(WorldMapLabels, AComingLabelOfAShapeThatNoHiddenOneHasIsMadeAnew) {
    ASSERT_TRUE(layer);
    const List<Handle<WorldMapItemUI>> labels =
        layer->node()->GetComponentsInChildren<WorldMapItemUI>(Search::All);
    Handle<WorldMapItemUI> first;
    Handle<WorldMapItemUI> other;
    for (const Handle<WorldMapItemUI>& label : labels) {
        const bool hiddenAlike = labels.Exists([&](const Handle<WorldMapItemUI>& hidden) {
            return !hidden->target && hidden->shape == label->shape;
        });
        if (label->target && !hiddenAlike && !first) {
            first = label;
        }
    }
    ASSERT_TRUE(first);
    for (const Handle<WorldMapItemUI>& label : labels) {
        if (label->target && label->shape != first->shape) {
            other = label;
            break;
        }
    }
    ASSERT_TRUE(other);
    layer->Recycle(*other);
    const Handle<Object> made = layer->Instantiation(*first->target);
    EXPECT_NE(made, Handle<Object>(other));
    EXPECT_FALSE(other->target);
    auto* label = dynamic_cast<WorldMapItemUI*>(made.Get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->shape, first->shape);
    layer->Recycle(*label);
}

// No label shows under a part of the heads-up display, at rest or while the map pans: one that a
// bar, a button, the position's pill or the small map would cover hides until it comes clear.
TEST_F(WorldMapLabels, NoneShowsUnderTheHeadsUpDisplay) {
    ASSERT_TRUE(map && map->_mapDrag && layer);
    const Handle<WindowBase> city = UIManager::Instance().FindWindow("MainCityWindow");
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("WorldMapUIWindow");
    ASSERT_TRUE(city && hud);
    // Covers: reaches more than the pixel of a touch into the other along both axes.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x) > 1 &&
               std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y) > 1;
    };
    List<std::pair<std::string, Rect>> parts;
    const auto add = [&](const Handle<Node>& part) {
        if (part && part->ActiveInHierarchy()) {
            parts.Add({part->Path(), Canvases::ScreenRect(part)});
        }
    };
    for (const char* name :
         {"TopUpdate", "lord", "vip", "quickMailIcon", "chatPreview", "questPanel"}) {
        add(city->node()->FindDescendant(name));
    }
    for (const char* row : {"DownUpdate", "events"}) {
        for (const Ref<Node>& button : city->node()->FindDescendant(row)->Children()) {
            add(button);
            for (const Handle<Label>& caption : button->GetComponentsInChildren<Label>()) {
                add(caption->node());
            }
        }
    }
    for (const char* name : {"coordinates", "navigation", "backCity"}) {
        add(hud->node()->FindDescendant(name));
    }
    ASSERT_GT(parts.Count(), 15);
    const auto check = [&](const std::string& when) {
        int hidden = 0;
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            hidden += label->underHud ? 1 : 0;
            if (const std::optional<Rect> drawn = DrawnBox(label)) {
                for (const auto& [name, part] : parts) {
                    EXPECT_FALSE(overlaps(*drawn, part)) << when << ": a label under " << name;
                }
            }
        }
        return hidden;
    };
    // The sample's view has labels under the small map, the right column and the bottom bar.
    EXPECT_GT(check("at rest"), 0);
    const Vector3 home = map->_camera->LocalPosition();
    for (int frame = 1; frame <= 8; ++frame) {
        MoveCamera(home + Vector3(0.3F * static_cast<float>(frame), 0.1F, 0));
        check(Format("frame {0}", frame));
    }
    Pilot::Step();
    check("after the pan");
}

// While the map pans, a label hides exactly while a part of the heads-up display meets it where it
// is drawn: here a part in the middle of the screen that the labels cross, coming under it and
// clear of it again, one way and back.
TEST_F(WorldMapLabels, HideExactlyWhileAPartMeetsThemAsTheMapPans) {
    ASSERT_TRUE(map && map->_mapDrag && layer);
    const Handle<Canvas> canvas = layer->node()->GetComponent<Canvas>();
    const Handle<Canvas> root = canvas->RootCanvas();
    const Handle<Node> part = Node::Create("part", root->node());
    part->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    part->SetAnchoredPosition({0, 0});
    part->SetSize({240, 160});
    layer->SetHud({part, [part](List<Handle<Node>>& parts) { parts.Add(part); }});
    Pilot::Step();
    const Rect where =
        BoxAround(part->LocalRect(), root->node()->WorldToLocal() * part->LocalToWorld());
    const auto meets = [&](const WorldMapItemUI& label) {
        const Vector2 offset = canvas->DrawOffset();
        const Rect& box = label.box;
        const float x = box.x + offset.x;
        const float y = box.y + offset.y;
        return box.width > 0 &&
               std::min(x + box.width, where.x + where.width) - std::max(x, where.x) > 1 &&
               std::min(y + box.height, where.y + where.height) - std::max(y, where.y) > 1;
    };
    Turns under;
    const Vector3 home = map->_camera->LocalPosition();
    // Along the row and back, so that the labels meet the part from either side.
    for (int frame = 1; frame <= 120; ++frame) {
        // Now and then a zoom, which places every label anew.
        if (frame % 10 == 0) {
            map->_camera->GetComponent<Camera>()->fieldOfView += frame <= 60 ? 2 : -2;
        }
        const float along = static_cast<float>(frame <= 60 ? frame : 120 - frame);
        MoveCamera(home + Vector3(0.12F * along, 0.04F, 0));
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            if (!label->target) {
                continue;
            }
            EXPECT_EQ(label->underHud, meets(*label))
                << "frame " << frame << ": " << label->data.name;
            under.See(*label, label->underHud);
        }
    }
    EXPECT_GT(under.came, 0);
    EXPECT_GT(under.went, 0);
}

// A label that touches a part of the heads-up display, reaching into it by no more than the pixel
// of their edges, shows, as a contested city's name with its defence bar beside the range to home;
// one that reaches further, by a pixel and a half or by two, is covered and hides. Along either
// axis, a part beside the label or below it.
TEST_F(WorldMapLabels, ALabelThatTouchesAPartShowsAndOneThatAPartCoversHides) {
    ASSERT_TRUE(map && layer);
    const Handle<Canvas> canvas = layer->node()->GetComponent<Canvas>();
    const Handle<Canvas> root = canvas->RootCanvas();
    Handle<WorldMapItemUI> label;
    for (const Handle<WorldMapItemUI>& one :
         layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
        if (one->target && one->box.width > 0 && !one->underHud && !one->offScreen) {
            label = one;
            break;
        }
    }
    ASSERT_TRUE(label);
    const Handle<Node> part = Node::Create("part", root->node());
    part->SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
    const auto place = [&](const Rect& at) {
        part->SetSize({at.width, at.height});
        part->SetAnchoredPosition({0, 0});
        const Rect there =
            BoxAround(part->LocalRect(), root->node()->WorldToLocal() * part->LocalToWorld());
        part->SetAnchoredPosition({at.x - there.x, at.y - there.y});
    };
    layer->SetHud({part, [part](List<Handle<Node>>& parts) { parts.Add(part); }});
    const Vector2 offset = canvas->DrawOffset();
    const Rect box = label->box;
    const float x = box.x + offset.x;
    const float y = box.y + offset.y;
    struct Case {
        char axis;
        float depth;
        bool hidden;
    };
    for (const Case& one :
         {Case{'x', 0, false}, Case{'x', 1, false}, Case{'x', 1.5F, true}, Case{'x', 2, true},
          Case{'y', 1, false}, Case{'y', 2, true}, Case{'y', 0.5F, false}}) {
        // Beside its right edge, reaching past its top and bottom; or under its bottom edge,
        // reaching past its sides.
        place(one.axis == 'x' ? Rect{x + box.width - one.depth, y - 10, 60, box.height + 20}
                              : Rect{x - 10, y - 40 + one.depth, box.width + 20, 40});
        Pilot::Step();
        EXPECT_EQ(canvas->DrawOffset(), offset);
        EXPECT_EQ(label->underHud, one.hidden) << one.axis << " by " << one.depth;
        EXPECT_EQ(label->node()->GetComponent<CanvasGroup>()->Alpha() == 0,
                  one.hidden || label->behindLabel)
            << one.axis << " by " << one.depth;
    }
}

// A label drawn wholly beyond the screen is hidden, so that its canvas draws nothing of it, and
// shows again as the pan brings it back; one that reaches onto the screen is never hidden for it.
TEST_F(WorldMapLabels, HideWhileWhollyBeyondTheScreenAndShowAgainAsThePanBringsThemBack) {
    ASSERT_TRUE(map && map->_mapDrag && layer);
    const Handle<Canvas> canvas = layer->node()->GetComponent<Canvas>();
    const Rect screen = canvas->RootCanvas()->node()->LocalRect();
    // Beyond this, no outline or glyph of a label reaches the screen.
    constexpr float Far = 64;
    Turns hidden;
    int beyond = 0;
    const Vector3 home = map->_camera->LocalPosition();
    for (int frame = 1; frame <= 80; ++frame) {
        const float along = static_cast<float>(frame < 40 ? frame : 80 - frame);
        MoveCamera(home + Vector3(0.25F * along, 0.1F * along, 0));
        const Vector2 offset = canvas->DrawOffset();
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            if (!label->target || !(label->box.width > 0)) {
                continue;
            }
            const Rect box{label->box.x + offset.x, label->box.y + offset.y, label->box.width,
                           label->box.height};
            const float gap = std::max(
                std::max(screen.x - (box.x + box.width), box.x - (screen.x + screen.width)),
                std::max(screen.y - (box.y + box.height), box.y - (screen.y + screen.height)));
            if (gap < 0) {
                EXPECT_FALSE(label->offScreen) << "frame " << frame << ": " << label->data.name;
            } else if (gap > Far) {
                ++beyond;
                EXPECT_TRUE(label->offScreen) << "frame " << frame << ": " << label->data.name;
                EXPECT_EQ(label->group->Alpha(), 0) << "frame " << frame;
            }
            hidden.See(*label, label->offScreen);
        }
    }
    EXPECT_GT(beyond, 0);
    EXPECT_GT(hidden.came, 0);
    EXPECT_GT(hidden.went, 0);
}

// The labels of the cells around a chosen cell do not show through its menu: one that its plate
// or its buttons would cover hides while the menu is shown, and shows again once it goes.
TEST_F(WorldMapLabels, NoneShowsThroughTheMenuOfAChosenCell) {
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const auto labels = [&] { return layer->node()->GetComponentsInChildren<WorldMapItemUI>(); };
    // The ruins beside the lord's city, with a quarry's label just under them.
    Pilot::Drag("@0.6,0.6", "@0.45,0.22");
    Pilot::Wait(2);
    const int hiddenBefore = labels().Count([](const auto& label) { return label->underHud; });
    Pilot::Tap("@0.402,0.454");
    Pilot::Step(2);
    const Rect buttons = Canvases::ScreenRect(Pilot::Expect("SelectMenu/menuBg"));
    const Rect head = Canvases::ScreenRect(Pilot::Expect("SelectMenu/head"));
    int hidden = 0;
    for (const Handle<WorldMapItemUI>& label : labels()) {
        hidden += label->underHud ? 1 : 0;
        if (const std::optional<Rect> drawn = DrawnBox(label)) {
            EXPECT_FALSE(overlaps(*drawn, buttons) || overlaps(*drawn, head))
                << label->node()->name << " " << drawn->x << "," << drawn->y << " " << buttons.x
                << "," << buttons.y << " " << head.x << "," << head.y << " " << label->underHud;
        }
    }
    EXPECT_GT(hidden, hiddenBefore);
    WorldMapControl::Instance().Menu()->OnClick_CancelSelect();
    Pilot::Step(2);
    EXPECT_EQ(labels().Count([](const auto& label) { return label->underHud; }), hiddenBefore);
}

// The menu of a cell chosen under the top bar moves down, clear of the bar, where the bar would
// hide the cell's position and its buttons.
TEST_F(WorldMapLabels, TheMenuOfACellUnderTheTopBarStandsClearOfIt) {
    Pilot::Tap("@0.35,0.86");
    Pilot::Step(2);
    const Handle<Node> head = Pilot::Expect("SelectMenu/head");
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("MainCityWindow");
    ASSERT_TRUE(hud);
    const Rect bar = Canvases::ScreenRect(hud->node()->FindDescendant("TopUpdate"));
    const Rect box = Canvases::ScreenRect(head);
    EXPECT_LE(box.y + box.height, bar.y + 0.5F);
}

// The menu of a cell chosen just under the map's own coordinates, below the top bar, moves down
// clear of them too, where the coordinates of the view showed through the cell's own.
TEST_F(WorldMapLabels, TheMenuOfACellUnderTheMapsCoordinatesStandsClearOfThem) {
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("WorldMapUIWindow");
    ASSERT_TRUE(hud);
    const Rect pill = Canvases::ScreenRect(hud->node()->FindDescendant("coordinates"));
    Pilot::Tap("@0.5,0.8");
    Pilot::Step(2);
    const Rect box = Canvases::ScreenRect(Pilot::Expect("SelectMenu/head"));
    EXPECT_LT(box.x, pill.x + pill.width);
    EXPECT_GT(box.x + box.width, pill.x);
    EXPECT_LE(box.y + box.height, pill.y + 0.5F);
}

// The menu of a cell beside the column of buttons down the right edge moves left, clear of each
// button, where they would hide its position and its buttons; the column's empty cells below do
// not move it.
TEST_F(WorldMapLabels, TheMenuOfACellBesideTheRightColumnStandsClearOfItsButtons) {
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("MainCityWindow");
    ASSERT_TRUE(hud);
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    const auto buttonsUnder = [&](const Rect& box) {
        int count = 0;
        for (const Ref<Node>& button : hud->node()->FindDescendant("events")->Children()) {
            count += button->ActiveSelf() && overlaps(box, Canvases::ScreenRect(button)) ? 1 : 0;
        }
        return count;
    };
    // A gathering spot, an object of the map with a label and a menu of its own, near the middle,
    // brought to the right beside the column and chosen there. Its place in the world stays as
    // the map's cells are dealt anew around the window.
    const Vector2 screen = Screen::Size();
    std::optional<Vector3> cell;
    for (const Handle<WorldMapItemUI>& label :
         layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
        const std::optional<Vector3> place = label->ScreenPlace();
        if (!cell && label->target && label->dyData && label->dyData->sceneType == 13 && place &&
            std::abs(place->x / screen.x - 0.5F) < 0.3F &&
            std::abs(place->y / screen.y - 0.5F) < 0.3F) {
            cell = map->node()->Position() + label->target->LocalPosition();
        }
    }
    ASSERT_TRUE(cell);
    ASSERT_NO_FATAL_FAILURE(BringOnScreen(*cell, Vector2(0.84F * screen.x, 0.37F * screen.y)));
    Pilot::Wait(1);
    const Handle<Camera> eye = map->_camera->GetComponent<Camera>();
    const Vector2 there(eye->WorldToScreenPoint(*cell));
    Pilot::Tap(Format("@{0},{1}", there.x / screen.x, there.y / screen.y));
    Pilot::Step(2);
    const Rect head = Canvases::ScreenRect(Pilot::Expect("SelectMenu/head"));
    const Rect buttons = Canvases::ScreenRect(Pilot::Expect("SelectMenu/menuBg"));
    EXPECT_EQ(buttonsUnder(head), 0);
    EXPECT_EQ(buttonsUnder(buttons), 0);
    // It moved no farther than the column asks: it stands just left of the buttons.
    float column = Screen::Size().x;
    for (const Ref<Node>& button : hud->node()->FindDescendant("events")->Children()) {
        if (button->ActiveSelf()) {
            column = std::min(column, Canvases::ScreenRect(button).x);
        }
    }
    EXPECT_GT(std::max(head.x + head.width, buttons.x + buttons.width), column - 40);
}

// The menu of a cell that the map brings just above the chat box and the quest line on it moves
// up, clear of both, where they would hide the buttons under the cell.
TEST_F(WorldMapLabels, TheMenuOfACellAboveTheChatBoxStandsClearOfIt) {
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("MainCityWindow");
    ASSERT_TRUE(hud);
    const Rect chat = Canvases::ScreenRect(hud->node()->FindDescendant("chatPreview"));
    float top = chat.y + chat.height;
    if (const Handle<Node> quest = hud->node()->FindDescendant("questPanel");
        quest && quest->ActiveInHierarchy()) {
        const Rect line = Canvases::ScreenRect(quest);
        top = std::max(top, line.y + line.height);
    }
    // The ruins beside the lord's city, found where they stand, brought down over the chat and
    // chosen there.
    Pilot::Tap("@0.5,0.82");
    Pilot::Step(2);
    Pilot::Expect("SelectMenu/menuBg");
    const Handle<WorldMapItem> ruins = WorldMapControl::Instance().OldSelectItem();
    ASSERT_TRUE(ruins);
    const Vector3 place = map->node()->Position() + ruins->LocalPosition();
    ASSERT_NO_FATAL_FAILURE(BringOnScreen(place, Vector2(chat.x + chat.width / 2, top + 30)));
    Pilot::Wait(1);
    const Handle<Camera> eye = map->_camera->GetComponent<Camera>();
    const Vector2 there(eye->WorldToScreenPoint(place));
    const Vector2 screen = Screen::Size();
    Pilot::Tap(Format("@{0},{1}", there.x / screen.x, there.y / screen.y));
    Pilot::Step(2);
    const Rect head = Canvases::ScreenRect(Pilot::Expect("SelectMenu/head"));
    const Rect buttons = Canvases::ScreenRect(Pilot::Expect("SelectMenu/menuBg"));
    EXPECT_GE(std::min(head.y, buttons.y), top - 0.5F);
}

// The buttons that unfold beside the fold button stand clear of the quest line and the chat box
// under them, their names too, where the quest line hid the names' lower half.
TEST_F(WorldMapLabels, TheUnfoldedButtonsStandClearOfTheQuestLineAndTheChat) {
    const Handle<WindowBase> city = UIManager::Instance().FindWindow("MainCityWindow");
    const Handle<WindowBase> hud = UIManager::Instance().FindWindow("WorldMapUIWindow");
    ASSERT_TRUE(city && hud);
    Pilot::Tap("WorldMapUIWindow/foldBtn");
    Pilot::Expect("WorldMapUIWindow/searchBtn");
    List<Rect> under;
    for (const char* name : {"chatPreview", "questPanel"}) {
        const Handle<Node> part = city->node()->FindDescendant(name);
        ASSERT_TRUE(part && part->ActiveInHierarchy()) << name;
        under.Add(Canvases::ScreenRect(part));
    }
    int buttons = 0;
    for (const Ref<Node>& button : hud->node()->FindDescendant("buttons")->Children()) {
        ++buttons;
        for (const Handle<Label>& label : button->GetComponentsInChildren<Label>()) {
            const Rect drawn = Canvases::ScreenRect(label->node());
            for (const Rect& part : under) {
                EXPECT_FALSE(drawn.x < part.x + part.width && part.x < drawn.x + drawn.width &&
                             drawn.y < part.y + part.height && part.y < drawn.y + drawn.height)
                    << button->name << " \"" << label->Text() << "\"";
            }
        }
    }
    EXPECT_EQ(buttons, 5);
}

}  // namespace
}  // namespace r47
