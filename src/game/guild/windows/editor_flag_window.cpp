/*
 * Lets a player compose a flag from a colour, a pattern and a style, each a row of the ForceFlag
 * table. Show builds one strip of cells per kind and turns the ids of the given flag into places
 * in the strips. A click or a random draw changes only those places; UpdateFlagUI then reads the
 * ids back from the cells' names and redraws the preview. ConfirmClick hands out the ids last
 * shown, so each change of a place has to be followed by UpdateFlagUI.
 */
#include "game/guild/windows/editor_flag_window.h"

#include "base/numbers.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/tables/guild.h"
#include "config/tabtoy_loader.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/math/random.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout_driver.h"
#include "game/common/guild/force_flag.h"
#include "ui/lists/center_on_child.h"

namespace r47 {

R47_COMPONENT(EditorFlagWindow, WindowBase,
              Fields(centerOnChild_color, centerOnChild_design, centerOnChild_flag,
                     colorTemplateParent, colorTemplate, tuAnTemplateParent, tuAnTemplate,
                     flagTemplateParent, flagTemplate, forceFlag),
              Methods(RandomClick, ConfirmClick, CloseBtn));

namespace {

// These three values are compared with the type column of the table; a row of another type gets no
// cell.
constexpr int ColourType = 1;
constexpr int PatternType = 2;
constexpr int StyleType = 3;
// The scale of the selected cell; the others in its strip stay at 1.
constexpr float Chosen = 1.3F;

// A colour that cannot be read becomes opaque white, so one bad row does not stop the strips from
// being built.
Color ColourOf(const std::string& hex) {
    try {
        return ColorUtils::HexToColor(hex);
    } catch (const std::exception&) {
        return Color(1, 1, 1, 1);
    }
}

// The name of a cell is its place, "_" and its row's id.
std::optional<int> PartOfName(const Handle<Node>& cell, int part) {
    // For "3_1002", part 0 is the place 3 and part 1 is the id 1002. A null cell, a name without
    // exactly two parts or a part that is no number gives no value.
    const List<std::string> parts = cell ? Split(cell->name, '_') : List<std::string>();
    return parts.Count() == 2 ? TryParseInt(parts[part]) : std::nullopt;
}

int IdOf(const Handle<Node>& cell) { return PartOfName(cell, 1).value_or(0); }

}  // namespace

// Falling back to 0 selects the first cell for an unknown id. An empty strip gives 0 as well,
// which CenterTarget then turns down by its range check. If an id occurs twice, the first cell
// wins.
int FlagCellIndex(const List<Handle<Node>>& cells, int id) {
    for (int i = 0; i < cells.Count(); ++i) {
        if (IdOf(cells[i]) == id) {
            return i;
        }
    }
    return 0;
}

// The cells must exist before the ids can be looked up, hence ShowList first. A null flag returns
// early and leaves the earlier answer and selection in place.
void EditorFlagWindow::Show(const Ref<wire::FlagData>& flagData, Answer answer) {
    if (!flagData) {
        return;
    }
    CallBack = std::move(answer);
    ShowList();
    selectColorIndex = FlagCellIndex(colorList, flagData->colour);
    selectIgnetteIndex = FlagCellIndex(tuAnList, flagData->picture);
    selectFlagIndex = FlagCellIndex(flagGoList, flagData->style);
    CenterAll();
}

void EditorFlagWindow::ShowList() {
    // A window that comes back from the cache has its strips already.
    if (!colorList.IsEmpty() || !tuAnList.IsEmpty() || !flagGoList.IsEmpty()) {
        return;
    }
    // The templates are only models for copying, so they stay hidden; AddCell switches each copy
    // on.
    colorTemplate->SetActive(false);
    tuAnTemplate->SetActive(false);
    flagTemplate->SetActive(false);
    for (const int type : {ColourType, PatternType, StyleType}) {
        for (const Ref<ForceFlagDefine>& row : TabtoyLoader::Config().ForceFlag) {
            if (!row || row->type != type) {
                continue;
            }
            if (type == ColourType) {
                // The count before the cell is added is the index it will get, so the third colour
                // is named with place 2. Clicks rely on this match, so cells must be added in
                // order and never moved within their list.
                const Handle<Node> cell =
                    AddCell(colorTemplate, colorTemplateParent, colorList.Count(), row->id,
                            &EditorFlagWindow::SelectColor);
                if (const Handle<Image> image = cell->GetComponentInChildren<Image>()) {
                    // What a row's name holds depends on its type: a hex colour here, one sprite
                    // name for a pattern, and sprite names parted by a comma for a style.
                    image->SetColor(ColourOf(row->name));
                }
                colorList.Add(cell);
            } else if (type == PatternType) {
                const Handle<Node> cell =
                    AddCell(tuAnTemplate, tuAnTemplateParent, tuAnList.Count(), row->id,
                            &EditorFlagWindow::SelectTuAn);
                if (const Handle<Image> image = cell->GetComponentInChildren<Image>()) {
                    image->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->name));
                }
                tuAnList.Add(cell);
            } else {
                const Handle<Node> cell =
                    AddCell(flagTemplate, flagTemplateParent, flagGoList.Count(), row->id,
                            &EditorFlagWindow::SelectFlag);
                const List<std::string> sprites = Split(row->name, ',');
                const List<Handle<Image>> images = cell->GetComponentsInChildren<Image>();
                // Uses at most two sprites, and no more than there are images; an image without a
                // sprite name keeps the template's look.
                for (int i = 0; i < 2 && i < sprites.Count() && i < images.Count(); ++i) {
                    images[i]->SetSprite(AC_UI::GetAssetFromUI<Sprite>(sprites[i]));
                }
                flagGoList.Add(cell);
            }
        }
    }
    // Settles the layout of the new cells now, because Show centres the strips right after this
    // returns.
    Layout::SettleSubtree(*node());
}

