#pragma once

#include "services/ingredients/ingredient_suggestion_service.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace quillmere {

// The add page's suggestions for what is typed: one row per index result in its order, with
// the row's emoji and the part of the typed text its name marks. Replaced whole on every
// keystroke. Owned by the add page; GUI thread.
class SuggestionListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuggestionListModel)

public:
    enum Role { CategoryRole = Qt::UserRole + 1, EmojiRole, QueryRole };

    explicit SuggestionListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // `typed` is the field's text; the mark is taken from it.
    void setResults(const QList<IngredientResult>& results, const QString& typed);
    void clear();
    const QList<IngredientResult>& results() const { return m_results; }
    const QString& query() const { return m_query; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<IngredientResult> m_results;
    QStringList m_emoji;
    QString m_query;
};

} // namespace quillmere
