/*
 * Draws the bonds of one hero. Show finds the bonds that have him on their own side, makes a
 * toggle for each and selects the first; a toggle, when chosen, puts its bond in _selectedJiban
 * and calls ShowJiban, which fills the cards, the description and the bonus rows. ShowLines then
 * waits for the end of the frame and draws the bracket over the laid-out cards. Show has to come
 * first, since ShowJiban reads the hero it stored.
 */
#include "game/heroes/windows/hero2_jiban_view.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/hero_relation.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "engine/widgets/layout.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero_star_view.h"
#include "texts/common.h"

namespace r47 {

R47_COMPONENT(Hero2JibanView, Component,
              Fields(ThisHero, OtherHeroMod, ThisHeroLable, EnemyHeroLable, Toggles, NoJibanObg,
                     HaveJibanObg, DexTxt, AtrrAddViews, TopLayOut, midPoint, _lines, lineW,
                     shortLineLenth, ThisColor, EnemyColor, uiScale, uiScaleFromCanvas));

namespace {

// The cards show heroes at this level, owned or not.
constexpr int CardLevel = 1;

std::string PropertyName(int key) {
    const Ref<PropertyDefine> row = TabtoyLoaderExtension::ToPropertyDefine(key);
    return row ? LanguageManager::ToLanguage(row->nameId) : std::string();
}

}  // namespace

std::string Hero2JibanView::ToggleData::Name() {
    return LanguageManager::ToLanguage(heroRelation->define->nameId);
}

bool Hero2JibanView::ToggleData::Selected() {
    if (view) {
        // Stored before the call, because ShowJiban takes its bond from this field.
        view->_selectedJiban = heroRelation;
        view->ShowJiban();
    }
    return true;
}

// A negative number brings its own sign, so 5 reads "+5", -5 reads "-5" and 0 has no sign.
std::string Hero2JibanView::FlatText(float value) {
    return (value > 0 ? "+" : "") + Format("{0}", value);
}

// 1500 reads "+15%" and -500 reads "-5%"; decimals are not shown.
std::string Hero2JibanView::PercentText(float value) {
    return (value > 0 ? "+" : "") + std::to_string(ToInt(value / 100)) + "%";
}

void Hero2JibanView::Show(const Ref<Hero>& hero) {
    _h = hero->staticData();
    List<Ref<HeroRelation>> bonds;
    for (const Ref<HeroRelation>& bond : TabtoyLoaderExtension::JiBanDatasLists()) {
        // A hero who is named only among a bond's targets gets no toggle for it.
        if (bond->selfHeroIdLists.Contains(_h->id)) {
            bonds.Add(bond);
        }
    }
    // A 0 in the hero's own bond list counts as having none, even when the loop above found some.
    const bool none = bonds.IsEmpty() || _h->jiban.Contains(0);
    NoJibanObg->SetActive(none);
    HaveJibanObg->SetActive(!none);
    if (none) {
        // The toggles stand beside the bond, not in it: those of the hero shown before go, or a tap
        // on one would draw his bond for this hero.
        Toggles->Show({});
        return;
    }
    List<Ref<IToggleListData>> toggles;
    for (const Ref<HeroRelation>& bond : bonds) {
        const Ref<ToggleData> data = New<ToggleData>();
        data->heroRelation = bond;
        data->view = Handle<Hero2JibanView>(this);
        toggles.Add(data);
    }
    Toggles->Show(toggles);
    // This selection is what leads to the first drawing; Show does not call ShowJiban itself.
    Toggles->SelectItem(toggles.First());
}

void Hero2JibanView::ShowJiban() {
    const Ref<HeroJiBanDefine>& row = _selectedJiban->define;
    // The toggles made by Show pass this test, having been picked by the same list. It matters
    // when ShowJiban is reached with a bond that does not fit the hero.
    if (!_selectedJiban->selfHeroIdLists.Contains(_h->id)) {
        Log::Error("武将id:{0}的羁绊配置错误,在羁绊id为{1}的羁绊的我方英雄中找不到此武将", _h->id,
                   row->iD);
        NoJibanObg->SetActive(true);
        HaveJibanObg->SetActive(false);
        return;
    }
    // Targets make it a bond against enemies, whose cards are the targets. Otherwise the cards are
    // his companions: for hero 2 in a bond of 1, 2 and 3 they are 1 and 3.
    const bool isEnemy = !_selectedJiban->tarHeroIdLists.IsEmpty();
    EnemyHeroLable->SetActive(isEnemy);
    ThisHeroLable->SetActive(!isEnemy);
    const List<int> others =
        isEnemy ? _selectedJiban->tarHeroIdLists
                : _selectedJiban->selfHeroIdLists.Where([this](int id) { return id != _h->id; });

    if (!_pool) {
        _pool.emplace(OtherHeroMod->node(), OtherHeroMod->node()->Parent(), 0);
    }
    for (const Handle<HeroShowView>& card : _cards) {
        _pool->RecycleItem(card);
    }
    _pool->ClearTmpRecycledItem();
    _cards.Clear();
    List<Handle<Node>> cards;
    for (const int id : others) {
        const Handle<HeroShowView> card = _pool->GetItem();
        card->node()->SetAsLastSibling();
        _cards.Add(card);
        cards.Add(card->node());
        card->SetHero(id, CardLevel);
        // Only companions the player does not own are greyed; enemies keep their colours.
        card->SetGray(!isEnemy && !Manager<HeroTrainManager>().GetHeroById(id));
    }
    ThisHero->SetHero(_h->id, CardLevel);

    const std::string debug =
        Localized(Texts::BondBonusWrong, LanguageManager::ToLanguage(row->nameId));
    const Dict<int, float> flat = ParseExcelStringTool::ParseAttrToNewDic<int>(row->buff, debug);
    const Dict<int, float> percent =
        ParseExcelStringTool::ParseAttrToNewDic<int>(row->buffper, debug);
    DexTxt->SetText(LanguageManager::ToLanguage(row->desId));
    // All rows go dark first and `fill` lights those in use, so that a bond with two bonuses keeps
    // none of the four shown before it.
    for (const Handle<HeroStarAtrrAddView>& view : AtrrAddViews) {
        view->SetActive(false);
    }
    int next = 0;
    // Both loops share `next`, so percentages follow the flat bonuses: two flat and one percentage
    // take rows 0, 1 and 2. Bonuses beyond the last row are not shown.
    const auto fill = [&](int key, const std::string& value) {
        if (!AtrrAddViews.HasIndex(next)) {
            return;
        }
        const Handle<HeroStarAtrrAddView>& view = AtrrAddViews[next++];
        view->nameTxt->SetText(PropertyName(key));
        view->NextTxt->SetText(value);
        view->SetActive(true);
    };
    for (const auto& [key, value] : flat) {
        fill(key, FlatText(value));
    }
    for (const auto& [key, value] : percent) {
        fill(key, PercentText(value));
    }
    ShowLines(cards, isEnemy);
}

// Takes its own copy of the list, since the caller's is gone by the time the wait ends.
Task<> Hero2JibanView::ShowLines(List<Handle<Node>> cards, bool isEnemy) {
    TopLayOut->SetActive(false);
    co_await Wait::EndOfFrame(node());
    TopLayOut->SetActive(true);
    // The row places its cards only before the next drawing, and the bracket is read from them.
    Layout::ForceRebuild(*TopLayOut);
    // Hiding the lines and returning the index to 0 lets ShowLine use the existing images again
    // from the first.
    for (const Handle<Image>& line : _lines) {
        line->SetActive(false);
    }
    _lineIndexTemp = 0;
    // A bond of the hero alone has no cards to join, and so no bracket.
    List<float> xs;
    for (const Handle<Node>& card : cards) {
        // A card may have been destroyed during the wait.
        if (card) {
            // The middle of the card, wherever its pivot lies.
            const Vector2 middle = card->Size() * (Vector2(0.5F) - card->Pivot());
            xs.Add(card->TransformPoint({middle.x, middle.y, 0}).x);
        }
    }
    // A scale of 0 is not taken over, because the bar's length is divided by uiScale below.
    if (uiScaleFromCanvas && midPoint->LossyScale().x > 0) {
        uiScale = midPoint->LossyScale().x;
    }
    if (!xs.IsEmpty()) {
        const float maxX = *std::max_element(xs.begin(), xs.end());
        const float minX = *std::min_element(xs.begin(), xs.end());
        // Positions are in world units and sizes in canvas units: a stroke of 24 at a scale of
        // 0.025 is 0.6 high in the world.
        const float up = uiScale * static_cast<float>(shortLineLenth);
        const Vector3 m = midPoint->Position();
        const auto width = static_cast<float>(lineW);
        const auto stroke = static_cast<float>(shortLineLenth);
        // The strokes stay in the canvas's plane, wherever that stands.
        ShowLine({m.x, m.y + up * 0.5F, m.z}, width, stroke);
        // The span is turned back into canvas units: 10 at a scale of 0.025 is a bar of 400. Here
        // the line's thickness is passed as the height. With one card the span is 0 and the two
        // strokes alone remain.
        ShowLine(m, (maxX - minX) / uiScale, width);
        // Each stroke is centred half its height below the bar, so that its top touches it.
        for (const float x : xs) {
            ShowLine({x, m.y - up * 0.5F, m.z}, width, stroke);
        }
    }
    // Coloured last, so that the copies ShowLine has just made are included.
    for (const Handle<Image>& line : _lines) {
        line->SetColor(isEnemy ? EnemyColor : ThisColor);
    }
}

// `position` is the line's place in the world, `width` and `height` its size in canvas units.
void Hero2JibanView::ShowLine(Vector3 position, float width, float height) {
    // The index never runs more than one past the images, so one copy is enough. `_lines` needs at
    // least its first image to copy from.
    if (_lineIndexTemp >= _lines.Count()) {
        const Handle<Image> copy = Instantiate(_lines.First(), _lines.First()->node()->Parent());
        copy->node()->SetLocalScale(1);
        _lines.Add(copy);
    }
    const Handle<Image>& line = _lines[_lineIndexTemp];
    line->SetActive(true);
    line->node()->SetPosition(position);
    line->node()->SetSizeDelta({width, height});
    ++_lineIndexTemp;
}

List<std::string> Hero2JibanView::BonusTexts() const {
    List<std::string> texts;
    for (const Handle<HeroStarAtrrAddView>& view : AtrrAddViews) {
        // Looks at the row's own switch, so the texts can be read while the whole tab is hidden.
        if (view->node()->ActiveSelf()) {
            texts.Add(view->nameTxt->Text() + " " + view->NextTxt->Text());
        }
    }
    return texts;
}

}  // namespace r47
