#pragma once

#include <QColor>
#include <QWidget>

namespace quillmere {

// The colour dialog's 48 px preview: a disc of the colour with a faint outline and a glow of the
// colour at 40 % around it (the widget leaves room for the glow). Owned by the dialog; GUI thread.
class ColorPreviewCircle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColorPreviewCircle)

public:
    explicit ColorPreviewCircle(QWidget* parent = nullptr);

    void setColor(const QColor& color);
    const QColor& color() const { return m_color; }

    static constexpr int kDiameter = 48;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

} // namespace quillmere
