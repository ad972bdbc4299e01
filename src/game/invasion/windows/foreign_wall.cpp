/*
 * Draws the wall's defence as a bar with level marks, and the lines of the event's record list.
 * The bar has two fills measured against the same maximum: the current defence, and the current
 * defence plus what a planned donation would add. Show sets the bar up for an event and clears the
 * added part; SetSliderAdd then moves both fills and the numbers but leaves the marks alone. Each
 * record line stands by itself and is filled by its own ShowData.
 */
#include "game/invasion/windows/foreign_wall.h"

#include <charconv>

#include "app/language_manager.h"
#include "base/format.h"
#include "base/strings.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "texts/common.h"
#include "ui/lists/content_fitters.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(ForeignWallLevel, UIGridItemBase, Fields(levelTxt, lineObj));
R47_COMPONENT(ForeignWallSlider, Component,
              Fields(slider, sliderAddImg, defenceNum, defenceAdd, defenceTotal, levelGrid));
using ForeignRecordItemData = ForeignRecordItem::TransformData;
R47_RECORD(ForeignRecordItemData, Fields(content, date), Optional(fitter));
R47_COMPONENT(ForeignRecordItem, UIGridItemBase, Fields(data));

void ForeignWallLevel::Show(int level, bool last) {
    levelTxt->SetText(std::to_string(level));
    lineObj->SetActive(!last);
}

// Keeps the number before the colon of each pair: "0:1,40:2,x:3,100:4" gives 0, 40, 100. A part
// that is negative or not wholly a number is skipped.
List<int> ForeignWallSlider::ParseLevels(std::string_view column) {
    List<int> levels;
    for (const std::string& pair : Split(column, ',')) {
        const List<std::string> parts = Split(pair, ':');
        const std::string first = parts.IsEmpty() ? std::string() : Trim(parts[0]);
        int at = -1;
        const char* end = first.data() + first.size();
        if (const auto [stop, error] = std::from_chars(first.data(), end, at);
            first.empty() || error != std::errc() || stop != end || at < 0) {
            continue;
        }
        levels.Add(at);
    }
    return levels;
}

void ForeignWallSlider::Show(int id, int current) {
    define = TabtoyLoaderExtension::ToWokouDefine.FromServer("an invasion", id);
    const int maximum = Maximum();
    // The cast makes this a fractional division, so 300 of 1200 fills 0.25. A maximum of 0 gives
    // an empty bar and no division by zero.
    slider->SetFillAmount(maximum != 0 ? static_cast<float>(current) / maximum : 0);
    sliderAddImg->SetFillAmount(0);
    SetLevelGrid(define);
    SetText(current, 0, maximum);
}

void ForeignWallSlider::SetSliderAdd(int current, int added) {
    const int maximum = Maximum();
    slider->SetFillAmount(maximum != 0 ? static_cast<float>(current) / maximum : 0);
    // This fill starts from zero like the other: with 300 of 1000 and 200 added the two stand at
    // 0.3 and 0.5, and the difference is the gain. The sum is made in double so that two large
    // ints cannot overflow.
    sliderAddImg->SetFillAmount(
        maximum != 0 ? static_cast<float>(static_cast<double>(current) + added) / maximum : 0);
    SetText(current, added, maximum);
}

void ForeignWallSlider::SetText(int current, int added, int maximum) {
    defenceNum->SetText(std::to_string(current));
    defenceAdd->SetText("+" + std::to_string(added));
    // Without a gain the label is hidden, so no "+0" is seen.
    defenceAdd->SetActive(added > 0);
    defenceTotal->SetText("/" + std::to_string(maximum));
}

void ForeignWallSlider::SetLevelGrid(const Ref<WokouDefine>& row) {
    const List<int> levels = row ? ParseLevels(row->defLv) : List<int>{};
    levelGrid->SetCount(levels.Count());
    for (int i = 0; i < levels.Count(); ++i) {
        const Handle<Node> node = levelGrid->ItemUsed[i];
        const Handle<ForeignWallLevel> mark = node->GetComponent<ForeignWallLevel>();
        node->SetActive(mark != nullptr);
        if (!mark) {
            continue;
        }
        // Marks are numbered by their place in the parsed list, so a skipped pair moves the later
        // numbers down. A mark at either end of the bar gets no line.
        mark->Show(i + 1, levels[i] == 0 || levels[i] == 100);
        // The levels are percentages of the bar's width: 40 stands at 0.4 of it. The cast before
        // the division keeps the fraction.
        node->SetAnchoredPosition({static_cast<float>(levels[i]) / 100 * width, 0});
    }
}

void ForeignRecordItem::ShowData(const Ref<wire::WokouPaper>& record, int at) {
    reportData = record;
    data.content->SetText(record ? UIUtils::ToTipsContent(record->id, record->parm)
                                 : std::string());
    data.date->SetText(Localized(Texts::Bracketed, DateTimeUtils::ToMilliDateTimeStrFormat(
                                                       record ? record->time : 0, "HH:mm")));
    // Comes after the text is set, because the height has to fit the new content.
    if (data.fitter) {
        data.fitter->SetHeight();
    }
    if (const Handle<Image> background = node()->GetComponent<Image>()) {
        // Only rows with an even index show their background, which stripes the list.
        background->SetEnabled(at % 2 == 0);
    }
}

}  // namespace r47
