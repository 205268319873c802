#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace quillmere {

// The foot of the wizard's choosing steps: an optional "skip" link on its own line, then a
// row at most 640 wide with an optional Back button and the primary button in the rest. A
// primary button that is not enabled is drawn disabled and does nothing. Owned by its page;
// GUI thread.
class CravingStepBar final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingStepBar)

public:
    struct Parts {
        bool showSkip = false;
        bool showBack = false;
        QString primaryLabel;
        std::function<void()> skip;
        std::function<void()> back;
        std::function<void()> primary;
    };

    explicit CravingStepBar(Parts parts, QWidget* parent = nullptr);

    void setPrimaryEnabled(bool enabled);
    QPushButton* skipLink() const { return m_skip; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* primaryButton() const { return m_primary; }

private:
    QPushButton* m_skip = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_primary = nullptr;
};

} // namespace quillmere
