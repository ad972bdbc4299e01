// A text that stands in the world, outside any canvas.
#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace r47 {

// Its letters are `fontSize` times `characterSize` tenths of a world unit high, and it never wraps.
class TextMesh : public Renderer {
public:
    TextMesh() : Renderer(Shaders::Sprite) {}

    std::string text;
    Font font = Font::Sans;
    int fontSize = 20;
    bool bold = false;
    float characterSize = 1;
    // The point of the text that lies on the node.
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color color;

    void Submit(RenderQueue& queue) override;

private:
    // All that the vertices depend on.
    struct Recipe {
        bool operator==(const Recipe&) const = default;

        std::string text;
        TextStyle style;
        TextAnchor anchor = TextAnchor::UpperLeft;
        Color color;
        float pixelScale = 0;
    };

    float PixelScaleFor(const Camera& camera) const;
    void Build();

    Recipe built_;
    Ref<Texture> atlas_;
    int generation_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace r47
