#pragma once

#include "ui/widgets/painted_button.h"

namespace quillmere {

// The compact text buttons of the home: "See all", "Planner", "Open list" in the accent at 13
// semi-bold, and the craving button with its sparkle in the muted ink. Owned by its parent;
// GUI thread.
class HomeTextButton final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeTextButton)

public:
    enum class Tone { Accent, Secondary };

    HomeTextButton(const QString& text, std::function<void()> action, QWidget* parent = nullptr);
    // With a leading icon (in the accent) and the text in the given tone.
    HomeTextButton(const QString& icon, const QString& text, Tone tone, std::function<void()> action,
        QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;

    QString m_icon;
    Tone m_tone = Tone::Accent;
};

} // namespace quillmere
