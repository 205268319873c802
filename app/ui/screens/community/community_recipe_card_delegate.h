#pragma once

#include <QHash>
#include <QStyledItemDelegate>
#include <QUrl>

class QAbstractItemView;

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// Paints one recipe card of the publication page: indented 28 per level (at most three levels
// deep), the check mark while choosing, the turn-down arrow of a sub-recipe, the picture or a
// round badge, the title with the tree mark of a recipe that has sub-recipes, "Sub-recipe" or
// the meta text, the recipe's own stars and a chevron. One picture loader per picture path,
// made when the card is first painted. Owned by the view; GUI thread.
class CommunityRecipeCardDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityRecipeCardDelegate)

public:
    static constexpr int kIndent = 28;
    static constexpr int kMaxIndentLevels = 3;
    static constexpr int kGap = 8;

    CommunityRecipeCardDelegate(NetworkImageCache& cache, QUrl apiBaseUrl, QString publicationId, QString subRecipeLabel,
        QAbstractItemView* view);

    static int indentFor(int depth);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The card's box inside its row (without the gap below and the indent).
    static QRect cardRect(const QRect& row, int depth);

private:
    CommunityPictureLoader* loaderFor(const QString& path) const;

    NetworkImageCache& m_cache;
    QUrl m_apiBaseUrl;
    QString m_publicationId;
    QString m_subRecipeLabel;
    QAbstractItemView* m_view = nullptr;
    mutable QHash<QString, CommunityPictureLoader*> m_loaders;
};

} // namespace quillmere
