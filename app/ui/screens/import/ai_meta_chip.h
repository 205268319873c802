#pragma once

#include <QWidget>

class QLabel;

namespace quillmere {

// A small icon and a short text on a rounded tinted background: one fact of a recipe in the
// assistant import's preview (counts, course, servings, times). Owned by its card; GUI thread.
class AiMetaChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiMetaChip)

public:
    AiMetaChip(const QString& icon, const QString& text, QWidget* parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_label = nullptr;
};

} // namespace quillmere
