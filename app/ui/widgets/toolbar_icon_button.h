#pragma once

#include <QAbstractButton>

#include <functional>

namespace quillmere {

// The square icon button of desktop toolbars. Without an action it is drawn faded and ignores
// clicks; its tooltip names its shortcut when it has one. Owned by its parent; GUI thread.
class ToolbarIconButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolbarIconButton)

public:
    static constexpr int kTooltipWaitMs = 500;

    struct Options {
        QString shortcutLabel{};
        bool selected = false;
        int boxSize = 32;
        int iconSize = 18;
    };
    // icon: an SVG resource path or a short glyph, painted in the button's ink.
    ToolbarIconButton(const QString& icon, const QString& tooltip, std::function<void()> action,
        Options options, QWidget* parent = nullptr);

    bool isSelected() const { return m_options.selected; }
    // The colour the glyph is painted in now.
    QColor iconColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    std::function<void()> m_action;
    Options m_options;
};

} // namespace quillmere
