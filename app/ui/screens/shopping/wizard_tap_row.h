#pragma once

#include <QColor>
#include <QWidget>

namespace quillmere {

// A rounded row of the wizard that the whole surface clicks: conflict tiles, card headers and
// ingredient rows. It paints its fill and reports the click; its children only show. Owned by
// its card; GUI thread.
class WizardTapRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardTapRow)

public:
    explicit WizardTapRow(QWidget* parent = nullptr);

    // An invalid colour paints nothing.
    void setFill(const QColor& fill, double radius = 10);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_fill;
    double m_radius = 10;
    bool m_pressed = false;
};

} // namespace quillmere
