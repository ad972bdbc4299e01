// A template is an asset from which trees of nodes are made; docs/templates.md gives the XML form.
#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/node.h"

namespace r47 {

class Template : public Asset {
public:
    // The tree that instances are copied from. It is in no scene, so nothing in it ever wakes. It
    // is built on first use; an AssetError then lists every mistake with its file and line.
    Handle<Node> Prototype();
    // Those built so far, without building one.
    const List<Ref<Node>>& BuiltPrototypes() const { return prototypes_; }

    Handle<Node> Instantiate(const Handle<Node>& parent = nullptr);

    // A part makes sense only inside another template, and is checked there.
    virtual bool IsPart() const { return false; }

protected:
    // Gives a detached tree.
    virtual Ref<Node> Build() = 0;

private:
    // The newest is last. Older ones stay, because instances may still point at them.
    List<Ref<Node>> prototypes_;
    int generation_ = -1;
    bool building_ = false;
};

namespace Templates {

// Resolves "@10950"; gives nothing for an unknown id. Setting it has prototypes built anew, so it
// is also how a change of language reaches them.
void SetTextLookup(Callback<std::optional<std::string>(int)> lookup);
std::optional<std::string> LookUpText(int id);

}  // namespace Templates
}  // namespace r47
