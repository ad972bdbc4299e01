/*
 * Fills the labels and the polygon of a radar chart with properties of an owned hero, a hero of
 * the table or a soldier. Both hero overloads go through ShowHero, which walks the configured
 * ranks and asks a callback for each slot's text and value, while the soldier's overload walks his
 * own attributes. Either way the shares are gathered slot by slot and handed to the polygon
 * together at the end. Awake must have copied the property table before a hero is shown, because
 * the ranks are looked up in that copy.
 */
#include "game/heroes/windows/dimension_props_panel.h"

#include "app/language_manager.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/soldier.h"
#include "game/heroes/windows/draw_polygon.h"

namespace r47 {

R47_COMPONENT(DimensionPropsPanel, Component, Fields(propClientID, propName, propVal, drawPolygon));

namespace {

using wire::propKey;

// 150 of 200 gives 0.75. A property without a maximum gives 0 instead of a division by zero, and a
// share above 1 is left for the polygon to clamp.
float Share(float value, int max) { return max != 0 ? value / static_cast<float>(max) : 0; }

// A chart with fewer slots than properties leaves the rest unwritten.
void SetSlot(const List<Handle<Label>>& labels, int i, const std::string& text) {
    if (const Handle<Label> label = labels.GetOr(i)) {
        label->SetText(text);
    }
}

}  // namespace

void DimensionPropsPanel::Awake() {
    PropertyDefineList = List<Ref<PropertyDefine>>(TabtoyLoader::Config().Property);
}

// Searches by display rank, not by property id; null when no row has the rank.
Ref<PropertyDefine> DimensionPropsPanel::RowOfRank(int rank) const {
    return PropertyDefineList.Find(
        [&](const Ref<PropertyDefine>& row) { return row->rank == rank; });
}

void DimensionPropsPanel::ShowHero(FunctionRef<Shown(const PropertyDefine&)> shown) {
    List<float> values;
    for (int i = 0; i < propClientID.Count(); ++i) {
        const Ref<PropertyDefine> row = RowOfRank(propClientID[i]);
        if (!row) {
            // The 0 keeps the later values on their own axes: if the second of three ranks has no
            // row, the third value must still be the third in the list.
            values.Add(0);
            continue;
        }
        const Shown slot = shown(*row);
        SetSlot(propName, i, LanguageManager::ToLanguage(row->nameId));
        SetSlot(propVal, i, slot.text);
        values.Add(Share(static_cast<float>(slot.value), row->heroMax));
    }
    drawPolygon->SetValue(values);
}

void DimensionPropsPanel::Show(Hero& hero) {
    ShowHero([&hero](const PropertyDefine& row) {
        const auto key = static_cast<propKey>(row.id);
        const int current = hero.GetCurrAttrVal(key);
        // Loyalty is written against its maximum, such as "80/100", and so shows no separate
        // bonus.
        if (key == propKey::Loyalty) {
            return Shown{std::to_string(current) + "/" + std::to_string(row.heroMax), current};
        }
        const int base = hero.GetBaseAttrVal(key);
        std::string text = std::to_string(base);
        // A base of 100 and a current value of 120 read "100 +20", the bonus in green. Without a
        // gain the base stands alone, but the polygon takes the current value in both cases.
        if (current > base) {
            text += ColorUtils::withColor(" +" + std::to_string(current - base), ColorUtils::GREEN);
        }
        return Shown{text, current};
    });
}

void DimensionPropsPanel::Show(const Ref<HeroDefine>& hero) {
    ShowHero([&hero](const PropertyDefine& row) {
        const auto key = static_cast<propKey>(row.id);
        // A hero of the table has no current values, so the base serves both the text and the
        // polygon.
        const int base = HeroTrainManager::GetBaseAttrVal(hero, key);
        return Shown{key == propKey::Loyalty
                         ? std::to_string(base) + "/" + std::to_string(row.heroMax)
                         : std::to_string(base),
                     base};
    });
}

void DimensionPropsPanel::Show(Soldier& soldier) {
    const std::string& shown = TabtoyLoader::GlobalConfig()->soldierShowProperty;
    List<float> values;
    int slot = 0;
    // Here the soldier's attributes set the order, and `slot` moves on only for those shown, so
    // that labels and axes fill without gaps.
    for (const auto& [key, base] : soldier.baseAttrProps) {
        const int id = static_cast<int>(key);
        if (shown.find(std::to_string(id)) == std::string::npos) {
            continue;
        }
        const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(id);
        // The weight comes from the soldier's table row when there is one; otherwise the
        // attribute's own value stands.
        const float value = key == propKey::SoldierWeight && soldier.staticData()
                                ? static_cast<float>(soldier.staticData()->weight)
                                : base;
        if (row) {
            SetSlot(propName, slot, LanguageManager::ToLanguage(row->nameId));
        }
        SetSlot(propVal, slot, ToString(value));
        // Without a property row there is no maximum to measure against, so the axis gets 0 and
        // the slot still counts.
        values.Add(row ? Share(value, row->solMax) : 0);
        ++slot;
    }
    drawPolygon->SetValue(values);
}

}  // namespace r47
