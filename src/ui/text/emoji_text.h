// The text of chat lines and of other texts that players write. Tags such as "[smile]" are drawn as
// one square picture of the emoji sheet, and {a href=CONTENT}TEXT{/a} as a green, underlined TEXT
// that runs CONTENT when it is tapped.
#pragma once

#include "engine/canvas/label.h"
#include "engine/input/pointer_event.h"
#include "ui/lists/list_view.h"

namespace r47 {

class EmojiText : public Label, public IPointerClickHandler {
public:
    struct EmojiInfo {
        // Its square on the sheet, from 0 to 1, counted from the bottom left.
        float x = 0;
        float y = 0;
        float size = 0;
        // The length of the tag in the text; 0 in the table.
        int len = 0;
    };

    struct HrefInfo {
        // Vertices of the link's text, four to a character.
        int startIndex = 0;
        int endIndex = 0;
        std::string content;
        // One a line that the link spans, in the node's space.
        List<Rect> boxes;
    };

    using Table = Dict<std::string, EmojiInfo>;
    using VoidOnHrefClick = Action<std::string>;

    // Shared by all emoji texts; filled at the first mesh that one builds.
    static const Table& EmojiIndex();
    // The rows of the text asset `emojiData`: a header, then the tag in column 1 and its square
    // in columns 3 to 5.
    static Table ReadEmojiTable(std::string_view text);

    // Runs a tapped link's content for every emoji text; the chat fills it.
    static VoidOnHrefClick& LinkRunner();

    VoidOnHrefClick onHrefClick;

    EmojiText();

    const std::string& OutputText() const { return m_OutputText; }
    // Whether the link mark-up acts. A text that a player wrote is drawn as it stands without it,
    // so that nobody types a link that the game did not build.
    bool Links() const { return links_; }
    void SetLinks(bool links);
    const List<HrefInfo>& HrefInfos() const { return m_HrefInfos; }

    // Rewrites the links into coloured text and notes where their vertices lie.
    virtual std::string GetOutputText(std::string_view outputText);
    void HrefInfosIndexAdjust(int imgIndex, int tagLength);

    void OnPointerClick(const PointerEvent& event) override;
    Ref<Texture> MainTexture() const override;

protected:
    std::string ShownText() override;
    void PopulateMesh(GraphicMesh& mesh) override;

private:
    void PlaceEmoji(const GraphicMesh& laid, GraphicMesh& mesh);
    void AddLinkBoxes(GraphicMesh& mesh);
    void AddUnderlineQuad(GraphicMesh& mesh, Vector2 start, Vector2 end) const;

    std::string m_OutputText;
    List<HrefInfo> m_HrefInfos;
    bool links_ = true;
};

// The emoji picker of the chat's input: every tag of the table in a list.
class EmojiPanel : public Component {
public:
    Handle<ListView> listView;
    // The tag of a tapped item.
    Event<std::string> onPick;

    void Show();
    void ToggleActive();

protected:
    // The list below it is ready only once the panel has started.
    void Start() override {
        started_ = true;
        Show();
    }
    void OnEnable() override {
        if (started_) {
            Show();
        }
    }

private:
    bool started_ = false;
};

class EmojiItem : public BaseListViewItem {
public:
    Handle<EmojiText> emojiText;

    const std::string& Tag() const { return emojiText->Text(); }
    // Tells its panel that it was picked.
    void Pick();
    void SetData(const Any& data, Handle<ListView> listView) override;
};

}  // namespace r47
