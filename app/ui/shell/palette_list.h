#pragma once

#include "ui/shell/palette_commands.h"

#include <QWidget>

namespace quillmere {

// The palette's result rows with their section headers, painted in one widget so a keystroke
// over a large library rebuilds no child widgets. Inside the palette's scroll area; UI thread.
class PaletteList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaletteList)

public:
    static constexpr int kRowHeight = 38;
    static constexpr int kRowWithSubtitleHeight = 46;
    static constexpr int kHeaderHeight = 28;

    explicit PaletteList(QWidget* parent = nullptr);

    void setRows(QList<PaletteItem> rows, int selected);
    void setSelected(int index);
    const QList<PaletteItem>& rows() const { return m_rows; }
    int selected() const { return m_selected; }
    // The headers shown, in order, as they read on screen.
    QStringList headers() const;
    QRect rowRect(int index) const;

    QSize sizeHint() const override;

signals:
    void rowHovered(int index);
    void rowClicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        int row = -1; // -1 for a header
        QString header;
        QRect rect;
    };
    void relayout();
    int rowAt(const QPoint& point) const;

    QList<PaletteItem> m_rows;
    QList<Placed> m_placed;
    int m_selected = 0;
    int m_height = 0;
};

} // namespace quillmere
