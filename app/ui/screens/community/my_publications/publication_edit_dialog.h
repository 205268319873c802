#pragma once

#include "services/community/community_records.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

class QWidget;

namespace quillmere {

// What the owner saved in the edit dialog: the description trimmed (empty clears it) and the
// tags as chosen.
struct PublicationEdit {
    QString description;
    QStringList tags;
};

// The tags a publication holds: its "," list split, each piece trimmed, empty pieces dropped.
QStringList publicationTagList(const std::optional<QString>& tags);

// The dialog over the whole window in which the owner edits a publication's description and
// tags (never its title): close on the left, Save on the right. None unless Save closed it.
// GUI thread.
QCoro::Task<std::optional<PublicationEdit>> askPublicationEdit(QWidget* context, MyPublication publication);

} // namespace quillmere
