// The board's repeated pieces, each kind made from one template through a pool of its own, and
// the manager that holds the makers and makes the obstructs, markers, path lines and icons.
#pragma once

#include "bundles/scene_object_pool.h"

namespace r47 {

struct WarObstruct;
struct WarTerrain;
enum class WarAttackIconType;

class WarObjCreater : public Component {
public:
    std::string Name;
    Handle<Node> templateObject;
    // Where the pieces live.
    Handle<Node> parent;
    Handle<SceneObjectPool> pool;
    // The pieces handed out, in making order.
    List<Handle<Node>> objLists;

    // Once for the life of the maker: a later chapter reuses its pool.
    void PrepareObjCreater(std::string templateName);
    void InitObjCreater(std::string templateName);

    // Gives every piece back, then makes `count` and shows each with its index.
    template <class T>
    void CreateObjList(int count, const Action<Handle<T>, int>& update) {
        ReleaseAllObj();
        for (int i = 0; i < count; ++i) {
            const Handle<T> piece = Take().GetComponent<T>();
            if (update) {
                update(piece, i);
            }
        }
    }
    // One more piece, the others kept; its index is 0.
    template <class T>
    void CreateObj(const Action<Handle<T>, int>& update) {
        const Handle<T> piece = Take().GetComponent<T>();
        if (update) {
            update(piece, 0);
        }
    }
    void CreateObjs(int count);

    void ReleaseAllObj();
    void ReleaseObj(const Handle<Node>& item);
    // The maker's own node becomes its parent.
    void Set() { parent = node(); }

protected:
    void OnDestroy() override;

private:
    Node& Take();
};

class WarObjManager : public Component {
public:
    Handle<WarObjCreater> obstructCreater;
    Handle<WarObjCreater> terrainCreater;
    Handle<WarObjCreater> moveCreater;
    Handle<WarObjCreater> attackCreater;
    Handle<WarObjCreater> lineCreater;
    Handle<WarObjCreater> treeCreater;
    Handle<WarObjCreater> campCreater;
    Handle<WarObjCreater> AttackIconCreater;
    Handle<WarObjCreater> armyCreater;
    Handle<WarObjCreater> mapBuffCreater;

    void InitTemplates();
    // Gives back the pieces that are made one at a time and that a chapter leaves behind, so that
    // the next chapter on this board starts bare.
    void ReleaseChapterPieces();

    void CreateObstructs(const List<Ref<WarObstruct>>& warObstructs);
    void CreateObstruct(const Ref<WarObstruct>& warObstruct);
    void CreateTree(const Ref<WarObstruct>& warObstruct);
    void CreateMoveRange(const List<Ref<WarTerrain>>& warTerrains);
    void CreateAttackRange(const List<Ref<WarTerrain>>& warTerrains);
    void CreateLines(const List<Ref<WarTerrain>>& warTerrains);
    void CreateWarAttackIcon(const Ref<WarTerrain>& warTerrain, WarAttackIconType type,
                             bool playAnimation);
};

}  // namespace r47
