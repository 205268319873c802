#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere {

class TouchChip;

// The page's one line of group chips: "All" first, then the twelve groups, scrolling sideways
// when the line is wider than the page. A vertical wheel turn over it scrolls it sideways too,
// as a mouse has no other way to. A tap reports the group (none for "All"); the page sets the
// selection. Owned by the page; GUI thread.
class SubstitutionChipRow final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubstitutionChipRow)

public:
    using Tap = std::function<void(const std::optional<QString>& category)>;

    SubstitutionChipRow(const QString& allLabel, Tap onTap, QWidget* parent = nullptr);

    // "All" first, then one chip per group in the order of the table.
    const QList<TouchChip*>& chips() const { return m_chips; }
    void setSelected(const std::optional<QString>& category);

protected:
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fitHeight();

    QList<TouchChip*> m_chips;
};

} // namespace quillmere
