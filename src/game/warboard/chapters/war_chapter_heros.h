// Up to five generals of a chapter as figures side by side, each under a name tag, in a small set
// that a camera of the window films: the enemies of a chapter before it is played, and the
// generals of a chapter just finished, standing after a victory and bound after a defeat.
#pragma once

#include "ui/widgets/character_container.h"

namespace r47 {

class WarChapterHeros : public Component {
public:
    static constexpr int MaxHeroes = 5;

    // The figures now shown, in the order of their places.
    List<Handle<Node>> heroMods;
    // The places of an odd number of figures; the fourth also gives the height of the even ones.
    List<Handle<Node>> HeroPoses;
    // The four places of an even number, made from the fourth odd place when first needed.
    List<Handle<Node>> EvenHeroPoses;
    // How much a tag grows with its depth, and the depth at which it keeps its size.
    float scaleRa = 0;
    float scaleInit = 1;

    // Replaces the figures by those of `heroList`, smallest first, the i-th of them doing the i-th
    // of `states` (standing without one). More than five generals change nothing and fail. A
    // later call overtakes one still waiting for the frame's end.
    Task<> ShowHeros(List<int> heroList, List<ActionEnum> states);
    Handle<Node> GetHeroName(int heroId);
    const List<Handle<Node>>& GetEvenHeroPoses();
    void DestroyAllHeros();

protected:
    void OnDestroy() override { DestroyAllHeros(); }

private:
    // The parent of the places, which the set's camera films.
    Handle<Node> places_() const {
        return HeroPoses.IsEmpty() ? nullptr : HeroPoses.First()->Parent();
    }
    // From the set's camera, in the set's units.
    float Depth(const Handle<Node>& tag) const;

    int generation_ = 0;
};

}  // namespace r47
