#pragma once

#include <QAbstractButton>
#include <QString>

namespace quillmere {

// One way out of the share sheet: a 56 x 56 circle in the primary container colour with its
// icon, and the label under it, at most two lines within 70 pixels. The whole option answers a
// click, Enter and Space. Owned by the sheet; GUI thread.
class ShareOption final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShareOption)

public:
    static constexpr int kCircle = 56;
    static constexpr int kIcon = 24;
    static constexpr int kLabelGap = 8;
    static constexpr int kLabelWidth = 70;

    ShareOption(const QString& icon, const QString& label, QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont labelFont() const;
    int labelHeight() const;

    QString m_icon;
    bool m_hovered = false;
};

} // namespace quillmere
