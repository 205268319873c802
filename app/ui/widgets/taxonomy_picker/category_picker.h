#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "services/editor/taxonomy_choices.h"
#include "ui/widgets/taxonomy_picker/taxonomy_source.h"

namespace quillmere {

class TaxonomyFieldBox;

// The editor's category field: one compact chip per resolved category, in the order of the comma
// list (built-in, a custom row of any cookbook, else the id itself), or "Select categories"; a late
// look-up is dropped by a generation count. Clicking opens the category sheet and reports the new
// comma list through changed(); the field shows it when the editor passes it back. Owned by the
// editor; GUI thread.
class CategoryPicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryPicker)

public:
    CategoryPicker(TaxonomySource source, std::optional<QString> categoryIds, QWidget* parent = nullptr);

    // Resolves again when the text differs; until then the previous chips stay shown.
    void setCategoryIds(const std::optional<QString>& categoryIds);
    const QList<TaxonomyItem>& items() const { return m_items; }
    TaxonomyFieldBox* box() const { return m_box; }
    bool isResolved() const { return m_resolvedGeneration == m_generation; }

signals:
    // The ids joined with ",", or none when the sheet ended with no category; nothing when dismissed.
    void changed(const std::optional<QString>& categoryIds);

private:
    static QCoro::Task<void> resolve(QPointer<CategoryPicker> self, quint64 generation, QStringList ids);
    static QCoro::Task<void> pick(QPointer<CategoryPicker> self);
    void showItems();

    TaxonomySource m_source;
    std::optional<QString> m_categoryIds;
    QList<TaxonomyItem> m_items;
    quint64 m_generation = 0;
    quint64 m_resolvedGeneration = 0;
    TaxonomyFieldBox* m_box = nullptr;
};

} // namespace quillmere
