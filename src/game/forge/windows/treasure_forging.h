// Forging one of the lord's treasures to a grade: what the grade needs and gives, a timed forge or
// one at once for gold, and the forge in progress with its count-down, sped up or cancelled.
#pragma once

#include "game/common/forge/treasure_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Button;
class Image;
class Label;
class ParticleSystem;
class Timer;

class TF_GradeItem : public Component {
public:
    Handle<Image> img_pingzhi;
    Handle<Node> img_select;
    Ref<ItemQuatityDefine> define;
    Action<int> clickcall;

    void SetGrade(const Ref<ItemQuatityDefine>& row, int mGrade, Action<int> call);
    void OnItemClick();
};

// The grades of the quality ladder but its first.
class TF_GradeMono : public Component {
public:
    Handle<TF_GradeItem> item;

    void ShowGradeItems(int mGrade, Action<int> clickcall);

private:
    std::optional<GamePool<TF_GradeItem>> gradePool;
    List<Handle<TF_GradeItem>> shown_;
};

class TF_Item : public Component {
public:
    Handle<Node> obj_active;
    Handle<Image> img_iconback;
    Handle<Image> img_icon;
    Handle<Label> text_tip;
    Handle<Node> obj_lock;
    std::optional<IntPair> data;

    void SetData(const std::optional<IntPair>& need);
    void SetData_Treasure(const Ref<PlayerTreasureDefine>& define);
    void OnItemClick();
};

class TreasureForging : public WindowBase {
public:
    struct TreasureAdd {
        Handle<Node> obj_;
        Handle<Label> text_title;
        Handle<Label> text_value;
    };
    struct UI {
        Handle<TF_GradeMono> GradeMono;
        List<Handle<TF_Item>> items;
        Handle<TF_Item> specItem;
        Handle<TF_Item> lastItem;
        Handle<Image> img_currentIconBack;
        Handle<Image> img_currentIcon;
        Handle<Node> obj_eff;
        Handle<ParticleSystem> eff;
        Handle<Label> text_name;
        Handle<Label> text_lv;
        List<TreasureAdd> addArray;
        Handle<Node> obj_gold;
        Handle<Label> text_gold;
        Handle<Node> obj_tongqian;
        Handle<Label> text_tongqian;
        Handle<Node> obj_tongqian1;
        Handle<Label> text_tongqian1;
        Handle<Node> obj_time;
        Handle<Label> text_time;
        Handle<Button> btn_finish;
        Handle<Button> btn_duanzao;
        Handle<Label> text_duanzao;
        Handle<Node> obj_notic;
        Handle<Label> text_notic;
        Handle<Node> obj_progress;
        Handle<Label> text_progress;
        Handle<Label> text_progresstime;
        Handle<Image> img_progress;
    };

    UI ui;
    int mId = 0;
    int mGrade = 0;

    void ShowUI(int id, int grade);
    void ChangeGrade(int grade);
    void ShowItems();
    void ShowTreasureInfo();
    void SetForgingState(int state);
    Task<> ShowEff();
    void OnClick_Bag();
    Task<> OnClick_Forging();
    Task<> OnClick_Finish();
    Task<> OnClick_AddSpeed();
    Task<> OnClick_Cancel();
    // Ceiling of the worth of the seconds in gold; 0 while gold has no worth.
    static int GoldFor(int seconds);
    bool CountingDown() const { return static_cast<bool>(timer); }

protected:
    void DoReactive() override { ShowUI(mId, mGrade); }
    void DoDisable() override;

private:
    void StopTimer();
    void StartCountdown(const Ref<TreasureClientData>& forging);
    Ref<PlayerTreasureDefine> Row() const;

    Handle<Timer> timer;
};

}  // namespace r47
