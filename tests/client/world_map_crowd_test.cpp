// The world map as a busy server fills it: a monster or a resource spot on every free cell in view.
#include <map>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/scene/node.h"
#include "game/common/world/map/world_map_cells.h"
#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map/world_map_item_ui.h"
#include "game/common/world/map/world_map_manager.h"
#include "game/common/world/map/world_map_sprite_layer.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "tests/support/client/client_test.h"

namespace r47 {
namespace {

// Monsters of the four kinds and every kind of spot, in turn.
Ref<wire::SC_ViewMoveOne> Occupant(int x, int y, int turn) {
    auto object = New<wire::SC_ViewMoveOne>();
    object->x = x;
    object->y = y;
    object->level = 1 + turn % 3;
    if (turn % 2 == 0) {
        const int kind = turn / 2 % 4;
        object->sceneType = 12;
        object->modelId = 100 * (kind + 1) + object->level;
        object->sceneTypeSub = 12001 + kind;
        object->id = 900000 + x * 1000 + y;
        object->monster = Share(wire::ViewMonster{.currHp = 900, .maxHp = 1000});
    } else {
        const int kind = turn / 2 % 5;
        object->sceneType = 13;
        object->modelId = kind + 1;
        object->sceneTypeSub = 13001 + kind;
        object->id = 1900000 + x * 1000 + y;
        object->gather = Share(wire::ViewGather{.resSurplus = 20000});
    }
    return object;
}

struct CrowdedWorldMap : ClientTest {
    CrowdedWorldMap() {
        EnterCity();
        EnterWorldMap();
        map = WorldMapControl::MapManager();
    }

    // Puts an object on each free cell of the window; how many.
    int Fill() const {
        int turn = 0;
        for (const Ref<WorldMapItem>& item : List(map->Grid().ShownItems())) {
            const WorldMapIndex at = item->GridIndex();
            if (item->data && !item->data->dynamicData &&
                map->Cells()->LogicState(at.x, at.y) == CellState::Free) {
                map->RefreshView(Occupant(at.x - WorldMapTool::mapConfine(),
                                          at.y - WorldMapTool::mapConfine(), turn++));
            }
        }
        return turn;
    }

    // Where the map's points fall on the screen now.
    Matrix4 ToScreen() const {
        const Camera& camera = *map->_camera->GetComponent<Camera>();
        return camera.ProjectionMatrix() * camera.ViewMatrix() * map->node()->LocalToWorld();
    }

