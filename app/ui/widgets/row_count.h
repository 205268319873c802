#pragma once

#include <QLabel>

namespace quillmere {

// A count beside a list heading or row: tabular figures, capped at "999+". Emphasised in the
// accent, else muted. Owned by its parent; GUI thread.
class RowCount final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RowCount)

public:
    explicit RowCount(int count, bool emphasizeCount = false, QWidget* parent = nullptr);

    static QString countText(int count);

protected:
    bool event(QEvent* event) override;

private:
    void applyTheme();

    bool m_emphasize = false;
};

} // namespace quillmere
