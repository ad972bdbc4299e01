// Shows a skeleton on a canvas, around its node's pivot, and plays its animations.
#pragma once

#include <map>

#include "engine/animation/skeleton.h"
#include "engine/canvas/graphic.h"

namespace r47 {

// Each numbered track plays one animation. A higher track overrides what it animates of a lower
// one, and the highest decides which pieces show.
class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() { raycastTarget = false; }

    Ref<Skeleton> skeleton;
    // Played on track 0 when it is enabled with nothing to play.
    std::string animation;
    bool loop = true;
    float timeScale = 1;

    bool HasAnimation(std::string_view name) const;
    // These throw a KeyError for an unknown name. Setting one also drops the track's queue.
    void SetAnimation(int track, std::string_view name, bool looping);
    // Follows `delay` seconds after the one before it began; with 0, once that has played through.
    void AddAnimation(int track, std::string_view name, bool looping, float delay = 0);
    // Empty for a track that plays nothing.
    std::string CurrentAnimation(int track) const;

    Ref<Texture> MainTexture() const override { return skeleton ? skeleton->texture : nullptr; }

private:
    struct Entry {
        std::string name;
        Ref<Skeleton::Animation> animation;
        bool loop = false;
        float delay = 0;
    };

    struct Track {
        // The first is playing.
        List<Entry> queue;
        double time = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void PopulateMesh(GraphicMesh& mesh) override;
    void Tick();

    Entry EntryFor(std::string_view name, bool looping, float delay) const;
    List<Skeleton::BonePose> CurrentPose() const;

    std::map<int, Track> tracks_;
};

}  // namespace r47
