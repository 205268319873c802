#pragma once

#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/panel_shadow.h"
#include "ui/widgets/selection_bar/selection_action_bar.h"

#include <QPointer>
#include <QWidget>

namespace quillmere {


// The widget of a published SelectionActionBar. It holds both faces, the touch bar (equal
// cells, "More" for what does not fit, the destructive cell after a divider) and the floating
// desktop toolbar (count, every action, the destructive button, clear), and shows the one the
// window's width calls for, switching by itself when the window crosses 900, so the publisher
// never republishes for a resize. Owned by its publisher, then by the shell while shown; UI
// thread.
class SelectionBarView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionBarView)

public:
    explicit SelectionBarView(SelectionActionBar bar, QWidget* parent = nullptr);

    const SelectionActionBar& bar() const { return m_bar; }
    bool showsDesktopToolbar() const { return m_desktop; }
    QWidget* touchBar() const { return m_touch; }
    QWidget* desktopToolbar() const { return m_toolbar; }
    // The More sheet while it is open.
    AdaptiveSheet* moreSheet() const { return m_sheet; }
    // Tests pin the window width the bar adapts to.
    void setWindowWidthOverride(std::optional<double> width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeTouchBar();
    QWidget* makeDesktopToolbar();
    void showMore(const QList<SelectionAction>& folded);
    bool wantsDesktop() const;
    void followWindow();
    void placeFace();

    SelectionActionBar m_bar;
    QWidget* m_touch = nullptr;
    QWidget* m_toolbar = nullptr;
    QWidget* m_toolbarRow = nullptr;
    QPointer<QWidget> m_window;
    QPointer<AdaptiveSheet> m_sheet;
    std::optional<double> m_widthOverride;
    bool m_desktop = false;
    PanelShadow m_shadow{12, 24, QPointF(0, 8)};
};

} // namespace quillmere
