#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "services/editor/taxonomy_choices.h"
#include "ui/widgets/taxonomy_picker/taxonomy_source.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace quillmere {

class CreateRow;
class FlowLayout;
class ProgressRing;
class TaxonomyListModel;

// The sheet behind the course field (one course: a row, "None" or a creation closes it) and the
// category field (any number: rows toggle, "Done" closes it with the selection, a creation selects
// the new entry and stays open). Lists the built-in entries in table order, then the cookbook's
// custom ones by name; the search narrows by name and offers to create an entry that no loaded
// name matches. Its answer goes to the adaptive sheet holding it and to answered(). Owned by its
// sheet; GUI thread.
class TaxonomyPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxonomyPickerSheet)

public:
    struct Texts {
        QString title;
        QString none = QStringLiteral("None");
        QString clear = QStringLiteral("Clear");
        QString done = QStringLiteral("Done");
        std::function<QString(qint64)> doneWithCount = [](qint64 n) { return QStringLiteral("Done (%1)").arg(n); };
        QString searchHint = QStringLiteral("Search or create new...");
        std::function<QString(const QString&)> create = [](const QString& name) {
            return QStringLiteral("Create \"%1\"").arg(name);
        };
        QString addAsNew;
        QString noMatches = QStringLiteral("No matches found");
        QString custom = QStringLiteral("Custom");
    };
    // The English texts of the kind.
    static Texts englishTexts(TaxonomyKind kind);

    // selected: the course id marked in a course sheet, or the initial category ids (a repeat
    // is held once).
    TaxonomyPickerSheet(TaxonomyKind kind, TaxonomySource source, QStringList selected, Texts texts,
        QWidget* parent = nullptr);
    ~TaxonomyPickerSheet() override;

    TaxonomyKind kind() const { return m_kind; }
    bool isLoading() const { return m_loading; }
    const QList<TaxonomyItem>& allItems() const { return m_allItems; }
    QStringList selectedIds() const { return m_selected; }

    QLineEdit* searchBox() const { return m_search; }
    CreateRow* createRow() const { return m_createRow; }
    QListView* list() const { return m_list; }
    TaxonomyListModel* model() const { return m_model; }
    QLabel* noMatchesLabel() const { return m_noMatches; }
    ProgressRing* spinner() const { return m_spinner; }
    QPushButton* noneButton() const { return m_none; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* doneButton() const { return m_done; }
    // The chip labels of the category selection, in selection order.
    QStringList chipLabels() const;
    // Deselects through a chip's delete mark.
    void removeChip(const QString& id);

    // Taps on a shown row, by its position in the list.
    void activateRow(int row);
    // Taps on the create row.
    void create();

signals:
    // The course id ("" for None), or the selected category ids.
    void answered(const QVariant& result);

private:
    static QCoro::Task<void> loadItems(QPointer<TaxonomyPickerSheet> self);
    static QCoro::Task<void> addNew(QPointer<TaxonomyPickerSheet> self, QString name);
    void filterItems();
    void showState();
    void rebuildChips();
    void answer(const QVariant& result);

    TaxonomyKind m_kind = TaxonomyKind::Course;
    TaxonomySource m_source;
    Texts m_texts;
    QStringList m_selected;
    QList<TaxonomyItem> m_allItems;
    QList<TaxonomyItem> m_filteredItems;
    bool m_loading = true;
    bool m_creating = false;

    QLineEdit* m_search = nullptr;
    CreateRow* m_createRow = nullptr;
    QListView* m_list = nullptr;
    TaxonomyListModel* m_model = nullptr;
    QLabel* m_noMatches = nullptr;
    ProgressRing* m_spinner = nullptr;
    QPushButton* m_none = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_done = nullptr;
    QWidget* m_chips = nullptr;
    FlowLayout* m_chipFlow = nullptr;
};

// Opens the course sheet over context's window: the chosen id, "" for None, none when dismissed.
QCoro::Task<std::optional<QString>> showCoursePickerDialog(QWidget* context, TaxonomySource source,
    std::optional<QString> selectedId);
// Opens the category sheet: the selected ids in selection order, none when dismissed.
QCoro::Task<std::optional<QStringList>> showMultiCategoryPickerDialog(QWidget* context, TaxonomySource source,
    QStringList initialIds);

} // namespace quillmere
