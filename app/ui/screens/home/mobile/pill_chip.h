#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// A pill of the mobile home's shortcut and browse rows: 40 high, the emoji or the icon, the
// label and, above 0, the count ("999+" from 1000). Owned by its row; GUI thread.
class PillChip final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PillChip)

public:
    static constexpr int kHeight = 40;

    struct Parts {
        QString icon; // ":/icons/NAME.svg", used when there is no emoji
        QString emoji;
        QString label;
        int count = 0;
    };

    PillChip(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    const Parts& parts() const { return m_parts; }
    QString countText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;
    QFont countFont() const;
    int leadWidth() const;

    Parts m_parts;
};

} // namespace quillmere
