#pragma once

#include "ui/widgets/painted_button.h"

#include <optional>

class QVariantAnimation;

namespace quillmere {

// One choice of the layout pages: a selection mark (filled check or empty circle), the title
// (bold in the accent colour when selected) over the description, and below them a live preview
// in a framed box clipped to its corners, 200 px high when `previewHeight` says so, else as high
// as the preview asks. The selected card is tinted with a 2 px accent border, the others neutral
// with a 1 px faint one; the change takes 200 ms. The whole card is the target, also when it is
// the selected one. Owned by its page; UI thread.
class LayoutOptionCard final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayoutOptionCard)

public:
    static constexpr int kChangeMs = 200;

    struct Parts {
        QString title;
        QString description;
        QWidget* preview = nullptr; // taken over
        std::optional<int> previewHeight;
    };
    LayoutOptionCard(Parts parts, std::function<void()> action, QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QString title() const;
    QWidget* preview() const { return m_preview; }
    QVariantAnimation* animation() const { return m_animation; }
    // 1 when drawn selected, 0 when not, between while changing.
    double selection() const { return m_selection; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
    double m_selection = 0;
    QWidget* m_frame = nullptr;
    QWidget* m_preview = nullptr;
    QString m_title;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
