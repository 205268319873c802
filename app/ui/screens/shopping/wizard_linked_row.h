#pragma once

#include <QWidget>

class QLabel;

namespace quillmere {

// An ingredient that stands for a sub-recipe: no tick, its name in muted italics and a link
// line that opens the sub-recipe's card further down. Owned by its card; GUI thread.
class WizardLinkedRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardLinkedRow)

public:
    WizardLinkedRow(const QString& name, const QString& linkedTitle, QWidget* parent = nullptr);

    QLabel* linkLine() const { return m_link; }

signals:
    void linkActivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_link = nullptr;
};

} // namespace quillmere
