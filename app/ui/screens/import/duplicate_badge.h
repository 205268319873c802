#pragma once

#include "services/import/duplicate_detector.h"

#include <QWidget>

namespace quillmere {

// The small label that says how an imported recipe repeats one of the library or of its batch.
// Never made for DuplicateStatus::none. Owned by its card; GUI thread.
class DuplicateBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateBadge)

public:
    DuplicateBadge(DuplicateStatus status, const QString& text, QWidget* parent = nullptr);

    DuplicateStatus status() const { return m_status; }
    QString text() const { return m_text; }
    QString icon() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DuplicateStatus m_status = DuplicateStatus::none;
    QString m_text;
};

} // namespace quillmere