    Handle<WorldMapManager> map;
};

// The monsters, the spots and the land around them lie on one page, so that drawing them from the
// far rows to the near ones does not change pages at each object.
TEST_F(CrowdedWorldMap, DrawsItsObjectsAndTheLandAroundThemInFewRuns) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    Rendering::Measure();
    const int quads = layer->QuadCount();
    const int placed = Fill();
    ASSERT_GT(placed, 200);
    Pilot::Step(2);
    Rendering::Measure();
    EXPECT_GE(layer->QuadCount(), quads + placed);
    EXPECT_LE(layer->BatchCount(), 16);
}

// Each corner's place, picture and tint.
using Corners = std::array<float, 36>;

struct DrawnQuad {
    const Texture* texture = nullptr;
    Corners corners{};
    Rect box;
};

// The quads of a picture in the order drawn, with their boxes on the screen now.
std::vector<DrawnQuad> QuadsOf(const WorldMapSpriteLayer& layer, const Matrix4& toScreen) {
    std::vector<DrawnQuad> quads;
    for (const WorldMapSpriteLayer::DrawnRun& run : layer.Drawn()) {
        for (std::size_t first = 0; first + 4 <= run.vertices.size(); first += 4) {
            DrawnQuad quad{.texture = run.texture};
            Vector2 low(1e30F);
            Vector2 high(-1e30F);
            for (std::size_t corner = 0; corner < 4; ++corner) {
                const Vertex& vertex = run.vertices[first + corner];
                const Vector3 at = vertex.position;
                const Color tint = vertex.color.ToColor();
                const std::array<float, 9> values{at.x,   at.y,   at.z,   vertex.uv.x, vertex.uv.y,
                                                  tint.r, tint.g, tint.b, tint.a};
                std::copy(values.begin(), values.end(), quad.corners.begin() + corner * 9);
                const Vector4 clip = toScreen * Vector4(at, 1);
                low = glm::min(low, Vector2(clip) / clip.w);
                high = glm::max(high, Vector2(clip) / clip.w);
            }
            quad.box = {low.x, low.y, high.x - low.x, high.y - low.y};
            quads.push_back(quad);
        }
    }
    return quads;
}

bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

// The kept quads draw what quads made anew for the same picture draw: the same quads of the same
// textures, and of those that overlap on the screen, the same one over the other. A second layer
// on the map makes its quads anew for each picture.
void ExpectDrawsAsMadeAnew(const WorldMapSpriteLayer& layer, WorldMapSpriteLayer& anew,
                           const Matrix4& toScreen, const std::string& step) {
    anew.Forget();
    Rendering::Measure();
    const std::vector<DrawnQuad> kept = QuadsOf(layer, toScreen);
    const std::vector<DrawnQuad> fresh = QuadsOf(anew, toScreen);
    ASSERT_EQ(kept.size(), fresh.size()) << step;
    // Where each fresh quad lies among the kept ones.
    std::map<std::pair<const Texture*, Corners>, std::vector<std::size_t>> places;
    for (std::size_t at = kept.size(); at-- > 0;) {
        places[{kept[at].texture, kept[at].corners}].push_back(at);
    }
    std::vector<std::size_t> keptAt;
    for (const DrawnQuad& quad : fresh) {
        std::vector<std::size_t>& found = places[{quad.texture, quad.corners}];
        ASSERT_FALSE(found.empty()) << step << ": a quad made anew is not kept";
        keptAt.push_back(found.back());
        found.pop_back();
    }
    for (std::size_t later = 0; later < fresh.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (keptAt[earlier] > keptAt[later] && Overlap(fresh[earlier].box, fresh[later].box)) {
                FAIL() << step << ": quad " << later << " is kept under quad " << earlier;
            }
        }
    }
}

// The map keeps its cells' quads from one picture to the next while the camera pans, the
// monsters play their frames and a sprite changes without the grid being told: each picture
// draws what one made anew would.
TEST_F(CrowdedWorldMap, KeepsItsQuadsOnlyWhileTheyDrawWhatNewOnesWould) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    const Handle<WorldMapSpriteLayer> anew = map->node()->AddComponent<WorldMapSpriteLayer>();
    ASSERT_GT(Fill(), 200);
    Pilot::Step(2);
    Rendering::Measure();
    const int builds = layer->Builds();
    const int groupings = layer->Groupings();
    const Vector3 home = map->_camera->LocalPosition();
    for (int frame = 1; frame <= 24; ++frame) {
        // Across the view and along it, a little each frame.
        map->_camera->SetLocalPosition(home + Vector3(0.13F * frame, 0.05F * frame, 0));
        Pilot::Step();
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "frame " + std::to_string(frame));
    }
    // Kept between frames, not made anew each time.
    EXPECT_LT(layer->Builds() - builds, 12);
    EXPECT_LT(layer->Groupings() - groupings, 20);
    // Farther, while the window stays: what overlaps on the screen changes as the camera goes.
    const Vector3 there = map->_camera->LocalPosition();
    for (int frame = 1; frame <= 40; ++frame) {
        map->_camera->SetLocalPosition(there +
                                       Vector3(0.25F * frame, -0.1F * frame, 0.02F * (frame % 7)));
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "farther " + std::to_string(frame));
    }
    layer->Forget();
    Rendering::Measure();
    const int made = layer->Builds();
    for (int frame = 0; frame < 4; ++frame) {
        map->_camera->SetLocalPosition(map->_camera->LocalPosition() + Vector3(0.01F, 0, 0));
        Rendering::Measure();
    }
    EXPECT_EQ(layer->Builds(), made);
    EXPECT_GT(made, builds);
    // A sprite that changes behind the grid's back, to another picture and another tint.
    for (const Ref<WorldMapItem>& item : map->Grid().ShownItems()) {
        if (item->dynamicLayer().sprite && item->landformLayer().sprite) {
            item->Edit(item->dynamicLayer()).sprite = item->landformLayer().sprite;
            ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "another picture");
            item->Edit(item->dynamicLayer()).color = Color(1, 0, 0, 1);
            ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "another tint");
            break;
        }
    }
}

