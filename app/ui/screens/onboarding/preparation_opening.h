#pragma once

#include <QWidget>

namespace quillmere {

// The opening of a method: a drop capital in the uncial face, the rest in the serif beside and
// under it, fading out towards the bottom (opaque down to 35 % of the height) so it reads as
// the start of a longer text. Owned by its page; UI thread.
class PreparationOpening final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PreparationOpening)

public:
    explicit PreparationOpening(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setTextSize(double pixels);
    const QString& text() const { return m_text; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out for a width: the capital's box and the lines around it.
    struct Layout;
    Layout layoutFor(double width) const;

    QString m_text;
    double m_pixels = 14.5;
};

} // namespace quillmere
