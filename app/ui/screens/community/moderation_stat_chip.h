#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace quillmere {

// One count of the moderation panel: the number in bold 18 px and the label in 12 px, both in
// the chip's colour, on that colour at 15 % with 8 px corners. A count that could not be
// loaded reads "–". Owned by the panel; GUI thread.
class ModerationStatChip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModerationStatChip)

public:
    ModerationStatChip(const QString& label, std::optional<qint64> count, const QColor& colour, QWidget* parent = nullptr);

    QString countText() const;
    QString labelText() const;

private:
    QLabel* m_count = nullptr;
    QLabel* m_label = nullptr;
};

} // namespace quillmere
