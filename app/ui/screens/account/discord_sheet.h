#pragma once

#include <QWidget>

#include <functional>

namespace quillmere {

class AdaptiveSheet;
class TouchRow;

// The Discord sheet of the account page, built for the link state as it opens: linked, a
// "Linked" badge and the unlink row; not linked, the row that links an account. A row closes
// the sheet, then calls back. Owned by its sheet; GUI thread.
class DiscordSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DiscordSheet)

public:
    DiscordSheet(bool linked, std::function<void()> onLink, std::function<void()> onUnlink, QWidget* parent = nullptr);

    bool isLinked() const { return m_linked; }
    // "Link Discord Account" or "Unlink Discord", by the state.
    TouchRow* actionRow() const { return m_row; }

private:
    bool m_linked = false;
    TouchRow* m_row = nullptr;
};

AdaptiveSheet* showDiscordSheet(QWidget* context, bool linked, std::function<void()> onLink, std::function<void()> onUnlink);

} // namespace quillmere
