#pragma once

#include "ui/widgets/painted_button.h"

#include <QString>

class QVariantAnimation;

namespace quillmere {

// One of the two buttons under the crop frame, on the dialog's black: outlined white, or filled
// in the accent. The filled one shows a white progress ring and its busy label while the crop
// runs. Owned by the dialog; UI thread.
class CropActionButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CropActionButton)

public:
    enum class Look { outlined, filled };

    CropActionButton(Look look, QString icon, QString label, std::function<void()> action, QWidget* parent = nullptr);

    void setBusy(bool busy, const QString& busyLabel = {});
    bool isBusy() const { return m_busy; }
    // What the button says now (its label, or the busy label).
    QString shownText() const { return m_busy ? m_busyLabel : m_label; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look = Look::outlined;
    QString m_icon;
    QString m_label;
    QString m_busyLabel;
    bool m_busy = false;
    QVariantAnimation* m_spin = nullptr;
};

} // namespace quillmere
