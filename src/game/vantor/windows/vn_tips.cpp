/*
 * Fills and slides the season's tip panels. ShowPanel wraps its data in a list, hands it to
 * SetData and slides the frame in; OnHide slides it out and then switches the panel off, while
 * Hide does so at once. The three share isMoveHide, which tells a waiting OnHide whether its panel
 * is still meant to close. The person and city panels take their main record from the first list
 * element and the rest from the season's manager. The description block stands apart and reads the
 * city table alone.
 */
#include "game/vantor/windows/vn_tips.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/army.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/vantor/vantor_manager.h"
#include "texts/ui_utils.h"

namespace r47 {

R47_COMPONENT(VnTipBase, Component, Fields(inforect), Optional(showPos, hidePos), Methods(OnHide));
using VnTP_SoldInfoRecord = VnTP_SoldInfo;
R47_RECORD(VnTP_SoldInfoRecord, Fields(mObj, text_name, text_num));
R47_COMPONENT(VnTipPerson, VnTipBase,
              Fields(text_junxu, text_soldall, text_soldhurt, text_soldhealth, rect_info,
                     soldinfos),
              Optional(infoHeight));
using VnCityInfoRecord = VnCityInfo;
R47_RECORD(VnCityInfoRecord, Fields(mObj, text_desc, img_icon, text_num));
R47_COMPONENT(VnTipCity, VnTipBase,
              Fields(text_maincity, text_citynum1, text_citynum2, text_citynum3, text_citynum4,
                     infos));
R47_COMPONENT(VnDesc_CityInfo, Component,
              Fields(text_type, text_sz_zyjf, text_sz_grjf, text_cx_zyjf, text_cx_grjf, text_junzi),
              Optional(cityType));

namespace {

using namespace TabtoyLoaderExtension;

constexpr float SlideSeconds = 0.2F;
// The military supplies, in the season's bag.
constexpr int SuppliesItem = 45;

int Sum(const List<Ref<wire::KeyValue>>& values) {
    int total = 0;
    for (const Ref<wire::KeyValue>& value : values) {
        total += value ? value->vue : 0;
    }
    return total;
}

}  // namespace

// The base.

void VnTipBase::ShowPanel(const Any& data) {
    // Filled before it is switched on, so the panel does not appear with its former contents.
    SetData({data});
    node()->SetActive(true);
    // Cleared before the tween is killed, so an OnHide waiting on that slide leaves the panel open
    // whenever it goes on.
    isMoveHide = false;
    if (inforect) {
        // A slide out still running gives way.
        Tweens::Kill(inforect);
        inforect->SetAnchoredPosition(hidePos);
        Tweens::AnchoredMove(inforect, showPos, SlideSeconds);
    }
}

void VnTipBase::Hide() {
    // Also keeps an OnHide still waiting from switching the panel off later.
    isMoveHide = false;
    node()->SetActive(false);
}

Task<> VnTipBase::OnHide() {
    if (isMoveHide || !node()->ActiveInHierarchy()) {
        co_return;
    }
    const Handle<VnTipBase> self(this);
    isMoveHide = true;
    if (inforect) {
        co_await Tweens::AnchoredMove(inforect, hidePos, SlideSeconds)->Stopped();
    }
    // A panel opened again while it slid out stays.
    if (self && self->isMoveHide) {
        self->isMoveHide = false;
        self->node()->SetActive(false);
    }
}

// The person panel.

void VnTP_SoldInfo::SetData(int id, int num) const {
    if (const Ref<SoldierDefine> row = ToSoldierDefine.Find(id)) {
        text_name->SetText(LanguageManager::ToLanguage(row->nameId));
        text_num->SetText(std::to_string(num));
    } else {
        Log::Error("找不到对应的士兵信息{0}", id);
    }
    mObj->SetActive(true);
}

void VnTP_SoldInfo::Hide() const { mObj->SetActive(false); }

void VnTipPerson::SetData(const List<Any>& data) {
    VnTipBase::SetData(data);
    // The frame's size as the template made it, before the first rows were hidden.
    if (!sizeTaken_ && rect_info) {
        startInfoSize = rect_info->Size();
        sizeTaken_ = true;
    }
    const Ref<wire::KC_HeroesWarMain> main =
        data.IsEmpty() ? nullptr : data[0].AsOr<Ref<wire::KC_HeroesWarMain>>();
    const Handle<VantorManager> season = FindManager<VantorManager>();
    text_junxu->SetText(std::to_string(season ? season->GetBagItemNum(SuppliesItem) : 0));
    const List<Ref<wire::KeyValue>> healthy = main ? main->soldsShi : List<Ref<wire::KeyValue>>();
    // Both wounded lists count, those in cure included. With 300 healthy and 40 and 10 wounded,
    // the labels read 350, 50 and 300.
    const int wounded = main ? Sum(main->soldsShang) + Sum(main->soldsShangInCure) : 0;
    text_soldall->SetText(std::to_string(Sum(healthy) + wounded));
    text_soldhurt->SetText(std::to_string(wounded));
    text_soldhealth->SetText(std::to_string(Sum(healthy)));
    int hidden = 0;
    for (int i = 0; i < soldinfos.Count(); ++i) {
        // Rows are filled by position. Kinds beyond the last row are counted in the totals but not
        // listed.
        if (i < healthy.Count() && healthy[i]) {
            soldinfos[i].SetData(healthy[i]->key, healthy[i]->vue);
        } else {
            soldinfos[i].Hide();
            ++hidden;
        }
    }
    if (rect_info) {
        // Worked out from the stored template size, so repeated openings do not add up. The
        // integer division takes off one infoHeight for each full pair of hidden rows: 3 hidden
        // take one, 4 take two.
        rect_info->SetSize(
            {startInfoSize.x, startInfoSize.y - infoHeight * static_cast<float>(hidden / 2)});
    }
}

// The city panel.

void VnCityInfo::SetInfo(const Ref<wire::HeroesWarScienceOne>& info) const {
    if (!info) {
        mObj->SetActive(false);
        return;
    }
    // A row stands for one level of a science, so both id and lv must match.
    const Ref<HeroesWarScienceDefine> science =
        TabtoyLoader::Config().HeroesWarScience.Find([&](const Ref<HeroesWarScienceDefine>& row) {
            return row->id == info->id && row->lv == info->lv;
        });
    const Ref<AdditiveDefine> bonus = science ? ToAdditiveDefine.Find(science->additive) : nullptr;
    if (bonus) {
        // With fixOrPre 0 the value is shown as it is; otherwise it is divided by format in whole
        // numbers, so 1550 with a format of 100 gives 15. A format of 0 gives 0, which avoids a
        // division by zero.
        const int value = bonus->fixOrPre == 0 ? bonus->value
                          : bonus->format == 0 ? 0
                                               : bonus->value / bonus->format;
        text_desc->SetText(LanguageManager::ToLanguage(bonus->descId) + "<color=#43ff01>+" +
                           Format(bonus->valueFormat, value) + "</color>");
    }
    // A science at its last level costs nothing more.
    const bool priced = !info->xh.IsEmpty() && info->xh[0];
    img_icon->SetActive(priced);
    text_num->SetActive(priced);
    if (priced) {
        const wire::KeyValue& cost = *info->xh[0];
        const Ref<ItemDefine> item = ToItemDefine.Find(cost.key);
        if (item) {
            img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
        }
        const Handle<VantorManager> season = FindManager<VantorManager>();
        const int owned = season ? season->GetResNum(cost.key) : 0;
        // The colour wraps the cost alone: 80 with 200 owned reads as a green 80 and a plain /200.
        // Without the manager, owned is 0.
        text_num->SetText(Format(
            cost.vue < owned ? "<color=#00FF00>{0}</color>/{1}" : "<color=#FF0000>{0}</color>/{1}",
            cost.vue, owned));
    }
    mObj->SetActive(true);
}

void VnTipCity::SetData(const List<Any>& data) {
    VnTipBase::SetData(data);
    const Ref<CLientVnCityInfo> cities =
        data.IsEmpty() ? nullptr : data[0].AsOr<Ref<CLientVnCityInfo>>();
    text_maincity->SetText(cities ? cities->MainCityName() : "");
    const std::array<Handle<Label>, 4> counts{text_citynum1, text_citynum2, text_citynum3,
                                              text_citynum4};
    // The label order follows the city types 0 to 3, so a label moved in the array would show
    // another type's count.
    for (int type = 0; type < 4; ++type) {
        counts[static_cast<std::size_t>(type)]->SetText(
            Format("x{0}", cities ? cities->GetCityNumByType(type) : 0));
    }
    const Handle<VantorManager> season = FindManager<VantorManager>();
    const List<Ref<wire::HeroesWarScienceOne>> sciences =
        season && season->Vn_WarScience ? season->Vn_WarScience->science
                                        : List<Ref<wire::HeroesWarScienceOne>>();
    for (int i = 0; i < infos.Count(); ++i) {
        // Slots past the end of the science list get null and hide themselves.
        infos[i].SetInfo(i < sciences.Count() ? sciences[i] : nullptr);
    }
}

// The block of the description.

void VnDesc_CityInfo::ShowInfo() {
    static const std::array<int, 4> names{Texts::SmallTown, Texts::CountyTown,
                                          Texts::PrefectureSeat, Texts::ImperialCity};
    // The names stand in the order of cityType; a type outside 0 to 3 leaves the label as it was.
    if (cityType >= 0 && cityType < 4) {
        text_type->SetText(Localized(names[static_cast<std::size_t>(cityType)]));
    }
    // The first city of the type speaks for the others, so the scores are taken to be equal within
    // a type.
    const Ref<HeroesWarCityDefine> row = TabtoyLoader::Config().HeroesWarCity.Find(
        [this](const Ref<HeroesWarCityDefine>& city) { return city->type == cityType; });
    if (!row) {
        return;
    }
    text_sz_zyjf->SetText(std::to_string(row->jfCamp));
    text_sz_grjf->SetText(std::to_string(row->jfOne));
    text_cx_zyjf->SetText(std::to_string(row->jfCampTime));
    text_cx_grjf->SetText(std::to_string(row->jfOneTime));
    // resGive lists pairs with the item in x and the amount in y. The search ends at the first
    // entry for the supplies; without one the label keeps its text.
    for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(row->resGive)) {
        if (pair.x == SuppliesItem) {
            text_junzi->SetText(std::to_string(pair.y));
            break;
        }
    }
}

}  // namespace r47
