/*
 * Fills labels and builds or strips the mark-up in texts. The player's language decides how
 * phrases are joined; the other methods work on the text alone, or on a table row. Escaping goes
 * character by character, for mark-up in KeepOutOfMarkup and for query values in
 * FormatHttpGetParam.
 */
#include "ui/utils/rich_texts.h"

#include "app/language_manager.h"
#include "base/pattern.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/label.h"
#include "net/wire/city.h"
#include "ui/utils/facade_state.h"

namespace r47 {

void UIUtils::SetText(const Handle<Label>& txt, int tipsId) {
    if (!txt) {
        return;
    }
    const Ref<TipMsgDefine> tip = TabtoyLoaderExtension::ToTipDefine(tipsId);
    if (!tip) {
        Log::Error("TipsMsg;【{0}】没有配置数据！", tipsId);
    }
    // Written even without a row, so that the label does not keep its earlier sentence.
    txt->SetText(tip ? Localized(tip->contentId) : "");
}

bool UIUtils::WritesHanCharacters() {
    const LanguageType language = LanguageManager::CurLanguageType();
    // Korean is left out because it puts spaces between words.
    return language == LanguageType::Ch || language == LanguageType::Zh ||
           language == LanguageType::Jp;
}

std::string UIUtils::JoinPhrases(const List<std::string>& phrases) {
    // Empty phrases are dropped before joining, or each would leave a doubled space.
    return Join(WritesHanCharacters() ? "" : " ",
                phrases.Where([](const std::string& phrase) { return !phrase.empty(); }));
}

std::string UIUtils::AnalysisRichText(std::string_view str) {
    return State().s_Regex.Replace(str, "");
}

std::string UIUtils::KeepOutOfMarkup(std::string_view text) {
    std::string kept;
    // Going byte by byte is enough: in UTF-8 no byte of a longer character equals '<'. The closing
    // bracket may stay, as it opens nothing: "<b>" becomes "‹b>".
    for (const char c : text) {
        if (c == '<') {
            kept += "\u2039";
        } else {
            kept += c;
        }
    }
    return kept;
}

std::string UIUtils::GetPositionWithUnderLine(int x, int y, bool href) {
    const std::string position = Format("({0},{1})", x, y);
    return href ? "{a href=()}" + position + "{/a}" : position;
}

std::string UIUtils::GetPositionWithUnderLine(const Ref<wire::WarningPosInfo>& pos, bool href) {
    // Unknown only when both are below 1; (0,5) is written as it is.
    if (!pos || (pos->x < 1 && pos->y < 1)) {
        return "(???,??\?)";
    }
    return GetPositionWithUnderLine(pos->x, pos->y, href);
}

std::string UIUtils::GetColoredNameOfHero(const Ref<HeroDefine>& heroDef) {
    return TabtoyLoaderExtension::HeroNameWithColor(heroDef);
}

std::string UIUtils::FormatHttpGetParam(std::string_view param) {
    std::string escaped;
    for (const char character : param) {
        // '+' must be escaped because a space is written as '+' below, and '%' because it begins
        // an escape: "a b&c" becomes "a+b%26c".
        if (std::string_view("#%&+=?").find(character) != std::string_view::npos) {
            escaped += Format("%{0:X2}", int{character});
        } else {
            escaped += character == ' ' ? '+' : character;
        }
    }
    return escaped;
}

}  // namespace r47
