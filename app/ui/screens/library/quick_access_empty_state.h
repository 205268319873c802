#pragma once

#include "ui/screens/library/quick_access_items.h"

#include <QWidget>

class QLabel;

namespace quillmere {

// What quick access shows when the filter keeps nothing: the filter's icon, 64 px in the
// outline colour, over the filter's message, centred. Owned by its view; UI thread.
class QuickAccessEmptyState final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessEmptyState)

public:
    explicit QuickAccessEmptyState(QWidget* parent = nullptr);

    void setFilter(QuickAccessFilter filter);
    QString message() const;
    QString iconAsset() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyInk();

    QString m_icon;
    QLabel* m_message = nullptr;
};

} // namespace quillmere
