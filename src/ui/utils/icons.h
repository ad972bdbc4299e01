// Which picture stands for an item, a hero, a skill or a building, and what shows when it is
// missing.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"

namespace r47 {

class Sprite;

namespace wire {
struct BuildingData;
}  // namespace wire

enum class ItemIconType { Item, Hero, HeroFrag, ItemFrag, Sold };

namespace UIUtils {

constexpr std::string_view NotFoundIconName = "TB_not_Fond";

struct BuildingIcon {
    Ref<Sprite> sprite;
    std::string assetName;
};

// These fall back on the question mark.
Ref<Sprite> GetItemIconByConfigID(int configId);
// A hero's fragment shows his head.
Ref<Sprite> GetIconOrFragById(int configID);
Ref<Sprite> GetItemIconBgByQuatity(int quatity, ItemIconType iconType = ItemIconType::Item);

// These fall back on a stranger's head.
Ref<Sprite> GetIconByString(std::string_view iconName);
Ref<Sprite> GetMyselfHeadIcon();
Ref<Sprite> GetHeadIconWithDefault(int id);

// These are null for an id without a row.
Ref<Sprite> GetHeroHeadIcon(int id);
Ref<Sprite> GetHeroLongHeadIcon(int id);
Ref<Sprite> GetSkillIcon(int skillId);
Ref<Sprite> GetSpByGangDuty(int duty);

Ref<Sprite> GetSoldierIconBgByConfig(const Ref<SoldierDefine>& soldierDefine);

// The picture of the highest level that has one, up to the building's own.
std::optional<BuildingIcon> GetBuildingIcon(int buildingType, int buildingId, int level);
std::optional<BuildingIcon> GetBuildingIcon(const Ref<wire::BuildingData>& building);
// `format` takes the level as {0}.
std::optional<BuildingIcon> SearchBuildingIcon(std::string_view format, int level);

// A lord's animated figure; empty for an avatar without a row.
Handle<Node> CreateSkeletonRole(const std::string& avator, const Handle<Node>& parent);
Handle<Node> CreateSelfSkeletonRole(const Handle<Node>& parent);

// The glow of a quality; empty for a grade that has none.
Handle<Node> GetItemEffByGrade(int grade, const Handle<Node>& parent, Vector3 position = {});

}  // namespace UIUtils
}  // namespace r47
