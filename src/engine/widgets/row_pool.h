// The row templates of a recycling list, and the rows that wait to be used again.
#pragma once

#include "engine/widgets/list_row.h"

namespace r47 {

class RowPool {
public:
    // Takes the children of `parent` as the templates and hides them. Later calls do nothing.
    void Adopt(const Handle<Node>& parent);

    // A hidden row of that template, or of the first for an empty name. A new one has no list yet.
    // It is anchored at the top left, and takes its content's size along `axis` if it has none.
    Handle<ListRow> Take(std::string_view templateName, int index, int axis);
    void Give(const Handle<ListRow>& row);

    // Keeps rows as they are until GiveBackLent, so that filling them again does not disturb them.
    void Lend(List<Handle<ListRow>> rows) { lent_.AddRange(std::move(rows)); }
    void GiveBackLent();

private:
    // A template goes by the name it had when adopted, so that renaming the list's children (as
    // scripts do, to address rows by their place) loses none.
    struct Model {
        std::string name;
        Handle<Node> node;
    };

    const Model& Template(std::string_view name) const;
    Handle<ListRow> Make(const Model& model, int axis) const;

    Handle<Node> parent_;
    List<Model> templates_;
    List<Handle<ListRow>> idle_;
    List<Handle<ListRow>> lent_;
};

}  // namespace r47
