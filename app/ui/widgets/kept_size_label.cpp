/*
 * Answers a text label's size questions from a list of measurements shared by the labels of the
 * class. Each query builds a key from the label's present properties, finds or creates the entry
 * for it in sizes(), and runs QLabel's own measurement only when the wanted value is not filled in
 * yet. Nothing is ever invalidated: a changed text or font simply gives another key, and the old
 * entry ages out of the list.
 */
#include "ui/widgets/kept_size_label.h"

#include <QHash>
#include <QMargins>

#include <list>
#include <optional>

namespace quillmere {

struct KeptSizeLabel::Sizes {
    struct Key {
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QFont font;
        QMargins margins;
        int frame = 0;
        int margin = 0;
        int indent = 0;
        bool wordWrap = false;
        int alignment = 0;
        int interaction = 0;
        QSize minimum;
        int maximumWidth = 0;
        bool operator==(const Key&) const = default;
    };
    Key key;
    std::optional<QSize> hint;
    std::optional<QSize> minimum;
    // Height by width, filled as widths are asked for; it goes only when its entry is dropped.
    QHash<int, int> heights;
};

KeptSizeLabel::KeptSizeLabel(QWidget* parent) : QLabel(parent) {}

KeptSizeLabel::KeptSizeLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

KeptSizeLabel::Sizes* KeptSizeLabel::sizes() const
{
    // The key holds nothing about a movie, pixmap or picture, so such a label gets null and the
    // callers ask QLabel directly.
    if (movie() || !pixmap().isNull() || !picture().isNull())
        return nullptr;
    // The labels of the pages open now and of the last few before them.
    static std::list<Sizes> kept;
    constexpr size_t kKept = 64;
    Sizes::Key key {text(), textFormat(), font(), contentsMargins(), frameWidth(), margin(), indent(), wordWrap(),
        int(alignment()), int(textInteractionFlags()), minimumSize(), maximumWidth()};
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->key == key) {
            // Relinks the node without copying it. The front is thus the entry used last and the
            // back the one unused longest.
            kept.splice(kept.begin(), kept, it);
            return &kept.front();
        }
    }
    // With 64 entries kept, a 65th key drops the back one first. That destroys its entry, so a
    // returned pointer must not be held across another sizes() call.
    if (kept.size() >= kKept)
        kept.pop_back();
    kept.push_front(Sizes {std::move(key), {}, {}, {}});
    return &kept.front();
}

QSize KeptSizeLabel::sizeHint() const
{
    // A style sheet sets the font and margins when the label is polished.
    ensurePolished();
    Sizes* known = sizes();
    if (!known)
        return QLabel::sizeHint();
    if (!known->hint)
        known->hint = QLabel::sizeHint();
    return *known->hint;
}

QSize KeptSizeLabel::minimumSizeHint() const
{
    ensurePolished();
    Sizes* known = sizes();
    if (!known)
        return QLabel::minimumSizeHint();
    if (!known->minimum)
        known->minimum = QLabel::minimumSizeHint();
    return *known->minimum;
}

int KeptSizeLabel::heightForWidth(int width) const
{
    Sizes* known = sizes();
    if (!known)
        return QLabel::heightForWidth(width);
    const auto found = known->heights.constFind(width);
    if (found != known->heights.cend())
        return *found;
    const int height = QLabel::heightForWidth(width);
    known->heights.insert(width, height);
    return height;
}

} // namespace quillmere

#include "moc_kept_size_label.cpp"