// Of the crowd's labels, those that show lie clear of each other, and each that hides lies under
// one that shows in front of it, lower on the screen: what keeping each in turn from the front,
// where none kept covers it, gives. Through a pan, with labels coming and going with the window.
TEST_F(CrowdedWorldMap, ShowsTheFrontOfEachHeapOfLabels) {
    ASSERT_TRUE(map);
    auto* layer = dynamic_cast<WorldMapDynamicUI*>(map->Grid().Labels());
    ASSERT_TRUE(layer);
    ASSERT_GT(Fill(), 200);
    Pilot::Step(2);
    const auto inFront = [](const WorldMapItemUI& one, const WorldMapItemUI& other) {
        return one.box.y != other.box.y ? one.box.y < other.box.y : one.made < other.made;
    };
    const auto check = [&](const std::string& when) {
        std::vector<const WorldMapItemUI*> shown;
        std::vector<const WorldMapItemUI*> behind;
        for (const Handle<WorldMapItemUI>& label :
             layer->node()->GetComponentsInChildren<WorldMapItemUI>()) {
            if (label->target) {
                (label->behindLabel ? behind : shown).push_back(label.Get());
            }
        }
        ASSERT_GT(behind.size(), 20U) << when;
        for (std::size_t one = 0; one < shown.size(); ++one) {
            for (std::size_t other = one + 1; other < shown.size(); ++other) {
                EXPECT_FALSE(Overlap(shown[one]->box, shown[other]->box))
                    << when << ": " << shown[one]->data.name << " over " << shown[other]->data.name;
            }
        }
        for (const WorldMapItemUI* label : behind) {
            EXPECT_TRUE(std::ranges::any_of(shown,
                                            [&](const WorldMapItemUI* front) {
                                                return inFront(*front, *label) &&
                                                       Overlap(front->box, label->box);
                                            }))
                << when << ": " << label->data.name << " hides under none";
        }
    };
    check("at rest");
    const Vector3 home = map->_camera->LocalPosition();
    for (int frame = 1; frame <= 30; ++frame) {
        map->_camera->SetLocalPosition(home + Vector3(0.2F * frame, 0.1F * frame, 0));
        Pilot::Step();
        check("frame " + std::to_string(frame));
        // The server's objects for the cells that came, shown from the next frame on.
        if (frame % 3 == 0) {
            Fill();
        }
    }
}

