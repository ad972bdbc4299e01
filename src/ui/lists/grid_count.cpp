/*
 * Gives each entry a node copied from Template and takes the nodes from a pool, so that a new fill
 * can use the copies of the last one again. The fills go the same way: make sure of the pool, give
 * all copies back, then take one for each entry and record it in ItemUsed. Release relies on
 * ItemUsed holding the copies that are out. Template has to be set, or be loaded by a named fill,
 * before the first copy is taken.
 */
#include "ui/lists/grid_count.h"

#include "bundles/scene_object_pool.h"
#include "engine/widgets/layout_element.h"
#include "engine/widgets/scroll_view.h"

namespace r47 {

R47_COMPONENT(UIGridItemBase, Component, Fields(index));
R47_COMPONENT(UIGridCount, Component, Optional(Template));

// Emptying a grid that holds nothing needs no pool: a grid that never woke is emptied so as its
// window goes, and its dying node could hold none.
bool UIGridCount::AlreadyEmpty(int count) const { return count <= 0 && ItemUsed.IsEmpty(); }

void UIGridCount::SetCount(int count) {
    if (AlreadyEmpty(count)) {
        return;
    }
    // The pool comes first, since Release hands copies to it and a fill may come before Awake.
    InitPool();
    Release();
    for (int i = 0; i < count; ++i) {
        const Handle<Node> copy = TakeCopy();
        copy->SetLocalPosition({});
        copy->SetLocalScale(1);
        copy->SetLocalRotation({});
        ItemUsed.Add(copy);
    }
}

void UIGridCount::SetCount(int count, const OnInstantiate& onInstantiate) {
    if (AlreadyEmpty(count)) {
        return;
    }
    InitPool();
    Release();
    int made = 0;
    for (int i = 0; i < count; ++i) {
        const Handle<Node> copy = TakeCopy();
        const Handle<UIGridItemBase> item = copy->GetComponent<UIGridItemBase>();
        if (!item) {
            Log::Error("UIGridCount can't Instantiate Item {0}!", i);
            ReleaseObj(copy);
            continue;
        }
        ItemUsed.Add(copy);
        // index counts the copies kept, while onInstantiate gets the entry's number. If the second
        // of three copies had no item, the third would get index 1 and the call would get 2.
        item->index = made++;
        onInstantiate(item, i);
    }
}

void UIGridCount::SetCount(AC_UI::Items templateName, int count,
                           const OnInstantiate& onInstantiate) {
    // The name counts only while Template is unset; a later fill with another name goes on with
    // the first template.
    LoadTemplate(templateName);
    SetCount(count, onInstantiate);
}

void UIGridCount::SetCount(std::string_view templateName, int count,
                           const OnInstantiate& onInstantiate) {
    if (!Template) {
        Template = AC_UI::GetAssetFromUI<Node>(templateName, nullptr, true);
    }
    SetCount(count, onInstantiate);
}

void UIGridCount::Release() {
    for (const Handle<Node>& copy : ItemUsed) {
        ReleaseObj(copy);
    }
    ItemUsed.Clear();
}

void UIGridCount::Awake() {
    if (Template) {
        Template->SetActive(false);
    }
    InitPool();
}

// The pool is null here when the grid never woke and was never filled. Otherwise the copies go
// back before the handle is dropped.
void UIGridCount::OnDestroy() {
    if (pool_) {
        for (const Handle<Node>& copy : ItemUsed) {
            pool_->Release(copy);
        }
    }
    ItemUsed.Clear();
    pool_ = nullptr;
}

Handle<Node> UIGridCount::Holder() const {
    const Handle<ScrollView> scroll = node()->GetComponent<ScrollView>();
    return scroll && scroll->content ? scroll->content : node();
}

void UIGridCount::InitPool() {
    if (!pool_) {
        pool_ = SceneObjectPool::CreateSetActivePool("pool", Holder(), true);
        // It stands among the copies, and must not take a place in their layout.
        pool_->node()->GetOrAddComponent<LayoutElement>()->SetIgnoreLayout(true);
    }
}

Handle<Node> UIGridCount::TakeCopy() {
    const Handle<Node> copy = pool_->Get(Template, Holder());
    copy->SetActive(true);
    return copy;
}

void UIGridCount::ReleaseObj(const Handle<Node>& copy) {
    if (Template) {
        pool_->ReleaseForTemplate(copy, Template);
    } else {
        pool_->Release(copy);
    }
}

void UIGridCount::SetData(const List<Any>& datas) {
    InitPool();
    Release();
    int made = 0;
    for (const Any& data : datas) {
        const Handle<Node> copy = TakeCopy();
        const Handle<UIGridItemBase> item = copy->GetComponent<UIGridItemBase>();
        if (!item) {
            ReleaseObj(copy);
            continue;
        }
        ItemUsed.Add(copy);
        item->index = made++;
        item->ShowData(data);
    }
}

void UIGridCount::LoadTemplate(AC_UI::Items templateName) {
    if (!Template) {
        Template = AC_UI::GetAsset<Node>(templateName, nullptr, true);
    }
}

void UIGridCount::MakeTemplate(std::string_view templateName) {
    if (!Template) {
        const Handle<Node> made = AC_UI::GetAssetFromUI<Node>(templateName, node());
        // Its parent is the grid, where it would show as one entry too many if it stayed active.
        made->SetActive(false);
        Template = made;
    }
}

}  // namespace r47
