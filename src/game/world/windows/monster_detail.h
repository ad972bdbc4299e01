// The panel of a monster on the map: its name, level, power, picture and rewards, whether the
// lord may attack it yet, and the attack, the search for one of its kind that he may attack, and
// the march through the drill ground.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

namespace wire {
enum class GotoType : int;
}

inline namespace tables {
struct MonsterModelDefine;
}

class Image;
class Label;
class MapItemData;
class RenderTextureTool;
class ScrollView;
class UIGridCount;
class UISelectGroup;

class MonsterDetail : public WindowBase {
public:
    struct UI {
        Handle<Label> typeName;
        Handle<Label> level;
        Handle<Label> power;
        Handle<Label> itemTitle;
        Handle<UIGridCount> itemGrid;
        Handle<ScrollView> scroll;
        Handle<Image> icon;
        Handle<Node> powerObj;
        Handle<Label> enemyDesc;
        Handle<Node> followObj;
        Handle<Label> monsterLv;
        Handle<UISelectGroup> btnSelect;
        Handle<RenderTextureTool> render;
    };

    // Fills the panel; `call` attacks with a march purpose, `power` is the object's or 0.
    void Init(int monsterId, Action<wire::GotoType> call, std::int64_t power);
    void OnClcik_Attack();
    void SearchMonster();
    void GotoTarget();
    void OnClick_Close() { Close(); }
    void Close() { FinishWindow(); }
    // For the tutorial: the kinds, split at ':', and the level.
    bool IsMonster(const std::string& names, int level) const;

    // The level to search for: one above the highest killed of the kind, or the monster's own
    // when none of the kind has been killed.
    static int SearchLevel(int killedLevel, int ownLevel);
    // The text id of a kind's name; 0 for none.
    static int KindName(int kind);

    UI ui;
    Ref<MonsterModelDefine> define;
    Action<wire::GotoType> callback;
    // The cell the panel is of, taken when it opens.
    Ref<MapItemData> target;

protected:
    void OnAwake() override;

private:
    void SetDropItem(int dropId, int bigType, bool showNum);
    Task<> Search();

    std::string firstRewardTitle_;
    std::string normalRewardTitle_;
    std::string gangBossRewardTitle_;
    std::string enemyRewardTitle_;
};

}  // namespace r47
