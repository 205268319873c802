#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace quillmere {

// A notice inside a page or the shell: a rounded box in the secondary container colour with a
// small icon and the text beside it, repainted in the colours of each new theme. Owned by its
// parent; GUI thread.
class NoticeBox final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeBox)

public:
    NoticeBox(const QString& iconAsset, const QString& text, QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyInk();

    QString m_iconAsset;
    QLabel* m_icon = nullptr;
    QLabel* m_text = nullptr;
};

} // namespace quillmere
