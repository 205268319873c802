#pragma once

#include "services/family/family_info.h"

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

// A family's invitation in every form another person can use: a QR code of the join link to
// scan, the link and the code to copy, and a ready-made message to share. Built inside an
// AdaptiveSheet, which owns it; GUI thread.
class FamilyInviteSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FamilyInviteSheet)

public:
    FamilyInviteSheet(const FamilyInfo& family, const QString& webSiteUrl, QWidget* parent = nullptr);

    // The join link of the family on the web site; empty when its code cannot be put in one.
    const QString& link() const { return m_link; }
    QLabel* countLine() const { return m_count; }
    // The QR code as drawn, dark on white; null without a link.
    QImage qrCode() const;
    QPushButton* shareButton() const { return m_share; }

    void share();

private:
    QWidget* copyRow(const QString& label, const QString& value, const QString& copied, bool large);

    FamilyInfo m_family;
    QString m_link;
    QLabel* m_count = nullptr;
    QLabel* m_qr = nullptr;
    QPushButton* m_share = nullptr;
};

// Opens the sheet for the family over the window of context (a centred dialog up to 720 high on
// wide windows); returns when it is closed.
QCoro::Task<void> showFamilyInviteSheet(QWidget* context, FamilyInfo family);

} // namespace quillmere
