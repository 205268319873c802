#pragma once

#include <QAbstractButton>
#include <QString>

namespace quillmere {

// A round button of the recipe header. The desktop look is a white glyph on black at 30 %;
// the touch look is a 40 px circle whose fill goes from black at 32 % to the page colour at 0 %
// and whose glyph goes from white to the text colour as the header turns solid. Without an
// action it is drawn but takes no clicks. Owned by the header; GUI thread.
class HeaderCircleButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderCircleButton)

public:
    enum class Look { desktop, touch, bare };

    static constexpr int kTouchSize = 40;
    static constexpr int kDesktopSize = 36;

    HeaderCircleButton(QString icon, const QString& tooltip, Look look, QWidget* parent = nullptr);

    // 0 over the picture, 1 on the solid bar.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    const QString& icon() const { return m_icon; }
    QColor fillColor() const;
    QColor glyphColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    Look m_look = Look::desktop;
    double m_progress = 0.0;
};

} // namespace quillmere
