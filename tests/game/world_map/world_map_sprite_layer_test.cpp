#include "game/common/world/map/world_map_sprite_layer.h"

#include <random>

#include "engine/render/texture.h"
#include "tests/support/test.h"

namespace r47 {
namespace {

bool Overlap(const Rect& one, const Rect& other) {
    return other.x < one.x + one.width && one.x < other.x + other.width &&
           other.y < one.y + one.height && one.y < other.y + other.height;
}

struct Grouped {
    std::vector<WorldMapSpriteLayer::QuadGroup> groups;
    // Each quad's place in the order drawn.
    std::vector<int> drawnAt;
};

Grouped Group(const std::vector<const Texture*>& textures, const std::vector<Rect>& boxes) {
    Grouped grouped;
    CoverGrid covers;
    WorldMapSpriteLayer::GroupByTexture(textures, boxes, covers, grouped.groups);
    grouped.drawnAt.assign(textures.size(), -1);
    int place = 0;
    for (const WorldMapSpriteLayer::QuadGroup& group : grouped.groups) {
        for (const int quad : group.quads) {
            EXPECT_EQ(textures[quad], group.texture) << "quad " << quad;
            EXPECT_EQ(grouped.drawnAt[quad], -1) << "quad " << quad << " drawn twice";
            grouped.drawnAt[quad] = place++;
        }
    }
    EXPECT_EQ(place, static_cast<int>(textures.size()));
    return grouped;
}

// Objects of three pages crowded on the screen, from the far ones to the near ones: each quad is
// still drawn after every earlier one that it overlaps, and the rest share runs.
TEST(WorldMapSpriteGroups, KeepWhatOverlapsInOrderAndJoinTheRest) {
    const List<Ref<Texture>> pages{New<Texture>(4, 4), New<Texture>(4, 4), New<Texture>(4, 4)};
    std::mt19937 random(30);
    std::uniform_real_distribution<float> across(-1, 1);
    std::uniform_real_distribution<float> size(0, 0.15F);
    std::vector<const Texture*> textures;
    std::vector<Rect> boxes;
    int runs = 0;
    for (int quad = 0; quad < 600; ++quad) {
        textures.push_back(pages[static_cast<int>(random() % 3)].Get());
        boxes.push_back({across(random), across(random), size(random), size(random)});
        runs += quad == 0 || textures[quad] != textures[quad - 1] ? 1 : 0;
    }
    // One that reaches behind the eye covers all.
    boxes[300] = {-1e30F, -1e30F, 2e30F, 2e30F};
    const Grouped grouped = Group(textures, boxes);
    for (std::size_t later = 0; later < boxes.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (Overlap(boxes[earlier], boxes[later])) {
                ASSERT_LT(grouped.drawnAt[earlier], grouped.drawnAt[later])
                    << earlier << " under " << later;
            }
        }
    }
    EXPECT_LT(grouped.groups.size() * 4, static_cast<std::size_t>(runs));
}

TEST(WorldMapSpriteGroups, GoBackOverNoMoreThanTwentyFourRuns) {
    std::vector<Ref<Texture>> pages;
    std::vector<const Texture*> textures;
    std::vector<Rect> boxes;
    // Thirty pages apart, then the first again.
    for (int quad = 0; quad <= 30; ++quad) {
        pages.push_back(New<Texture>(4, 4));
        textures.push_back(quad == 30 ? pages[0].Get() : pages.back().Get());
        boxes.push_back({quad * 2.0F, 0, 1, 1});
    }
    EXPECT_EQ(Group(textures, boxes).groups.size(), 31U);
    textures[30] = pages[10].Get();
    EXPECT_EQ(Group(textures, boxes).groups.size(), 30U);
}

}  // namespace
}  // namespace r47
