#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quillmere {

class AppContext;
class HomeSectionTitle;
class PaintedButton;
class ShelfCover;
class SidewaysRow;

// The cookbook shelf at the foot of the mobile home: every cookbook's cover in name order on one
// sideways-scrolling line (132 wide on a wide page, 112 otherwise), the selected one ringed in
// the accent, then a tile that starts a new cookbook. A cover selects its cookbook, stores the
// choice and opens the recipes. Nothing shows without a cookbook. Owned by the page; GUI thread.
class MobileCookbookShelf final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileCookbookShelf)

public:
    explicit MobileCookbookShelf(AppContext& context, QWidget* parent = nullptr);

    void setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId);
    void setPageLayout(int inset, bool wide);

    QList<ShelfCover*> covers() const;
    PaintedButton* addTile() const { return m_addTile; }
    HomeSectionTitle* sectionTitle() const { return m_title; }
    int coverWidth() const;

private:
    void rebuild();

    AppContext& m_context;
    HomeSectionTitle* m_title = nullptr;
    SidewaysRow* m_row = nullptr;
    PaintedButton* m_addTile = nullptr;
    QList<Cookbook> m_cookbooks;
    std::optional<QString> m_selectedId;
    bool m_wide = false;
    bool m_built = false;
};

} // namespace quillmere
