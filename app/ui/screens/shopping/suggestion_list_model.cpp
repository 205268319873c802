/*
 * Holds the rows in parts that are filled together: the results, one emoji per result at the same
 * index, and a single query shared by all rows. setResults and clear swap them inside a model
 * reset, which makes attached views drop their old indexes and read again through data.
 */
#include "ui/screens/shopping/suggestion_list_model.h"

#include "services/shopping/typed_item_rules.h"

namespace quillmere {

void SuggestionListModel::setResults(const QList<IngredientResult>& results, const QString& typed)
{
    beginResetModel();
    m_results = results;
    m_query = TypedItemRules::highlightQuery(typed);
    m_emoji.clear();
    m_emoji.reserve(results.size());
    // Worked out once per result set, so data, which views call on every repaint, just looks the
    // emoji up.
    for (const IngredientResult& result : results)
        m_emoji.append(TypedItemRules::suggestionEmoji(result.name, result.category));
    endResetModel();
}

void SuggestionListModel::clear()
{
    // An already empty model sends no reset to its views.
    if (m_results.isEmpty())
        return;
    beginResetModel();
    m_results.clear();
    m_emoji.clear();
    m_query.clear();
    endResetModel();
}

int SuggestionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant SuggestionListModel::data(const QModelIndex& index, int role) const
{
    // Keeps the row in range for the at() calls below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IngredientResult& result = m_results.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return result.name;
    case CategoryRole:
        return result.category;
    case EmojiRole:
        return m_emoji.at(index.row());
    case QueryRole:
        return m_query;
    default:
        return {};
    }
}

QHash<int, QByteArray> SuggestionListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(CategoryRole, "category");
    names.insert(EmojiRole, "emoji");
    names.insert(QueryRole, "query");
    return names;
}

} // namespace quillmere

#include "moc_suggestion_list_model.cpp"
