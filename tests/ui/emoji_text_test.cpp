/*
 * Tests a label that draws emoji tags as pictures and turns link markup into coloured, underlined
 * text that can be tapped. The checks work on the mesh, where a character takes one quad of four
 * vertices, so the nth character starts at vertex 4 * n. Spaces and the characters of colour tags
 * are counted as well, which is why link positions are worked out from the output text. The last
 * case shows the tags in a picker panel.
 */
#include "ui/text/emoji_text.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/application.h"
#include "tests/support/ui/stage_test.h"

namespace r47 {
namespace {

struct EmojiTexts : StageTest {
    // Asks for the mesh once after setting the text, so that the output text and link data are up
    // to date when a test reads them.
    Handle<EmojiText> Make(const std::string& text, const std::string& size = "900 60") {
        const auto label =
            Build(Format("<Label add=\"EmojiText\" size=\"{0}\" fontSize=\"20\"/>", size))
                ->GetComponent<EmojiText>();
        label->SetText(text);
        label->CurrentMesh();
        return label;
    }

    // Looks at the first vertex of each quad, since the four share their paint.
    static int TexturedQuads(const Handle<EmojiText>& label) {
        int count = 0;
        const List<GraphicVertex>& vertices = label->CurrentMesh().vertices;
        for (int i = 0; i < vertices.Count(); i += 4) {
            count += vertices[i].paint == Paint::Texture ? 1 : 0;
        }
        return count;
    }
};

TEST_F(EmojiTexts, ReadsTheTableOfTheEmojiSheet) {
    // The sample has a header, an empty line and a Windows line ending; none of them may add an
    // entry or spoil the last number.
    const EmojiText::Table table = EmojiText::ReadEmojiTable(
        "header\n0\t[smile]\tsmile\t0\t0.875\t0.125\n\n1\t[fire]\tfire\t0.5\t0.75\t0.125\r\n");
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Find("[fire]")->x, 0.5F);
    EXPECT_EQ(table.Find("[fire]")->size, 0.125F);
    EXPECT_TRUE(EmojiText::EmojiIndex().Find("[smile]"));
}

TEST_F(EmojiTexts, ATagBecomesOneSquareAndTheRestCloseUp) {
    // The same length as the tag but not a known emoji, so it stays text and gives the positions
    // to compare with.
    const auto plain = Make("word [xxxx] word");
    const auto emoji = Make("word [fire] word");
    EXPECT_EQ(TexturedQuads(plain), 0);
    EXPECT_EQ(TexturedQuads(emoji), 1);
    const List<GraphicVertex>& before = plain->CurrentMesh().vertices;
    const List<GraphicVertex>& after = emoji->CurrentMesh().vertices;
    // Six characters become one picture, so 16 quads shrink to 11.
    EXPECT_EQ(after.Count(), before.Count() - 4 * 5);
    // The square stands where the bracket stood and is as wide as it is high.
    const GraphicVertex* square = &after[4 * 5];
    EXPECT_EQ(square->paint, Paint::Texture);
    EXPECT_NEAR(square[0].position.x, before[4 * 5].position.x, 1e-4F);
    EXPECT_NEAR(square[1].position.x - square[0].position.x,
                square[0].position.y - square[3].position.y, 1e-4F);
    // The second word follows the picture on the same line, as far after it as after the bracket.
    const float gap = after[4 * 7].position.x - square[1].position.x;
    EXPECT_GT(gap, 0);
    EXPECT_LT(after[4 * 7].position.x, before[4 * 12].position.x);
    EXPECT_NEAR(after[4 * 7].position.y, before[4 * 12].position.y, 1e-4F);

    const auto off = Make("word [fire] word");
    // Without rich text the tag is left as written.
    off->SetRichText(false);
    EXPECT_EQ(TexturedQuads(off), 0);
}

TEST_F(EmojiTexts, LinksAreColouredUnderlinedAndTapped) {
    const auto label = Make("Meet at {a href=pos|312,188}camp{/a} now");
    EXPECT_EQ(label->OutputText(), "Meet at <color=#33ff33>camp</color> now");
    ASSERT_EQ(label->HrefInfos().Count(), 1);
    const EmojiText::HrefInfo& link = label->HrefInfos()[0];
    EXPECT_EQ(link.content, "pos|312,188");
    // "Meet at " has 8 characters and the opening colour tag 15, so the link's text starts at quad
    // 23. Its four letters end with the last vertex of quad 26.
    EXPECT_EQ(link.startIndex, 4 * 23);
    EXPECT_EQ(link.endIndex, 4 * 27 - 1);
    ASSERT_EQ(link.boxes.Count(), 1);

    // The underline is the last quad: from 6 left of the word to 4 beyond it, 5 below.
    const List<GraphicVertex>& vertices = label->CurrentMesh().vertices;
    const Rect box = link.boxes[0];
    const GraphicVertex& underline = vertices[vertices.Count() - 4];
    EXPECT_EQ(underline.color, (Color{0, 1, 0, 1}));
    EXPECT_NEAR(underline.position.x, box.x - 6, 1e-4F);
    EXPECT_NEAR(underline.position.y, box.y - 5, 1e-4F);
    EXPECT_NEAR(vertices[vertices.Count() - 1].position.x, box.x + box.width + 4, 1e-4F);

    // The label has to be a raycast target for the tap to reach it.
    label->raycastTarget = true;
    List<std::string> tapped;
    label->onHrefClick = Unowned([&](const std::string& content) { tapped.Add(content); });
    // The box is in the label's own space, while Pilot takes fractions of the screen.
    const Vector2 point =
        Canvases::LocalToScreen(label->node(), box.Center()) / Vector2(Screen::Size());
    Pilot::Tap(Format("@{0},{1}", point.x, point.y));
    EXPECT_EQ(tapped, List<std::string>{"pos|312,188"});

    // Measured again by a layout after it was drawn, it still knows where its links are.
    label->LayoutWidth();
    label->LayoutHeight(900);
    Pilot::Tap(Format("@{0},{1}", point.x, point.y));
    EXPECT_EQ(tapped, (List<std::string>{"pos|312,188", "pos|312,188"}));
}

TEST_F(EmojiTexts, AnEmojiMovesLaterLinksByItsOwnLength) {
    // Whatever the tag's length, the second link's text is the 42nd quad once the tag has become
    // one picture.
    for (const std::string tag : {"[ok]", "[fire]", "[dragon]"}) {
        const auto label = Make("{a href=a}x{/a} " + tag + " {a href=b}y{/a}");
        ASSERT_EQ(label->HrefInfos().Count(), 2);
        EXPECT_EQ(label->HrefInfos()[0].startIndex, 4 * 15) << tag;
        // Tag 15, letter 1, closing tag 8, space, picture, space and the second tag 15 add up to
        // 42.
        EXPECT_EQ(label->HrefInfos()[1].startIndex, 4 * 42) << tag;
        const List<GraphicVertex>& vertices = label->CurrentMesh().vertices;
        // A glyph here proves that the index points at a letter and not at the picture.
        EXPECT_EQ(vertices[4 * 42].paint, Paint::Glyph) << tag;
        EXPECT_EQ(label->HrefInfos()[1].boxes.Count(), 1) << tag;
    }
}

TEST_F(EmojiTexts, ALinkThatWrapsHasABoxOnEachLine) {
    const auto label = Make("{a href=far}the longest road to the western pass{/a}", "160 200");
    ASSERT_EQ(label->HrefInfos().Count(), 1);
    // Where the lines break depends on the font, so only the lower bound is fixed.
    EXPECT_GE(label->HrefInfos()[0].boxes.Count(), 2);
}

TEST_F(EmojiTexts, ThePickerListsEveryTagEachTimeItIsShown) {
    const Handle<Node> panel = Build(R"(
        <Column class="EmojiPanel" listView="#picker" size="300 300">
          <List name="picker" add="ListView" ListViewItem="#cell" grow="1">
            <Node name="cell" class="EmojiItem" size="70 64" LineCount="4" ItemWidth="70"
                  ItemHeight="64" emojiText="#tag">
              <Label name="tag" add="EmojiText" size="200 44" wrap="false"/>
            </Node>
          </List>
        </Column>)");
    Pilot::Step();
    const auto picker = panel->GetComponent<EmojiPanel>();
    // Counts the entries of the data, not the cells built for them.
    EXPECT_EQ(picker->listView->DataCount(), EmojiText::EmojiIndex().Count());
    picker->ToggleActive();
    EXPECT_FALSE(panel->ActiveSelf());
    // Showing the panel again must fill the list anew, starting with the first tag.
    picker->ToggleActive();
    EXPECT_TRUE(panel->ActiveSelf());
    const List<Handle<EmojiItem>> cells = panel->GetComponentsInChildren<EmojiItem>();
    ASSERT_FALSE(cells.IsEmpty());
    EXPECT_EQ(cells[0]->Tag(), "[smile]");
}

}  // namespace
}  // namespace r47
