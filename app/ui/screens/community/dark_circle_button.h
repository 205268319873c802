#pragma once

#include <QAbstractButton>
#include <QString>

namespace quillmere {

// A white icon of 26 in a 44 × 44 circle of black at 40 %: the back and save buttons over the
// community recipe's picture, readable on any photo. Owned by the header; GUI thread.
class DarkCircleButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DarkCircleButton)

public:
    static constexpr int kSize = 44;

    DarkCircleButton(QString icon, const QString& tooltip, QWidget* parent = nullptr);

    const QString& icon() const { return m_icon; }
    QSize sizeHint() const override { return {kSize, kSize}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

} // namespace quillmere
