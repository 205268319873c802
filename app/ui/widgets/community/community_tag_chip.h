#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// One chip of the community tag picker. A curated chip shows its emoji before its label and is
// drawn raised in the accent when chosen, flat and neutral when not; a custom chip is always
// drawn chosen and carries a close mark. Either way a click asks the picker to toggle the tag.
// Owned by the picker; GUI thread.
class CommunityTagChip final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityTagChip)

public:
    // emoji: empty for a custom tag, which then shows its close mark.
    CommunityTagChip(const QString& tag, const QString& label, const QString& emoji, bool selected,
        std::function<void()> action, QWidget* parent = nullptr);

    const QString& tag() const { return m_tag; }
    bool isCustom() const { return m_emoji.isEmpty(); }
    bool isSelected() const { return m_selected; }
    // A custom chip stays drawn chosen.
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void themeChanged() override { updateGeometry(); }

private:
    QFont labelFont() const;
    QFont emojiFont() const;
    QMargins padding() const;

    QString m_tag;
    QString m_label;
    QString m_emoji;
    bool m_selected = false;
};

} // namespace quillmere
