// What the HUD shows or opens beside its own blocks: a message of the open chat, as high as its
// text; the ranking of the match with its players and its camps; a resource's amount that shows a
// change as a rising figure with its sign; and the scroll view that starts at its top.
#pragma once

#include "engine/animation/curve.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"
#include "ui/lists/content_fitters.h"
#include "ui/lists/list_view.h"

namespace r47 {

class EmojiText;
class Image;
class Label;
class Scroller;
class Toggle;

class VnChatItem : public DiffItemAdapt::ItemBase {
public:
    float maxContentWidth = 300;
    float minContentHeigth = 40;
    Handle<Image> img_type;
    Handle<Label> text_content;
    Ref<wire::KC_HeroesWarChat> chatData;

    void SetData(const Any& obj, bool setHheight = true) override;
    void Hide() override;

    // The seal and the text of a message in the open chat.
    static std::string ChatText(const wire::KC_HeroesWarChat& message);
    static std::string ChatIcon(const wire::KC_HeroesWarChat& message);
};

class VnRankItem : public BaseListViewItem {
public:
    Handle<Image> img_rank;
    Handle<Label> text_rank;
    Handle<Label> text_name;
    Handle<Label> text_score;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void SetItemData(const Any& record);
    // The medal of the first five places; "" for the others.
    static std::string RankRes(int rank);

private:
    // A camp's row and a player's: each with its place, then its name and score.
    void ShowCity(const wire::HeroesWarRankCamp& camp);
    void ShowPerson(const wire::HeroesWarRankPlayer& player);
    void ShowRank(int mc);
};

class VantorRank : public WindowBase {
public:
    Handle<Toggle> toggle_person;
    Handle<Toggle> toggle_city;
    Handle<ListView> listView;
    Handle<Label> text_myrank;
    Handle<Label> text_myscore;
    Handle<Label> text_zhenyign;
    Ref<wire::KC_HeroesWarRank> data;
    List<Any> currentList;

    void ShowUI(const Ref<wire::KC_HeroesWarRank>& request);
    void OnToggleChange(bool ison);
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;
};

class VnResItem : public Component {
public:
    Handle<Label> text_name;
    Handle<Label> text_num;
    Handle<Label> text_add;
    float AnimationTime = 1;
    float AddNumTextPosYMax = 1;
    Curve AddTextScaleCurve = Curve::Linear({{0, 1}, {1, 1}});
    Curve AddTextPositionYCurve = Curve::Linear({{0, 0}, {1, 1}});
    bool isShowing = false;
    int num = 0;

    void Init(const std::string& name, int amount);
    void SetNum(int newnum, bool showanim);

private:
    Task<> Animate();
};

class VnScrollerInit : public Component {
public:
    Handle<Scroller> scroll;

    void SetPosToTop();

protected:
    void Start() override { SetPosToTop(); }
};

}  // namespace r47
