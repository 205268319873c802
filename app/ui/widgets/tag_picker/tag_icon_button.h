#pragma once

#include <QAbstractButton>
#include <QColor>

namespace quillmere {

// One icon of the create-tag dialog: the emoji centred in a 44 px rounded square, tinted with
// the chosen colour and framed in it while it is the chosen icon, else on the theme's highest
// container colour. Owned by the dialog; GUI thread.
class TagIconButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TagIconButton)

public:
    static constexpr int kSize = 44;

    TagIconButton(QString emoji, QWidget* parent = nullptr);

    QString emoji() const { return m_emoji; }
    void setChosen(bool chosen, const QColor& tint);
    bool isChosen() const { return m_chosen; }

    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emoji;
    QColor m_tint;
    bool m_chosen = false;
};

} // namespace quillmere
