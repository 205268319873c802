#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace quillmere {

class AppLocalizations;
class NetworkImageCache;
class SharerBanner;
struct ShareEnvelope;

// A shared shopping list as the link holds it: the sharer, the list's name, the item count (and
// whether it is a live collaboration) and one row per item, ticked or not, with its quantity and
// unit. Read-only. Owned by the share viewer; GUI thread.
class SharedListPreview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SharedListPreview)

public:
    SharedListPreview(const ShareEnvelope& envelope, NetworkImageCache& pictures, QWidget* parent = nullptr);

    SharerBanner* banner() const { return m_banner; }
    QString heading() const { return m_heading; }
    QString countLine() const { return m_count; }
    // Per item: "[x] name" or "[ ] name", then " — quantity unit" when there is one.
    const QStringList& rows() const { return m_rows; }

    // "1 item", "3 items · live collaboration", in the catalogue's language.
    static QString countText(const AppLocalizations& l10n, qsizetype count, bool collab);

private:
    SharerBanner* m_banner = nullptr;
    QString m_heading;
    QString m_count;
    QStringList m_rows;
};

} // namespace quillmere
