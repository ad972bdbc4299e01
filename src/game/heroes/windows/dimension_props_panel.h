// A radar chart of a few configured properties: their names, their values, and a polygon with one
// corner per property, for an owned hero, a hero of the table or a soldier.
#pragma once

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
    Ref<PropertyDefine> RowOfRank(int rank) const;
};

}  // namespace r47
