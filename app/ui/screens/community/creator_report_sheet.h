#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class TouchRow;

// The sheet that asks why an account is reported: a title and one row per reason. Choosing a
// row closes the sheet with the reason's wire word ("spam", "inappropriate", "stolen",
// "harassment", "other"). Owned by its sheet; GUI thread.
class CreatorReportSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatorReportSheet)

public:
    // The reasons in the order shown.
    static const QList<QString>& reasons();

    explicit CreatorReportSheet(QWidget* parent = nullptr);

    const QList<TouchRow*>& rows() const { return m_rows; }

    // Opens the sheet over the window of context; the reason chosen, none when it was closed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context);

private:
    QList<TouchRow*> m_rows;
};

} // namespace quillmere
