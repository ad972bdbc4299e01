// The small pieces of the hero screens that the hero manager names: one hero in a list, and one
// attribute's rise with a level.
#pragma once

#include "ui/lists/list_view.h"

namespace r47 {

class Hero;
class Image;
class Label;

// One attribute of the level-attributes window: its name, its value and what is added.
class HeroLvAttribute : public Component {
public:
    Handle<Label> Name;
    Handle<Label> cur;
    Handle<Label> add;
};

// One hero in a hero list: the portrait, the coloured name and the level.
class HeroTrainHead : public BaseListViewItem {
public:
    Handle<Label> txt_Name;
    Handle<Label> txt_Lv;
    Handle<Image> image;
    Handle<Image> select;
    Handle<Image> RedPoint;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void Refresh();

    Ref<Hero> hero;
};

}  // namespace r47
