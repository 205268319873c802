#pragma once

#include "database/schema_rows.h"

#include <QList>
#include <QWidget>

#include <optional>

namespace quillmere {

class AppContext;
class HomeSectionTitle;
class ShelfCover;

// The row of cookbook covers at the foot of the desktop home: as many as fit (three to twelve
// slots, each the same share of the width however few cookbooks there are), the selected one
// ringed in the accent. Activating a cover selects its cookbook, stores the choice and opens
// all recipes. Nothing shows without a cookbook. Owned by the home's content list; GUI thread.
class CookbookShelf final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookShelf)

public:
    explicit CookbookShelf(AppContext& context, QWidget* parent = nullptr);

    void setCookbooks(const QList<Cookbook>& cookbooks, const std::optional<QString>& selectedId);
    void setAvailableWidth(double width);

    const QList<ShelfCover*>& covers() const { return m_covers; }
    HomeSectionTitle* sectionTitle() const { return m_title; }

private:
    void rebuild();
    void place();
    void open(const QString& cookbookId);

    AppContext& m_context;
    HomeSectionTitle* m_title = nullptr;
    QWidget* m_row = nullptr;
    QList<Cookbook> m_cookbooks;
    std::optional<QString> m_selectedId;
    QList<ShelfCover*> m_covers;
    double m_width = 0;
    int m_slots = 3;
};

} // namespace quillmere
