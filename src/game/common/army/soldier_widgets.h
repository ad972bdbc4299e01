// Small views of one kind of soldier: its icon, name and count; its description; and the sheet of
// all its attributes.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;
class SceneObjectPool;
class Soldier;

class SoldierItemBase : public Component {
public:
    Handle<Image> IconImg;
    Handle<Label> NameTxt;
    Handle<Label> NumTxt;

    // "???" for a soldier without a row, and for a negative count.
    void SetData(int heroID, int soldierID, int num);
    // Binds what is unbound from the children, by the names that hold "Icon", "Name" and "Num".
    void Reset();
};

class SoldierInfo : public Component {
public:
    Handle<Label> des;

    void Show(const Ref<Soldier>& soldier);
    void Hide() { node()->SetActive(false); }
};

class SoldierAttrItem : public Component {
public:
    struct AttrUI {
        std::string name;
        std::string val;
    };

    Handle<Label> attrName;
    Handle<Label> val;

    void Show(const AttrUI& attrUI);
};

class SoldierAttrPanel : public Component {
public:
    Handle<Node> itemTemplate;
    Handle<Node> parent;
    Handle<Label> desc;

    // Every attribute, then the upkeep, the load and the power.
    void Show(const Ref<Soldier>& soldier);
    static List<SoldierAttrItem::AttrUI> RowsOf(const Ref<Soldier>& soldier);
    void Hide() { node()->SetActive(false); }

    List<Handle<SoldierAttrItem>> listGo;

protected:
    void OnDestroy() override;

private:
    Handle<SceneObjectPool> itemPool_;
};

// What the soldier windows show beside the figure.
namespace SoldierSheet {

// The attributes with bars, in their order, as property keys.
List<int> MainPropKeys();
// The bars' maxima, in the same order.
List<int> BarMaxima();
// Breaking power, load, speed and upkeep, as they are shown.
List<std::string> OtherValues(const Ref<Soldier>& soldier);

}  // namespace SoldierSheet
}  // namespace r47
