/*
 * Adapts labels, images and alternative nodes to a language. LanguageHandler::Do records the
 * language first, because the helpers read it from CurLanguageType, and then treats whichever of
 * the three the node has. Template values that a language replaces are set aside in the origin
 * fields and put back when a language without a replacement is applied.
 */
#include "app/language_handler.h"

#include "catalog/ac_font.h"
#include "catalog/ac_ui.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/script/script_slots.h"

namespace r47 {
namespace {

// Nothing for the languages that keep the template's font.
std::optional<Font> FontFor(LanguageType type) {
    // A lambda, so that the font template is fetched only for a language that has a font of its
    // own.
    const auto config = [] {
        return AC_Font::GetAsset<FontConfig>(AC_Font::Items::FontConfig, nullptr, true);
    };
    switch (type) {
    case LanguageType::En:
        return config()->FontEng;
    case LanguageType::Ko:
        return config()->FontKo;
    case LanguageType::Vn:
        return config()->FontVN;
    default:
        return std::nullopt;
    }
}

}  // namespace

R47_COMPONENT(FontConfig, Component, Fields(FontCn, FontEng, FontKo, FontVN));
R47_COMPONENT(LanguageHandler, Component,
              Fields(TextLanguageId, OverrideFontSize, LineSpaces, EnLineSpacing),
              Optional(MultiLanguageObjs));
R47_COMPONENT(SpriteToLanguageAsset, Component, Optional(mImg), Methods(ToLanguageAsset));
R47_COMPONENT(DisableWhenApplyCopyright, Component);
R47_COMPONENT(DisableWhenKoreanCbt, Component);

void LanguageHandler::Do(LanguageType type) {
    CurLanguageType = type;
    if (const Handle<Label> label = node()->GetComponent<Label>()) {
        HandleText(*label);
    }
    // The variant's name is derived from the current sprite's, so an image without a sprite has
    // nothing to go by.
    if (const Handle<Image> image = node()->GetComponent<Image>(); image && image->sprite()) {
        HandleImage(*image);
    }
    for (const Handle<Node>& variant : MultiLanguageObjs) {
        if (variant) {
            // Compared by node and not by position, so a node may serve several languages: with
            // {A, B, A} and language number 2, A stays active although it is also entry 0. A
            // number past the end matches nothing and hides them all.
            variant->SetActive(variant == MultiLanguageObjs.GetOr(static_cast<int>(type)));
        }
    }
}

void LanguageHandler::HandleText(Label& label) {
    HandleFont(label);
    HandleLineSpacing(label);
    if (TextLanguageId != 0) {
        label.SetText(LanguageManager::ToLanguage(TextLanguageId, CurLanguageType));
    }
    // Comes after HandleLineSpacing so that it wins over an English entry in LineSpaces.
    if (CurLanguageType == LanguageType::En && EnLineSpacing != 0) {
        label.SetLineSpacing(EnLineSpacing);
    }
}

void LanguageHandler::HandleFont(Label& label) {
    const std::optional<Font> font = FontFor(CurLanguageType);
    if (font && !originFont_) {
        originFont_ = label.font();
        label.SetFont(*font);
    } else if (!font && originFont_) {
        // Going from Ch to En sets the template's font aside; going back to Ch returns it here and
        // empties the store, ready for the next change.
        label.SetFont(*std::exchange(originFont_, std::nullopt));
    }
    // A language number past the end of the list keeps the label's present size.
    label.SetFontSize(OverrideFontSize.GetOr(static_cast<int>(CurLanguageType), label.FontSize()));
}

void LanguageHandler::HandleLineSpacing(Label& label) {
    const bool korean = CurLanguageType == LanguageType::Ko;
    if (!LineSpaces.IsEmpty()) {
        // Any list at all switches off the Korean rule below. Numbers past its end get 1: with
        // {1.2, 1.1}, language number 2 is set to 1.
        label.SetLineSpacing(LineSpaces.GetOr(static_cast<int>(CurLanguageType), 1));
    } else if (korean && !originLineSpacing_) {
        // Saved only on the first Korean pass; a repeated one would otherwise store the 1 set here
        // as the template's own spacing.
        originLineSpacing_ = label.LineSpacing();
        label.SetLineSpacing(1);
    } else if (!korean && originLineSpacing_) {
        label.SetLineSpacing(*std::exchange(originLineSpacing_, std::nullopt));
    }
}

void LanguageHandler::HandleImage(Image& image) const {
    const std::string name =
        LanguageManager::ToLanguageAssetName(image.sprite()->name, false, CurLanguageType);
    // Not every sprite has a variant; without one in the container the present sprite stays.
    if (AC_UI::Container()->AssetsDic().ContainsKey(name)) {
        image.SetSprite(AC_UI::GetAssetFromUI<Sprite>(name));
    }
}

void SpriteToLanguageAsset::ToLanguageAsset() {
    if (!mImg) {
        // The image found is kept in mImg, so later calls skip the lookup; one set in the template
        // takes precedence.
        mImg = node()->GetComponent<Image>();
    }
    if (mImg && mImg->sprite()) {
        mImg->SetOverrideSprite(AC_UI::GetAssetFromUI<Sprite>(
            LanguageManager::ToLanguageAssetName(mImg->sprite()->name)));
    }
}

void DisableWhenApplyCopyright::Awake() {
    // Only hands the node over; nothing on the native side depends on an answer.
    ScriptSlots::Run("DisableWhenApplyCopyright.Awake", node());
}

}  // namespace r47
