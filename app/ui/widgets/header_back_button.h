#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class ToolbarIconButton;

// The back button of a desktop page header: a toolbar button with a back arrow that runs the
// back it is given, with itself (pages give guardedBackFrom, which leaves the top page of the
// button's window through the unsaved-editor guard). A shared control knows no shell, so the
// page says what back means. Owned by the header; GUI thread.
class HeaderBackButton final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderBackButton)

public:
    using BackAction = std::function<void(const QWidget* from)>;

    explicit HeaderBackButton(BackAction onBack, QWidget* parent = nullptr);

    ToolbarIconButton* button() const { return m_button; }

protected:
    // Pages make the button before their header takes it: its name follows the catalogue of
    // the window it lands in.
    bool event(QEvent* event) override;

private:
    BackAction m_onBack;
    ToolbarIconButton* m_button = nullptr;
};

} // namespace quillmere
