#pragma once

#include <QStyledItemDelegate>

namespace quillmere {

// Paints one suggestion row: the emoji in a rounded 36 px box (a darker shade in dark themes),
// the name with the typed part marked in bold accent and the rest at 60 % ink, the category in
// small type under it, and the round add button at the end, whose tooltip the delegate answers.
// A click anywhere on the row chooses it. Owned by the add page's list; GUI thread.
class SuggestionTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuggestionTileDelegate)

public:
    static constexpr int kRowHeight = 56;
    static constexpr int kEmojiBox = 36;
    static constexpr int kButton = 36;

    explicit SuggestionTileDelegate(QString addTooltip, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // The add button of a row.
    static QRect buttonRect(const QRect& rowRect);

private:
    QString m_addTooltip;
};

} // namespace quillmere
