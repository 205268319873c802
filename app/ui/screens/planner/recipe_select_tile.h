#pragma once

#include "database/schema_rows.h"
#include "theme/placeholder_art.h"

#include <QStyledItemDelegate>

namespace quillmere {

class AppLocalizations;

// One recipe row of the add-meal sheet and the recipe picker, drawn without widgets so a
// library of thousands scrolls and filters at once: the 56 x 56 picture, the display title in at
// most two lines (the raw title as tooltip), the known prep and cook minutes, and an add icon in
// the accent colour. A tap anywhere on the row is the list's click. Reads the recipe from a
// RecipeSearchModel. Owned by its list; GUI thread.
class RecipeSelectTile final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeSelectTile)

public:
    static constexpr int kRowHeight = 72;
    static constexpr int kPicture = 56;

    explicit RecipeSelectTile(PlaceholderArt placeholder, QObject* parent = nullptr);

    // "15m prep • 30m cook", either part only when known; empty when neither is.
    static QString subtitle(const Recipe& recipe, const AppLocalizations& l10n);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    PlaceholderArt m_placeholder;
};

} // namespace quillmere
