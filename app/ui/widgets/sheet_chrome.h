#pragma once

#include <QScrollArea>
#include <QWidget>

#include <functional>

namespace quillmere {

// How sheet content learns whether it is shown as a bottom sheet and whether the frame around
// it already paints the grab handle: two flags carried by the sheet's host widget and read from
// the nearest ancestor that carries them. Content is written once for both forms.
class SheetPresentation final {
public:
    SheetPresentation() = delete;

    static void mark(QWidget* host, bool isBottomSheet, bool framePaintsHandle);
    // False (a dialog or no sheet at all) when no ancestor carries the flags.
    static bool isBottomSheetOf(const QWidget* widget);
    static bool framePaintsHandle(const QWidget* widget);
    // The corner radius of the sheet's surface: 20 on the top corners of a bottom sheet, none
    // in a dialog.
    static double surfaceRadius(const QWidget* widget);
};

// The bottom-sheet frame: the content filling it and one grab handle drawn over the top,
// 8 px down, letting the pointer through. Owned by the sheet host; GUI thread.
class SheetFrame final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetFrame)

public:
    explicit SheetFrame(QWidget* parent = nullptr);
    // Puts content in the frame, which takes it over.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // The grab handle, drawn over the content.
    QWidget* handle() const { return m_handle; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_content = nullptr;
    QWidget* m_handle = nullptr;
};

// The handle slot content puts at its top: a handle when it is a bottom sheet whose frame
// paints none, else an empty box of the same height so the content below keeps its place.
// Owned by its parent; GUI thread.
class SheetHandle final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SheetHandle)

public:
    explicit SheetHandle(int spaceAbove = 0, int spaceBelow = 0, QWidget* parent = nullptr);
    bool paintsHandle() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_above = 0;
    int m_below = 0;
};

using ScrollContentBuilder = std::function<QWidget*(QScrollArea* scroller)>;

// A scroll area that hosts built content for the life of the host; the dialog form of a long
// sheet. Owned by its parent; GUI thread.
class DialogScrollHost final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DialogScrollHost)

public:
    explicit DialogScrollHost(const ScrollContentBuilder& builder, QWidget* parent = nullptr);

    // The content's own size, as it is now.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A long sheet: inside a bottom sheet, a scrolling sheet whose height is dragged by its top
// edge between the minimum and maximum share of the room; inside a dialog, a DialogScrollHost,
// so a dialog never shows a draggable sheet. Decides its form from the parent it is built in.
// Owned by its parent; GUI thread.
class AdaptiveDraggableSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdaptiveDraggableSheet)

public:
    struct Sizes {
        double initial = 0.5;
        double minimum = 0.25;
        double maximum = 1.0;
        bool expand = true;
    };
    AdaptiveDraggableSheet(Sizes sizes, const ScrollContentBuilder& builder, QWidget* parent);

    bool isDraggable() const { return m_draggable; }
    QScrollArea* scroller() const { return m_scroller; }
    // The share of the available height the sheet takes now.
    double extent() const { return m_extent; }
    // A drag of the top edge by dy pixels (negative: up, the sheet grows).
    void dragBy(double dy);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double availableHeight() const;
    void applyExtent();

    Sizes m_sizes;
    bool m_draggable = false;
    double m_extent = 0;
    double m_pressY = 0;
    QScrollArea* m_scroller = nullptr;
};

} // namespace quillmere
