/*
 * Finds the map's sprites by number or by name and keeps a small pool of those asked for by
 * number. The constructor reads the container's names once into a dictionary from number to name.
 * GetSprite goes through that dictionary to the pool and, on a miss, to Named, which the effects
 * use directly without touching the pool.
 */
#include "game/common/world/map_sprites.h"

#include "catalog/ac_world_map.h"

namespace r47 {
namespace {

constexpr int PoolSize = 20;

bool IsMapSpriteName(std::string_view name) {
    // The words are matched anywhere in the name and by case, which is why both spellings of
    // "enemy" stand here.
    for (const std::string_view skipped :
         {"terrain", "data", "Monster", "Resource", "Enemy", "enemy", "famous", "Effect"}) {
        if (name.find(skipped) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace

GetSpriteInAtlas& GetSpriteInAtlas::Instance() { return AppState<GetSpriteInAtlas>(); }

GetSpriteInAtlas::GetSpriteInAtlas() {
    List<std::string> names = AC_WorldMap::Container()->AssetsList();
    // The last three are the map's templates.
    names.RemoveRange(std::max(0, names.Count() - 3), std::min(3, names.Count()));
    for (const std::string& name : names) {
        if (!IsMapSpriteName(name)) {
            continue;
        }
        const List<std::string> parts = Split(name, '_');
        // Only a name of exactly two parts counts: "Map_1001" gives 1001, while "Map_10_01" has
        // three parts and is left out. Of two names with one number, TryAdd keeps the first.
        const std::optional<int> number = parts.Count() == 2 ? TryParseInt(parts[1]) : std::nullopt;
        if (number) {
            spriteNames.TryAdd(*number, name);
        }
    }
}

Ref<Sprite> GetSpriteInAtlas::GetSprite(int spriteId) {
    const std::string* name = spriteNames.Find(spriteId);
    if (!name) {
        return nullptr;
    }
    for (SpriteData& entry : spritePool) {
        if (entry.name == *name) {
            ++entry.useCount;
            return entry.sprite;
        }
    }
    if (spritePool.Count() >= PoolSize) {
        spritePool.RemoveAt(PoolSize - 1);
    }
    spritePool.Add({.sprite = Named(*name), .useCount = 1, .name = *name});
    // Taken before the sort, which puts the highest use count first; afterwards Last() could be
    // another sprite.
    const Ref<Sprite> sprite = spritePool.Last().sprite;
    spritePool.Sort(
        [](const SpriteData& a, const SpriteData& b) { return b.useCount - a.useCount; });
    return sprite;
}

Ref<Sprite> GetSpriteInAtlas::Named(std::string_view name) {
    if (name.empty() || !AC_WorldMap::Container()->IsInContainer(name)) {
        return nullptr;
    }
    return AC_WorldMap::GetAssetFromWorldMap<Sprite>(name, nullptr, true);
}

std::string_view WorldEffectManager::TemplateOf(EffectType type) {
    switch (type) {
    case EffectType::Shield:
        return "Effect_Shield";
    case EffectType::Fire:
        return "Effect_Fire";
    case EffectType::Castle:
        return "Effect_CastleRange";
    case EffectType::Fight1:
        return "Effect_10001";
    case EffectType::Fight2:
        return "Effect_10101";
    case EffectType::City:
        return "Effect_20001";
    }
    return "";
}

Ref<Sprite> WorldEffectManager::Instantiation(EffectType type) {
    return GetSpriteInAtlas::Named(TemplateOf(type));
}

}  // namespace r47
