#pragma once

#include <QAbstractButton>
#include <QColor>

namespace quillmere {

// One colour of the create-tag dialog: a 36 px circle in the colour, with a ring in the theme's
// on-surface colour and a white check mark while it is the chosen one. Owned by the dialog; GUI
// thread.
class TagSwatchButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagSwatchButton)

public:
    static constexpr int kSize = 36;

    TagSwatchButton(QColor color, const QString& name, QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    bool m_chosen = false;
};

} // namespace quillmere
