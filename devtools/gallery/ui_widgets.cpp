/*
 * Fills sample layouts with fixed texts and numbers so that each group of widgets can be looked at
 * in a known state. Most entries place a sample by name, find the widgets in it by node name and
 * call their setters; two open a tip window through UIManager instead. The entries keep no state
 * between them, so each sets up what it shows. Where a widget reports back through a callback, the
 * callback writes to a label of the same sample.
 */
#include "devtools/gallery/gallery.h"
#include "engine/canvas/label.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/text/emoji_text.h"
#include "ui/text/text_effects.h"
#include "ui/widgets/choice_widgets.h"
#include "ui/widgets/display_widgets.h"
#include "ui/widgets/help_panels.h"
#include "ui/widgets/motion_widgets.h"
#include "ui/widgets/panels.h"
#include "ui/widgets/progressive_updater.h"
#include "ui/widgets/render_texture_tool.h"
#include "ui/widgets/sliders.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {
namespace {

// Looks for the component on the named node itself, not above or below it. Callers use the result
// at once, so the name and T must both match what the placed sample holds.
template <class T>
Handle<T> Widget(const Handle<Node>& root, std::string_view name) {
    return root->FindDescendant(name)->GetComponent<T>();
}

// The least that a ToggleList row needs. Every board answers true to Selected, so the rows differ
// by their names alone.
struct Board : IToggleListData {
    explicit Board(std::string name) : name(std::move(name)) {}
    std::string Name() override { return name; }
    bool Selected() override { return true; }
    std::string name;
};

}  // namespace

R47_GALLERY(EmojiText) {
    const Handle<Node> chat = Gallery::Place("EmojiTextSample");
    Widget<EmojiText>(chat, "line1")->SetText("Zhang Fei: Hulao Pass is ours [laugh] [wine]");
    // A link with its own visible text, then two emoji with no space between them.
    Widget<EmojiText>(chat, "line2")
        ->SetText(
            "Guan Yu: muster at {a href=pos|312,188}(312,188){/a} before dusk [sword][horse]");
    Widget<EmojiText>(chat, "line3")
        ->SetText(
            "Zhuge Liang: the east wind rises tonight [think] let the fire ships sail at the third "
            "watch [fire][fire]");
    // Bracketed words of both kinds in one line: one that has no emoji and one that has.
    Widget<EmojiText>(chat, "line4")->SetText("Lü Bu: [banner] is no emoji, [tiger] is");
}

R47_GALLERY(DisplayWidgets) {
    const Handle<Node> record = Gallery::Place("DisplayWidgetsSample");
    const auto head = Widget<UIHeadItem>(record, "head");
    head->SetData("ui_portrait_2", "Liu Bei", "Guild: Peach Garden", "Power 1,284,000");
    head->SetCord(312, 188);
    head->SetHeadState(true);
    Widget<UIKeyValueItem>(record, "kv1")->ShowData("Cities held", "3");
    Widget<UIKeyValueItem>(record, "kv2")->ShowData("", "48,200");
    Widget<UpStarAddAttr>(record, "attr")->Show("Command", "126", "141");
    Widget<SpriteNumGroup>(record, "victories")->Set(27);
    Widget<UINewMesssageItem>(record, "mailBadge")->SetCount(12);
    Widget<SortArrowView>(record, "sort")->Set(false);
    Widget<PageNodes>(record, "dots")->Refresh(2, 5);
}

R47_GALLERY(ChoiceWidgets) {
    const Handle<Node> page = Gallery::Place("ChoiceWidgetsSample");
    Widget<ChoiceToggle>(page, "daySwitch")->Setup({"Dawn", "Noon", "Night"}, nullptr, 1);
    const List<Ref<IToggleListData>> boards{New<Board>("Power"), New<Board>("Kills"),
                                            New<Board>("Wealth")};
    // SelectItem gets the very Ref that was put in the list, here Kills, and is called on what
    // Show returns, so the rows are given first.
    Widget<ToggleList>(page, "ranks")->Show(boards).SelectItem(boards[1]);
    Widget<ProgressBar>(page, "train")->SetPercent(0.64F);
    // The value goes past 1, where the bar above stays within it.
    Widget<AnimationProcessBar>(page, "exp")->ShowAtOnece(1.35F);
    Widget<SlidDownUi>(page, "realm")->Show({"Wei", "Shu", "Wu", "Jin"}, nullptr, 1, true);
}

