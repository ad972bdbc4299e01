/*
 * Makes rows by cloning hidden templates and keeps the released ones for reuse. Take hands a row
 * out and Give brings it back, while Lend parks rows that are about to be refilled until Take
 * picks them or GiveBackLent releases them. Adopt has to come first, since it supplies both the
 * templates and the parent of the clones.
 */
#include "engine/widgets/row_pool.h"

#include "engine/widgets/layout_element.h"
#include "engine/widgets/size_fitter.h"

namespace r47 {

void RowPool::Adopt(const Handle<Node>& parent) {
    if (parent_) {
        return;
    }
    parent_ = parent;
    for (const Ref<Node>& child : parent->Children()) {
        const Handle<ListRow> row = child->GetComponent<ListRow>();
        child->SetActive(false);
        if (row && !row->madeFrom.empty()) {
            // It came along when a list in use was cloned.
            Destroy(child);
        } else {
            templates_.Add({child->name, child});
        }
    }
}

// Prefers the lent row that already shows this index, still active and not released. Next comes an
// idle row, then the last lent one, and only then a new clone.
Handle<ListRow> RowPool::Take(std::string_view templateName, int index, int axis) {
    const Model& model = Template(templateName);
    const auto fits = [&](const Handle<ListRow>& row) {
        return row && row->madeFrom == model.name;
    };
    const int same = lent_.FindIndex(
        [&](const Handle<ListRow>& row) { return fits(row) && row->index_ == index; });
    if (same >= 0) {
        return lent_.RemoveAt(same);
    }
    if (const int other = idle_.Exists(fits) ? -1 : lent_.FindLastIndex(fits); other >= 0) {
        // Going through Give releases the row from its old index before it serves another.
        Give(lent_.RemoveAt(other));
    }
    const int idle = idle_.FindLastIndex(fits);
    return idle >= 0 ? idle_.RemoveAt(idle) : Make(model, axis);
}

void RowPool::Give(const Handle<ListRow>& row) {
    if (row) {
        // An index of -1 marks a row as idle, so OnReleased runs once for each showing.
        const bool wasShown = std::exchange(row->index_, -1) >= 0;
        idle_.Add(row);
        row->SetActive(false);
        if (wasShown) {
            Guard("list row", [&] { row->OnReleased(); });
        }
    }
}

void RowPool::GiveBackLent() {
    // Last first, so that the next filling gets them in their old order.
    while (!lent_.IsEmpty()) {
        Give(lent_.RemoveLast());
    }
}

const RowPool::Model& RowPool::Template(std::string_view name) const {
    const int found = templates_.FindIndex(
        [&](const Model& model) { return model.node && (name.empty() || model.name == name); });
    if (found < 0) {
        throw KeyError(Format("{0} has no row template \"{1}\"", parent_->Path(), name));
    }
    return templates_[found];
}

Handle<ListRow> RowPool::Make(const Model& model, int axis) const {
    const Ref<Node> node = CloneDetached(model.node);
    const Handle<LayoutElement> element = node->GetOrAddComponent<LayoutElement>();
    const Handle<ListRow> row = node->GetOrAddComponent<ListRow>();
    row->madeFrom = model.name;
    // No given size across the list means stretching; none along it means fitting the content. For
    // a vertical list these are the width and the height.
    row->stretches_ = element->Given(1 - axis) == 0;
    if (element->Given(axis) == 0) {
        const Handle<SizeFitter> fitter = node->GetOrAddComponent<SizeFitter>();
        axis == 0 ? fitter->SetFitWidth(true) : fitter->SetFitHeight(true);
    }
    node->SetAnchors({0, 1}, {0, 1});
    node->SetParent(parent_);
    return row;
}

}  // namespace r47
