#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace quillmere {

// A small link at the foot of the import sheet ("How to import", "Type it in"): icon and label
// in the primary colour on a half-transparent surface. Owned by the sheet; GUI thread.
class ImportMiniLink final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImportMiniLink)

public:
    ImportMiniLink(QString icon, QString label, std::function<void()> onTap, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    void tap();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_icon;
    QString m_label;
    std::function<void()> m_onTap;
};

} // namespace quillmere
