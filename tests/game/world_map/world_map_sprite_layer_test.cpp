#include "game/common/world/map/world_map_sprite_layer.h"

#include <optional>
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

// The rule itself, one quad against every earlier one: a quad joins the latest run of its texture
// among the last 24 unless a quad of a later run overlaps it, else it takes a run of its own.
std::vector<std::vector<int>> RunsByTheRule(const std::vector<const Texture*>& textures,
                                            const std::vector<Rect>& boxes) {
    std::vector<const Texture*> runTextures;
    std::vector<std::vector<int>> runs;
    std::vector<std::size_t> runOf;
    for (std::size_t quad = 0; quad < textures.size(); ++quad) {
        std::optional<std::size_t> chosen;
        for (std::size_t back = 1; back <= std::min<std::size_t>(runs.size(), 24); ++back) {
            if (runTextures[runs.size() - back] == textures[quad]) {
                chosen = runs.size() - back;
                break;
            }
        }
        for (std::size_t earlier = 0; chosen && earlier < quad; ++earlier) {
            if (runOf[earlier] > *chosen && Overlap(boxes[earlier], boxes[quad])) {
                chosen.reset();
            }
        }
        if (!chosen) {
            chosen = runs.size();
            runs.emplace_back();
            runTextures.push_back(textures[quad]);
        }
        runs[*chosen].push_back(static_cast<int>(quad));
        runOf.push_back(*chosen);
    }
    return runs;
}

void ExpectRunsByTheRule(const std::vector<const Texture*>& textures,
                         const std::vector<Rect>& boxes, const Grouped& grouped) {
    const std::vector<std::vector<int>> runs = RunsByTheRule(textures, boxes);
    ASSERT_EQ(grouped.groups.size(), runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        EXPECT_EQ(grouped.groups[run].quads, runs[run]) << "run " << run;
    }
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
    ExpectRunsByTheRule(textures, boxes, grouped);
}

// A run of many quads after the latest of a quad's texture, which the grouping weighs through its
// grid, and of few, which it weighs one by one: the same runs either way.
TEST(WorldMapSpriteGroups, WeighManyLaterQuadsAsFewOnes) {
    const List<Ref<Texture>> pages{New<Texture>(4, 4), New<Texture>(4, 4)};
    for (const int many : {3, 60, 400}) {
        std::vector<const Texture*> textures{pages[0].Get()};
        std::vector<Rect> boxes{{-10, -10, 1, 1}};
        for (int quad = 0; quad < many; ++quad) {
            textures.push_back(pages[1].Get());
            boxes.push_back({quad * 2.0F, 0, 1.5F, 1});
        }
        // Beside them all, then touching one edge to edge, then over one of them.
        for (const Rect box : {Rect{0, 5, 1, 1}, Rect{-1, 0, 1, 1}, Rect{2.5F, 0.5F, 1, 1}}) {
            textures.push_back(pages[0].Get());
            boxes.push_back(box);
        }
        const Grouped grouped = Group(textures, boxes);
        ASSERT_EQ(grouped.groups.size(), 3U) << many;
        const int first = many + 1;
        EXPECT_EQ(grouped.groups[0].quads, (std::vector<int>{0, first, first + 1})) << many;
        EXPECT_EQ(grouped.groups[2].quads, (std::vector<int>{first + 2})) << many;
        ExpectRunsByTheRule(textures, boxes, grouped);
    }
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
