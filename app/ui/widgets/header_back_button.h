#pragma once

#include <QWidget>

namespace quillmere {

class ToolbarIconButton;

// The back button of a desktop page header: a toolbar button with a back arrow that asks the
// window's navigation to leave the top page. Leaving goes through the unsaved-editor guard, so
// a page with unsaved edits may refuse. Owned by the header; GUI thread.
class HeaderBackButton final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderBackButton)

public:
    explicit HeaderBackButton(QWidget* parent = nullptr);

    ToolbarIconButton* button() const { return m_button; }

private:
    void goBack();

    ToolbarIconButton* m_button = nullptr;
};

} // namespace quillmere
