#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

// The report and owner's edit sheets of the publication page; each answers none when closed
// without its button. GUI thread.

// "spam", "inappropriate", "stolen" or "other".
QCoro::Task<std::optional<QString>> askCommunityReportReason(QWidget* context);

struct CommunityPublicationEdit {
    QString title;       // as typed
    QString description; // as typed
    QStringList tags;
};

// Title, description (up to three lines) and the tag picker, in a draggable sheet; the answer
// when "Save Changes" is pressed.
QCoro::Task<std::optional<CommunityPublicationEdit>> askCommunityPublicationEdit(QWidget* context,
    CommunityPublicationEdit current);

} // namespace quillmere
