// The relocation marker over the world map: it stays over the cell at the view's centre while the
// player moves the map under it, colours each cell of the footprint free or blocked, and asks once
// more, with the cost, before the city or the guild castle moves.
#pragma once

#include "game/common/world/map/world_map_index.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
struct PointerEvent;

class Migrate : public WindowBase {
public:
    enum class MigrateType { City = 0, CastleCreate = 1, CastleMigrate = 2 };

    // The labels of one kind of marker.
    struct Data {
        int confirmTipsMsgId = 0;
        int needSize = 0;
        std::string showIcon;
        int cancelBtnNameId = 0;
        int confirmBtnNameId = 0;
    };

    struct UI {
        Handle<Node> dragObj;
        Handle<Node> cityPoint;
        Handle<Node> castlePoint;
        Handle<Node> btnObj;
        List<Handle<Image>> cityPoints;
        List<Handle<Image>> castlePoints;
        Handle<Label> cancelBtnContent;
        Handle<Label> confirmBtnContent;
        List<Data> TypeDatas;
        Handle<Node> dragImageObj;
    };

    void Init(MigrateType type);
    void OnClick_Close() { Close(); }
    void OnClick_ConfirmMigrate() { ConfirmMigrate(); }
    void OnDrag_BeginMove();
    void OnDrag_EndMove();
    void Close() { FinishWindow(); }

    static std::string GetMigrateContent(MigrateType type, WorldMapIndex cell, int itemId);
    // Colours the footprint at a grid index; false when a coordinate is negative.
    void RefreshRegion(int x, int y);
    void RefreshIndex(WorldMapIndex cell);

    UI ui;
    MigrateType migrateType = MigrateType::City;
    bool checkOk = false;
    bool isDrag = false;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void LateUpdate() override;
    void ConfirmMigrate();
    static void IgnoreOtherButton(bool flag);
    List<Handle<Image>>& Points();
};

}  // namespace r47
