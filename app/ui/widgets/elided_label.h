#pragma once

#include "theme/app_colors.h"
#include "ui/widgets/control_paint.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace quillmere {

// A plain-text label of a fixed number of lines that ends in an ellipsis when the text does not
// fit, in one of the theme's colours read at every paint (so it follows theme changes). The texts
// of the shared controls use it. Owned by its parent; GUI thread.
class ElidedLabel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    using Ink = std::function<QColor(const AppColors&)>;

    ElidedLabel(const QString& text, const TextLook& look, Ink ink, int maxLines = 1,
        QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return m_text; }
    // The lines as painted at the current width, the last one elided when cut.
    QStringList visibleLines() const;
    QColor inkColor() const;
    QFont textFont() const { return controlFont(this, m_look); }
    void setLineHeight(double factor);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_maxLines > 1; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QStringList linesFor(int width) const;
    int lineStep() const;

    // The lines of the last width asked: a layout asks the height at one width several times,
    // and each answer breaks and shapes the text again.
    struct Broken {
        QString text;
        QFont font;
        int width = -1;
        QStringList lines;
    };
    mutable Broken m_broken;

    QString m_text;
    TextLook m_look;
    Ink m_ink;
    int m_maxLines = 1;
    qsizetype m_shownLines = 0; // at the last width it was given
    double m_lineHeight = 0; // 0: the font's own line spacing
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace quillmere
