#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace quillmere {

class AppLocalizations;
struct AppColors;

// One entry of a moderation queue as a card: a header row (an icon or the flag character, the
// title, a link mark when the title opens a publication), the lines the entry's kind shows,
// and two decision buttons side by side. What it shows is its Face, made from the entry as the
// server sent it with the defaults of each kind; every server text is plain text. While its
// decision runs the card is busy: both buttons are disabled and taps do nothing. Owned by the
// moderation panel; GUI thread.
class ModerationQueueCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModerationQueueCard)

public:
    enum class Kind { publication, report, flag, accountReport };
    enum class HeaderMark { none, flagCharacter, flagIcon, personOff };
    enum class Look { filled, filledError, outlinedError, outlined };

    struct Line {
        QString text;
        int pixelSize = 12;
        bool muted = true;
        int maxLines = 0; // 0: as many as it takes
        bool operator==(const Line&) const = default;
    };
    struct Button {
        QString label;
        QString icon;
        Look look = Look::filled;
        bool operator==(const Button&) const = default;
    };
    struct Face {
        QString id;
        HeaderMark mark = HeaderMark::none;
        QString title;
        bool underlined = false;
        std::optional<QString> publicationId; // the title opens this publication
        QList<Line> lines;
        Button first;
        Button second;
    };

    // The look of the cards and their labels and buttons, for the widget that holds them.
    static QString styleSheet(const AppColors& colors);
    // The face of an entry of that kind; `nowMs` places "createdAt" in time.
    static Face faceOf(Kind kind, const Json& entry, const AppLocalizations& l10n, qint64 nowMs);

    using Decide = std::function<void(ModerationQueueCard* card, int button)>;

    // `onDecide` gets the card and 0 for the first button or 1 for the second, never while the
    // card is busy; `onOpen` the publication id.
    ModerationQueueCard(Kind kind, Face face, Decide onDecide,
        std::function<void(const QString& publicationId)> onOpen, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    const Face& face() const { return m_face; }
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    QPushButton* firstButton() const { return m_first; }
    QPushButton* secondButton() const { return m_second; }
    QLabel* titleLabel() const { return m_title; }
    // Taps the header row, as the user would.
    void openTitle();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPushButton* makeButton(const Button& button, int index);

    Kind m_kind;
    Face m_face;
    Decide m_onDecide;
    std::function<void(const QString&)> m_onOpen;
    bool m_busy = false;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_second = nullptr;
};

} // namespace quillmere
