// All recipes of the content, and the assets that they make.
#pragma once

#include <memory>
#include <mutex>

#include "devtools/pack/art/atlas.h"
#include "devtools/pack/art/shapes.h"

namespace r47::pack {

class Cookbook {
public:
    Cookbook(const Path& content, Cache cache, const Path& drawings);

    // Comes last, since a pattern only supplies the catalogued names that the plan still lacks.
    void AddTo(Plan& plan);

    // The pictures that have been added under names that match, side by side, as a PNG file.
    std::string Sheet(const std::string& pattern) const;

private:
    struct Atlas {
        Item item;
        List<SpriteSource> sprites;
    };

    // A sprite whose atlas the windows that draw it choose, once all templates are known.
    struct Loose {
        Item item;
        SpriteSource sprite;
    };

    // A maker's file, made once for all equal recipes.
    struct Made {
        std::once_flag once;
        std::string bytes;
    };

    void Add(Plan& plan, const Recipe& recipe);
    void CheckLettering(const Recipe& recipe) const;
    void AddStandIns(Plan& plan);
    void AddPicture(Plan& plan, const Recipe& recipe);
    void AddSprite(Plan& plan, const Recipe& recipe, const Picture& picture);
    // Puts the sprite of an item that the plan has into that atlas, which it starts if need be.
    void PlaceSprite(Plan& plan, Item item, const SpriteSource& sprite, const std::string& atlas);
    void AddFromStencil(Plan& plan, const Recipe& recipe) const;
    void AddFromMaker(Plan& plan, const Recipe& recipe);
    void AddAtlases(Plan& plan);

    Cache cache_;
    Palette palette_;
    Shapes shapes_;
    Dict<std::string, Path> stencils_;
    List<Recipe> recipes_;
    // "container/name" of every recipe.
    HashSet<std::string> names_;
    // Both by the recipe's signature.
    Dict<std::string, Picture> filled_;
    Dict<std::string, std::shared_ptr<Made>> made_;
    // The name and the signature of every picture.
    List<std::pair<std::string, std::string>> drawn_;
    Dict<std::string, Atlas> atlases_;
    List<Loose> loose_;
};

}  // namespace r47::pack