Handle<Node> EditorFlagWindow::AddCell(const Handle<Node>& model, const Handle<Node>& parent,
                                       int position, int id,
                                       void (EditorFlagWindow::*select)(const Handle<Node>&)) {
    const Handle<Node> cell = Instantiate(model, parent);
    cell->name = Format("{0}_{1}", position, id);
    cell->SetActive(true);
    cell->SetLocalScale(Vector3(1));
    if (const Handle<Button> button = cell->GetComponent<Button>()) {
        // The click carries its own cell, whose name tells the handler which place was chosen.
        button->onClick.Add(this, [this, cell, select] { (this->*select)(cell); });
    }
    return cell;
}

void EditorFlagWindow::CenterTarget(const Handle<UGUICenterOnChild>& strip, int index,
                                    const List<Handle<Node>>& cells) {
    // An index outside the strip changes nothing, neither the scroll position nor the enlarged
    // cell.
    if (index < 0 || index >= cells.Count()) {
        return;
    }
    strip->Center(index);
    // Resetting the whole strip first means the previously chosen cell need not be remembered.
    for (const Handle<Node>& cell : cells) {
        cell->SetLocalScale(Vector3(1));
    }
    cells[index]->SetLocalScale(Vector3(Chosen));
}

void EditorFlagWindow::CenterAll() {
    CenterTarget(centerOnChild_color, selectColorIndex, colorList);
    CenterTarget(centerOnChild_design, selectIgnetteIndex, tuAnList);
    CenterTarget(centerOnChild_flag, selectFlagIndex, flagGoList);
    UpdateFlagUI();
}

void EditorFlagWindow::UpdateFlagUI() {
    currFlagId = IdOf(flagGoList.GetOr(selectFlagIndex));
    currColorId = IdOf(colorList.GetOr(selectColorIndex));
    currDesignId = IdOf(tuAnList.GetOr(selectIgnetteIndex));
    forceFlag->ShowFlag(currFlagId, currDesignId, currColorId);
}

void EditorFlagWindow::SelectColor(const Handle<Node>& go) {
    // If the name cannot be read, the current place is kept and simply centred again.
    selectColorIndex = PartOfName(go, 0).value_or(selectColorIndex);
    CenterTarget(centerOnChild_color, selectColorIndex, colorList);
    UpdateFlagUI();
}

void EditorFlagWindow::SelectTuAn(const Handle<Node>& go) {
    selectIgnetteIndex = PartOfName(go, 0).value_or(selectIgnetteIndex);
    CenterTarget(centerOnChild_design, selectIgnetteIndex, tuAnList);
    UpdateFlagUI();
}

void EditorFlagWindow::SelectFlag(const Handle<Node>& go) {
    selectFlagIndex = PartOfName(go, 0).value_or(selectFlagIndex);
    CenterTarget(centerOnChild_flag, selectFlagIndex, flagGoList);
    UpdateFlagUI();
}

void EditorFlagWindow::RandomClick() {
    // An empty strip has no place to draw, so one empty strip leaves the whole selection
    // unchanged.
    if (colorList.IsEmpty() || tuAnList.IsEmpty() || flagGoList.IsEmpty()) {
        return;
    }
    selectFlagIndex = Random::Range(0, flagGoList.Count());
    selectIgnetteIndex = Random::Range(0, tuAnList.Count());
    selectColorIndex = Random::Range(0, colorList.Count());
    CenterAll();
}

void EditorFlagWindow::ConfirmClick() {
    // The answer is copied and the flag built before the window finishes, so the call that follows
    // reads no member of the window.
    const Answer answer = CallBack;
    const auto flag =
        Share(wire::FlagData{.colour = currColorId, .picture = currDesignId, .style = currFlagId});
    FinishWindow();
    if (answer) {
        answer(flag);
    }
}

}  // namespace r47
