#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quillmere {

// A custom tag as typed, made storable: trimmed, lower-cased, and every character (every
// Unicode code point, so an emoji counts once) outside a-z, 0-9 and "-" replaced by one "-".
// Runs are kept and outer hyphens stay: " BBQ! " gives "bbq-", "🍜ramen" gives "-ramen".
QString sanitizeCommunityTag(const QString& typed);

// The tags a publisher has chosen, in the order chosen, with the rules every chooser keeps: at
// most five chosen here (a longer list handed in is kept as it is, and only shrinks), custom
// tags sanitised, no tag twice. The owner hands in its list with a generation number; only a
// new generation replaces the selection, so an owner that stores what it was told and hands it
// back keeps the chooser's own state. A plain value; any thread.
class CommunityTagSelection {
public:
    static constexpr int kLimit = 5;

    enum class CustomOutcome {
        Added,
        AtLimit,         // five chosen; the typed text stays
        Empty,           // nothing left after sanitising
        AlreadySelected, // the typed text stays
    };

    explicit CommunityTagSelection(QStringList tags = {}, quint64 generation = 0);

    // Takes the owner's list when its generation differs from the one held; true when it did.
    bool follow(const QStringList& tags, quint64 generation);
    // Removes a chosen tag, else appends it while fewer than five are chosen; true on a change.
    bool toggle(const QString& tag);
    CustomOutcome addCustom(const QString& typed);

    const QStringList& tags() const { return m_tags; }
    quint64 generation() const { return m_generation; }
    bool isSelected(const QString& tag) const { return m_tags.contains(tag); }
    bool atLimit() const { return m_tags.size() >= kLimit; }
    // "3/5 tags selected": English in every language.
    QString counterText() const;

private:
    QStringList m_tags;
    quint64 m_generation = 0;
};

} // namespace quillmere
