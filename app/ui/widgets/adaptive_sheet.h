#pragma once

#include "utils/responsive.h"

#include <QColor>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmere {

class SheetFrame;

// What a sheet's content is built in: the host that carries its presentation flags.
using SheetContentBuilder = std::function<QWidget*(QWidget* host)>;

struct AdaptiveSheetOptions {
    std::optional<QColor> backgroundColor; // bottom sheet only; else the theme's surface
    double desktopMaxHeight = Responsive::kDialogMaxHeight;
    double desktopMaxWidth = Responsive::kDialogMaxWidth;
    bool isScrollControlled = true; // bottom sheet may take the full height
};

// A modal sheet drawn inside the window over its content: a bottom sheet on narrow windows and
// a centred dialog on wide ones, by the shared breakpoint rule. On closing it gives the focus back
// to the control that had it. Owned by the window; deletes itself when finished. GUI thread.
class AdaptiveSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdaptiveSheet)

public:
    AdaptiveSheet(QWidget* window, SheetForm form, const SheetContentBuilder& builder,
        AdaptiveSheetOptions options);

    // The sheet that holds widget, or null.
    static AdaptiveSheet* of(const QWidget* widget);

    SheetForm form() const { return m_form; }
    // The rounded surface holding the content (a SheetFrame in the bottom-sheet form).
    QWidget* surface() const { return m_surface; }
    QWidget* content() const { return m_content; }
    // Closes the sheet with a result; an empty value when dismissed.
    void finish(const QVariant& result = {});

signals:
    void finished(const QVariant& result);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutSurface();

    SheetForm m_form = SheetForm::Dialog;
    AdaptiveSheetOptions m_options;
    QWidget* m_surface = nullptr;
    QWidget* m_content = nullptr;
    bool m_finished = false;
    // What had the focus when the sheet opened; it gets it back when the sheet closes, or
    // hiding the sheet hands it to the next control in the chain (the sidebar's first).
    QPointer<QWidget> m_returnFocus;
};

// Opens a sheet over the window of context in the form its width calls for. Returns it (its
// finished signal carries the result), or null when context has no window.
AdaptiveSheet* showAdaptiveSheet(QWidget* context, const SheetContentBuilder& builder,
    AdaptiveSheetOptions options = {});

} // namespace quillmere
