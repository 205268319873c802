#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

#include "database/ingredient_links_map.h"
#include "services/editor/editor_line.h"

namespace quillmere {

class IdStamps;

// The editor's ingredient lines as one list model, one row per line keyed by its id, so the list
// view paints rows instead of holding a widget per line and keeps its current row and scroll
// position through every change. The same model serves the typing list and the sort mode.
// Owned by the recipe editor page; UI thread.
class IngredientLinesModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLinesModel)

public:
    enum Role { IdRole = Qt::UserRole + 1, HeaderRole, LinkedTitlesRole };

    explicit IngredientLinesModel(IdStamps& ids, QObject* parent = nullptr);

    void setLines(QList<EditorLine> lines);
    const QList<EditorLine>& lines() const { return m_lines; }
    void setLinks(IngredientLinksMap links);
    const IngredientLinksMap& links() const { return m_links; }
    // The sub-recipes linked to a row's line, in link order.
    QList<Recipe> linkedRecipes(int row) const;
    // How many sub-recipes are linked to a row's line; read for every row on each layout.
    int linkCount(int row) const;
    bool isHeader(int row) const { return row >= 0 && row < m_lines.size() && m_lines.at(row).isHeader; }
    // The row of a line id, or -1.
    int rowOf(const QString& id) const;

    // Each returns the new line's row.
    int addIngredient();
    // A blank ingredient line at `row` (clamped to the list).
    int insertIngredient(int row);
    int addHeading();
    void removeLine(int row);
    void setLineText(int row, const QString& text);
    void setHeading(int row, bool isHeader);
    // A drop at `to`, counted in the list before the line was lifted out of it.
    bool moveLine(int from, int to);
    // Text pasted into one line: its first line stays in the row, every further non-blank line
    // becomes a new line of the same kind right below it, all in one insert with ids from one
    // IdStamps::nextRun. Returns the rows it now spans.
    int pasteLines(int row, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
        int destinationChild) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

signals:
    // Any change of the lines themselves (not of the links).
    void linesEdited();

private:
    IdStamps& m_ids;
    QList<EditorLine> m_lines;
    IngredientLinksMap m_links;
};

} // namespace quillmere
