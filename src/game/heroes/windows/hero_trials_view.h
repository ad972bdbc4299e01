// The trials of a hero of five stars before his first god star: two tasks, his level and a worn
// divine weapon, and a set of items, with a preview of what the god star gives.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Button;
class Hero;
class HeroStarItemNeedView;
class Image;
class Label;

class HeroTrialsView : public Component {
public:
    // One task: 0 the level, 1 the divine weapon, -1 none.
    struct TrialsTaskInfo {
        Handle<Node> mObj;
        Handle<Label> text_desc;
        Handle<Label> text_progress;
        Handle<Button> btn_jump;
        Handle<Node> obj_finish;
        int currentType = -1;

        // Whether the hero meets it.
        bool SetData(Hero& hero, const Ref<HeroStarGodDefine>& row, int type);
        void OnClickJump() const;
    };

    Handle<Image> imgold_headbg;
    Handle<Image> imgold_head;
    Handle<Image> imgnew_headbg;
    Handle<Image> imgnew_head;
    TrialsTaskInfo task0;
    TrialsTaskInfo task1;
    Handle<HeroStarItemNeedView> itemneed;
    Handle<Node> redpoint;

    Ref<Hero> hero;
    bool isTaskEnough = false;
    bool isEnough = false;

    void Show(const Ref<Hero>& shown);
    Task<> OnClick_Trials();
    void OnClick_Deatil();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<GamePool<HeroStarItemNeedView>> pool_;
    List<Handle<HeroStarItemNeedView>> shown_;
    Action<> jump0_;
    Action<> jump1_;
};

}  // namespace r47
