#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

class ElidedLabel;
class IconView;

// A row of a touch list: icon, title, optional subtitle of up to two lines, an optional
// trailing view and an optional chevron. The whole row is one target for its action. It takes
// over the trailing view. Owned by its parent (usually a TouchGroup); GUI thread.
class TouchRow final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TouchRow)

public:
    static constexpr int kMinHeight = 52;

    struct Parts {
        QString icon;
        QString title;
        QString subtitle;
        QWidget* trailing = nullptr;
        bool chevron = false;
        bool destructive = false; // icon and title in the danger colour
    };
    TouchRow(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    ElidedLabel* titleLabel() const { return m_title; }
    // Null when there is no subtitle.
    ElidedLabel* subtitleLabel() const { return m_subtitle; }
    // Null without a chevron.
    IconView* chevron() const { return m_chevron; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
    IconView* m_chevron = nullptr;
};

} // namespace quillmere
