// Draws the map's drawn cells and its marches in a few batches: the grounds first, then the flat
// terrain, then what stands on the cells from the far rows to the near ones, then the passing
// effects and the marches. The quads of the cells are kept from one picture to the next: a sprite
// that shows another frame is written in its place; when what stands on some cells changes while
// the window stays, as when an object comes or goes, only their quads are made again and put among
// the kept runs; when the window moves, the cells that come are made and all grouped again; and
// all are grouped again when the camera turns or zooms, or has moved so far that what overlaps
// on the screen may have changed. The effects and marches are made again every frame.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/canvas/cover_grid.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/common/world/map/world_map_grid.h"

namespace r47 {

class WorldMapManager;
struct CellSprite;
class WorldMapItem;
namespace world {
class SpriteAnimation;
}  // namespace world

class WorldMapSpriteLayer : public Renderer {
public:
    WorldMapSpriteLayer() : Renderer(Shaders::Sprite) {}

    void Submit(RenderQueue& queue) override;

    // Frames a second of the objects' and marches' animations.
    float frameRate = 4;

    // A run of quads of one texture, by their places in the order that they came.
    struct QuadGroup {
        const Texture* texture = nullptr;
        std::vector<int> quads;
    };
    // Puts quads that come from the first drawn to the last, with their boxes on the screen, in as
    // few runs of one texture as keep each drawn after every quad before it that it overlaps.
    static void GroupByTexture(std::span<const Texture* const> textures,
                               std::span<const Rect> boxes, CoverGrid& covers,
                               std::vector<QuadGroup>& groups);

    // What the last picture took, for the benchmarks.
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }
    // Runs of one texture; neighbours in the queue may still join.
    int BatchCount() const { return static_cast<int>(runs_.size()); }
    // How often the cells' quads were made anew, how often grouped anew, and how often those of
    // some cells alone were made anew while the window stayed.
    int Builds() const { return builds_; }
    int Groupings() const { return groupings_; }
    int Patches() const { return patches_; }
    // How many cells' sprites were read to find what changed since the picture before.
    int CellsRead() const { return cellsRead_; }
    // The next picture makes the cells' quads anew.
    void Forget() { kept_ = false; }

    // What a picture drew: each run's texture and its quads' vertices, in the order drawn.
    struct DrawnRun {
        const Texture* texture = nullptr;
        std::span<const Vertex> vertices;
    };
    std::vector<DrawnRun> Drawn() const;

private:
    // Of the sprites of a cell, at most so many stand.
    static constexpr int SpritesOfACell = 8;

    struct Standing {
        const CellSprite* sprite = nullptr;
        Vector3 at;
        float depth = 0;
        // Its cell's place in the window times `SpritesOfACell`, and its own among the cell's
        // sprites: the order in which sprites of one depth are drawn.
        int order = 0;
        // Its place among the inputs.
        int input = 0;
        // The frames that it shows in turn, if any.
        const world::SpriteAnimation* animation = nullptr;
    };

    // Where each texture's run begins and ends, in quads.
    struct Run {
        const Texture* texture = nullptr;
        int first = 0;
        int count = 0;
    };

    // What a sprite of a cell is drawn from, to tell when the kept quads no longer show the cells.
    struct Input {
        const Sprite* sprite = nullptr;
        // Which of the view's sprites: its ground, terrain, landform, and so on.
        int slot = 0;
        Vector3 at{0};
        Vector3 offset{0};
        float tilt = 0;
        float scale = 0;
        Vector2 size{0};
        Color color;

        bool operator==(const Input&) const = default;
    };
    // Where the kept quads were grouped for: the camera's projection and view and the layer's
    // place, and how near and far their corners lay from the eye and how far from the middle.
    struct Seen {
        Matrix4 projection{0};
        Matrix4 view{0};
        Matrix4 transform{0};
        float nearest = 0;
        float farthest = 0;
        Vector2 widest{0};
        // Half of the most that two corners may move apart on the screen, as clip space counts.
        Vector2 margin{0};
    };

