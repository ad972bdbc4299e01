// Shortcuts to the floating tips. Without a canvas root they do nothing.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/table_lists.h"

namespace r47::UIUtils {

void SimpleTips(std::string msg, float durationTime = 0.6F, float fadeOutTime = 1.2F);
// Takes a text id.
void SimpleTips(int textId);

// A line of the marquee; the first goes before those waiting.
void ShowScrollTips(std::string msg, bool isFirst);

// Seconds between two item tips, and how long one stays.
constexpr float ItemTipsInterval = 0.2F;
constexpr float ItemTipsFadeTime = 2.0F;

// An item won, with its count; nothing during a battle. The Res forms pass over all but resources.
void SimpleItemTips(int id, int count, float durationTime = ItemTipsInterval,
                    float fadeOutTime = ItemTipsFadeTime);
void SimpleItemTipsList(const List<IntPair>& vec2s);
void SimpleItemTipsRes(int id, int count, float durationTime = ItemTipsInterval,
                       float fadeOutTime = ItemTipsFadeTime);
void SimpleItemTipsResList(const List<IntPair>& vec2s);

void StopTips();
void StopItemTips();
void PauseItemTips(bool clearBefore = false);
void ResumeItemTips();

// The TipMsg row of that id, or null. Of two rows with one id the first counts.
Ref<TipMsgDefine> GetTipMsgById(int id);
// The first row of that id, looked for anew each time.
Ref<TipMsgDefine> GetTipMsgDefineById(int msgId);
// The row's sentence; empty without a row.
std::string GetTipsById(int id);
// The row's text where it holds a document to be read, such as a help panel's markup: as the file
// has it, never with its id in front as the console's language debugging shows texts, which would
// spoil it. Empty without a row.
std::string GetTipDocumentById(int id);
// The row's sentence with `obj` in its placeholders. A sentence that they do not fit is logged, and
// given as it stands.
std::string ToTipsContent(int id, const List<std::string>& obj = {});

}  // namespace r47::UIUtils
