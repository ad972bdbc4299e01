/*
 * Writes a name and a value into two labels; both must be bound before ShowStr runs.
 */
#include "game/common/heroes/equip_attr_name_and_num.h"

#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(EquipAttrNameAndNum, Component, Fields(Name, Num));

void EquipAttrNameAndNum::ShowStr(const std::string& name, const std::string& value) {
    Name->SetText(name);
    Num->SetText(value);
}

}  // namespace r47