    static Input InputOf(const CellSprite& layer, int slot, Vector3 at);
    // Notes a sprite that differs from its kept input, to be made again in its place if it only
    // shows another picture; whether it differs in more.
    bool Note(const CellSprite& layer, const Input& input, std::size_t next);
    // Compares a cell's sprites with its inputs, noting those to make again and whether the cell
    // is to be patched; false where another view stands in its place.
    bool FindPatchedCell(const WorldMapItem& item, int cell);
    // Notes the dynamic sprite of a cell whose animation alone showed another frame, to be made
    // again in its place; false where its kept inputs hold no such sprite.
    bool FindFrame(const WorldMapItem& item, int cell);
    // Compares the cells from one on, one by one, noting those to patch; false where the window
    // no longer shows the kept cells.
    bool FindPatched(const List<Ref<WorldMapItem>>& items, int from);
    // Compares the cells whose views told the grid that their sprites changed; false where that
    // does not tell all.
    bool FindTold(const List<Ref<WorldMapItem>>& items);
    bool CompareAll(const List<Ref<WorldMapItem>>& items);
    // Where the inputs of a cell of the window end.
    std::size_t InputsEnd(int cell) const;
    static Standing StandingOf(const WorldMapItem& item, const CellSprite& layer, int cell, int own,
                               int input);
    // Whether one stands farther than the other, or as far and comes first.
    static bool Before(const Standing& one, const Standing& other);
    // Makes the quad of a sprite into four vertices, and gives its texture.
    const Texture* MakeApart(const CellSprite& layer, Vector3 at, Vertex* into);
    // Brings the cells' quads up to what the cells show and to the camera: makes them anew where
    // what is drawn changed, else makes again the quads whose pictures changed, and groups them
    // again where the overlaps on the screen may have changed.
    void Refresh(WorldMapManager& map, const Seen& now);
    void Renew(const WorldMapManager& map, const Seen& now);
    // Whether the camera looks as it did when the quads were grouped, moved so little across its
    // view that what overlaps now overlapped then.
    bool SameView(const Seen& now) const;
    void Make(const WorldMapManager& map);
    // The inputs and the made quads trade places with those of the making before.
    void SwapWithOld();
    // Makes anew the quads of the cells in `patched_`, of which only what stands changed; false,
    // having changed nothing, where more did.
    bool PatchMade(const WorldMapManager& map);
    // Puts the quads that `PatchMade` made into the kept runs, which the camera has not moved too
    // far from; false, having changed nothing that a grouping does not make again, where that
    // cannot be.
    bool PatchGroups(const Seen& now);
    // Puts the made quads in runs of one texture for the camera, into `vertices_` and `runs_`.
    void Group(const Seen& now);
    // The box on the screen of a made quad, as the grouping counts it; false for a quad that
    // reaches behind the eye.
    // Counts its corners into how near, how far and how wide from the middle the quads lie.
    bool BoxOf(int quad, const Matrix4& toScreen, Rect& box, float& nearest, float& farthest,
               Vector2& widest) const;
    static std::array<Vector3, 4> Reach(const CellSprite& layer, Vector3 at,
                                        const world::SpriteAnimation& animation);
    void AddQuad(const Ref<Sprite>& sprite, Vector3 centre, Vector2 size, float tilt, Color tint,
                 Vector2 pivot, float angle = 0, bool mirrorY = false);
    void AddSprite(const CellSprite& layer, Vector3 at, const Ref<Sprite>& sprite);
    // The passing effects and the marches, after the cells.
    void AddPassing(const WorldMapManager& map);
    void AddMarches(const WorldMapManager& map);

    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    // What each made standing quad was made from, in their order.
    std::vector<Standing> standing_;
    // The texture of each quad as it was added.
    std::vector<const Texture*> quadTextures_;
    // The cells' quads from the far to the near, each from an input, before the grouping: those
    // from `firstStanding_` on stand, and are grouped by their boxes on the screen.
    std::vector<Vertex> made_;
    std::vector<const Texture*> madeTextures_;
    int firstStanding_ = 0;
    std::vector<Input> inputs_;
    // The made quad of each input, each drawn cell's first input, and the cells in that order.
    std::vector<int> inputQuad_;
    std::vector<int> firstInputs_;
    std::vector<const WorldMapItem*> madeItems_;
    // The same of the making before, whose quads a cell that has not changed keeps, and the kept
    // quad of each input, or -1.
    std::vector<Input> oldInputs_;
    std::vector<int> oldFirstInputs_;
    std::vector<int> oldInputQuad_;
    std::vector<Vertex> oldMade_;
    std::vector<const Texture*> oldMadeTextures_;
    std::vector<const WorldMapItem*> oldMadeItems_;
    std::vector<int> reuse_;
    // For the grouping: the standing quads' boxes on the screen, larger by the margin, and each
    // made quad's place in `vertices_`.
    std::vector<Rect> boxes_;
    std::vector<int> placeOf_;
    // For a made quad that shows the frames of an animation in turn, the corners of one that holds
    // them all, which its box is grouped by; -1 for the others.
    std::vector<int> reachOf_;
    std::vector<std::array<Vector3, 4>> reaches_;
    std::vector<QuadGroup> groups_;
    // The inputs that show another picture since the last picture, with their sprites.
    std::vector<int> changed_;
    std::vector<const CellSprite*> changedLayers_;
    // For a patch: the cells whose standing quads are made anew, and whether each cell of the
    // window is one; their standing sprites, from the far to the near, and the quads they were
    // made into; where each kept quad went; and the new order's arrays before they take the
    // kept ones' places.
    std::vector<int> patched_;
    std::vector<bool> patchedCells_;
    std::vector<Standing> fresh_;
    std::vector<int> freshQuads_;
    std::vector<int> remap_;
    std::vector<int> patchReachOf_;
    std::vector<Standing> patchStanding_;
    // The textures of the runs of what stands; the run of each place in the vertices, and of
    // each standing quad, with their boxes.
    std::vector<const Texture*> runTextures_;
    std::vector<int> runOfPlace_;
    std::vector<int> runOf_;
    std::vector<Rect> patchBoxes_;
    CoverGrid covers_;
    Seen seen_;
    // The grouped quads of the cells and their runs, which lie first in `vertices_` and `runs_`.
    bool kept_ = false;
    int keptQuads_ = 0;
    std::vector<Run> keptRuns_;
    int builds_ = 0;
    int groupings_ = 0;
    int patches_ = 0;
    int cellsRead_ = 0;
    // The views that said that their sprites changed, and their cells; the grid's arrangement
    // that the kept cells were read in.
    std::vector<WorldMapGrid::SpriteChange> toldItems_;
    // Each told cell, and whether only its animation's frame changed.
    std::vector<std::pair<int, bool>> toldCells_;
    int arrangement_ = -1;
    // The cosine and sine of the last lean and turn.
    struct Angle {
        float degrees = 0;
        float cos = 1;
        float sin = 0;
    };
    Angle tilt_;
    Angle turn_;
};

}  // namespace r47
