// Draws a tree of BlockDataBase nodes: blocks sit on whole cells, and each block's prerequisites
// are joined to it by lines that run along the start's row, turn at the middle column, and end in
// an arrow. The research tree and the lord's talents derive their blocks and lines from
// BlockItemBase and BlockLineBase.
#pragma once

#include "bundles/material_pool.h"
#include "engine/scene/component.h"
#include "game/common/army/block_data.h"

namespace r47 {

class Button;
class Image;
class Label;

class BlockItemBase : public Component {
public:
    enum class ColorType { Light = 1, Normal = 2, Gray = 3 };

    Handle<Image> iconImg;
    Handle<Image> lockImg;
    Handle<Label> numLbl;
    Handle<Label> nameLbl;
    Handle<Button> itemBtn;
    Handle<Node> itemObj;
    Handle<Node> effectObj;
    Handle<Button> helpBtn;
    Handle<Button> freeSpeedUpBtn;

    int Width = 112;
    int Height = 82;
    Ref<BlockDataBase> blockData;
    Action<int> OnClick;
    bool isActivity = false;

    void SetRect(int width, int height);
    void SetData(const Ref<BlockDataBase>& data, Action<int> onClick, MaterialPool* pool);
    void SetItemColor(ColorType type);
    void ItemBtn();

protected:
    virtual void SetIsActivity() {}
    virtual void UpdateData() {}
    virtual void DoDisable() {}
    virtual void HelpBtn() {}
    virtual void FreeSpeedUpBtn() {}

    void OnEnable() override;
    void OnDisable() override;

    MaterialPool* pool_ = nullptr;
};

// The side of its cell that a half-line reaches from the centre.
enum class ScienceLineForward { Up, Down, Left, Right };

class BlockLineBase : public Component {
public:
    enum class Type { Normal, Arraw };

    Handle<Image> lineImg;
    Handle<Image> arrowImg;
    // The start and end blocks of the paths that run through it.
    Dict<int, Ref<BlockDataBase>> fromList;
    Dict<int, Ref<BlockDataBase>> toList;
    int Width = 112;
    int Height = 82;
    int ArrowWidth = 12;

    static Handle<BlockLineBase> CreateLine(Type type, ScienceLineForward forward,
                                            const Handle<Node>& lineTemplate,
                                            const Handle<Node>& parent);

    void SetRect(int width, int height, int arrowWidth);
    void SetData(Type type, ScienceLineForward forward);
    void SetData(const Ref<BlockDataBase>& from, const Ref<BlockDataBase>& to, MaterialPool* pool);
    void SetGray(MaterialPool* pool);
    void Reset();

    // Whether it is drawn grey.
    virtual bool IsGray() { return true; }
};

// A joint of the lines' paths, with at most one half-line on each side.
class ScienceBlock : public Component {
public:
    Handle<Node> lineObj;
    int Width = 112;
    int Height = 82;
    int ArrowWidth = 12;

    static Handle<ScienceBlock> CreateBlock(Vector2 pos, const Handle<Node>& blockTemplate,
                                            const Handle<Node>& parent, int width, int height);
    // The side of the joint at `to` on which `from` lies.
    static ScienceLineForward GetForward(Vector2 from, Vector2 to);

    Vector2 Pos() const { return pos_; }
    void SetPos(Vector2 pos);
    void SetRect(int width, int height, int arrowWidth);
    // The half-line towards the previous cell, and the one towards the next, which bears the arrow
    // when the next is the end.
    void SetData(const Ref<BlockDataBase>& fromData, const Ref<BlockDataBase>& toData, Vector2 from,
                 Vector2 to, bool isLast, MaterialPool* pool);
    void Hide();

    int LineCount() const { return lines_.Count(); }

private:
    void SetData(const Ref<BlockDataBase>& from, const Ref<BlockDataBase>& to,
                 ScienceLineForward forward, bool isLast, MaterialPool* pool);

    Vector2 pos_;
    Dict<int, Handle<BlockLineBase>> lines_;
};

class ScienceBlockManager : public Component {
public:
    Handle<Node> block;
    Handle<Node> blockParent;
    Handle<Node> itemObj;
    Handle<Node> itemParent;
    Handle<Node> content;
    int Width = 112;
    int Height = 82;
    int ArrowWidth = 12;
    int offsetWidth = 0;
    Action<int> OnClick;

    void SetData(const List<Ref<BlockDataBase>>& nodes);
    Handle<Node> GetObjByData(const Ref<BlockDataBase>& data) const;

    // The joints in use, by cell; for tests and for scrolling to a block.
    List<Handle<ScienceBlock>> ShownBlocks() const;
    // The cells that a path takes, both ends included.
    static List<Vector2> PathCells(Vector2 from, Vector2 to);

protected:
    void OnDisable() override;

private:
    void CreateLine(Vector2 from, Vector2 to, const Ref<BlockDataBase>& start,
                    const Ref<BlockDataBase>& end);

    Dict<std::int64_t, Handle<ScienceBlock>> blocks_;
    Dict<std::int64_t, Handle<BlockItemBase>> items_;
    List<Ref<BlockDataBase>> lists_;
    MaterialPool materialPool_;
};

}  // namespace r47