// Objects come and go on the cells of a window that stays, a few at a time as the server answers
// after the window steps: only those cells' quads are made again and put among the kept runs, and
// each picture draws what one made anew would.
TEST_F(CrowdedWorldMap, PutsTheObjectsThatComeAmongItsKeptQuads) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    const Handle<WorldMapSpriteLayer> anew = map->node()->AddComponent<WorldMapSpriteLayer>();
    // The window steps.
    map->_camera->SetLocalPosition(map->_camera->LocalPosition() + Vector3(3, 2, 0));
    Pilot::Step(2);
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "the window stepped");
    std::vector<Ref<wire::SC_ViewMoveOne>> free;
    std::vector<Ref<WorldMapItem>> freeCells;
    std::optional<CellSprite> city;
    for (const Ref<WorldMapItem>& item : List(map->Grid().ShownItems())) {
        const WorldMapIndex at = item->GridIndex();
        if (item->data && !item->data->dynamicData &&
            map->Cells()->LogicState(at.x, at.y) == CellState::Free) {
            free.push_back(Occupant(at.x - WorldMapTool::mapConfine(),
                                    at.y - WorldMapTool::mapConfine(),
                                    static_cast<int>(free.size())));
            freeCells.push_back(item);
        } else if (item->dynamicLayer().sprite && item->data && item->data->dynamicData &&
                   item->data->dynamicData->player) {
            city = item->dynamicLayer();
        }
    }
    ASSERT_GT(free.size(), 200U);
    // Lords' cities stand among them, drawn from another page, so that what stands lies in runs
    // of both pages in turn: one on every ninth free cell, put there behind the grid's back.
    ASSERT_TRUE(city);
    for (std::size_t k = 4; k < freeCells.size(); k += 9) {
        freeCells[k]->Edit(freeCells[k]->dynamicLayer()) = *city;
    }
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "with cities");
    EXPECT_GT(layer->BatchCount(), 12);
    const int builds = layer->Builds();
    const int patches = layer->Patches();
    const int groupings = layer->Groupings();
    // A few at a time, on cells spread over the window, and then many.
    std::vector<Ref<wire::SC_ViewMoveOne>> placed;
    for (const std::size_t count : {1, 3, 5, 12, 40, 100}) {
        for (std::size_t k = 0; k < count; ++k) {
            placed.push_back(free[(placed.size() * 37) % free.size()]);
            map->RefreshView(placed.back());
        }
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), std::to_string(placed.size()) + " came");
        if (count < 40) {
            EXPECT_EQ(layer->Groupings(), groupings) << placed.size() << " came";
        }
    }
    const int groupingsBeforeGone = layer->Groupings();
    // Some go again.
    for (std::size_t gone = 0; gone < 3; ++gone) {
        const wire::SC_ViewMoveOne& object = *placed[gone * 5];
        map->RefreshView(Share(wire::SC_ViewMoveDel{
            .sceneType = object.sceneType, .id = object.id, .x = object.x, .y = object.y}));
    }
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "gone");
    // Made once, and grouped anew only where a quad made anew met a run of those after it that
    // comes before one of those before it: of the seven changes, the 40 and the 100 that come at
    // once are many enough to meet one; the few that come before them and those that go are not.
    EXPECT_EQ(layer->Builds(), builds);
    EXPECT_EQ(layer->Patches() - patches, 7);
    EXPECT_LE(layer->Groupings() - groupings, 2);
    EXPECT_EQ(layer->Groupings(), groupingsBeforeGone);
    // Each sprite keeps its own quad: one that shows another picture is made again in its place,
    // as a monster's frames are.
    int shown = 0;
    for (const Ref<WorldMapItem>& item : List(map->Grid().ShownItems())) {
        if (item->dynamicLayer().sprite && item->terrainLayer().sprite && shown++ % 5 == 0) {
            item->Edit(item->dynamicLayer()).sprite = item->terrainLayer().sprite;
        }
    }
    ASSERT_GT(shown, 20);
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "other pictures");
    for (int frame = 1; frame <= 12; ++frame) {
        Pilot::Step();
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "played " + std::to_string(frame));
    }
}

