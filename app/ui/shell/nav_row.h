#pragma once

#include "ui/shell/sidebar_button.h"
#include <QPoint>

#include <functional>
#include <optional>

namespace quillmere {

// The row control of the desktop sidebar, also used by the desktop lists that sit beside it:
// icon, label and an optional count; only the icon while collapsed. A primary click runs the
// tap action, a secondary click the secondary action; Tab reaches it and Enter or Space runs
// it. Owned by its parent; GUI thread.
class NavRow final : public SidebarButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavRow)

public:
    static constexpr int kTooltipWaitMs = 500;

    struct Options {
        QString selectedIcon;        // shown instead of the icon while selected
        std::optional<int> count;    // shown when at least 1
        bool emphasizeCount = false;
        QString tooltip;             // none: the label while collapsed, nothing while expanded
        bool collapsed = false;
        int height = 34;
        std::function<void(QPoint globalPos)> onSecondaryClick;
    };

    NavRow(const QString& icon, const QString& label, bool selected, std::function<void()> onTap,
        Options options, QWidget* parent = nullptr);

    QString label() const { return text(); }
    bool isSelected() const { return m_selected; }
    bool isCollapsed() const { return m_options.collapsed; }
    // The count text drawn at the right, empty when none is shown.
    QString countText() const;
    QString shownIcon() const;

    void setSelected(bool selected);
    void setCollapsed(bool collapsed);
    void setCount(std::optional<int> count);
    void setLabel(const QString& label, const QString& tooltip);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void nextCheckState() override {}

private:
    void updateToolTip();

    QString m_icon;
    bool m_selected = false;
    std::function<void()> m_onTap;
    Options m_options;
};

} // namespace quillmere
