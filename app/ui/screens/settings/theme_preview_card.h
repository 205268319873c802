#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

// The appearance page's preview of the app's current theme: a title strip, a filled and an
// outlined button that do nothing, three chips and four swatches (primary, secondary, tertiary,
// error) with their names. Painted from the theme at every paint, so it follows every change
// made on the page and every flip of the desktop. Owned by the page; UI thread.
class ThemePreviewCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemePreviewCard)

public:
    explicit ThemePreviewCard(QWidget* parent = nullptr);

    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* secondaryButton() const { return m_secondary; }
    // The four swatch colours under the current theme, in their order.
    QList<QColor> swatchColors() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_primary = nullptr;
    QPushButton* m_secondary = nullptr;
};

} // namespace quillmere
