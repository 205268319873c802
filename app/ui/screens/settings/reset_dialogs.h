#pragma once

#include "providers/data_reset.h"

#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// The dialogs of the Delete Data flow, each modal over the window of `from` and each with fresh
// state: the choice of what to delete, the all-data warning with its two boxes, the typed word,
// and the one-button message after a reset that could not finish. GUI thread.
namespace reset_dialogs {

// "Local Data", "All Data", or none for Cancel or a click outside.
QCoro::Task<std::optional<ResetScope>> chooseScope(QWidget* from);
// True for Continue, which only both ticked boxes enable. Without an email no account line.
QCoro::Task<bool> confirmAllData(QWidget* from, std::optional<QString> email);
// True for Delete, which only the catalogue's word enables.
QCoro::Task<bool> confirmTyped(QWidget* from, ResetScope scope);
// Waits for the one button of the message shown after a reset that wiped but could not finish.
QCoro::Task<void> showUnfinished(QWidget* from, QString message);

// The typed word matches in any letter case, nothing trimmed: " DELETE" does not.
bool typedWordMatches(const QString& typed, const QString& word);

} // namespace reset_dialogs

// The card in the middle of the window while a reset runs: a progress ring over "Delete". It
// covers the window and eats every click and key (Escape too), and the window's close waits
// until it is gone. Owned by the window; GUI thread.
class ResetProgressCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResetProgressCard)

public:
    explicit ResetProgressCard(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillmere
