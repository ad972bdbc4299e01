// A row of an attribute list: a name and a value, with three numbers that its user may keep.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class Label;

class EquipAttrNameAndNum : public Component {
public:
    Handle<Label> Name;
    Handle<Label> Num;
    float prop = 0;
    float prop2 = 0;
    float prop3 = 0;

    void ShowStr(const std::string& name, const std::string& value);
};

}  // namespace r47
