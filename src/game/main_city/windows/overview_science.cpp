/*
 * Fills the research list. OverViewScience hands the entries of ScienceManager's datas to its list
 * view when enabled and again on each DataChange, and a row's SetData turns one entry into texts,
 * an icon and either the learning state or a button. The time left goes through the row's _time
 * property: Update writes it and the change handler redraws the label, so SetData has to attach
 * that handler before it sets the first time.
 */
#include "game/main_city/windows/overview_science.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/army.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/army/science_manager.h"
#include "game/common/faces/army.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_COMPONENT(OverViewScienceItem, BaseListViewItem,
              Fields(Icon, Name, Type, Level, Schedule, State, StateButtoEffect, LastTime, SpeedUp,
                     TypeNameId),
              Optional(OverViewScience), Methods(OnSpeedUp));
R47_COMPONENT(OverViewScience, Component, Fields(ListView));

void OverViewScienceItem::SetData(const Any& data, Handle<r47::ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    _data = data.Is<Ref<ScienceBlockData>>() ? data.As<Ref<ScienceBlockData>>() : nullptr;
    // Attached once for the life of the row, as a row given new data again and again would
    // otherwise gather one more handler at each call.
    if (!bound_) {
        bound_ = true;
        // The property tells the old value first; the row takes the new one first.
        _time.OnValueChanged.Add(this, [this](int old, int now) { OnTimeChange(now, old); });
    }
    if (!_data || !_data->scienceDefine) {
        return;
    }
    const Ref<ScienceDefine> row = _data->scienceDefine;
    const int level = _data->level();
    Name->SetText(LanguageManager::ToLanguage(row->desId));
    // bigType is an index into TypeNameId and is checked at both ends, so a type without a name
    // leaves the label blank.
    Type->SetText(row->bigType >= 0 && row->bigType < TypeNameId.Count()
                      ? LanguageManager::ToLanguage(TypeNameId[row->bigType])
                      : "");
    Level->SetText(ToString(level));
    Schedule->SetText(Format("{0}/{1}", level, row->maxLevel));
    const bool top = level == row->maxLevel;
    StateButtoEffect->SetStatus(top, top);
    const bool learning = _data->learning;
    State->node()->SetActive(learning);
    StateButtoEffect->node()->Parent()->SetActive(!learning);
    SpeedUp->SetActive(learning);
    _time.SetValue(learning ? ToInt(_data->needTime()) : 0);
    // Hands the handler the present value even if SetValue changed nothing, so a fresh row whose
    // time is 0 still gets its "--".
    _time.invokeThisValue();
    Ref<Sprite> icon = AC_UI::GetAssetFromUI<Sprite>(row->icon);
    if (!icon) {
        icon = AC_UI::GetAssetFromUI<Sprite>(UIUtils::NotFoundIconName);
    }
    Icon->SetSprite(icon);
}

void OverViewScienceItem::OnTimeChange(int n, int /*o*/) {
    LastTime->SetText(n != 0 ? UIUtils::ToTimespanFormatStrInShort(n, false) : "--");
}

void OverViewScienceItem::Update() {
    _time.SetValue(_data && _data->learning ? ToInt(_data->needTime()) : 0);
}

void OverViewScienceItem::OnSpeedUp() {
    if (!_data) {
        return;
    }
    UIUtils::OpenScienceWindowAt(_data->Id, PopUp);
}

void OverViewScience::OnEnable() {
    Listen(Manager<ScienceManager>().DataChange, &OverViewScience::Refresh);
    Refresh();
}

void OverViewScience::Refresh() { ListView->UpdateList(Manager<ScienceManager>().datas.Values()); }

}  // namespace r47
