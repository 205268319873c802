#include "ui/screens/editor/ingredient_lines_model.h"

#include "services/editor/editor_list_edits.h"
#include "utils/id_stamps.h"

#include <QMimeData>

#include <algorithm>
#include <iterator>

namespace quillmere {

namespace {

const QString kRowMime = QStringLiteral("application/x-quillmere-ingredient-row");

// A line's id, its bare stamp: a paste makes hundreds, and QString::number goes through the
// locale's number formatting for each. The digits are written as the text's own characters.
QString idText(qint64 stamp)
{
    if (stamp < 0)
        return QString::number(stamp);
    char16_t digits[20];
    char16_t* first = std::end(digits);
    auto rest = quint64(stamp);
    do {
        *--first = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    return QString(reinterpret_cast<const QChar*>(first), std::end(digits) - first);
}

// Calls `take` with each line of the text in turn, without a list of them. A plain scan:
// a view's search for one character goes through its search for a text, which costs more
// than an ingredient line is long.
template <typename Take>
void forEachLine(QStringView text, Take&& take)
{
    const QChar* from = text.begin();
    for (const QChar* at = from;; ++at) {
        if (at == text.end() || *at == u'\n') {
            take(QStringView(from, at));
            if (at == text.end())
                return;
            from = at + 1;
        }
    }
}

} // namespace

IngredientLinesModel::IngredientLinesModel(IdStamps& ids, QObject* parent) : QAbstractListModel(parent), m_ids(ids)
{
}

void IngredientLinesModel::setLines(QList<EditorLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
    Q_EMIT linesEdited();
}

void IngredientLinesModel::setLinks(IngredientLinksMap links)
{
    m_links = std::move(links);
    if (!m_lines.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_lines.size()) - 1), {LinkedTitlesRole});
}

int IngredientLinesModel::rowOf(const QString& id) const
{
    for (int row = 0; row < m_lines.size(); ++row) {
        if (m_lines.at(row).id == id)
            return row;
    }
    return -1;
}

QList<Recipe> IngredientLinesModel::linkedRecipes(int row) const
{
    QList<Recipe> recipes;
    if (row < 0 || row >= m_lines.size())
        return recipes;
    for (const RecipeLinkInfo& link : m_links.value(m_lines.at(row).id))
        recipes.append(link.recipe);
    return recipes;
}

int IngredientLinesModel::linkCount(int row) const
{
    if (row < 0 || row >= m_lines.size())
        return 0;
    return m_links.isEmpty() ? 0 : int(m_links.value(m_lines.at(row).id).size());
}

int IngredientLinesModel::addIngredient()
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    addIngredientLine(m_lines, m_ids);
    endInsertRows();
    Q_EMIT linesEdited();
    return row;
}

int IngredientLinesModel::insertIngredient(int row)
{
    row = std::clamp(row, 0, int(m_lines.size()));
    beginInsertRows({}, row, row);
    m_lines.insert(row, EditorLine(QString::number(m_ids.next()), QString()));
    endInsertRows();
    Q_EMIT linesEdited();
    return row;
}

int IngredientLinesModel::addHeading()
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    addIngredientHeading(m_lines, m_ids);
    endInsertRows();
    Q_EMIT linesEdited();
    return row;
}

void IngredientLinesModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
    Q_EMIT linesEdited();
}

void IngredientLinesModel::setLineText(int row, const QString& text)
{
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).text == text)
        return;
    m_lines[row].text = text;
    Q_EMIT dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
    Q_EMIT linesEdited();
}

void IngredientLinesModel::setHeading(int row, bool isHeader)
{
    if (row < 0 || row >= m_lines.size() || m_lines.at(row).isHeader == isHeader)
        return;
    m_lines[row].isHeader = isHeader;
    Q_EMIT dataChanged(index(row), index(row), {HeaderRole, Qt::DisplayRole});
    Q_EMIT linesEdited();
}

bool IngredientLinesModel::moveLine(int from, int to)
{
    const int count = int(m_lines.size());
    if (from < 0 || from >= count || to < 0 || to > count)
        return false;
    // The view reports the slot before the line was lifted out; a drop on itself or right
    // below itself leaves the list as it is (beginMoveRows refuses both).
    if (to == from || to == from + 1)
        return false;
    if (!beginMoveRows({}, from, from, {}, to))
        return false;
    m_lines.move(from, to > from ? to - 1 : to);
    endMoveRows();
    Q_EMIT linesEdited();
    return true;
}

int IngredientLinesModel::pasteLines(int row, const QString& text)
{
    if (row < 0 || row >= m_lines.size())
        return 0;
    QString unified = text;
    if (unified.contains(QLatin1Char('\r')))
        unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The lines after the first are walked twice, to count the kept ones and then to fill
    // them, rather than split into a list of their own.
    const QStringView whole(unified);
    const qsizetype firstEnd = whole.indexOf(QLatin1Char('\n'));
    if (firstEnd < 0) {
        setLineText(row, unified);
        return 1;
    }
    const QStringView rest = whole.sliced(firstEnd + 1);
    qsizetype added = 0;
    forEachLine(rest, [&added](QStringView part) {
        if (!part.trimmed().isEmpty())
            ++added;
    });
    const bool isHeader = m_lines.at(row).isHeader;
    setLineText(row, whole.first(firstEnd).toString());
    if (added == 0)
        return 1;
    // One insertion for the whole paste: the view lays its rows out and paints once. The new
    // lines are filled in place rather than built aside and moved in.
    beginInsertRows({}, row + 1, row + int(added));
    m_lines.insert(row + 1, added, EditorLine());
    auto line = m_lines.begin() + row + 1;
    qint64 stamp = m_ids.nextRun(added);
    forEachLine(rest, [&](QStringView piece) {
        const QStringView part = piece.trimmed();
        if (part.isEmpty())
            return;
        line->id = idText(stamp++);
        line->text = part.toString();
        line->isHeader = isHeader;
        ++line;
    });
    endInsertRows();
    Q_EMIT linesEdited();
    return 1 + int(added);
}

int IngredientLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant IngredientLinesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const EditorLine& line = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return line.text;
    case IdRole:
        return line.id;
    case HeaderRole:
        return line.isHeader;
    case LinkedTitlesRole: {
        QStringList titles;
        for (const RecipeLinkInfo& link : m_links.value(line.id))
            titles.append(link.recipe.title);
        return titles;
    }
    default:
        return {};
    }
}

bool IngredientLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != Qt::EditRole)
        return false;
    setLineText(index.row(), value.toString());
    return true;
}

Qt::ItemFlags IngredientLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

bool IngredientLinesModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
    const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1)
        return false;
    return moveLine(sourceRow, destinationChild);
}

QStringList IngredientLinesModel::mimeTypes() const
{
    return {kRowMime};
}

QMimeData* IngredientLinesModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.size() != 1 || !indexes.constFirst().isValid())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(kRowMime, QByteArray::number(indexes.constFirst().row()));
    return data;
}

bool IngredientLinesModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
    const QModelIndex& parent)
{
    if (!data || action != Qt::MoveAction || !data->hasFormat(kRowMime))
        return false;
    bool ok = false;
    const int from = data->data(kRowMime).toInt(&ok);
    if (!ok)
        return false;
    // A drop onto a row (row -1) lands before it; one past the last row lands at the end.
    const int to = row >= 0 ? row : (parent.isValid() ? parent.row() : int(m_lines.size()));
    moveLine(from, to);
    // Handled here, so the view removes nothing after the drag.
    return false;
}

} // namespace quillmere

#include "moc_ingredient_lines_model.cpp"
