// Components that fit an element to the player's language or to the edition.
#pragma once

#include "app/language_manager.h"
#include "engine/scene/node.h"
#include "engine/text/text_style.h"

namespace r47 {

class Image;
class Label;

// On the template "FontConfig" of the Font container.
class FontConfig : public Component {
public:
    Font FontCn = Font::Sans;
    Font FontEng = Font::Sans;
    Font FontKo = Font::Sans;
    Font FontVN = Font::Sans;
};

// Applies the language to the label or image of its node each time that is shown. A plain text
// needs none: "@id" in the template does. The lists go by the language's number, and may end early.
class LanguageHandler : public Component {
public:
    // 0 leaves the text alone.
    int TextLanguageId = 0;
    List<int> OverrideFontSize;
    List<float> LineSpaces;
    // 0 for none.
    float EnLineSpacing = 0;
    // Only that of the language is active.
    List<Handle<Node>> MultiLanguageObjs;

    // The language last applied.
    LanguageType CurLanguageType = LanguageType::Ch;

    void Do(LanguageType type = LanguageManager::CurLanguageType());

protected:
    void OnEnable() override { Do(); }

private:
    void HandleText(Label& label);
    void HandleFont(Label& label);
    void HandleLineSpacing(Label& label);
    void HandleImage(Image& image) const;

    // The template's own, while a language's stands in for it.
    std::optional<Font> originFont_;
    std::optional<float> originLineSpacing_;
};

// Shows the language's variant of an image's sprite.
class SpriteToLanguageAsset : public Component {
public:
    // By default the image of its own node.
    Handle<Image> mImg;

    void ToLanguageAsset();

protected:
    void Start() override { ToLanguageAsset(); }
};

// Marks what an edition must not show; that edition's script hides it.
class DisableWhenApplyCopyright : public Component {
protected:
    void Awake() override;
};

// A mark that no released template should still carry, so it only reports itself.
class DisableWhenKoreanCbt : public Component {
protected:
    void Awake() override { Log::Error(node()->name); }
};

}  // namespace r47
