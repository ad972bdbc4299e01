/*
 * Fills small soldier views from table rows and from a soldier's attribute values. SoldierItemBase
 * shows an icon, a name and a count in whichever parts are bound, and SoldierInfo shows a
 * description. SoldierAttrPanel turns a soldier into pairs of name and value with RowsOf and lets
 * a pool supply the items that show them. The SoldierSheet functions give keys, bar limits and
 * texts without touching scene nodes.
 */
#include "game/common/army/soldier_widgets.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/soldier.h"
#include "net/wire/heroes.h"
#include "texts/army.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(SoldierItemBase, Component, Optional(IconImg, NameTxt, NumTxt));
R47_COMPONENT(SoldierInfo, Component, Fields(des), Methods(Hide));
R47_COMPONENT(SoldierAttrItem, Component, Fields(attrName, val));
R47_COMPONENT(SoldierAttrPanel, Component, Fields(itemTemplate, parent), Optional(desc),
              Methods(Hide));

void SoldierItemBase::SetData(int /*heroID*/, int soldierID, int num) {
    // A negative id is a soldier that a report does not reveal.
    const Ref<SoldierDefine> row =
        soldierID < 0 ? nullptr : TabtoyLoaderExtension::ToSoldierDefine(soldierID);
    if (IconImg) {
        IconImg->SetSprite(UIUtils::GetIconByString(row ? row->headIcon : ""));
    }
    if (NameTxt) {
        NameTxt->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "???");
    }
    if (NumTxt) {
        NumTxt->SetText(num < 0 ? "???" : std::to_string(num));
    }
}

void SoldierItemBase::Reset() {
    // Only direct children are looked at. A child fills at most one slot, tried in the order icon,
    // name, number, so with all slots free a child called "IconName" is taken for the icon.
    for (const Ref<Node>& child : node()->Children()) {
        const std::string& name = child->name;
        if (!IconImg && name.find("Icon") != std::string::npos) {
            IconImg = child->GetComponent<Image>();
        } else if (!NameTxt && name.find("Name") != std::string::npos) {
            NameTxt = child->GetComponent<Label>();
        } else if (!NumTxt && name.find("Num") != std::string::npos) {
            NumTxt = child->GetComponent<Label>();
        }
    }
}

void SoldierInfo::Show(const Ref<Soldier>& soldier) {
    node()->SetActive(true);
    des->SetText(LanguageManager::ToLanguage(soldier->staticData()->solLzId));
}

void SoldierAttrItem::Show(const AttrUI& attrUI) {
    attrName->SetText(attrUI.name);
    val->SetText(attrUI.val);
}

List<SoldierAttrItem::AttrUI> SoldierAttrPanel::RowsOf(const Ref<Soldier>& soldier) {
    List<SoldierAttrItem::AttrUI> rows;
    for (const auto& [key, value] : soldier->baseAttrProps) {
        // A key without a property row still gives a line, with an empty name beside its value.
        const Ref<PropertyDefine> property = TabtoyLoaderExtension::ToPropertyDefine(key);
        rows.Add(
            {property ? LanguageManager::ToLanguage(property->nameId) : "", Format("{0}", value)});
    }
    const Ref<SoldierDefine>& row = soldier->staticData();
    // From here on the values come from the soldier's table row and not from its attributes.
    rows.Add({LanguageManager::ToLanguage(Texts::SoldierUpkeep), Format("{0}/h", row->wages)});
    rows.Add({LanguageManager::ToLanguage(Texts::SoldierLoad), std::to_string(row->weight)});
    rows.Add({LanguageManager::ToLanguage(Texts::SoldierPower), Format("{0}", row->power)});
    return rows;
}

void SoldierAttrPanel::Show(const Ref<Soldier>& soldier) {
    node()->SetActive(true);
    // Made on the first showing and kept, so later showings reuse it.
    if (!itemPool_) {
        itemPool_ = SceneObjectPool::CreateSetActivePool("itemPoolPool", node(), true);
    }
    const List<SoldierAttrItem::AttrUI> rows = RowsOf(soldier);
    // The callback carries its own copy of the rows and so does not depend on the local list; item
    // i takes row i.
    listGo = itemPool_->ConstrainAndGetList<SoldierAttrItem>(
        itemTemplate, parent, rows.Count(),
        {this, [rows](const Handle<SoldierAttrItem>& item, int i) {
             item->node()->SetActive(true);
             item->Show(rows[i]);
         }});
    if (desc) {
        // Shown as it stands in the table, whereas SoldierInfo looks its description up by a
        // language id.
        desc->SetText(soldier->staticData()->solStr);
    }
}

void SoldierAttrPanel::OnDestroy() {
    // A panel that was never shown has no pool.
    if (itemPool_) {
        Destroy(itemPool_->node());
    }
}

List<int> SoldierSheet::MainPropKeys() {
    using wire::propKey;
    // The order is a contract with BarMaxima: value and limit are matched by position, so a key
    // added here needs its number at the same place in the config list.
    return List<propKey>{propKey::Attack, propKey::MagicAttack, propKey::Defense,
                         propKey::MagicResistance, propKey::Hp}
        .Select([](propKey key) { return static_cast<int>(key); });
}

List<int> SoldierSheet::BarMaxima() {
    return ParseExcelStringTool::ToIntList(TabtoyLoader::GlobalConfig()->soldierPropMaxList);
}

List<std::string> SoldierSheet::OtherValues(const Ref<Soldier>& soldier) {
    const auto attribute = [&](wire::propKey key) {
        // GetOr gives an attribute that the soldier lacks a default value to show.
        return Format("{0}", soldier->baseAttrProps.GetOr(key));
    };
    const Ref<SoldierDefine>& row = soldier->staticData();
    return {attribute(wire::propKey::SoldierBroke), attribute(wire::propKey::SoldierWeight),
            std::to_string(row->speedMap), Format("{0}", row->wages) + Localized(Texts::PerHour)};
}

}  // namespace r47
