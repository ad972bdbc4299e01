// A radar chart of a few configured properties: their names, their values, and a polygon with one
// corner per property, for an owned hero, a hero of the table or a soldier.
#pragma once

#include "base/function_ref.h"
#include "config/table_lists.h"
#include "engine/scene/node.h"

namespace r47 {

class DrawPolygon;
class Hero;
class Label;
class Soldier;

class DimensionPropsPanel : public Component {
public:
    // The ranks of the properties shown, in display order.
    List<int> propClientID;
    List<Handle<Label>> propName;
    List<Handle<Label>> propVal;
    Handle<DrawPolygon> drawPolygon;

    List<Ref<PropertyDefine>> PropertyDefineList;

    void Show(Hero& hero);
    void Show(const Ref<HeroDefine>& hero);
    void Show(Soldier& soldier);

protected:
    void Awake() override;

private:
    // What a hero's slot shows of a property: its text, and the value whose share of the row's
    // most the polygon takes.
    struct Shown {
        std::string text;
        int value = 0;
    };

    Ref<PropertyDefine> RowOfRank(int rank) const;
    // Fills the slots of the ranks shown, each with its property's name and what `shown` gives.
    void ShowHero(FunctionRef<Shown(const PropertyDefine&)> shown);
};

}  // namespace r47
