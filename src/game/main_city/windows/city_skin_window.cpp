/*
 * Fills a bonus cell: SetData keeps the given define and UpdateUI then writes both labels from it,
 * so the define has to be stored before UpdateUI runs.
 */
#include "game/main_city/windows/city_skin_window.h"

#include "engine/canvas/label.h"
#include "ui/utils/bonuses.h"

namespace r47 {

R47_COMPONENT(CitySkinWindow, WindowBase, Methods(Init, Close, OnClick_Close));
R47_COMPONENT(CitySkinBuffListItem, EasyGridItem, Fields(buffName, buffValue));

void CitySkinBuffListItem::SetData(const Any& data) {
    define = data.As<Ref<AdditiveDefine>>();
    UpdateUI();
}

void CitySkinBuffListItem::UpdateUI() {
    buffName->SetText(UIUtils::GetAdditiveDes(define));
    buffValue->SetText(UIUtils::GetAdditiveValueDes(define));
}

}  // namespace r47