R47_GALLERY(TextEffects) {
    const Handle<Node> page = Gallery::Place("TextEffectsSample");
    const auto bubble = Widget<UITextSiziFitter>(page, "bubble");
    bubble->ChangeRect();
    const auto troops = Widget<AnimatableText>(page, "troops");
    // Set first, so that the second call changes a number already there, from 12000 to 48500.
    troops->SetNum(12000, false);
    troops->SetNum(48500, true, {page, [](int n) { return Format("{0}", n); }});
    Widget<UITextSlider>(page, "granary")->SetData(7200, 10000);
    // The label sits on the same node as the UITextTime. The callback captures the handle by
    // value, as it can be called after this function has returned.
    const Handle<Label> countdown = page->FindDescendant("countdown")->GetComponent<Label>();
    // The time is given in milliseconds: 7200 + 840 + 9 is 8049 seconds, so 8049000, which still
    // fits an int.
    Widget<UITextTime>(page, "countdown")
        ->SetTimeWithRemainMillisecond(
            (2 * 3600 + 14 * 60 + 9) * 1000,
            {page, [countdown](std::int64_t left) {
                 // Whole division drops the part of a second: 8049000 gives 02:14:09, and 8048999
                 // already 02:14:08.
                 const std::int64_t seconds = left / 1000;
                 countdown->SetText(Format("The gates close in {0:D2}:{1:D2}:{2:D2}",
                                           seconds / 3600, seconds / 60 % 60, seconds % 60));
             }});
}

R47_GALLERY(Effects) {
    const Handle<Node> room = Gallery::Place("EffectsSample");
    Widget<ButtonEffect>(room, "retreat")->SetStatus(true, true);
    Widget<UIFog>(room, "fog")
        ->Set({{0.3F, 0.55F, 0.35F}, {0.62F, 0.4F, 0.25F}, {0.8F, 0.7F, 0.2F}});
    Widget<RoundUiItems>(room, "ring")->Init();
    Widget<RotatableUI>(room, "card")->RotateCardItem();
    Widget<ShookAnimation>(room, "seal")->Shook(0.2F);
    Widget<ProgressiveUpdater>(room, "banner")->Trigger();
}

R47_GALLERY_IN(City, HelpButton) { Gallery::Place("HelpButtonSample"); }

R47_GALLERY_IN(City, TipPanelWindow) {
    // The panel is reached through the button's own click handler, so the same sample as in
    // HelpButton has to be placed first.
    const Handle<Node> button = Gallery::Place("HelpButtonSample");
    button->FindDescendant("help")->GetComponent<HelpButton>()->OnButtonClick();
}

R47_GALLERY_IN(City, TipPanelWindow_Text) {
    // Quotes, a bare ampersand and a bold tag stand together in one text.
    UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp)->RenderText(
        "Lü Bu's 'Red Hare' & <b>Fang Tian</b> halberd: the stable's best is never for sale.");
}

R47_GALLERY_IN(City, TipPanelColorWindow) {
    UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)->Show(
        "Captives may be <color=#2F7A3C>ransomed</color> by their lords, or <color=#A82F24>put to "
        "the "
        "sword</color> after three days in the prison.",
        "Captives");
}

R47_GALLERY_IN(City, RenderTextureTool) {
    const Handle<Node> sample = Gallery::Place("ModelViewSample");
    Widget<RenderTextureTool>(sample, "hero")->SetModel("guanyu");
    Widget<RenderTextureTool>(sample, "knight")->SetModel("K001");
}

R47_GALLERY(Sliders) {
    const Handle<Node> board = Gallery::Place("SlidersSample");
    Widget<NumInputSlider>(board, "grain")->Set(0, 60, nullptr, 24, 5);
    // The search starts at the named node and goes up through its parents, so Widget, which looks
    // on the node alone, is not used here.
    const auto levy = board->FindDescendant("levySlider")->GetComponentInParent<SliderWithLimit>();
    // Set before SetSlider, so that a value reported during that call already finds the callback
    // and reaches the levy label.
    levy->OnCurrentValue = {
        board, [board](int men) { Widget<Label>(board, "levy")->SetText(Format("{0}", men)); }};
    levy->SetSlider(0, 100, 10, 30);
    const auto wagons =
        board->FindDescendant("wagonSlider")->GetComponentInParent<NewSliderModule>();
    wagons->SetSlider(10, 100, 20, 50);
    wagons->SetText("%");
    board->FindDescendant("arrowSlider")->GetComponentInParent<SliderModule>()->Set(20, 100, 30);
    // The order differs from the SetSlider calls above: 72 comes before the bounds 0 and 100.
    board->FindDescendant("moraleSlider")->GetComponentInParent<SliderPro>()->Init(72, 0, 100);
    board->FindDescendant("banners")->GetComponentInParent<SliderSelection>()->SetPIndex(1);
}

}  // namespace r47
