#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "services/editor/taxonomy_choices.h"
#include "ui/widgets/taxonomy_picker/taxonomy_source.h"

namespace quillmere {

class TaxonomyFieldBox;

// The editor's course field: the resolved course (built-in, a custom row of any cookbook, else the
// id itself; resolved under a generation count, so a late look-up is dropped), or "Select Course".
// Clicking opens the course sheet and reports the choice through changed(); the field shows a new
// course only when the editor passes it back. Owned by the editor; GUI thread.
class CoursePicker final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CoursePicker)

public:
    CoursePicker(TaxonomySource source, std::optional<QString> courseId, QWidget* parent = nullptr);

    // Resolves again when the id differs; until then the previous course stays shown.
    void setCourseId(const std::optional<QString>& courseId);
    const std::optional<TaxonomyItem>& item() const { return m_item; }
    TaxonomyFieldBox* box() const { return m_box; }
    // The next resolution has ended.
    bool isResolved() const { return m_resolvedGeneration == m_generation; }

signals:
    // The chosen course id, or none for "None"; nothing when the sheet was dismissed.
    void changed(const std::optional<QString>& courseId);

private:
    static QCoro::Task<void> resolve(QPointer<CoursePicker> self, quint64 generation, QString id);
    static QCoro::Task<void> pick(QPointer<CoursePicker> self);
    void showItem();

    TaxonomySource m_source;
    std::optional<QString> m_courseId;
    std::optional<TaxonomyItem> m_item;
    quint64 m_generation = 0;
    quint64 m_resolvedGeneration = 0;
    TaxonomyFieldBox* m_box = nullptr;
};

} // namespace quillmere
