#include "devtools/gallery/gallery.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

template <class T>
Handle<T> Widget(const Handle<Node>& root, std::string_view name) {
    return root->FindDescendant(name)->GetComponent<T>();
}

}  // namespace

R47_GALLERY(RenderTextureTool) {
    const Handle<Node> sample = Gallery::Place("ModelViewSample");
    Widget<RenderTextureTool>(sample, "hero")->SetModel("guanyu");
    Widget<RenderTextureTool>(sample, "knight")->SetModel("K001");
}

}  // namespace r47
