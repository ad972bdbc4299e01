/*
 * Declares the window frame and the tab buttons to the component system and holds the buttons'
 * display logic. Whoever builds a column gives each button its page code first, then sets
 * highlight, lines, group arrow and badge separately. Most decorations are optional, and a button
 * without one skips that step.
 */
#include "ui/pages/tab_page_root.h"

#include "app/language_manager.h"
#include "engine/canvas/label.h"
#include "ui/badges/red_point_item.h"
#include "ui/pages/tab_page_hub.h"

namespace r47 {
R47_ENUM(TabCaseCodeEnum, None, Dial, WeeklyGoal, RankActivity);
R47_COMPONENT(TabPageRoot, Component, Fields(Title, ButtonNode, PageNode), Optional(LoadingSymbol),
              Methods(OnClickBackBtn));
R47_COMPONENT(TabPageWindowButton, Component,
              Fields(ButtonLabel, Highlight, ColorHighlight, ColorNormal),
              Optional(TopLine, BottomLine, DialSymbol, ParentSymbol, redPoint), Methods(OnClick));

void TabPageWindowButton::SetPageCode(int pageCode, int nameId, TabCaseCodeEnum caseCode) {
    PageCode = pageCode;
    CoseCode = caseCode;
    ButtonLabel->SetText(Localized(nameId));
    // The label is switched on before the dial check, so a button reused after the dial shows its
    // text again, and a dial tab without a symbol keeps its label.
    ButtonLabel->SetActive(true);
    if (DialSymbol) {
        const bool dial = caseCode == TabCaseCodeEnum::Dial;
        DialSymbol->SetActive(dial);
        ButtonLabel->SetActive(!dial);
    }
}

void TabPageWindowButton::SetHighlight(bool highlighted) {
    Highlight->SetActive(highlighted);
    ButtonLabel->SetColor(highlighted ? ColorHighlight : ColorNormal);
}

void TabPageWindowButton::ShowLine(int index, int count) {
    if (TopLine) {
        // In a column of three, button 0 has both lines, button 1 only the lower one and button 2
        // neither.
        TopLine->SetActive(index == 0);
    }
    if (BottomLine) {
        BottomLine->SetActive(index + 1 != count);
    }
}

void TabPageWindowButton::SetParentSymbolState(ParentSymbolState state) {
    if (!ParentSymbol) {
        return;
    }
    ParentSymbol->SetActive(state != ParentSymbolState::Disable);
    ParentSymbol->SetLocalEulerAngles({0, 0, state == ParentSymbolState::Normal ? 90.0F : 0.0F});
}

void TabPageWindowButton::ShowRedPoint(int type) {
    if (redPoint) {
        // Call SetPageCode first, since PageCode decides below whether the badge polls.
        redPoint->SetRedPointType(type, false);
        // The prayer's badge comes and goes with its free prayers, which nothing announces.
        redPoint->UpdateEverySecond = PageCode == BusinessActivity::PrayCode;
    }
}

}  // namespace r47