// The layer reads again only the cells whose views said that their sprites changed: a frame in
// which nothing changed reads none, and whatever the server does to an object on a cell, its new
// sprites reach the picture.
TEST_F(CrowdedWorldMap, ReadsOnlyTheCellsWhoseSpritesChangedAndDrawsEachChange) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    const Handle<WorldMapSpriteLayer> anew = map->node()->AddComponent<WorldMapSpriteLayer>();
    ASSERT_GT(Fill(), 200);
    Pilot::Step(2);
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "filled");
    // The cells read for a picture, with the layer that makes its quads anew left out of it.
    const auto cellsRead = [&] {
        const int before = layer->CellsRead();
        anew->Forget();
        Rendering::Measure();
        return layer->CellsRead() - before;
    };
    // The first picture that it reads the cells for learns from then on what changes.
    EXPECT_EQ(cellsRead(), map->Grid().ShownCount());
    EXPECT_EQ(cellsRead(), 0);

    Handle<WorldMapItem> cell;
    for (const Ref<WorldMapItem>& item : map->Grid().ShownItems()) {
        if (item->data && item->data->dynamicData && item->data->dynamicData->sceneType == 13) {
            cell = item;
            break;
        }
    }
    ASSERT_TRUE(cell);
    const wire::SC_ViewMoveOne spot = *cell->data->dynamicData;
    const auto push = [&](wire::SC_ViewMoveOne object, const std::string& step) {
        map->RefreshView(Share(std::move(object)));
        EXPECT_EQ(cellsRead(), 1) << step;
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), step);
    };
    // Another look: a monster where the spot was, then the same with a shield over it.
    wire::SC_ViewMoveOne monster = *Occupant(spot.x, spot.y, 0);
    push(monster, "a monster in the spot's place");
    const Ref<Sprite> monsterSprite = cell->dynamicLayer().sprite;
    EXPECT_TRUE(monsterSprite);
    monster.proState = 1;
    push(monster, "a shield over it");
    EXPECT_TRUE(cell->shieldEffect().sprite);
    // It goes.
    map->RefreshView(Share(wire::SC_ViewMoveDel{
        .sceneType = monster.sceneType, .id = monster.id, .x = monster.x, .y = monster.y}));
    EXPECT_FALSE(cell->dynamicLayer().sprite);
    EXPECT_EQ(cellsRead(), 1);
    ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "gone");
    // It comes again.
    push(spot, "the spot again");
    // The monsters' frames, as the map plays them.
    for (int frame = 1; frame <= 16; ++frame) {
        Pilot::Step();
        ExpectDrawsAsMadeAnew(*layer, *anew, ToScreen(), "played " + std::to_string(frame));
    }
    EXPECT_EQ(cellsRead(), 0);
}

// A monster's next frame alone has only its picture read again; a frame that comes with any other
// change of its cell, before or after it, has the cell read whole, and both reach the picture.
TEST_F(CrowdedWorldMap, DrawsAFrameAloneAndAFrameWithAnotherChangeOfItsCell) {
    ASSERT_TRUE(map);
    const Handle<WorldMapSpriteLayer> layer = map->node()->GetComponent<WorldMapSpriteLayer>();
    const Handle<WorldMapSpriteLayer> anew = map->node()->AddComponent<WorldMapSpriteLayer>();
    const Camera& camera = *map->_camera->GetComponent<Camera>();
    const Matrix4 toScreen =
        camera.ProjectionMatrix() * camera.ViewMatrix() * map->node()->LocalToWorld();
    ASSERT_GT(Fill(), 200);
    Pilot::Step(2);
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "filled");
    Handle<WorldMapItem> monster;
    for (const Ref<WorldMapItem>& item : map->Grid().ShownItems()) {
        if (item->animation() && item->animation()->sprites.Count() > 1) {
            monster = item;
            break;
        }
    }
    ASSERT_TRUE(monster);
    // Its animation played until it shows another frame, as the map plays it.
    const auto nextFrame = [&] {
        const Sprite* shown = monster->dynamicLayer().sprite.Get();
        for (int frame = 0; frame < 64 && monster->dynamicLayer().sprite.Get() == shown; ++frame) {
            monster->Animate();
        }
        ASSERT_NE(monster->dynamicLayer().sprite.Get(), shown);
    };
    nextFrame();
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "the next frame");
    // Marks over it, drawn from the monster's own picture, and a tint.
    monster->Edit(monster->shieldEffect()) = monster->dynamicLayer();
    nextFrame();
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "a mark, then a frame");
    nextFrame();
    monster->Edit(monster->fireEffect()) = monster->dynamicLayer();
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "a frame, then a mark");
    monster->Edit(monster->dynamicLayer()).color = Color(1, 0, 0, 1);
    nextFrame();
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "a tint, then a frame");
    nextFrame();
    monster->Edit(monster->dynamicLayer()).offset += Vector3(0.3F, 0.2F, 0);
    ExpectDrawsAsMadeAnew(*layer, *anew, toScreen, "a frame, then a move");
}

}  // namespace
}  // namespace r47
