// The two panels that slide out of the HUD's top bar: the player's supplies and soldiers, and his
// camp's home, the cities it holds by kind and its sciences with their costs. They show what they
// were given as they opened and follow nothing. And the block of the description that tells, for
// one kind of city, its scores and the supplies that it yields.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/tripartite.h"

namespace r47 {

class CLientVnCityInfo;
class Image;
class Label;

class VnTipBase : public Component {
public:
    Vector2 showPos{0};
    Vector2 hidePos{0};
    Handle<Node> inforect;
    // A slide out runs.
    bool isMoveHide = false;

    void ShowPanel(const Any& data);
    virtual void SetData(const List<Any>& /*data*/) {}
    // At once.
    void Hide();
    // Slides out, then hides; a second call while it slides does nothing.
    Task<> OnHide();
};

struct VnTP_SoldInfo {
    Handle<Node> mObj;
    Handle<Label> text_name;
    Handle<Label> text_num;

    void SetData(int id, int num) const;
    void Hide() const;
};

class VnTipPerson : public VnTipBase {
public:
    Handle<Label> text_junxu;
    Handle<Label> text_soldall;
    Handle<Label> text_soldhurt;
    Handle<Label> text_soldhealth;
    Handle<Node> rect_info;
    // The height of a pair of rows.
    float infoHeight = 60;
    List<VnTP_SoldInfo> soldinfos;
    Vector2 startInfoSize{0};

    void SetData(const List<Any>& data) override;

private:
    bool sizeTaken_ = false;
};

struct VnCityInfo {
    Handle<Node> mObj;
    Handle<Label> text_desc;
    Handle<Image> img_icon;
    Handle<Label> text_num;

    void SetInfo(const Ref<wire::HeroesWarScienceOne>& info) const;
};

class VnTipCity : public VnTipBase {
public:
    Handle<Label> text_maincity;
    Handle<Label> text_citynum1;
    Handle<Label> text_citynum2;
    Handle<Label> text_citynum3;
    Handle<Label> text_citynum4;
    List<VnCityInfo> infos;

    void SetData(const List<Any>& data) override;
};

class VnDesc_CityInfo : public Component {
public:
    int cityType = 0;
    Handle<Label> text_type;
    Handle<Label> text_sz_zyjf;
    Handle<Label> text_sz_grjf;
    Handle<Label> text_cx_zyjf;
    Handle<Label> text_cx_grjf;
    Handle<Label> text_junzi;

    void ShowInfo();

protected:
    void Start() override { ShowInfo(); }
};

}  // namespace r47
